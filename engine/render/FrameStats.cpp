/*
 * Gathers per-frame measurements while a run goes on and turns them into report text on request.
 * Draw times, gaps between shown frames and raster memory each have an adding method and fields of
 * their own, so one kind can be fed without the others. Adding keeps running maxima and lists of
 * the outliers, while the percentiles are worked out only when the summary is asked for. The
 * summaries change nothing, so they can be called at any point and in any order. Frame numbers
 * come from the caller and are only stored and printed.
 */
#include "engine/render/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Add(double ms, int64_t frame, const std::function<std::string()>& describe) {
    _ms.push_back(static_cast<float>(ms));
    // The worst starts at -1, so the first frame gets past this and is described even when it is
    // fast.
    if (ms <= _worst && ms <= kSlowMs) return;
    // Asked once even when the frame is both slow and the worst; an empty function gives no text,
    // as calling it would throw.
    std::string what = describe ? describe() : std::string();
    if (ms > kSlowMs) _slow.push_back({frame, ms, what});
    if (ms > _worst) {
        _worst = ms;
        _worstFrame = frame;
        _worstWhat = std::move(what);
    }
}

std::string FrameStats::SlowSummary() const {
    std::string text = fmt::format("Slow frames: {} drawn in over {:.0f} ms", _slow.size(), kSlowMs);
    for (const Slow& s : _slow) {
        text += fmt::format("\n  frame {}: {:.2f} ms", s.frame, s.ms);
        if (!s.what.empty()) text += " (" + s.what + ")";
    }
    return text;
}

std::string FrameStats::Summary() const {
    if (_ms.empty()) return "Frames: 0 drawn";
    std::vector<float> sorted = _ms;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time at least that share of the frames take no longer than.
    auto rank = [&](double share) {
        // With 10 frames, a share of 0.5 gives k = 5 and 0.99 gives ceil(9.9) = 10, the slowest.
        size_t k = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<size_t>(k, 1, sorted.size()) - 1];
    };
    std::string line =
        fmt::format("Frames: {} drawn, median {:.2f} ms, p99 {:.2f} ms, worst {:.2f} ms at frame {}",
                    sorted.size(), rank(0.5), rank(0.99), _worst, _worstFrame);
    if (!_worstWhat.empty()) line += " (" + _worstWhat + ")";
    return line;
}

// The strict comparisons keep the earliest frame on a tie. A 40 ms gap with 10 ms of rasters
// counts as a raster hitch (30 is within 33); one of 50 ms does not.
void FrameStats::AddGap(const Gap& gap, int64_t frame) {
    ++_gaps;
    if (gap.ms > kHitchMs) {
        _hitchList.emplace_back(frame, gap);
        // Without its rasters the frame would have been in time.
        if (gap.ms - gap.rasters <= kHitchMs) ++_rasterHitches;
    }
    if (gap.ms > _worstGap.ms) {
        _worstGap = gap;
        _worstGapFrame = frame;
    }
    if (gap.ms - gap.rasters > _worstPlainGap.ms) {
        _worstPlainGap = gap;
        // Raster time is part of the draw, so it comes off both the total and the draw, and the
        // printed parts still agree.
        _worstPlainGap.ms -= gap.rasters;
        _worstPlainGap.draw -= gap.rasters;
        _worstPlainGap.rasters = 0;
        _worstPlainGapFrame = frame;
    }
}

namespace {
// Where a gap's time went.
std::string GapParts(const FrameStats::Gap& g) {
    return fmt::format(
        "before the draw {:.2f} ms, draw {:.2f} ms of which making rasters {:.2f} ms, present {:.2f} ms",
        g.before, g.draw, g.rasters, g.present);
}
}  // namespace

std::string FrameStats::HitchSummary() const {
    if (_gaps == 0) return {};
    std::string text = fmt::format("Gaps over {:.0f} ms: {}", kHitchMs, _hitchList.size());
    for (const auto& [frame, gap] : _hitchList)
        text += fmt::format("\n  frame {}: {:.2f} ms ({})", frame, gap.ms, GapParts(gap));
    return text;
}

std::string FrameStats::GapSummary() const {
    if (_gaps == 0) return {};
    return fmt::format(
        "Presented: {} frames, {} gaps over {:.0f} ms ({} of them making rasters), worst gap {:.2f} ms at "
        "frame {} ({}); worst without rasters {:.2f} ms at frame {} ({})",
        _gaps + 1, _hitchList.size(), kHitchMs, _rasterHitches, _worstGap.ms, _worstGapFrame,
        GapParts(_worstGap), _worstPlainGap.ms, _worstPlainGapFrame, GapParts(_worstPlainGap));
}

// The two peaks are tracked apart and may name different frames.
void FrameStats::AddRasters(size_t drawnFrom, size_t held, int64_t frame) {
    if (!_rasters || drawnFrom > _mostDrawnFrom) {
        _mostDrawnFrom = drawnFrom;
        _mostDrawnFromFrame = frame;
    }
    if (!_rasters || held > _mostHeld) {
        _mostHeld = held;
        _mostHeldFrame = frame;
    }
    // Set last, so that on the first call both tests above pass even for zero bytes.
    _rasters = true;
}

std::string FrameStats::RasterSummary() const {
    if (!_rasters) return {};
    // Decimal megabytes, as /usr/bin/time and scripts/memory-peak give the resident memory.
    return fmt::format(
        "Rasters: one frame drew from at most {:.2f} MB of them, at frame {}; at most {:.2f} MB were held "
        "with those kept for later and those made ahead, at frame {}",
        static_cast<double>(_mostDrawnFrom) / 1e6, _mostDrawnFromFrame, static_cast<double>(_mostHeld) / 1e6,
        _mostHeldFrame);
}

}  // namespace engine
