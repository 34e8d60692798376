/*
 * Drives the start-up chain from a queue: Init fills it, and _CallScheduledProcessor starts one
 * step and returns, to be called again by that step's completion. An empty queue ends the chain.
 */
#include "game/Scene/EntryPointProcessor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/WeakCallback.h"
#include "engine/log/Log.h"

void EntryPointProcessor::Fields(engine::FieldVisitor& v) {
    v.Field("processors", processors);
}

void EntryPointProcessor::Init(std::function<void()> completeCallback) {
    for (const auto& p : processors) _schedules.push_back(p);
    _onCompleteEntryProccess = std::move(completeCallback);
    _CallScheduledProcessor();
}

void EntryPointProcessor::_CallScheduledProcessor() {
    while (!_schedules.empty()) {
        engine::Ref<BaseEntryProcessor> step = _schedules.front();
        _schedules.pop_front();
        BaseEntryProcessor* p = step.Get();
        if (!p) {
            engine::Log::Error("EntryPointProcessor: a start-up step is missing; skipped");
            continue;
        }
        // The step has already left the queue, because Process may complete at once and re-enter
        // this method.
        p->Enter(engine::BindWeak(this, &EntryPointProcessor::_CallScheduledProcessor));
        p->Process();
        return;
    }
    // Moved out before the call, so a callback that runs Init again keeps its new completion
    // callback.
    auto done = std::move(_onCompleteEntryProccess);
    _onCompleteEntryProccess = nullptr;
    if (done) done();
}
