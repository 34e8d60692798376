/*
 * Gives each UI test its own engine and canvas and a way to step them frame by frame. Tests build
 * objects under the canvas, drive the pointer through the PointerDriver base and advance time with
 * Frame(). Recorders on those objects append to one list shared by the whole program, so the order
 * of events across several objects can be checked. The fixture empties that list and resets the
 * screen and input state before and after each test, which keeps tests independent.
 */
#pragma once
// Shared pieces of the UI tests: a fresh Engine with an EventSystem and one
// 720 × 1280 canvas, UI builders, and a component that records every pointer
// event it gets as "name.Event".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TouchArea.h"
#include "tests/support/PointerDriver.h"

namespace uitest {

// A static inside an inline function is one object for all source files that include the header,
// so recorders and tests see the same list. It outlives a test, so the fixture has to clear it.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records the pointer events of its object.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
  public:
    void OnPointerDown(engine::PointerEventData&) override { Log("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Log("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Log("Click"); }
    // An object called "panel" that is pressed adds "panel.Down". The name is read when the event
    // arrives, so a later rename shows in later entries.
    void Log(const char* what) { Events().push_back(gameObject()->name + "." + what); }
};

// Records drags too.
class DragRecorder : public PointerRecorder,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  public:
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Log("InitDrag"); }
    void OnBeginDrag(engine::PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Log("Drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Log("EndDrag"); }
};

// Passes itself to PointerDriver as the derived type. The friend line lets the driver reach
// protected members such as Frame().
class UITest : public ::testing::Test, public PointerDriver<UITest> {
    friend class PointerDriver<UITest>;

  protected:
    // The body runs once engine and events are constructed, so the canvas is created with both in
    // place.
    UITest() : events(engine) {
        Events().clear();
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
        canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
    }
    ~UITest() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        Events().clear();
    }

    // A touch area centred at pos (canvas units from the canvas centre = pixels here).
    engine::GameObject* MakeArea(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                 engine::Transform* parent = nullptr) {
        // Without a parent the area hangs directly on the canvas; with one, pos is relative to
        // that parent.
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent ? parent : canvas->transform());
        go->rectTransform()->SetAnchoredPosition(pos);
        go->rectTransform()->SetSizeDelta(size);
        go->AddComponent<engine::TouchArea>();
        return go;
    }

    void Frame() {
        input.BeginFrame();
        engine.Frame();
    }

    // Declared before events, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the engine outlives the event system.
    engine::Engine engine;
    engine::EventSystem events;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
