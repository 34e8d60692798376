#pragma once
// The renderer: draws each frame into a screen-sized ARGB8888 pixel block, in
// the Render step of the frame (a Render phase hook of the Engine):
//   1. the screen is cleared to clearColor;
//   2. each camera (Camera::allCameras) clears to its background and draws the
//      world renderers in their sorting order (WorldRenderer::DrawOrder);
//   3. the UI canvases are drawn over the world (see engine/ui/Canvas.h).
// Offscreen (headless, tests) that block is the picture; in window mode it is
// shown letterboxed in the window after drawing. Either way WritePng saves
// exactly what a player sees. The block follows the Screen's size: Create sets
// the Screen to its size, and each Render resizes to the Screen when it changed.
// Offscreen rendering needs no SDL video at all. Main thread only.
//
// Offscreen, a frame nobody looks at need not be drawn: with drawsEveryFrame off
// the Render step draws only the frames asked for with DrawNextFrame (a script
// asks before each frame whose end it screenshots), so a long headless play costs
// what its logic costs. A picture read after a frame that was not drawn (WritePng,
// PixelAt, painter) is drawn then, from the scene as it stands between frames.
//
//   auto renderer = engine::Renderer::Create(Screen::width(), Screen::height(), windowMode);
//   callbacks.screenshot = [r = renderer.get()](const std::string& p) { return r->WritePng(p); };
//   ...
//   renderer.reset();   // before the Engine goes
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

class Engine;
class FrameStats;
class Painter;

class Renderer {
  public:
    // A renderer of width × height pixels (values < 1: the Screen's size), hooked to
    // the current Engine's Render phase when there is one. windowMode: also present
    // each frame in the window (the shell must have opened it).
    static std::unique_ptr<Renderer> Create(int width, int height, bool windowMode);
    // Unhooks from the Engine it is attached to; destroy it before that Engine.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recently created live renderer, or null.
    static Renderer* Current();

    // Hooks Render into engine's Render phase (unhooking from an earlier one).
    void Attach(Engine& engine);
    void Detach();

    // The Render step (the hook calls it): draws the frame, unless drawsEveryFrame is
    // off and the frame was not asked for; presents it in window mode. The first frame
    // drawn logs "Renderer: the first frame is drawn".
    void Render();
    // The next Render step draws, whatever drawsEveryFrame says.
    void DrawNextFrame();
    // Writes the last drawn frame as a PNG; false (logged) when it cannot.
    bool WritePng(const std::string& path) const;

    int width() const;
    int height() const;
    bool windowMode() const;
    // The last drawn pixel at (x, y), bottom-left origin, as 0xAARRGGBB (0 outside).
    uint32_t PixelAt(int x, int y) const;
    // The painter over the frame (for drawing extra layers in tests and tools).
    Painter& painter();

    // Fills the screen before the cameras draw (seen where no camera clears).
    Color clearColor = Color::FromBytes(255, 244, 230);
    // Off: offscreen frames are drawn only when asked for or looked at (a window
    // draws every frame whatever this says).
    bool drawsEveryFrame = true;
    // On: the pixels a later opaque rectangle (a panel, a full-screen picture) will cover are
    // not drawn beneath it (see Painter::KeepDrawings); the picture is the same either way. Off:
    // everything is drawn in full, as a reference.
    bool occludes = true;
    // The painter draws a frame in this many horizontal bands of rows, on as many threads as there
    // are bands and cores, at most 4 (see Painter::SetBands): the same pixels whatever it is. 1: on
    // the calling thread alone.
    int bands = DefaultBands();
    // 1 on one core; else three bands for each core this process may run on, counting at most 4
    // (more save little on a frame this size), so a busy or slower core takes fewer.
    static int DefaultBands();
    // A frame drawn in less than this many milliseconds makes after it (after presenting it, in a
    // window) one raster that a picture hidden under an opaque one went without (see
    // Painter::deferredRasters), so it is there when what hides it goes. 0: never.
    double makesAheadBelowMs = 4.0;
    // A headless run that draws every frame draws them back to back, so the rasters made ahead on
    // threads of their own (Texture::StartRasterFor) get far less time than between the frames of
    // a game shown at its frame rate, and a frame would wait for one that such a game finds made.
    // Above 0: after each frame drawn, those threads get the rest of a frame this many
    // milliseconds long (the renderer waits for them, at most that long less the drawing, and not
    // at all while none is being made). 0 (the default; a window waits for its next frame anyway):
    // no wait.
    double aheadTimeOfFrameMs = 0.0;
    // Frames drawn so far (not counting the Render steps that skipped drawing).
    int64_t frameCount() const;
    // On: the real time each drawn frame takes to draw (not to present) is recorded, with what
    // the slowest one drew; off drops the record.
    void SetFrameStats(bool on);
    // The record, or null when it is off.
    const FrameStats* frameStats() const;

  private:
    struct Impl;
    Renderer();
    // Draws the frame into the pixel block (the pixels are the Impl's, not the object's state).
    void _Draw() const;
    // Draws the scene as it stands when the last Render step did not.
    void _DrawIfStale() const;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
