#pragma once
// A play mode for tests of the player data: it builds no map and spawns no
// actors; the test puts actors under it and the mode finds them by cat id, as
// the gold production asks. Register() puts it at the play mode's address.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "game/Defs/DefsPath.h"
#include "game/GamePlay/BaseMode.h"
#include "game/User/UserActor.h"

class StandInMode : public BaseMode {
  public:
    void SyncData() override {}
    void PlayMode() override {}
    UserActor* GetUserActor(int id) override {
        for (UserActor* actor : gameObject()->GetComponentsInChildren<UserActor>())
            if (actor->CatData() && actor->CatData()->id == id) return actor;
        return nullptr;
    }

    static void Register() {
        engine::Assets::RegisterTemplate(
            std::string(DefsPath::game_play_prefab_path) + "/VelmoorMode.prefab", [] {
                engine::GameObject* root = engine::GameObject::CreateTemplate("StandInMode");
                root->AddComponent<StandInMode>();
                return root;
            });
    }
};
