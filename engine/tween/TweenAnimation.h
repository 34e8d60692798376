#pragma once
// An editor-made tween animation: a component whose fields describe one tween
// of its object (or of `target`). Screens tag them with an id ("Show", "Hide")
// and gather them with GetComponents<TweenAnimation>() / GetComponentsInChildren.
//
// Rules:
// - Awake builds the runtime tween, linked to this component, and reads its start
//   values there (From values are applied there). It plays on its own from the
//   next frame when autoPlay is set; otherwise it waits paused at its start.
// - Restart rewinds to the start values read at Awake and plays, delay included.
// - IsPlaying is true from Play or Restart, through the delay, until completion.
// - Completion never kills the runtime tween, so it can be restarted any number of
//   times; only Kill (or destroying this component) ends it.
// - Deactivating the object does not stop the tween.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationType {
    Move,           // world position to endValueV3
    LocalMove,      // local position to endValueV3
    AnchorPos,      // RectTransform anchored position to endValueV3 (x, y)
    Scale,          // local scale to endValueV3
    Rotate,         // local z rotation to endValueV3.z degrees
    Fade,           // alpha (ITweenAlpha) to endValueFloat
    Color,          // colour (ITweenColor) to endValueColor
    PunchScale,     // local scale punched by endValueV3
    PunchPosition,  // local position punched by endValueV3
    ShakePosition,  // world position shaken by up to endValueV3
};

class TweenAnimation : public Behaviour {
  public:
    // Editor fields.
    std::string id;  // compared exactly by the screens ("Show", "Hide")
    TweenAnimationType animationType = TweenAnimationType::Move;
    // What to animate: a Transform (or any component, for its object's Transform),
    // or a component implementing ITweenAlpha / ITweenColor. Empty: this object's
    // Transform, or its first component implementing the interface.
    Ref<Component> target;
    Vec3 endValueV3{};
    float endValueFloat = 0.0f;
    engine::Color endValueColor = engine::Color::white();
    bool isRelative = false;  // the end is an offset from the start value
    bool isFrom = false;      // play from the end value to the current value
    float delay = 0.0f;       // seconds
    float duration = 1.0f;    // seconds of one loop
    Ease easeType = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    // Kept with the editor data; the runtime tween is never killed by completion.
    bool autoKill = false;
    bool ignoreTimeScale = false;  // real time instead of scaled game time
    int vibrato = 10;              // punch and shake
    float elasticity = 1.0f;       // punch
    float randomness = 90.0f;      // shake
    WeakEvent<> onComplete;        // at every completion

    void Fields(FieldVisitor& v) override;

    // The runtime tween; empty before Awake, after Kill, or when the target is missing.
    Tween tween() const { return _tween; }
    void Restart();
    void Play();
    void Pause();
    // Back to the start values, delay included, paused.
    void Rewind();
    // Jumps to the end (onComplete runs).
    void Complete();
    void Kill();
    bool IsPlaying() const { return _tween.IsPlaying(); }

    // The animations whose id equals `id` exactly, on the object (and on all its
    // descendants, inactive ones included, when withDescendants), in pre-order.
    static std::vector<TweenAnimation*> Gather(const GameObject& object, std::string_view id,
                                               bool withDescendants);

  protected:
    void Awake() override;

  private:
    Tween _Build();
    template <class V>
    Tween _Setup(Tweener<V> t);
    void _OnTweenComplete() { onComplete.Invoke(); }
    Transform* _TargetTransform() const;
    template <class I>
    I* _TargetAs() const;

    Tween _tween;
};

}  // namespace engine
