#include "engine/render/CanvasDraw.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIComponentKind.h"

namespace engine {
namespace {

struct Walker {
    Painter& painter;
    float canvasScale;
    std::vector<Graphic*> graphics;  // each visit's graphics on top of its parents', kept with its room

    void Visit(Transform* t, const Affine2& parentToScreen, float alpha, bool root) {
        GameObject* go = t->gameObject();
        if (go->isDestroyed() || !go->activeSelf()) return;
        Affine2 localToScreen = parentToScreen * Affine2::Local(*t);
        int clips = 0;
        bool hidden = false, effects = false;
        const size_t first = graphics.size();
        for (Component* c : go->components()) {
            if (c == t) continue;
            UIComponentKind k = ClassifyUIComponent(c);
            if (k.canvas && !root && !k.canvas->enabled()) hidden = true;
            if (k.group && k.group->enabled()) {
                float a = std::clamp(k.group->alpha, 0.0f, 1.0f);
                alpha = k.group->ignoreParentGroups ? a : alpha * a;
            }
            if (k.mask && k.mask->enabled()) {
                painter.PushClip(Painter::BoxOf(k.mask->screenRect()));
                ++clips;
            }
            if (k.graphic && k.graphic->enabled()) graphics.push_back(k.graphic);
            effects = effects || k.effect;
        }
        if (!hidden && !painter.clip().empty()) {
            for (size_t i = first; i < graphics.size(); ++i)
                graphics[i]->DrawGraphic({painter, localToScreen, alpha, canvasScale, effects});
            graphics.resize(first);
            for (size_t i = 0; i < t->children().size(); ++i)
                Visit(t->children()[i], localToScreen, alpha, false);
        }
        graphics.resize(first);
        while (clips-- > 0) painter.PopClip();
    }
};

}  // namespace

void DrawCanvases(Painter& painter) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->UpdateLayout();
        Transform* t = canvas->transform();
        Affine2 parentToScreen = t->parent() ? Affine2::FromTransform(*t->parent()) : Affine2::identity();
        Walker walker{painter, canvas->scaleFactor(), {}};
        walker.Visit(t, parentToScreen, 1.0f, true);
    }
}

std::string DescribeOpenScreens() {
    std::string screens;
    for (Canvas* canvas : Canvas::RootCanvases())
        for (Transform* child : canvas->transform()->children()) {
            GameObject* go = child->gameObject();
            if (go->isDestroyed() || !go->activeSelf()) continue;
            std::string name = go->name;
            if (name.ends_with("(Clone)")) name.resize(name.size() - 7);  // a screen made from its template
            screens += (screens.empty() ? "" : ", ") + name;
        }
    return screens;
}

}  // namespace engine
