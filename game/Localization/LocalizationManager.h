#pragma once
// TEMPORARY: texts by key without string tables (the key itself, "{0}" filled);
// the localisation service replaces it.
#include <string>
#include <string_view>
#include <vector>

#include "game/System/Singleton.h"

class LocalizationManager : public BasePlatform::Pattern::SingletonMB<LocalizationManager> {
public:
    void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    std::string GetLocalText(std::string_view groupName, std::string_view localKey) const;
    std::string GetLocalTextFormat(std::string_view groupName, std::string_view localKey,
                                   const std::vector<std::string>& args) const;

private:
    bool _isInitialized = false;
};
