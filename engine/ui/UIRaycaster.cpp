/*
 * Collects the graphics under a screen point, front to back. RaycastAll walks the root canvases
 * from last to first, and Search visits children before their parent and later siblings before
 * earlier ones, the reverse of painting order. Hits are appended as found, so RaycastTop just
 * takes the first.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/render/Affine2.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIComponentKind.h"

namespace engine {
namespace {

struct Search {
    Vec2 point;
    std::vector<RaycastResult>& out;

    // The transform and blocks are passed by value, so changes reach descendants but not siblings.
    // Returning inside the component loop skips the whole subtree.
    void Visit(Transform* t, const Affine2& parentToScreen, bool blocks, bool root) {
        GameObject* go = t->gameObject();
        if (go->isDestroyed() || !go->activeSelf()) return;
        Affine2 localToScreen = parentToScreen * Affine2::Local(*t);
        std::vector<Graphic*> graphics;
        for (Component* c : go->components()) {
            if (c == t) continue;
            UIComponentKind k = ClassifyUIComponent(c);
            if (k.canvas && !root && !k.canvas->enabled()) return;
            if (k.group && k.group->enabled())
                blocks =
                    k.group->ignoreParentGroups ? k.group->blocksRaycasts : blocks && k.group->blocksRaycasts;
            if (k.mask && k.mask->enabled() && !k.mask->Contains(point)) return;
            // Only gathered here, because a later component may still change blocks or end the
            // visit.
            if (k.graphic) graphics.push_back(k.graphic);
        }
        const std::vector<Transform*>& children = t->children();
        for (size_t i = children.size(); i-- > 0;) Visit(children[i], localToScreen, blocks, false);
        // Tested after the children, since they may be hit even when this object can't be.
        if (!blocks || graphics.empty() || !t->isRect()) return;
        // A quick test against the rect first; Raycast has the last word.
        Vec2 local = localToScreen.inverse().Apply(point);
        Rect r = t->AsRect()->rect();
        // Edges count as inside. A NaN coordinate fails the comparisons and is a miss.
        if (!(local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax()))
            return;
        for (size_t i = graphics.size(); i-- > 0;) {
            Graphic* g = graphics[i];
            if (!g->raycastTarget || !g->enabled() || !g->Raycast(point)) continue;
            RaycastResult r;
            r.gameObject = go;
            r.graphic = g;
            r.screenPosition = point;
            r.index = static_cast<int>(out.size());
            out.push_back(r);
        }
    }
};

}  // namespace

void UIRaycaster::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    Search search{screenPoint, out};
    for (size_t i = canvases.size(); i-- > 0;) {
        Transform* t = canvases[i]->transform();
        // A root canvas may sit under other transforms, so the walk starts from its parent's full
        // transform.
        Affine2 parentToScreen = t->parent() ? Affine2::FromTransform(*t->parent()) : Affine2::identity();
        search.Visit(t, parentToScreen, true, true);
    }
}

RaycastResult UIRaycaster::RaycastTop(Vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace engine
