#pragma once
// The game's only door to content: synchronous loads by address through the
// engine's asset catalog, the load gate, sprites of the built-in atlases, and
// the catalog check run once at start-up. A manager of the boot scene.
//
// The gate: every load below except LoadSpriteFromAtlas is refused with the line
// "CDN 데이터가 로드되기 전입니다. 로드 시점을 변경해주세요.\n<address>" and gives null
// until the registered Main has started (Main::CheckCatalog). Loads that find nothing
// log "<address> is null" (besides the catalog's own line) and give null.
//
// Sprites: engine::Sprite belongs to the renderer and is only forward-declared here;
// LoadSpriteFromAtlas is a template over the sprite type (engine::Sprite by default)
// so this header needs nothing from the renderer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/task/Task.h"
#include "game/System/Singleton.h"

namespace engine {
class Sprite;
}

class ResourceManager : public BasePlatform::Pattern::SingletonMB<ResourceManager> {
  public:
    // The address of a built-in atlas; "{0}" is the atlas name.
    static constexpr std::string_view kAtlasAddressFormat = "Assets/01BuiltInAssets/Atlas/{0}.png";

    // The names of the built-in sprite atlases (scene data), registered by AtlasInit.
    std::vector<std::string> builtInAtlasName;

    // The registered instance's _baseUrl (empty without one).
    static std::string BaseUrl();
    // _baseUrl = the app's version string. Main calls it when it starts.
    void RemotePathInit();

    // The asset of type T at the address, or null (gated).
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& key);
    // LoadAsset of "path/name".
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& path, const std::string& name) {
        return LoadAsset<T>(_Join(path, name));
    }

    // The component T of the object template at the address (of the template itself,
    // not of an instance), or null (gated). Templates live for the run.
    template <class T>
    T* LoadAssetFromPrefab(const std::string& key);
    template <class T>
    T* LoadAssetFromPrefab(const std::string& path, const std::string& name) {
        return LoadAssetFromPrefab<T>(_Join(path, name));
    }
    // The object template at the address, or null (gated; no line of its own when missing).
    engine::GameObject* LoadAssetFromPrefab(const std::string& key);
    engine::GameObject* LoadAssetFromPrefab(const std::string& path, const std::string& name);

    // A new instance of the template at the address, under parent (null: a root of the
    // active scene), placed by the template's local transform; its component T, or null (gated).
    template <class T>
    T* LoadAssetInstantiate(const std::string& key, engine::Transform* parent);
    template <class T>
    T* LoadAssetInstantiate(const std::string& path, const std::string& name, engine::Transform* parent) {
        return LoadAssetInstantiate<T>(_Join(path, name), parent);
    }

    // Registers every name of builtInAtlasName, in order, with its atlas address. Runs
    // once per instance: a name already registered fails (an error line naming it) and
    // stops there; returns false then.
    bool AtlasInit();
    // The sprite spriteName of the registered atlas atlasName, or null: null without a
    // line for an empty name or an atlas not registered; a missing sprite is null too.
    // Not gated.
    template <class TSprite = engine::Sprite>
    std::shared_ptr<TSprite> LoadSpriteFromAtlas(std::string_view atlasName,
                                                 std::string_view spriteName) const;

    // A timed task: initialises the catalog, checks the content server for updates and
    // applies them, logs one closing line at error level and reports the real outcome:
    // "Catalog No updates " (true), "Catalog Update complete " (true), "Catalog Update
    // failed " (false), "Catalog Failed to connect to server " (false). Start it on a
    // component of the caller's own (it ends with that component).
    static engine::Task CheckCatalog(std::function<void(bool)> onComplete);

    // Gated loads can run: the registered Main has started (false from the creation of a boot
    // scene, at the start or a restart, until then). Logs nothing.
    static bool CheckGate();

    // The address of the registered atlas atlasName, or "" when it is not registered.
    std::string AtlasAddress(std::string_view atlasName) const;
    // The address of sprite spriteName in atlas atlasName, or "" (see LoadSpriteFromAtlas).
    std::string SpriteAddress(std::string_view atlasName, std::string_view spriteName) const;

  private:
    // False (with the gate's line) while Main has not started.
    static bool _GateOpen(const std::string& address);
    static void _LogNull(const std::string& address);
    static std::string _Join(const std::string& path, const std::string& name) { return path + "/" + name; }

    std::string _baseUrl;
    std::map<std::string, std::string> _atlasPath;
};

template <class T>
std::shared_ptr<T> ResourceManager::LoadAsset(const std::string& key) {
    if (!_GateOpen(key)) return nullptr;
    std::shared_ptr<T> asset = engine::Assets::Load<T>(key);
    if (!asset) _LogNull(key);
    return asset;
}

template <class T>
T* ResourceManager::LoadAssetFromPrefab(const std::string& key) {
    if (!_GateOpen(key)) return nullptr;
    engine::GameObject* prefab = engine::Assets::LoadTemplate(key);
    if (!prefab) {
        _LogNull(key);
        return nullptr;
    }
    return prefab->GetComponent<T>();
}

template <class T>
T* ResourceManager::LoadAssetInstantiate(const std::string& key, engine::Transform* parent) {
    if (!_GateOpen(key)) return nullptr;
    engine::GameObject* instance = engine::Assets::InstantiateTemplate(key, parent);
    if (!instance) {
        _LogNull(key);
        return nullptr;
    }
    return instance->GetComponent<T>();
}

template <class TSprite>
std::shared_ptr<TSprite> ResourceManager::LoadSpriteFromAtlas(std::string_view atlasName,
                                                              std::string_view spriteName) const {
    std::string address = SpriteAddress(atlasName, spriteName);
    if (address.empty()) return nullptr;
    return engine::Assets::Load<TSprite>(address);
}
