#pragma once
// A fresh engine with the screen manager as the boot scene holds it (its canvas,
// scaler and input group), the asset gate open, and test screens registered at
// the real template addresses of a few screen types. Each test screen records
// its lifecycle calls as "Type.Event@frame".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/UITween.h"
#include "tests/game/GameTestEnv.h"

namespace uitest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A screen that records every lifecycle step.
class RecordingScreen : public UIBase {
  public:
    std::string screenName;  // editor field: the type's name, known before the first request
    void Fields(engine::FieldVisitor& v) override {
        UIBase::Fields(v);
        v.Field("screenName", screenName);
    }
    void Init() override { _Log("Init"); }
    void Remove() override {}
    void OnOpenStart(std::shared_ptr<UIParam> data) override {
        UIBase::OnOpenStart(data);
        lastParam = std::move(data);
        _Log("OpenStart");
    }
    void OnOpenEnd() override {
        UIBase::OnOpenEnd();
        _Log("OpenEnd");
    }
    void OnCloseStart() override {
        UIBase::OnCloseStart();
        _Log("CloseStart");
    }
    void OnCloseEnd() override {
        UIBase::OnCloseEnd();
        _Log("CloseEnd");
    }
    void OnUpdateUI(std::shared_ptr<UIData>) override { _Log("UpdateUI"); }
    std::shared_ptr<UIParam> lastParam;

  private:
    void _Log(const char* what) {
        Events().push_back(screenName + "." + what + "@" + std::to_string(engine::Time::frameCount()));
    }
};

// One tween animation of a motion group: seconds of delay and of duration.
struct Motion {
    float delay = 0.0f;
    float duration = 0.3f;
};

// How a test screen is made.
struct ScreenSpec {
    UIOpenType openType = UIOpenType::MultiPopup;
    bool forceTop = false;
    bool hideTween = false;
    std::vector<std::vector<Motion>> showGroups{};  // one UITween child per entry
    std::vector<std::vector<Motion>> hideGroups{};  // matched by index to showGroups
};

inline std::string AddressOf(UIType type) {
    UIManager* ui = UIManager::Instance();
    return ui->ScreenTable().at(type).Address();
}

inline engine::GameObject* BuildScreen(const char* name, const ScreenSpec& spec) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(name, true);
    auto* screen = root->AddComponent<RecordingScreen>();
    screen->screenName = name;
    screen->openType = spec.openType;
    screen->forceTop = spec.forceTop;
    screen->hideTween = spec.hideTween;
    size_t groups = std::max(spec.showGroups.size(), spec.hideGroups.size());
    for (size_t g = 0; g < groups; ++g) {
        engine::GameObject* child =
            engine::GameObject::CreateUI("Group" + std::to_string(g), root->transform());
        auto add = [&](const char* id, const std::vector<std::vector<Motion>>& list) {
            if (g >= list.size()) return;
            for (const Motion& m : list[g]) {
                auto* t = child->AddComponent<engine::TweenAnimation>();
                t->id = id;
                t->animationType = engine::TweenAnimationType::Scale;
                t->endValueV3 = {1.2f, 1.2f, 1.0f};
                t->delay = m.delay;
                t->duration = m.duration;
                t->autoPlay = false;
            }
        };
        add("Hide", spec.hideGroups);
        add("Show", spec.showGroups);
        child->AddComponent<UITween>();
    }
    return root;
}

class UITestEnv : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        Events().clear();
        engine::Screen::Reset();
        engine::Input::Reset();
        Make<BasePlatform::BaseSystem::Main>("Main");
        Make<ResourceManager>("ResourceManager");
        Make<InstancePoolManager>("InstancePoolManager");
        engine::GameObject* root = engine::GameObject::Create("UIManager");
        manager = root->AddComponent<UIManager>();
        // No screen has a template but those a test registers: a whole game run
        // earlier in this process registered the game's own, and they stay registered.
        for (const auto& screen : manager->ScreenTable())
            engine::Assets::RegisterTemplate(screen.second.Address(), {});
        engine::GameObject* canvasGo = engine::GameObject::CreateUI("UICanvas", root->transform());
        canvas = canvasGo->AddComponent<engine::Canvas>();
        scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        manager->uiCanvas = engine::Ref<engine::Canvas>(canvas);
        manager->canvasScaler = engine::Ref<engine::CanvasScaler>(scaler);
        manager->canvasGroup =
            engine::Ref<engine::CanvasGroup>(canvasGo->AddComponent<engine::CanvasGroup>());
        Frames(1);  // Main starts: the asset gate opens; the manager measures the canvas
    }
    void TearDown() override {
        Events().clear();
        GameTestEnv::TearDown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Registers a test screen for the type (replacing any earlier template).
    void Register(UIType type, const ScreenSpec& spec = {}) {
        std::string name(BasePlatform::Util::EnumName(type));
        engine::Assets::RegisterTemplate(AddressOf(type),
                                         [name, spec] { return BuildScreen(name.c_str(), spec); });
    }
    RecordingScreen* Screen(UIType type) { return manager->GetUI<RecordingScreen>(type); }
    bool Active(UIType type) {
        RecordingScreen* s = Screen(type);
        return s && s->gameObject()->activeInHierarchy();
    }
    // Sibling index under the UI canvas (drawing order: higher is drawn later, on top).
    int Order(UIType type) {
        RecordingScreen* s = Screen(type);
        return s ? s->transform()->GetSiblingIndex() : -1;
    }
    std::vector<UIType> PopupTypes() {
        std::vector<UIType> out;
        for (UIBase* s : manager->PopupList()) out.push_back(s->uiType());
        return out;
    }
    // Frames with this frame's injected input (none unless queued).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            Engine().Frame();
        }
    }
    // Frames run until the predicate holds (checked after each frame); -1 if never within max.
    int FramesUntil(const std::function<bool()>& pred, int max = 300) {
        for (int i = 1; i <= max; ++i) {
            Frames(1);
            if (pred()) return i;
        }
        return -1;
    }
    bool Logged(const std::string& prefix) const {
        for (const auto& e : Events())
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The events without their frame numbers.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& e : Events()) out.push_back(e.substr(0, e.find('@')));
        return out;
    }
    // The back key: down in the next frame, up in the one after.
    void KeyBack() {
        input.PressKey(engine::Key::Escape);
        Frames(2);
    }

    UIManager* manager = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::InputInjector input;
};

}  // namespace uitest
