#pragma once
// The drawing time of every drawn frame, and the one line that sums them up:
//   Frames: N drawn, median X ms, p99 Y ms, worst Z ms at frame F (what it drew)
// In a window, also the time between frames shown one after another, and where
// the worst of those gaps went:
//   Presented: N frames, G gaps over 33 ms (R of them making rasters), worst gap Z ms at
//   frame F (before the draw A ms, draw B ms of which making rasters M ms, present C ms);
//   worst without rasters Z' ms at frame F' (the same parts)
// The pixel memory of the textures' rasters, at its most over the drawn frames:
//   Rasters: one frame drew from at most X MB of them, at frame F; at most Y MB were held with
//   those kept for later and those made ahead, at frame G
// And every frame whose drawing took over 8 ms, one line each, under a line that counts them:
//   Slow frames: K drawn in over 8 ms
//     frame F: X ms (what it drew)
// The renderer keeps one when asked (Renderer::SetFrameStats); the game prints
// the lines when the run ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a frame's drawing spent laying out texts (shaping and rendering their glyph runs, as a
// text is first drawn or changes), summed up while the renderer keeps a record. Main thread only.
struct TextLayoutTally {
    static inline bool timing = false;
    static inline int64_t layouts = 0;
    static inline double ms = 0;
    static void Reset() {
        layouts = 0;
        ms = 0;
    }
};

class FrameStats {
  public:
    // One drawn frame of ms milliseconds. describe says what the frame drew; it is called only
    // for a frame slower than every one before or slower than kSlowMs.
    void Add(double ms, int64_t frame, const std::function<std::string()>& describe);
    int64_t count() const { return static_cast<int64_t>(_ms.size()); }
    // The line above; "Frames: 0 drawn" when none was.
    std::string Summary() const;

    // A frame drawn in longer than this shows as a stutter on a phone (half a 60 Hz frame).
    static constexpr double kSlowMs = 8.0;
    struct Slow {
        int64_t frame = 0;
        double ms = 0;
        std::string what;
    };
    // The frames drawn in longer than kSlowMs, in the order drawn.
    const std::vector<Slow>& slowFrames() const { return _slow; }
    // The slow frames' lines above (the count, then one indented line a frame, joined by
    // newlines); "Slow frames: 0 drawn in over 8 ms" when there is none.
    std::string SlowSummary() const;

    // One frame shown ms milliseconds after the one before: before (from the last frame shown to
    // this one's drawing: the game's update, input, sound, the wait for the next frame), draw (and
    // the part of it spent making the textures' rasters) and present (the upload to the window
    // and its swap).
    struct Gap {
        double ms = 0, before = 0, draw = 0, rasters = 0, present = 0;
    };
    void AddGap(const Gap& gap, int64_t frame);
    int64_t gapCount() const { return _gaps; }
    // The gap line above; empty when no frame was shown after another.
    std::string GapSummary() const;
    // Every gap over kHitchMs under a line that counts them, one indented line each:
    //   Gaps over 33 ms: G
    //     frame F: Z ms (before the draw A ms, draw B ms of which making rasters M ms, present C ms)
    // Empty when no frame was shown after another.
    std::string HitchSummary() const;
    // A gap longer than this is a hitch a player sees (two frames at 60 Hz).
    static constexpr double kHitchMs = 33.0;

    // One drawn frame's rasters: the bytes of those it drew from, and of all held as it was drawn
    // (those it drew from, those kept for later frames, those being made ahead).
    void AddRasters(size_t drawnFrom, size_t held, int64_t frame);
    // The raster line above; empty when no frame's rasters were added.
    std::string RasterSummary() const;

  private:
    std::vector<float> _ms;
    double _worst = -1.0;
    int64_t _worstFrame = 0;
    std::string _worstWhat;
    std::vector<Slow> _slow;
    int64_t _gaps = 0, _rasterHitches = 0, _worstGapFrame = 0;
    Gap _worstGap{-1.0}, _worstPlainGap{-1.0};        // the worst, and the worst made no raster
    std::vector<std::pair<int64_t, Gap>> _hitchList;  // by frame
    int64_t _worstPlainGapFrame = 0;
    bool _rasters = false;
    size_t _mostDrawnFrom = 0, _mostHeld = 0;
    int64_t _mostDrawnFromFrame = 0, _mostHeldFrame = 0;
};

}  // namespace engine
