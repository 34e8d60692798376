// Object templates of the asset catalog: built by code on first use, one per
// address and Engine, cloned into scenes by InstantiateTemplate.
#include "engine/assets/Assets.h"
#include "engine/assets/AssetsState.h"
#include "engine/assets/ContentPath.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"

namespace engine {

using detail::State;

void Assets::RegisterTemplate(const std::string& address, std::function<GameObject*()> build) {
    auto& s = State();
    if (!ContentPath::IsValidAddress(address)) {
        Log::Errorf("Template address is malformed: {}", address);
        return;
    }
    s.templates.erase(address);
    if (!build) {
        s.templateBuilders.erase(address);
        return;
    }
    s.templateBuilders[address] = std::move(build);
}

GameObject* Assets::LoadTemplate(const std::string& address) {
    auto& s = State();
    // A Ref reads null once its Engine is gone, so a new Engine builds its own template.
    if (auto built = s.templates.find(address); built != s.templates.end()) {
        if (GameObject* go = built->second.Get()) return go;
        s.templates.erase(built);
    }
    auto builder = s.templateBuilders.find(address);
    if (builder == s.templateBuilders.end()) {
        Log::Errorf("Template not found: {}", address);
        return nullptr;
    }
    if (!Engine::Current()) {
        Log::Errorf("Template {} asked for with no Engine running", address);
        return nullptr;
    }
    auto build = builder->second;  // the builder may register templates
    GameObject* go = build();
    if (go == nullptr) {
        Log::Errorf("Template {}: its builder made nothing", address);
        return nullptr;
    }
    if (!go->isTemplate()) {
        Log::Errorf("Template {}: its builder made a scene object, not a template", address);
        Destroy(go);
        return nullptr;
    }
    s.templates[address] = Ref<GameObject>(go);
    return go;
}

GameObject* Assets::InstantiateTemplate(const std::string& address, Transform* parent) {
    GameObject* source = LoadTemplate(address);
    if (source == nullptr) return nullptr;
    // A template is a root, so its world placement is its local one: without a parent
    // the copy keeps it, under a parent the local values are kept.
    return Instantiate(source, parent, false);
}

}  // namespace engine
