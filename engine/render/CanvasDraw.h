#pragma once
// Engine-internal: draws every root canvas (Canvas::RootCanvases order) with
// the painter, after laying each out. Called by the Renderer's Render step;
// the UI provides it (engine/ui/CanvasDraw.cpp), so the renderer includes
// nothing of the UI.
namespace engine {

class Painter;

void DrawCanvases(Painter& painter);

}  // namespace engine
