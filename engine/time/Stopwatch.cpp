/*
 * Elapsed time is a fresh steady-clock reading minus the stored one, so system clock changes don't
 * affect it.
 */
#include "engine/time/Stopwatch.h"

#include <chrono>

namespace engine {
namespace {
int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Stopwatch::Stopwatch() : _start(NowNs()) {}

void Stopwatch::Restart() {
    _start = NowNs();
}

double Stopwatch::ElapsedMs() const {
    // Subtracts as integers before converting, so large clock readings lose no nanoseconds:
    // 1,500,000 gives 1.5.
    return static_cast<double>(NowNs() - _start) / 1e6;
}

}  // namespace engine
