#pragma once
// A highlight swept across a graphic: put it on the object of an Image (or any
// Graphic) and a soft light band crosses the graphic's rect from left to right,
// drawn over the graphic and clipped by its own shape (only where the graphic
// has alpha), so a round badge shines as a round badge. The band is vertical in
// the rect's space, with soft edges. Sweeps count scaled game time: each takes
// `duration` seconds, and with `loop` a new one starts every `interval` seconds
// (measured start to start; an interval shorter than the sweep is the sweep).
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Shine : public Behaviour {
  public:
    Color color{1.0f, 1.0f, 0.94f, 0.6f};  // the light at the band's middle
    float width = 0.3f;                    // band width, share of the rect's width
    float duration = 0.6f;                 // seconds of one sweep
    float interval = 2.0f;                 // seconds from one sweep's start to the next
    bool loop = true;
    bool playOnEnable = true;
    void Fields(FieldVisitor& v) override;

    // Starts a sweep now (a running one starts over).
    void Play();
    // Stops sweeping (a loop too) until the next Play.
    void Stop();
    // How far the running sweep is, 0 to 1; negative while no band is drawn.
    float progress() const;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    bool _playing = false;
    float _elapsed = 0.0f;
};

}  // namespace engine
