// UIManager: its engine-driven steps (creation, start, each frame, destruction),
// the canvas maths, the touch effect, the back key, and showing and hiding.
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Defs/DefsValue.h"
#include "game/Pooling/DurableObject.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/CommonUtil.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"

void UIManager::Fields(engine::FieldVisitor& v) {
    v.Field("topCanvas", topCanvas);
    v.Field("uiCanvas", uiCanvas);
    v.Field("canvasScaler", canvasScaler);
    v.Field("canvasGroup", canvasGroup);
    v.Field("touchEffect", touchEffect);
    v.Field("touchSound", touchSound);
}

void UIManager::Awake() {
    SingletonMB::Awake();
    gameObject()->layer = engine::GameObject::NameToLayer("UI");
    _FillScreenTable();
    if (touchSound && SoundManager::CheckInstance()) SoundManager::Instance()->LoadEvent(touchSound.Get());
}

void UIManager::Start() {
    CanvasSizes sizes = ComputeCanvasSizes(static_cast<float>(engine::Screen::width()),
                                           static_cast<float>(engine::Screen::height()));
    _screenHalfSize = sizes.screenHalfSize;
    _canvasSize = sizes.canvasSize;
    _canvasHalfSize = sizes.canvasHalfSize;
    if (engine::CanvasScaler* scaler = canvasScaler.Get()) scaler->SetMatchWidthOrHeight(sizes.match);
}

// The smaller of the two ratios to the reference decides which side is matched, so the other side
// can only come out at or above the reference. With a 720 × 1280 reference, a 1080 × 2400 screen
// has ratios 1.5 and 1.875: match 0 and a canvas of 720 × 1600. A 1536 × 2048 screen has 2.13 and
// 1.6: match 1 and a canvas of 960 × 1280.
UIManager::CanvasSizes UIManager::ComputeCanvasSizes(float width, float height) {
    CanvasSizes sizes;
    const float refW = DefsValue::DEFAULT_WIDTH;
    const float refH = DefsValue::DEFAULT_HEIGHT;
    sizes.screenHalfSize = {width * 0.5f, height * 0.5f};
    // Tested before the divisions below, which need both sides above zero; match keeps its default
    // of 0.
    if (width <= 0.0f || height <= 0.0f) {
        // No screen to measure: the reference area.
        sizes.canvasSize = {refW, refH};
    } else if (width / refW < height / refH) {
        sizes.match = 0.0f;
        sizes.canvasSize = {refW, refW / width * height};
    } else {
        // Equal ratios land here too, and either branch would then give the reference size itself.
        sizes.match = 1.0f;
        sizes.canvasSize = {refH / height * width, refH};
    }
    sizes.canvasHalfSize = sizes.canvasSize * 0.5f;
    return sizes;
}

void UIManager::Update() {
    // The first touch ending this frame; a lost finger (cancel) is no tap.
    for (const engine::PointerEvent& e : engine::Input::pointerEvents()) {
        if (e.phase == engine::PointerPhase::Up) {
            _InstanceTouchEffect({e.position.x, e.position.y, 0.0f});
            break;
        }
        // A Cancel listed ahead of the first Up ends the search, so that frame spawns no effect.
        // The back key below is read either way.
        if (e.phase == engine::PointerPhase::Cancel) break;
    }
    if (engine::Input::GetKeyDown(engine::Key::Escape)) _BackKey();
}

void UIManager::_InstanceTouchEffect(engine::Vec3 position) {
    DurableObject* prefab = touchEffect.Get();
    InstancePoolManager* pools = InstancePoolManager::Instance();
    // Leaving here keeps the previous _touchEffectInstance, while a spawn that returns null
    // further down replaces it with an empty one.
    if (!prefab || !pools) return;
    // The pool is registered by the first touch that needs it; later touches find it and go
    // straight to the spawn.
    if (!pools->IsRegistered(prefab)) pools->RegistPool(prefab, 5, true, 2);
    DurableObject* effect = pools->Spawn<DurableObject>(prefab);
    _touchEffectInstance = engine::Ref<DurableObject>(effect);
    if (!effect) return;
    if (engine::Canvas* top = topCanvas.Get()) {
        BasePlatform::Util::CommonUtil::AttachTransform(effect->transform(), top->transform());
    }
    // The position is set after the attach, so the effect ends at the touch point whatever the new
    // parent did to its transform.
    effect->transform()->SetPosition(position);
    if (touchSound && SoundManager::CheckInstance())
        SoundManager::Instance()->PlayEvent(touchSound.Get(), nullptr);
}

