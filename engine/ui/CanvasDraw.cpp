#include "engine/ui/CanvasDraw.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct Walker {
    Painter& painter;
    float canvasScale;

    void Visit(Transform* t, const Affine2& parentToScreen, float alpha, bool root) {
        GameObject* go = t->gameObject();
        if (go->IsDestroyed() || !go->activeSelf()) return;
        Affine2 localToScreen = parentToScreen * Affine2::Local(*t);
        int clips = 0;
        bool hidden = false;
        std::vector<Graphic*> graphics;
        for (Component* c : go->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !root && !canvas->enabled()) hidden = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->enabled()) {
                float a = std::clamp(group->alpha, 0.0f, 1.0f);
                alpha = group->ignoreParentGroups ? a : alpha * a;
            } else if (auto* mask = dynamic_cast<RectMask2D*>(c); mask && mask->enabled()) {
                painter.PushClip(Painter::BoxOf(mask->ScreenRect()));
                ++clips;
            } else if (auto* g = dynamic_cast<Graphic*>(c); g && g->enabled()) {
                graphics.push_back(g);
            }
        }
        if (!hidden && !painter.clip().empty()) {
            for (Graphic* g : graphics) g->DrawGraphic({painter, localToScreen, alpha, canvasScale});
            for (size_t i = 0; i < t->children().size(); ++i) Visit(t->children()[i], localToScreen, alpha, false);
        }
        while (clips-- > 0) painter.PopClip();
    }
};

}  // namespace

void DrawCanvases(Painter& painter) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->UpdateLayout();
        Transform* t = canvas->transform();
        Affine2 parentToScreen = t->parent() ? Affine2::FromTransform(*t->parent()) : Affine2::Identity();
        Walker walker{painter, canvas->scaleFactor()};
        walker.Visit(t, parentToScreen, 1.0f, true);
    }
}

}  // namespace engine
