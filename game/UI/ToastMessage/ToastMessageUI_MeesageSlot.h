#pragma once
// The one label of the toast screen; it runs each toast's timing on scaled game
// time: the text stands for 0.5 s, then the hide animations restart and play,
// and at 1.0 s the slot switches off (whether or not they have finished).
// A new toast kills the running timing (its remaining steps never run) and
// rewinds the hide animations first, so the label is back in its shown state
// before the new text appears.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class ToastMessageUI_MeesageSlot : public engine::Behaviour {
  public:
    static constexpr float kHideStart = 0.5f;  // seconds from the start of a toast
    static constexpr float kSwitchOff = 1.0f;

    // ---- Editor fields ----
    engine::Ref<engine::CanvasGroup> canvasGroup;                // for the template's animations
    engine::Ref<engine::Text> messageText;                       // shows the toast's text
    std::vector<engine::Ref<engine::TweenAnimation>> hideTween;  // restarted at kHideStart
    void Fields(engine::FieldVisitor& v) override;

    // Shows the text for one toast (see above). Activates the slot's object.
    void StartMessage(const std::string& message);
    // The timing of the current toast is running.
    bool IsShowing() const { return _sequence.IsActive(); }

  private:
    void _PlayHide();
    void _SwitchOff();

    engine::Sequence _sequence;
};
