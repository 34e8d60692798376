#pragma once
// Engine-internal: what a component is to the canvas walks (drawing and
// raycasts), found once per concrete type and then looked up by its type_info,
// because a dynamic_cast per component per frame is what those walks would
// otherwise spend their time on.
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Shadow;
class Shine;

struct UIComponentKind {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Graphic* graphic = nullptr;
    // Effects, drawn with the object's graphics.
    Shadow* shadow = nullptr;
    Shine* shine = nullptr;
};

// The roles of c (all null for a destroyed or unrelated component).
UIComponentKind ClassifyUIComponent(Component* c);

}  // namespace engine
