/*
 * Forwards each call to the current Engine's frame clock, with fixed fallback values for reads
 * when there is no Engine.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"
#include "engine/time/FrameClock.h"

namespace engine {

namespace {
// Looked up on every call rather than cached, so the result follows whichever Engine is current.
const FrameClock* Clock() {
    Engine* e = Engine::Current();
    return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    return Clock() ? Clock()->deltaTime() : 0.0f;
}
float Time::unscaledDeltaTime() {
    return Clock() ? Clock()->unscaledDeltaTime() : 0.0f;
}
double Time::time() {
    return Clock() ? Clock()->time() : 0.0;
}
double Time::unscaledTime() {
    return Clock() ? Clock()->realtime() : 0.0;
}
double Time::realtimeSinceStartup() {
    return unscaledTime();
}
float Time::timeScale() {
    return Clock() ? Clock()->timeScale() : 1.0f;
}
// The fallback equals FrameClock's initial value, as it does for timeScale().
float Time::fixedDeltaTime() {
    return Clock() ? Clock()->fixedDeltaTime() : 0.02f;
}
int Time::frameCount() {
    return Clock() ? static_cast<int>(Clock()->frameCount()) : 0;
}

// Without an Engine the value is dropped, not kept for a later one.
void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::Current()) e->clock().SetTimeScale(scale);
}

void Time::SetFixedDeltaTime(float seconds) {
    if (Engine* e = Engine::Current()) e->clock().SetFixedDeltaTime(seconds);
}

}  // namespace engine
