#pragma once
// Tweens: values that move over time, sequences of them, and their handles.
//
//   // any value through a getter and a setter (V comes from the end value):
//   engine::Tween::To(getter, setter, 1.0f, 0.5f);
//   // a value of a target object; the accessors get the target by reference, run
//   // only while it lives, and the target is the tween's link:
//   engine::Tween::To(image, &Image::fillAmount, &Image::SetFillAmount, 1.0f, 0.3f);
//   engine::Tween::ToField(slider, &Slider::value, 0.0f, 2.0f);
//   // a sequence, linked to the component that builds it:
//   auto seq = engine::Tween::NewSequence(this);
//   seq.Append(engine::TweenLocalMoveY(tr, 0.5f, 2.0f)).AppendInterval(0.3f).AppendCallback(this,
//   &Me::_Next);
//
// Rules (the engine's frame order, see TweenManager.h and TweenNode.h):
// - A tween plays when built; built, restarted or resumed in frame F it first
//   advances in frame F+1, by the clock time since F. The end and the delay are
//   due within 0.0001 s.
// - A code tween reads its start values when it starts, after its delay; From()
//   values apply at once, when built.
// - Every tween has a link: the object given to SetLink (or NewSequence), else the
//   target object of a target-bound tween, else none. Deactivating the link does
//   nothing; destroying it kills the tween at once, uncompleted, and no callback
//   runs after that. A nested tween whose target is dead is skipped and its
//   sequence goes on.
// - Callbacks may kill or create tweens; a big step runs every crossed callback in
//   time order; a tween killed in a callback runs no further step or callback.
// - Defaults: ease OutQuad (sequences linear), one loop, scaled clock, auto-kill.
// Without an Engine the factories log an error and return empty handles.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/tween/PropertyNode.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

template <class V>
class Tweener;
class Sequence;

// A handle to any tween (a property tween or a sequence).
class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}
    template <class S>
    Tween(const TweenHandle<S>& other) : TweenHandle(other.id()) {}  // NOLINT(google-explicit-constructor)

    // A tween of any value from getter to end over seconds; no target, no default link.
    template <class V>
    static Tweener<V> To(std::type_identity_t<std::function<V()>> getter,
                         std::type_identity_t<std::function<void(V)>> setter, V end, float seconds);
    static Tweener<float> ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                                  float seconds);
    // A tween of a value of target (an engine Object): getter(T&) -> V and
    // setter(T&, V), lambdas or member functions. The target is the link.
    template <class T, class Get, class Set, class E>
    static auto To(T* target, Get getter, Set setter, E end, float seconds);
    // The same for a public data member: ToField(slider, &Slider::value, 1.0f, 0.5f).
    template <class T, class V>
    static Tweener<V> ToField(T* target, V T::*field, std::type_identity_t<V> end, float seconds);
    // An empty sequence, playing; link is the object that owns it (usually `this`).
    static Sequence NewSequence(const Object* link = nullptr);

    // Kills every top-level tween linked to the object.
    static void KillLinked(const Object* link, bool complete = false);
    static void KillAll(bool complete = false);
    // Live top-level tweens of the current Engine.
    static int ActiveCount();
    // Top-level tweens the current Engine holds and walks every frame, dead or alive (unlike
    // ActiveCount, reading it frees nothing).
    static size_t heldCount();

    // Registers a node built by a factory (for helpers that build their own nodes).
    static TweenId Add(std::unique_ptr<detail::TweenNode> node);
};

// A handle to a tween of one value of type V.
template <class V>
class Tweener : public TweenHandle<Tweener<V>> {
  public:
    Tweener() = default;
    explicit Tweener(TweenId id) : TweenHandle<Tweener<V>>(id) {}

    // Plays from the given end value (an offset from the current value when
    // relative) to the current value; the start is applied at once.
    Tweener From(bool relative = false) const {
        if (auto* n = _Node()) n->ApplyFrom(relative);
        return *this;
    }
    // Plays from `value`, applied at once, to the end value.
    Tweener From(V value) const {
        if (auto* n = _Node()) n->ApplyFromValue(value);
        return *this;
    }
    // The end value is an offset from the start value. Before start values are read.
    Tweener SetRelative(bool relative = true) const {
        if (auto* n = _Node()) n->SetRelative(relative);
        return *this;
    }
    // Reads the start values now instead of at the start (editor animations do).
    Tweener ReadStartValuesNow() const {
        if (auto* n = _Node()) n->ReadStartValues();
        return *this;
    }

  private:
    detail::PropertyNode<V>* _Node() const {
        return dynamic_cast<detail::PropertyNode<V>*>(TweenOps::Node(this->_id));
    }
};

// A handle to a sequence. Parts are added before it first advances (in the frame
// it is built); an added tween must be fresh (not advanced yet) and belongs to the
// sequence from then on. Times are seconds from the sequence's start.
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}

    // At the current end.
    Sequence Append(const Tween& tween) const;
    // At the same time as the last tween placed.
    Sequence Join(const Tween& tween) const;
    // At a time.
    Sequence Insert(float at, const Tween& tween) const;
    // Extends the end by seconds.
    Sequence AppendInterval(float seconds) const;
    // Moves everything placed so far later by seconds.
    Sequence PrependInterval(float seconds) const;
    // A callback at the current end (at the time Append would place a tween).
    template <class... A>
    Sequence AppendCallback(A&&... a) const {
        return _Callback(-1.0, detail::MakeCallback(std::forward<A>(a)...));
    }
    // A callback at a time.
    template <class... A>
    Sequence InsertCallback(float at, A&&... a) const {
        return _Callback(at < 0.0f ? 0.0 : at, detail::MakeCallback(std::forward<A>(a)...));
    }

  private:
    Sequence _Callback(double at, TweenCallback cb) const;
};

template <class V>
Tweener<V> Tween::To(std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, V end, float seconds) {
    if (!getter || !setter) {
        Log::Error("Tween::To needs a getter and a setter");
        return {};
    }
    return Tweener<V>(Add(std::make_unique<detail::PropertyNode<V>>(std::move(getter), std::move(setter), end,
                                                                    static_cast<double>(seconds))));
}

template <class T, class Get, class Set, class E>
auto Tween::To(T* target, Get getter, Set setter, E end, float seconds) {
    static_assert(std::is_base_of_v<Object, T>, "a tween target is an engine Object");
    using V = std::decay_t<std::invoke_result_t<Get&, T&>>;
    if (!IsAlive(target)) {
        Log::Error("Tween::To: the target is null or destroyed");
        return Tweener<V>();
    }
    RefBase ref(target);
    // The accessors hold the target weakly; the node calls them only while it lives.
    auto get = [ref, getter]() -> V { return std::invoke(getter, *static_cast<T*>(ref.GetObject())); };
    auto set = [ref, setter](V v) { std::invoke(setter, *static_cast<T*>(ref.GetObject()), v); };
    auto node = std::make_unique<detail::PropertyNode<V>>(get, set, static_cast<V>(end),
                                                          static_cast<double>(seconds));
    node->SetTarget(target);
    node->link = ref;
    node->hasLink = true;
    return Tweener<V>(Add(std::move(node)));
}

template <class T, class V>
Tweener<V> Tween::ToField(T* target, V T::*field, std::type_identity_t<V> end, float seconds) {
    return To(
        target, [field](T& t) { return t.*field; }, [field](T& t, V v) { t.*field = v; }, end, seconds);
}

}  // namespace engine
