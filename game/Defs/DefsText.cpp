#include "game/Defs/DefsNames.h"
#include "game/Localization/LocalizationManager.h"

std::string DefsText::LocalText(std::string_view groupName, std::string_view localKey) {
    if (!LocalizationManager::CheckInstance()) return {};
    return LocalizationManager::Instance()->GetLocalText(groupName, localKey);
}

std::string DefsText::LocalTextFormat(std::string_view groupName, std::string_view localKey,
                                      const std::vector<std::string>& args) {
    if (!LocalizationManager::CheckInstance()) return {};
    // Built from the range so it fits whichever argument type the localisation takes.
    return LocalizationManager::Instance()->GetLocalTextFormat(groupName, localKey,
                                                               {args.begin(), args.end()});
}
