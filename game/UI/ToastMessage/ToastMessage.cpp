#include "game/UI/ToastMessage/ToastMessage.h"

#include "engine/log/Log.h"

void ToastMessage::Show(const std::string& message) {
    engine::Log::Infof("Toast: {}", message);
}
