#pragma once
// A fresh engine with an InstancePoolManager, stepping 1/8 s a frame so that game
// times land exactly on frames, and helpers to make templates and measure delays.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameTestEnv.h"
#include "game/Pooling/InstancePoolManager.h"

class PoolTest : public GameTestEnv {
  protected:
    double Step() const override { return 0.125; }

    void SetUp() override {
        GameTestEnv::SetUp();
        manager = Make<InstancePoolManager>("InstancePoolManager");
        Frames(1);
    }

    // A template object carrying one T (its editor fields set by the caller).
    template <class T>
    static T* Template(const std::string& name = "Template") {
        return engine::GameObject::CreateTemplate(name)->AddComponent<T>();
    }

    // Parked: inactive, a child of the manager, not despawned twice.
    bool IsParked(const BaseObject* copy) const {
        return copy != nullptr && !copy->gameObject()->activeSelf() &&
               copy->transform()->parent() == manager->transform();
    }

    // Seconds of scaled game time from now until cond() holds (-1 when not within maxFrames).
    double SecondsUntil(const std::function<bool()>& cond, int maxFrames = 400) {
        const double start = engine::Time::time();
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return engine::Time::time() - start;
            Frames(1);
        }
        return cond() ? engine::Time::time() - start : -1.0;
    }
    // Seconds of real time from now until cond() holds (-1 when not within maxFrames).
    double RealSecondsUntil(const std::function<bool()>& cond, int maxFrames = 400) {
        const double start = engine::Time::unscaledTime();
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return engine::Time::unscaledTime() - start;
            Frames(1);
        }
        return cond() ? engine::Time::unscaledTime() - start : -1.0;
    }

    InstancePoolManager* manager = nullptr;
};
