#pragma once
// Engine-internal: draws every root canvas (Canvas::RootCanvases order) with
// the painter, after laying each out. Called by the Renderer's Render step.
namespace engine {

class Painter;

void DrawCanvases(Painter& painter);

}  // namespace engine
