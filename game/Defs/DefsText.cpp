/*
 * Fetches localized texts, plain or with arguments, from LocalizationManager. Both methods test
 * CheckInstance before calling Instance, and give an empty text when there is no manager.
 */
#include "game/Defs/DefsNames.h"
#include "game/Localization/LocalizationManager.h"

std::string DefsText::LocalText(std::string_view groupName, std::string_view localKey) {
    if (!LocalizationManager::CheckInstance()) return {};
    return LocalizationManager::Instance()->GetLocalText(groupName, localKey);
}

std::string DefsText::LocalTextFormat(std::string_view groupName, std::string_view localKey,
                                      const std::vector<engine::TextArg>& args) {
    if (!LocalizationManager::CheckInstance()) return {};
    return LocalizationManager::Instance()->GetLocalTextFormat(groupName, localKey, args);
}
