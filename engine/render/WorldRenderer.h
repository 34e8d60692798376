#pragma once
// The base of everything drawn in the world through the cameras (sprites,
// skeletons). Visible renderers are drawn in ascending sortingLayer, then
// sortingOrder, then from far to near (greater world z first), then in the order
// they were enabled. Subclasses draw in Draw; if they override OnEnable or
// OnDisable they must call these first (that is how the renderer finds them).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Affine2.h"

namespace engine {

class Camera;
class Painter;

// What a world renderer draws with during one camera's pass.
struct WorldDrawContext {
    Painter& painter;
    const Camera& camera;
    Affine2 worldToScreen;
};

class WorldRenderer : public Behaviour {
  public:
    // The sorting layer's value: lower layers are drawn first; 0 is the default layer.
    int sortingLayer = 0;
    // Order within the layer: lower first.
    int sortingOrder = 0;

    // Draws this renderer for one camera. Called only while it is active and enabled.
    virtual void Draw(WorldDrawContext& context) = 0;

    // Active and enabled world renderers in drawing order (see above).
    static std::vector<WorldRenderer*> DrawOrder();

    // Starts making ahead (Texture::StartRasterFor, for one view) the rasters large enough to be drawn in
    // bands that the active world renderers will draw through camera once its view is orthographicSize
    // half-high, at the scales they will be drawn at there: asked as a zoom or a glide begins (or
    // before), the frames that reach that size find them made.
    static void StartLargeRastersAt(const Camera& camera, float orthographicSize);
    // This renderer's part of that, drawn through worldToScreen. Draws nothing itself.
    virtual void StartLargeRasters(const Affine2& worldToScreen) const { (void)worldToScreen; }
    // Starts making ahead (Texture::StartRasterFor), each on a thread of its own, every raster the
    // renderers would draw with through camera at worldToScreen that is not made yet (whether they
    // are shown now or not: pictures about to appear). Draws nothing.
    static void StartRastersOf(const std::vector<WorldRenderer*>& renderers, const Camera& camera,
                               const Affine2& worldToScreen);

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
