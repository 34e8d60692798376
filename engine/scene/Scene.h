#pragma once
// A loaded scene: an ordered list of root objects. Scenes are built by code (see
// SceneManagement::RegisterBuildScene). Scene objects are owned by the Engine; an
// unloaded one (isLoaded() false) stays valid through the frame after its removal
// and is then freed, so a Scene* is not kept across frames (keep its name instead).
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    const std::string& name() const { return _name; }
    // Index in the build list; -1 for the persistent scene.
    int buildIndex() const { return _buildIndex; }
    // Built and not yet removed (true while unloading, until the frame end).
    bool isLoaded() const { return _loaded; }
    bool isUnloading() const { return _unloading; }
    // The scene of objects kept across loads (DontDestroyOnLoad).
    bool isPersistent() const { return _persistent; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    // Roots in order (destroyed ones stay until the frame end).
    const std::vector<GameObject*>& rootGameObjects() const { return _roots; }

    // New active root object of this scene (a RectTransform with CreateUIGameObject).
    GameObject* CreateGameObject(std::string name);
    GameObject* CreateUIGameObject(std::string name);

  private:
    friend class SceneSystem;
    friend class World;
    friend class GameObject;
    friend class Transform;
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

    std::string _name;
    int _buildIndex;
    std::vector<GameObject*> _roots;
    bool _loaded = false;
    bool _unloading = false;
    bool _persistent = false;
    bool _live = false;         // objects may receive lifecycle calls (false while building)
    bool _removedSeen = false;  // removed, and one frame end has passed since: freed at the next
    int _order = 0;             // position in the update order
};

}  // namespace engine
