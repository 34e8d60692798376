#pragma once
// What a pointer event carries to its handlers. Positions are screen pixels,
// bottom-left origin (the UI's world space). Objects are held by weak handle:
// they read null once destroyed.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Graphic;

// One hit of a UI raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object
    Ref<Graphic> graphic;
    Vec2 screenPosition;
    int index = 0;  // 0 for the top-most hit
    bool isValid() const { return gameObject.IsAlive(); }
};

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    Vec2 position;                           // now
    Vec2 delta;                              // since the last event of this press
    Vec2 pressPosition;                      // where the press began
    InputButton button = InputButton::Left;  // the one finger is always Left

    Ref<GameObject> pointerPress;     // the object that took the press (its down handler), null once given up
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that gets the drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;  // a release over pointerPress clicks it
    bool dragging = false;          // begin-drag was sent
    bool useDragThreshold = true;   // a handler of initialize-potential-drag may clear it
    int clickCount = 0;
    double clickTime = 0.0;  // real seconds of the last click

    // Handlers may mark the event used; the event system does not read it.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
