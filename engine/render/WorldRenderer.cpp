/*
 * Registers world renderers as they are enabled and disabled, and sorts the active ones for
 * drawing, back to front. The same renderers can also have texture rasters started ahead of need:
 * StartLargeRastersAt asks each one in draw order for a coming camera size, while StartRastersOf
 * rehearses the drawing of a given list and starts what it lacked.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
ComponentRegistry<WorldRenderer>& Renderers() {
    static ComponentRegistry<WorldRenderer> registry;
    return registry;
}
}  // namespace

std::vector<WorldRenderer*> WorldRenderer::DrawOrder() {
    std::vector<WorldRenderer*> live = Renderers().Live();
    std::erase_if(live, [](WorldRenderer* r) { return !r->isActiveAndEnabled(); });
    struct Keyed {
        WorldRenderer* r;
        float z;
    };
    // Each z is read once here, so the sort compares stored values instead of asking the transform
    // at every comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(live.size());
    for (WorldRenderer* r : live) keyed.push_back({r, r->transform()->position().z});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        // Larger z goes first: within one layer and order, z 5 is drawn before z 2, which then
        // covers it. Full ties keep their registry order, as the sort is stable.
        return a.z > b.z;
    });
    for (size_t i = 0; i < keyed.size(); ++i) live[i] = keyed[i].r;
    return live;
}

void WorldRenderer::StartLargeRastersAt(const Camera& camera, float orthographicSize) {
    const Affine2 worldToScreen = camera.WorldToScreenMatrixAt(orthographicSize);
    for (const WorldRenderer* r : DrawOrder()) r->StartLargeRasters(worldToScreen);
}

void WorldRenderer::StartRastersOf(const std::vector<WorldRenderer*>& renderers, const Camera& camera,
                                   const Affine2& worldToScreen) {
    // Kept, never drawn: the painter needs no pixels.
    Painter scratch(nullptr, Screen::width(), Screen::height(), Screen::width());
    WorldDrawContext context{scratch, camera, worldToScreen};
    // Must precede the Draw calls: the painter has a null pixel block, so drawings have to be
    // kept, not painted.
    scratch.KeepDrawings();
    for (WorldRenderer* r : renderers) r->Draw(context);
    // Started without forOneView, so each raster waits its own kAheadFrames trims.
    for (const auto& [texture, scale] : scratch.DropKept())
        if (!texture->HasRasterFor(scale)) texture->StartRasterFor(scale);
}

void WorldRenderer::Fields(FieldVisitor& v) {
    v.Field("sortingLayer", sortingLayer);
    v.Field("sortingOrder", sortingOrder);
}

void WorldRenderer::OnEnable() {
    Renderers().Add(this);
}
void WorldRenderer::OnDisable() {
    Renderers().Remove(this);
}

}  // namespace engine
