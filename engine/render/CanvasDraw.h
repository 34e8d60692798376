#pragma once
// Engine-internal: draws every root canvas (Canvas::RootCanvases order) with
// the painter, after laying each out. Called by the Renderer's Render step;
// the UI provides it (engine/ui/CanvasDraw.cpp), so the renderer includes
// nothing of the UI.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Painter;

void DrawCanvases(Painter& painter);

class Texture;
class Transform;

// Makes now, on a few threads, the rasters the UI object would draw with were it shown as it is
// laid out now (even while it is hidden: its own object inactive, its canvas groups see-through; a
// filled image as if full, as its raster is the whole one's), and lays out its texts, so that the first frame
// that shows it finds them made. For a quiet frame before a page or a part of a screen is turned to. Nothing
// for an object under no canvas.
void MakeRastersAhead(Transform* ui);
// The (texture, raster scale) pairs MakeRastersAhead would make for the UI object, made already or
// not, in the order drawn; makes none of them (its texts are laid out). Empty under no canvas.
std::vector<std::pair<const Texture*, float>> RastersAhead(Transform* ui);
// Starts making those of them not made yet, each on a thread of its own (Texture::StartRasterFor):
// asked a little before the object is shown, it keeps the frames meanwhile free of their making.
void StartRastersAhead(Transform* ui);

// The names of the screens open on the root canvases (each root's active
// children, a template's "(Clone)" left off), comma-separated; empty if none.
std::string DescribeOpenScreens();

}  // namespace engine
