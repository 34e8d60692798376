#pragma once
// The fever overlay of the home map: a mirror ball and two sets of coloured
// lights that step together, one light of each set at a time, once a second of
// game time while the overlay is open.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/task/TaskHandle.h"

class MapFeverMode : public engine::Behaviour {
  public:
    // Editor fields.
    engine::Ref<engine::Transform> mirrorBallTr;
    std::vector<engine::Ref<engine::GameObject>> colorObjs2;
    std::vector<engine::Ref<engine::GameObject>> colorObjs3;
    void Fields(engine::FieldVisitor& v) override;

    // Shows the overlay and starts the light cycle at light 0. While a cycle runs,
    // a second Open starts no second one (the running cycle restarts at light 0).
    void Open();
    // Stops the cycle and hides the overlay; the lights keep their last state.
    void Close();
    // Close(); nothing calls it.
    void Init() { Close(); }
    // Starts making, each on a thread of its own, the rasters the overlay's pictures (every light)
    // will be drawn with through the main camera as it looks now: asked a little before Open, the
    // overlay's first frame finds them made.
    void StartRastersAhead() const;
    // The light cycle runs.
    bool IsCycling() const { return _coroutine.IsRunning(); }

  private:
    engine::Task _StartFever();
    // Hides every light of the set, then shows the one at index (when the set has it).
    static void _UpdateColorObjs(const std::vector<engine::Ref<engine::GameObject>>& objects, int index);

    engine::TaskHandle _coroutine;
};
