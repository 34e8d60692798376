#pragma once
// Engine-internal: what a platform backend gives the app loop. Two backends:
// the SDL window and headless (no display, fixed step). SDL-free.
//
// Everything that touches SDL lives in engine/platform/, behind small interfaces
// the rest of the engine owns, each listing every function a backend provides:
// this one (the app loop), engine/render/VideoOutput.h (showing a frame),
// engine/render/ImageDecoder.h (PNG and SVG), engine/render/FontRasteriser.h
// (text) and engine/audio/AudioDevice.h (the playback device; the offline
// backend is engine/audio/OfflineAudioBackend.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine::platform {

class Driver {
  public:
    virtual ~Driver() = default;
    // Opens the window (or the headless screen) and sets Screen's size. False, with error, on failure.
    virtual bool Open(std::string& error) = 0;
    // Takes the platform events that arrived since the last call: input is appended to `input` in
    // arrival order, each pause change calls onPause (true then false, always paired, in order),
    // and a quit request sets `quit`.
    virtual void Pump(std::vector<InputEvent>& input, const std::function<void(bool)>& onPause,
                      bool& quit) = 0;
    // The app is in the background (window minimised or hidden): no frame may run.
    virtual bool paused() const = 0;
    // While paused: blocks until an event or a short time-out, so the loop does not spin.
    virtual void WaitWhilePaused() = 0;
    // Called once right before each frame: the real frame time in seconds to give the engine.
    virtual double FrameTime() = 0;
    // Called after each frame: presents (a plain background if nothing drew) and holds the rate.
    virtual void EndFrame() = 0;
};

// The SDL window: portrait, fitted to the desktop, letterboxed, ~60 frames a second.
std::unique_ptr<Driver> CreateWindowDriver();
// No display: screen 720x1280, every frame exactly `step` seconds, as fast as it can.
std::unique_ptr<Driver> CreateHeadlessDriver(double step);

}  // namespace engine::platform
