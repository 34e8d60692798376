/*
 * Logs the choice first, then asks the engine to quit.
 */
#include "game/UI/Common/ExitGamePopupUI.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"

void ExitGamePopupUI::OnClickBtnExitGame() {
    engine::Log::Info("Quit chosen in the quit popup");
    engine::Application::Quit();
}
