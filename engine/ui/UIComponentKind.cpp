#include "engine/ui/UIComponentKind.h"

#include <cstdint>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shine.h"

namespace engine {
namespace {
enum : uint8_t { kCanvas = 1, kGroup = 2, kMask = 4, kGraphic = 8, kShadow = 16, kShine = 32 };
}  // namespace

UIComponentKind ClassifyUIComponent(Component* c) {
    UIComponentKind k;
    if (c == nullptr || c->isDestroyed()) return k;
    // Each concrete type has one type_info object in the program, so its address is a key.
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    const std::type_info* type = &typeid(*c);
    auto it = kinds.find(type);
    if (it == kinds.end()) {
        uint8_t f = (dynamic_cast<Canvas*>(c) ? kCanvas : 0) | (dynamic_cast<CanvasGroup*>(c) ? kGroup : 0) |
                    (dynamic_cast<RectMask2D*>(c) ? kMask : 0) | (dynamic_cast<Graphic*>(c) ? kGraphic : 0) |
                    (dynamic_cast<Shadow*>(c) ? kShadow : 0) | (dynamic_cast<Shine*>(c) ? kShine : 0);
        it = kinds.emplace(type, f).first;
    }
    // These are single-inheritance Components, so a static downcast is exact once the type is known.
    if (it->second & kCanvas) k.canvas = static_cast<Canvas*>(c);
    if (it->second & kGroup) k.group = static_cast<CanvasGroup*>(c);
    if (it->second & kMask) k.mask = static_cast<RectMask2D*>(c);
    if (it->second & kGraphic) k.graphic = static_cast<Graphic*>(c);
    if (it->second & kShadow) k.shadow = static_cast<Shadow*>(c);
    if (it->second & kShine) k.shine = static_cast<Shine*>(c);
    return k;
}

}  // namespace engine
