#pragma once
// Engine-internal: draws every root canvas (Canvas::RootCanvases order) with
// the painter, after laying each out. Called by the Renderer's Render step;
// the UI provides it (engine/ui/CanvasDraw.cpp), so the renderer includes
// nothing of the UI.
#include <string>

namespace engine {

class Painter;

void DrawCanvases(Painter& painter);

// The names of the screens open on the root canvases (each root's active
// children, a template's "(Clone)" left off), comma-separated; empty if none.
std::string DescribeOpenScreens();

}  // namespace engine
