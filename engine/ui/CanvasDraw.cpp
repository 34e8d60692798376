/*
 * Walks UI hierarchies depth first and hands each object's graphics to a Painter before those of
 * its children, so children land on top. DrawCanvases runs the walk for real over the root
 * canvases, while RastersAhead runs it over one sub-tree with a painter that only keeps the
 * drawings, to learn which textures are wanted at which scale. MakeRastersAhead and
 * StartRastersAhead act on that list. Both paths lay the canvas out before reading its scale.
 */
#include "engine/render/CanvasDraw.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shine.h"
#include "engine/ui/UIComponentKind.h"

namespace engine {
namespace {

struct Walker {
    Painter& painter;
    float canvasScale;
    // Ahead of showing it: the first object visited is walked even while inactive, and no group
    // makes anything see-through (a drawing of no alpha is not drawn at all).
    bool ahead = false;
    // Each visit's graphics and effects on top of its parents', kept with their room.
    std::vector<Graphic*> graphics;
    std::vector<Shadow*> shadows;
    std::vector<Shine*> shines;

    // alpha is a by-value copy, so a group's change reaches this object and its descendants but
    // not its siblings. All components are scanned before anything is drawn, so a mask or group
    // also affects graphics listed ahead of it.
    void Visit(Transform* t, const Affine2& parentToScreen, float alpha, bool root, bool first = false) {
        GameObject* go = t->gameObject();
        if (go->isDestroyed() || !(go->activeSelf() || (ahead && first))) return;
        Affine2 localToScreen = parentToScreen * Affine2::Local(*t);
        int clips = 0;
        bool hidden = false;
        // These sizes mark where this visit's entries begin in the shared vectors.
        const size_t ownFirst = graphics.size(), shadowsFirst = shadows.size(), shinesFirst = shines.size();
        for (Component* c : go->components()) {
            if (c == t) continue;
            UIComponentKind k = ClassifyUIComponent(c);
            if (k.canvas && !root && !k.canvas->enabled()) hidden = true;
            if (k.group && k.group->enabled() && !ahead) {
                float a = std::clamp(k.group->alpha, 0.0f, 1.0f);
                // With 0.5 inherited and a group of 0.5 the result is 0.25, or 0.5 when the group
                // ignores its parents.
                alpha = k.group->ignoreParentGroups ? a : alpha * a;
            }
            if (k.mask && k.mask->enabled()) {
                painter.PushClip(Painter::BoxOf(k.mask->screenRect()));
                ++clips;
            }
            if (k.graphic && k.graphic->enabled()) graphics.push_back(k.graphic);
            if (k.shadow) shadows.push_back(k.shadow);
            if (k.shine) shines.push_back(k.shine);
        }
        if (!hidden && !painter.clip().empty()) {
            // The spans point into the vectors' storage, so nothing may be pushed while they are
            // in use; the children, which push, are visited only after the draw loop.
            const std::span<Shadow* const> ownShadows(shadows.begin() + static_cast<ptrdiff_t>(shadowsFirst),
                                                      shadows.end());
            const std::span<Shine* const> ownShines(shines.begin() + static_cast<ptrdiff_t>(shinesFirst),
                                                    shines.end());
            for (size_t i = ownFirst; i < graphics.size(); ++i)
                graphics[i]->DrawGraphic(
                    {painter, localToScreen, alpha, canvasScale, ownShadows, ownShines, ahead});
            // Dropped before the recursion, so a child's marks start from the same sizes and the
            // vectors stay small however deep the tree is.
            graphics.resize(ownFirst);
            shadows.resize(shadowsFirst);
            shines.resize(shinesFirst);
            for (size_t i = 0; i < t->children().size(); ++i)
                Visit(t->children()[i], localToScreen, alpha, false);
        }
        // Needed when the block above was skipped, since the collected entries are then still in
        // place; otherwise it changes nothing.
        graphics.resize(ownFirst);
        shadows.resize(shadowsFirst);
        shines.resize(shinesFirst);
        while (clips-- > 0) painter.PopClip();
    }
};

}  // namespace

void DrawCanvases(Painter& painter) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->UpdateLayout();
        Transform* t = canvas->transform();
        Affine2 parentToScreen = t->parent() ? Affine2::FromTransform(*t->parent()) : Affine2::identity();
        Walker walker{painter, canvas->scaleFactor(), false, {}, {}, {}};
        walker.Visit(t, parentToScreen, 1.0f, true);
    }
}

// Empty when neither ui nor an ancestor has a Canvas.
std::vector<std::pair<const Texture*, float>> RastersAhead(Transform* ui) {
    Canvas* canvas = nullptr;
    for (Transform* t = ui; t != nullptr && canvas == nullptr; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) canvas = c->rootCanvas();
    if (canvas == nullptr) return {};
    canvas->UpdateLayout();
    // Kept, never drawn: the painter needs no pixels.
    Painter scratch(nullptr, Screen::width(), Screen::height(), Screen::width());
    scratch.KeepDrawings();
    Walker walker{scratch, canvas->scaleFactor(), true, {}, {}, {}};
    const Affine2 parentToScreen = ui->parent() ? Affine2::FromTransform(*ui->parent()) : Affine2::identity();
    // The walk starts at ui with alpha 1, so masks and groups on its ancestors play no part.
    // Inactive objects below ui are still skipped.
    walker.Visit(ui, parentToScreen, 1.0f, ui == canvas->transform(), true);
    return scratch.DropKept();
}

void MakeRastersAhead(Transform* ui) {
    const std::vector<std::pair<const Texture*, float>> wanted = RastersAhead(ui);
    Texture::MakeRasters(wanted);
    // A single one and a bitmap's levels are made here.
    for (const auto& [texture, scale] : wanted) texture->RasterFor(scale);
}

void StartRastersAhead(Transform* ui) {
    // Textures that already have a raster at this scale are left alone.
    for (const auto& [texture, scale] : RastersAhead(ui))
        if (!texture->HasRasterFor(scale)) texture->StartRasterFor(scale);
}

// Lists the active direct children of the root canvases, bottom canvas first, as in "Shop,
// Settings"; empty when there are none.
std::string DescribeOpenScreens() {
    std::string screens;
    for (Canvas* canvas : Canvas::RootCanvases())
        for (Transform* child : canvas->transform()->children()) {
            GameObject* go = child->gameObject();
            if (go->isDestroyed() || !go->activeSelf()) continue;
            std::string name = go->name;
            // The suffix is 7 characters long: "Shop(Clone)" has 11 and is cut to the 4 of "Shop".
            // Only the local copy is changed.
            if (name.ends_with("(Clone)")) name.resize(name.size() - 7);  // a screen made from its template
            screens += (screens.empty() ? "" : ", ") + name;
        }
    return screens;
}

}  // namespace engine
