#pragma once
// The game's scene switcher: unloads the current content scene, loads the next
// one on top of the boot scene, and records which content scene is current.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "game/Defs/DefsScene.h"
#include "game/System/Singleton.h"

class ContentsScene;

namespace BasePlatform::BaseSystem {

// The record of the current content scene.
struct SceneStackData {
    SceneStackData(SceneType _type, std::string _name) : type(_type), name(std::move(_name)) {}
    SceneType type;
    std::string name;
};

class SceneManager : public BasePlatform::Pattern::SingletonMB<SceneManager> {
  public:
    // The current content scene, or null before the first one starts.
    const SceneStackData* CurScene() const { return _curScene.get(); }
    // Replaces the current content scene; changeDone(true) runs once the new one has loaded.
    // A change asked for while another is in flight waits for it to finish.
    void ChangeScene(SceneType changeContentsScene, std::function<void(bool)> changeDone);
    // Called by a starting scene controller: records it and runs its OnSceneStart.
    void SetCurrentContentsScene(ContentsScene* currentContentsScene);
    // A scene change is in flight.
    bool IsChanging() const { return _changing; }

  private:
    struct Request {
        SceneType type;
        std::function<void(bool)> done;
    };
    void _ChangeSceneStart(SceneType type, std::function<void(bool)> done);
    void _ChangeLoadSceneStart(SceneType type, std::function<void(bool)> done);
    void _LoadScene(SceneType type, std::function<void(bool)> result);
    void _UnloadScene(SceneType type, std::function<void(bool)> result);
    void _Finish();

    std::unique_ptr<SceneStackData> _curScene;
    // The content scene this switcher loaded last; what the next change unloads.
    std::string _loadedSceneName;
    bool _changing = false;
    std::deque<Request> _pending;
};

}  // namespace BasePlatform::BaseSystem
