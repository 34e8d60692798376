/*
 * Keeps one process-wide input state that BeginFrame advances and the getters only read. Each
 * frame clears the press and release flags and the event list, then applies the new events in
 * order, dropping those that do not fit the held state. Held flags and the pointer position carry
 * over from frame to frame.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {

struct InputState {
    ScreenPoint position;
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    std::vector<PointerEvent> pointerEvents;
    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
};

InputState& State() {
    static InputState state;
    return state;
}

// Out-of-range keys map to slot 0, which belongs to a real key, so callers check ValidKey first.
size_t KeyIndex(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? static_cast<size_t>(i) : 0;
}

bool ValidKey(Key key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}

// A Down and an Up in the same frame leave both frame flags true and held false, so a quick tap is
// not lost.
void ApplyPointer(InputState& s, const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down:
            if (s.held) return;
            s.held = true;
            s.downThisFrame = true;
            break;
        case PointerPhase::Move:
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!s.held) return;
            s.held = false;
            s.upThisFrame = true;
            break;
    }
    // Dropped events return above, so they change neither the position nor the event list.
    s.position = e.position;
    s.pointerEvents.push_back(e);
}

void ApplyKey(InputState& s, const KeyEvent& e) {
    if (!ValidKey(e.key)) return;
    size_t i = KeyIndex(e.key);
    if (e.down == s.keyHeld[i]) return;  // auto repeat, or a release of a key never pressed
    // Stored before the frame flag is set, so a press and release within one frame set both
    // keyDown and keyUp and leave keyHeld false.
    s.keyHeld[i] = e.down;
    (e.down ? s.keyDown : s.keyUp)[i] = true;
}

}  // namespace

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    InputState& s = State();
    s.downThisFrame = false;
    s.upThisFrame = false;
    s.pointerEvents.clear();
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    for (const InputEvent& e : events) {
        if (const auto* p = std::get_if<PointerEvent>(&e)) {
            ApplyPointer(s, *p);
        } else {
            ApplyKey(s, std::get<KeyEvent>(e));
        }
    }
}

void Input::Reset() {
    State() = InputState{};
    multiTouchEnabled = true;
}

// Only builds the events. The state stays held until they are passed to BeginFrame, which then
// reports the releases like ordinary ones.
std::vector<InputEvent> Input::ReleaseEvents() {
    const InputState& s = State();
    std::vector<InputEvent> out;
    if (s.held) out.push_back(PointerEvent{PointerPhase::Cancel, s.position});
    for (int i = 0; i < kKeyCount; ++i) {
        if (s.keyHeld[static_cast<size_t>(i)]) out.push_back(KeyEvent{static_cast<Key>(i), false});
    }
    return out;
}

ScreenPoint Input::pointerPosition() {
    return State().position;
}
bool Input::pointerDown() {
    return State().downThisFrame;
}
bool Input::pointerHeld() {
    return State().held;
}
bool Input::pointerUp() {
    return State().upThisFrame;
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return State().pointerEvents;
}
int Input::touchCount() {
    // The release frame still counts, so a tap that starts and ends within one frame reports 1 for
    // that frame.
    return State().held || State().upThisFrame ? 1 : 0;
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && State().keyDown[KeyIndex(key)];
}
bool Input::GetKey(Key key) {
    return ValidKey(key) && State().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && State().keyUp[KeyIndex(key)];
}

}  // namespace engine
