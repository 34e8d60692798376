#pragma once
// TEMPORARY: the least of the asset loader that lets the boot run end to end.
// The asset catalog replaces it with the real loads, gate and catalog check.
#include <functional>
#include <string>

#include "engine/task/Task.h"
#include "game/System/Singleton.h"

class ResourceManager : public BasePlatform::Pattern::SingletonMB<ResourceManager> {
public:
    static std::string BaseUrl();
    void RemotePathInit();
    void AtlasInit();
    // Checks and updates the content catalog, then reports the outcome.
    static engine::Task CheckCatalog(std::function<void(bool)> onComplete);

private:
    std::string _baseUrl;
};
