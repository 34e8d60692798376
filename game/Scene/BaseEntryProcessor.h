#pragma once
// One start-up step of a scene's chain. Process() does the step's work and
// ends by calling Leave(), which reports completion at most once per Enter.
#include <functional>

#include "engine/core/Behaviour.h"

class BaseEntryProcessor : public engine::Behaviour {
  public:
    virtual void Enter(std::function<void()> completeCallback) {
        _completeCallback = std::move(completeCallback);
    }
    virtual void Process() = 0;
    virtual void Leave() { _OnComplete(); }

  protected:
    virtual void _OnComplete() {
        auto callback = std::move(_completeCallback);
        _completeCallback = nullptr;
        if (callback) callback();
    }
    std::function<void()> _completeCallback;
};
