#pragma once
// Drives the pointer for UI tests: presses, moves and releases at canvas
// positions of the 720 × 1280 reference canvas (its centre is (0, 0), which is
// screen point (360, 640)), one frame each. A fixture mixes it in and provides
// Frame(), which samples the queued input and runs one engine frame:
//   class MyTest : public ::testing::Test, public PointerDriver<MyTest> { ... void Frame(); };
#include "engine/input/InputInjector.h"
#include "engine/math/Vec2.h"

template <class Fixture>
class PointerDriver {
  public:
    // The screen point of a canvas position.
    static engine::ScreenPoint At(engine::Vec2 p) { return {360.0f + p.x, 640.0f + p.y}; }

    void Down(engine::Vec2 p) {
        input.Down(At(p));
        _Self().Frame();
    }
    void Move(engine::Vec2 p) {
        input.Move(At(p));
        _Self().Frame();
    }
    void Up(engine::Vec2 p) {
        input.Up(At(p));
        _Self().Frame();
    }
    void Cancel(engine::Vec2 p) {
        input.Cancel(At(p));
        _Self().Frame();
    }
    void Tap(engine::Vec2 p) {
        Down(p);
        Up(p);
    }

    engine::InputInjector input;

  private:
    Fixture& _Self() { return static_cast<Fixture&>(*this); }
};
