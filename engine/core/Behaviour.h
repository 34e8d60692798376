#pragma once
// A Component that can be enabled and disabled and that runs timed tasks.
// Every game component derives from Behaviour.
//
// Timed tasks (see engine/task/Task.h): StartTask runs the task at once up to its
// first wait and returns a handle. A task ends when its component's object becomes
// inactive in the hierarchy or is destroyed, and does not resume on reactivation.
// Disabling the component does not stop its tasks. A task may be started on another
// object's component (it then lives and ends with that component); the coroutine's
// own `this` must outlive it, so start a member task of X on X or on something X
// outlives, and reach anything else through a Ref.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace engine {

class Behaviour : public Component {
  public:
    bool enabled() const { return _enabled; }
    // Runs OnEnable / OnDisable when that changes the component's live state.
    // Does nothing on a destroyed component.
    void SetEnabled(bool value);

    // Binds the task to this component and runs it to its first wait.
    // On an object that is inactive in the hierarchy, destroyed, a template or in
    // a scene still being built: the task is dropped and the handle is empty.
    TaskHandle StartTask(Task task);
    // Stops the task (its frame is freed at once, or when it next suspends if it
    // is the one running) and empties the handle. Harmless on a finished, stale
    // or empty handle, and on another component's task handle (that task stops).
    void StopTask(TaskHandle& handle);
    // Stops every task of this component that exists at the call.
    void StopAllTasks();
    // Number of this component's tasks still running.
    int taskCount() const { return _taskCount; }

  protected:
    Behaviour() = default;
};

}  // namespace engine