// The order of the tests is the priority of the key. A popup goes first, unless IndicatorUI or
// TitleUI is active; then the popups are left alone and the key closes or opens ExitGamePopupUI
// instead.
void UIManager::_BackKey() {
    if (IsOpenPopup() && !IsActivated(UIType::IndicatorUI) && !IsActivated(UIType::TitleUI)) {
        ClosePopup();
    } else if (IsActivated(UIType::ExitGamePopupUI)) {
        CloseUI(UIType::ExitGamePopupUI);
    } else if (_Cached(UIType::ExitGamePopupUI) || ResourceManager::CheckGate()) {
        // Between a restart and the new start no screen can load: the key is let go.
        OpenUI(UIType::ExitGamePopupUI);
    }
}

void UIManager::OnDestroy() {
    SingletonMB::OnDestroy();
    CloseDestoryUIAll();
}

// ---- Showing and hiding ----

bool UIManager::ShowUI(UIType uiType) {
    UIBase* screen = _Opened(uiType);
    if (!screen) return false;
    screen->Show();
    return true;
}

void UIManager::ShowUIAll() {
    // Works on a copy because Show() may lead to screens being opened or closed, which would
    // change _uiOpenedCache during the loop. Each reference is resolved just before use, so a
    // screen destroyed meanwhile is skipped.
    std::vector<engine::Ref<UIBase>> open;
    for (const auto& [type, ref] : _uiOpenedCache) open.push_back(ref);
    for (const auto& ref : open)
        if (UIBase* screen = ref.Get()) screen->Show();
}

bool UIManager::HideUI(UIType uiType) {
    UIBase* screen = _Opened(uiType);
    if (!screen) return false;
    // The type stays in _uiOpenedCache, so IsOpen still holds and ShowUI can bring the screen
    // back.
    screen->Hide(false);
    return true;
}

void UIManager::HideUI(const std::vector<UIType>& hidings) {
    for (UIType type : hidings) HideUI(type);
}

void UIManager::HideUIAll() {
    HideUIAll({});
}

void UIManager::HideUIAll(const std::vector<UIType>& exceptions) {
    // Copied for the same reason as in ShowUIAll; the type is kept along with the reference to
    // test it against the exceptions.
    std::vector<std::pair<UIType, engine::Ref<UIBase>>> open(_uiOpenedCache.begin(), _uiOpenedCache.end());
    for (const auto& [type, ref] : open) {
        if (_Contains(exceptions, type)) continue;
        if (UIBase* screen = ref.Get()) screen->Hide(false);
    }
}

void UIManager::VisibleUI(bool visible) {
    if (engine::Canvas* canvas = uiCanvas.Get()) canvas->SetEnabled(visible);
    // Input blocking follows visibility, so a hidden UI does not go on catching touches. Neither
    // line changes which screens are open.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = visible;
}

void UIManager::ShowLoadingIndicator(bool isShow, float delay) {
    using BasePlatform::BaseSystem::SceneManager;
    if (SceneManager::CheckInstance()) {
        const auto* current = SceneManager::Instance()->CurScene();
        // This return stands before the isShow test, so in the Lobby a request to hide is dropped
        // just like one to show. Without a scene manager or a current scene the request goes
        // through.
        if (current && current->type == SceneType::Lobby) return;
    }
    if (!isShow) {
        CloseUI(UIType::IndicatorUI);
        return;
    }
    OpenUI(UIType::IndicatorUI, std::make_shared<UIParamIndicatorData>(delay));
}

DurableObject* UIManager::LastTouchEffect() const {
    return _touchEffectInstance.Get();
}
