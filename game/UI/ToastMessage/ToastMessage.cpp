/*
 * Passes a line of text to the toast screen, after looking it up in the string tables when the
 * caller gives a key. The screen is fetched anew for each toast, so no pointer to it is held
 * between calls.
 */
#include "game/UI/ToastMessage/ToastMessage.h"

#include "engine/log/Log.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/UIManager.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"

namespace {
ToastMessageUI* ToastScreen() {
    if (!UIManager::CheckInstance()) return nullptr;
    return UIManager::Instance()->GetUI<ToastMessageUI>(UIType::ToastMessageUI);
}
}  // namespace

// The log line is written before the screen is looked up, so it appears even when no screen can
// show the toast.
void ToastMessage::Show(const std::string& message) {
    // The log keeps every toast, so a headless run shows what a player was told.
    engine::Log::Infof("Toast: {}", message);
    if (ToastMessageUI* screen = ToastScreen()) screen->StartMessage(message);
}

void ToastMessage::Show(std::string_view groupName, std::string_view localKey) {
    _Show(groupName, localKey);
}

void ToastMessage::Show(std::string_view groupName, std::string_view localKey,
                        const std::vector<engine::TextArg>& args) {
    _Show(groupName, localKey, args);
}

void ToastMessage::_Show(std::string_view groupName, std::string_view localKey) {
    ToastMessageUI* screen = ToastScreen();
    // The text is looked up only when both the screen and the localisation exist; otherwise the
    // call ends without showing the bare key.
    if (!screen || !LocalizationManager::CheckInstance()) return;
    screen->StartMessage(LocalizationManager::Instance()->GetLocalText(groupName, localKey));
}

void ToastMessage::_Show(std::string_view groupName, std::string_view localKey,
                         const std::vector<engine::TextArg>& args) {
    ToastMessageUI* screen = ToastScreen();
    if (!screen || !LocalizationManager::CheckInstance()) return;
    screen->StartMessage(LocalizationManager::Instance()->GetLocalTextFormat(groupName, localKey, args));
}
