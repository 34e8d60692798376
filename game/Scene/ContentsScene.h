#pragma once
// The controller of a content scene: registers its scene as current when it
// starts, then runs the scene's own start.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Defs/DefsScene.h"

class ContentsScene : public engine::Behaviour {
  public:
    // The enumeration name of the scene type ("Loading", "Game", "Empty", "Lobby").
    virtual std::string ThemaName() const;
    virtual std::string SceneName() const { return ThemaName(); }
    // The scene's own start, run once the scene is registered as current.
    virtual void OnSceneStart() {}
    virtual void BackKey() {}
    SceneType GetSceneType() const { return sceneType; }

    // Set in the scene.
    SceneType sceneType = SceneType::Loading;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void Start() override { _RegistCurrentScene(); }
    void _RegistCurrentScene();
    void BackScene() {}
};

class EntryPointProcessor;

class LoadingScene : public ContentsScene {
  public:
    LoadingScene() { sceneType = SceneType::Loading; }
    void OnSceneStart() override;
    void Fields(engine::FieldVisitor& v) override;
    engine::Ref<EntryPointProcessor> _entryProcessor;
};

class LobbyScene : public ContentsScene {
  public:
    LobbyScene() { sceneType = SceneType::Lobby; }
    void OnSceneStart() override;
    void Fields(engine::FieldVisitor& v) override;
    engine::Ref<EntryPointProcessor> _entryProcessor;
};

class GameScene : public ContentsScene {
  public:
    GameScene() { sceneType = SceneType::Game; }
    void OnSceneStart() override;
};

class EmptyScene : public ContentsScene {
  public:
    EmptyScene() { sceneType = SceneType::Empty; }
    void OnSceneStart() override;

  private:
    engine::Task _RestartTask();
};
