#pragma once
// The drawing time of every drawn frame, and the one line that sums them up:
//   Frames: N drawn, median X ms, p99 Y ms, worst Z ms at frame F (what it drew)
// The renderer keeps one when asked (Renderer::SetFrameStats); the game prints
// the line when the run ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
  public:
    // One drawn frame of ms milliseconds. describe says what the frame drew; it is called only
    // for a frame slower than every one before.
    void Add(double ms, int64_t frame, const std::function<std::string()>& describe);
    int64_t count() const { return static_cast<int64_t>(_ms.size()); }
    // The line above; "Frames: 0 drawn" when none was.
    std::string Summary() const;

  private:
    std::vector<float> _ms;
    double _worst = -1.0;
    int64_t _worstFrame = 0;
    std::string _worstWhat;
};

}  // namespace engine
