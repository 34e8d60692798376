#pragma once
// Runs a scene's start-up steps one after another, each starting when the one
// before it reports completion, then calls the scene's completion callback.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Scene/BaseEntryProcessor.h"

class EntryPointProcessor : public engine::Behaviour {
  public:
    // Queues every step of `processors` and starts the first.
    void Init(std::function<void()> completeCallback);
    void Fields(engine::FieldVisitor& v) override;

    // The scene's steps in running order (set in the scene).
    std::vector<engine::Ref<BaseEntryProcessor>> processors;

  private:
    void _CallScheduledProcessor();

    std::function<void()> _onCompleteEntryProccess;
    std::deque<engine::Ref<BaseEntryProcessor>> _schedules;
};
