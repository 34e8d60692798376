#include "engine/ui/UIRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct Search {
    Vec2 point;
    std::vector<RaycastResult>& out;

    void Visit(Transform* t, bool blocks, bool root) {
        GameObject* go = t->gameObject();
        if (go->IsDestroyed() || !go->activeSelf()) return;
        std::vector<Graphic*> graphics;
        for (Component* c : go->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !root && !canvas->enabled()) return;
            if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->enabled()) {
                blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
            } else if (auto* mask = dynamic_cast<RectMask2D*>(c); mask && mask->enabled()) {
                if (!mask->Contains(point)) return;
            } else if (auto* g = dynamic_cast<Graphic*>(c)) {
                graphics.push_back(g);
            }
        }
        const std::vector<Transform*>& children = t->children();
        for (size_t i = children.size(); i-- > 0;) Visit(children[i], blocks, false);
        if (!blocks) return;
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
    for (size_t i = canvases.size(); i-- > 0;) search.Visit(canvases[i]->transform(), true, true);
}

RaycastResult UIRaycaster::RaycastTop(Vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace engine
