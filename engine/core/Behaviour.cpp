/*
 * Passes a component's enable switch and its timed tasks on to the World and TaskScheduler of the
 * current Engine.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (isDestroyed() || _enabled == value) return;
    // Without a live Engine the flag still changes; only the sync is skipped.
    _enabled = value;
    if (Engine* e = Engine::Current()) e->world().SyncComponent(this);
}

TaskHandle Behaviour::StartTask(Task task) {
    Engine* e = Engine::Current();
    if (e == nullptr || isDestroyed() || !e->world().CanLive(gameObject())) return {};
    return e->tasks().Start(this, std::move(task));
}

void Behaviour::StopTask(TaskHandle& handle) {
    if (Engine* e = Engine::Current()) e->tasks().Stop(handle);
    // Emptied even when there is no Engine to stop the task.
    handle.Reset();
}

void Behaviour::StopAllTasks() {
    if (Engine* e = Engine::Current()) e->tasks().StopOwner(this);
}

}  // namespace engine
