/*
 * Scripts input through two queues: BeginFrame delivers _next and moves _after up, so a Tap's Up
 * comes one frame after its Down.
 */
#include "engine/input/InputInjector.h"

#include <utility>

namespace engine {

void InputInjector::Tap(ScreenPoint p) {
    Down(p);
    _after.push_back(PointerEvent{PointerPhase::Up, p});
}

void InputInjector::PressKey(Key k) {
    KeyDown(k);
    _after.push_back(KeyEvent{k, false});
}

void InputInjector::BeginFrame() {
    std::vector<InputEvent> events = std::exchange(_next, std::move(_after));
    // A moved-from vector has no guaranteed content.
    _after.clear();
    Input::BeginFrame(events);
}

}  // namespace engine
