#pragma once
// One-finger pointer and keys, sampled once at the start of each frame so every
// component of the frame sees the same snapshot.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT (the camera's
// convention); y grows upwards. The mouse is the finger: Move events arrive for
// hover too (the UI ignores them unless the pointer is held).
//
// The shell (or a test, see InputInjector) calls BeginFrame with the events that
// arrived since the last frame. BeginFrame keeps the state consistent: a Down
// while already held, an Up/Cancel while not held, a key-down of a held key (auto
// repeat) and a key-up of a key not held are dropped, so the event list always
// pairs Down with exactly one Up or Cancel. Main thread only.
#include <array>
#include <variant>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

struct ScreenPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(ScreenPoint, ScreenPoint) = default;
};

enum class PointerPhase {
    Down,
    Move,
    Up,
    Cancel,  // the finger was lost without a release (pause, window lost): no click
};

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    ScreenPoint position;
    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

struct KeyEvent {
    Key key = Key::Escape;
    bool down = true;  // false: released
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

using InputEvent = std::variant<PointerEvent, KeyEvent>;

class Input {
  public:
    // Starts a frame: clears this-frame flags and applies the events in order. Called by the shell
    // right before the engine's frame; tests call it (or InputInjector) before Engine::Frame.
    static void BeginFrame(const std::vector<InputEvent>& events);
    // Forgets everything (held pointer and keys, position, flags). For tests and shutdown.
    static void Reset();
    // The events that release whatever is held now: a Cancel at the last position, key-ups.
    // The shell queues them when the app pauses so nothing stays held across a pause.
    static std::vector<InputEvent> ReleaseEvents();

    // Last known pointer position (held or hovering), bottom-left origin.
    static ScreenPoint pointerPosition();
    // A Down arrived this frame.
    static bool pointerDown();
    // The pointer is held at the end of this frame's events.
    static bool pointerHeld();
    // An Up or Cancel arrived this frame (see the event list for which).
    static bool pointerUp();
    // This frame's accepted pointer events, in arrival order.
    static const std::vector<PointerEvent>& pointerEvents();
    // 1 while a finger is on the screen or lifted this frame, else 0 (one finger only).
    static int touchCount();

    // Pressed this frame / held at the end of this frame / released this frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // Multi-touch switch. The game turns it off; with one pointer it changes nothing.
    static inline bool multiTouchEnabled = true;
};

}  // namespace engine
