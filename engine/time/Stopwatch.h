#pragma once
// Real elapsed time on the machine's steady clock, for measuring the engine's own
// work (how long a frame took to draw). Never for game time: that comes from the
// frame clocks (Time.h), so pause, time scale and replays stay exact.
#include <cstdint>

namespace engine {

class Stopwatch {
  public:
    // Starts running now.
    Stopwatch();
    void Restart();
    // Milliseconds since the start (or the last Restart).
    double ElapsedMs() const;

  private:
    int64_t _start;  // nanoseconds on the steady clock
};

}  // namespace engine
