#pragma once
// Test helper: queues pointer and key events and hands them to Input at the
// next BeginFrame(). Tap and PressKey span two frames (down now, up in the
// frame after), as a real finger or key does.
//
//   InputInjector in;
//   in.Tap({100, 200});
//   in.BeginFrame(); engine.Frame(dt);   // pointer down
//   in.BeginFrame(); engine.Frame(dt);   // pointer up, click
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputInjector {
  public:
    // Each queues one event for the next BeginFrame (bottom-left coordinates).
    void Down(ScreenPoint p) { _next.push_back(PointerEvent{PointerPhase::Down, p}); }
    void Move(ScreenPoint p) { _next.push_back(PointerEvent{PointerPhase::Move, p}); }
    void Up(ScreenPoint p) { _next.push_back(PointerEvent{PointerPhase::Up, p}); }
    void Cancel(ScreenPoint p) { _next.push_back(PointerEvent{PointerPhase::Cancel, p}); }
    void KeyDown(Key k) { _next.push_back(KeyEvent{k, true}); }
    void KeyUp(Key k) { _next.push_back(KeyEvent{k, false}); }
    // Down in the next frame, Up at the same point in the frame after.
    void Tap(ScreenPoint p);
    // Key down in the next frame, up in the frame after.
    void PressKey(Key k);
    // Calls Input::BeginFrame with the queued events; events deferred by Tap/PressKey move up.
    void BeginFrame();

  private:
    std::vector<InputEvent> _next;
    std::vector<InputEvent> _after;
};

}  // namespace engine
