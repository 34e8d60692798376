#pragma once
// The whole game booted into play on the real tables, with the HUD at hand:
// its draw panel, taps on its buttons found by name at their screen places, and
// seconds of game time stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/random/Random.h"
#include "game/GameBootTestEnv.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_Draw.h"

class HudTestEnv : public GameBootTestEnv {
  protected:
    void SetUp() override {
        engine::Random::InitState(20261227);
        GameBootTestEnv::SetUp();
    }
    // Boots into play and waits for the HUD to be open.
    void StartHud() {
        StartPlay();
        ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->IsActivated(UIType::MenuUI); }));
        CloseComic();
        ASSERT_NE(Draw(), nullptr);
    }

    static UserDataManager& User() { return *UserDataManager::Instance(); }
    static UIManager& UI() { return *UIManager::Instance(); }
    static MenuUI* Hud() { return UIManager::Instance()->GetUI<MenuUI>(UIType::MenuUI); }
    static MenuUI_Draw* Draw() { return Hud() ? Hud()->draw.Get() : nullptr; }
    static bool IsUp(UIType type) { return UIManager::Instance()->IsActivated(type); }

    // The HUD's object of that name (anywhere under it), or null.
    static engine::GameObject* HudObject(const std::string& name) {
        MenuUI* hud = Hud();
        return hud ? Find(hud->gameObject()->transform(), name) : nullptr;
    }
    static engine::GameObject* Find(engine::Transform* t, const std::string& name) {
        if (t->gameObject()->name == name) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::GameObject* found = Find(t->GetChild(i), name)) return found;
        return nullptr;
    }
    // A tap at the object's place on the screen, then one frame.
    void TapObject(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::Vec3 p = object->transform()->position();
        input.Tap({p.x, p.y});
        Frame();
    }
    // Steps frames for that many seconds of game time (1/60 s a frame).
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
};
