#include "game/Localization/LocalizationManager.h"

std::string LocalizationManager::GetLocalText(std::string_view, std::string_view localKey) const {
    return std::string(localKey);
}

std::string LocalizationManager::GetLocalTextFormat(std::string_view, std::string_view localKey,
                                                    const std::vector<std::string>& args) const {
    std::string out(localKey);
    for (const auto& a : args) out += " " + a;
    return out;
}
