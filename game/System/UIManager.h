#pragma once
// The one component that owns every screen. A manager of the boot scene, so it
// lives for the run (until the restart rebuilds it).
//
// - The screen table maps each UIType to its template address; the first opening
//   of a type instantiates the template under uiCanvas (as the last sibling) and
//   calls Init once; the screen stays cached, open or closed, until CloseDestoryUI.
// - Drawing order is sibling order under uiCanvas. Popups (OnlyPopup, MultiPopup)
//   lie above every other screen: the one OnlyPopup lowest, the latest MultiPopup
//   on top. Force-top screens lie above every popup, the latest on top.
// - A screen leaves the open set and the lists when its close starts; it stays
//   visible until its close ends (UIBase).
// - Each frame: a touch effect where the touch ended, then the back key.
// - Canvas sizes (at start): the canvas matches width on screens taller than
//   720 × 1280 and height otherwise, so the reference area always fits.
// Opening a type with no table entry, or whose template does not load, logs and
// leaves nothing cached or open. Main thread only.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/Defs/GameEnums.h"
#include "game/System/Singleton.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/UIData.h"
#include "game/UI/Common/UIParam.h"

namespace engine {
class Canvas;
class CanvasGroup;
class CanvasScaler;
}  // namespace engine
namespace Tavo::Sound {
class AudioEvent;
}
class DurableObject;

// One entry of the screen table: prefabPath is an address with "{0}", filled with prefabName.
struct UIPath {
    std::string prefabPath;
    std::string prefabName;
    // The template's address.
    std::string Address() const;
};

class UIManager : public BasePlatform::Pattern::SingletonMB<UIManager> {
  public:
    using Callback = UIData::Callback;

    // ---- Editor fields (set by the boot scene) ----
    engine::Ref<engine::Canvas> topCanvas;            // touch effects go under it
    engine::Ref<engine::Canvas> uiCanvas;             // parent of every screen
    engine::Ref<engine::CanvasScaler> canvasScaler;   // of uiCanvas; its match is set at start
    engine::Ref<engine::CanvasGroup> canvasGroup;     // input blocking of the whole UI
    engine::Ref<DurableObject> touchEffect;           // template spawned where a touch ends
    engine::Ref<Tavo::Sound::AudioEvent> touchSound;  // played with the touch effect
    void Fields(engine::FieldVisitor& v) override;

    // ---- Opening and closing ----
    // Opens the screen of the type with the request built from the arguments (all
    // optional). An open screen is opened again with the new request.
    void OpenUI(UIType uiType, std::shared_ptr<UIParam> uiParam = nullptr, Callback onOpenStart = nullptr,
                Callback onOpenEnd = nullptr, Callback onCloseStart = nullptr, Callback onCloseEnd = nullptr);
    // Takes the type out of the open set and the lists and starts its screen's close
    // (which ends at once for an inactive screen). Nothing for a type never loaded.
    void CloseUI(UIType uiType);
    // BackKey() on the topmost popup, if any.
    void ClosePopup();
    // Closes the screen and destroys it once its close has ended (at once when closed).
    void CloseDestoryUI(UIBase* uiBase);
    // Destroys every loaded screen but the base screens, IndicatorUI and GameLoadingUI.
    void ChangeModeCloseUIAll();
    // Destroys every loaded screen and empties every list and cache at once.
    void CloseDestoryUIAll();
    // Opens the base screens MenuUI, WorldUI, RewardAnimationUI, ToastMessageUI, in that order.
    void InitDefaultUI();

    // ---- Queries ----
    bool IsOpen(UIType uiType) const;
    // Open and its object active in the hierarchy.
    bool IsActivated(UIType uiType) const;
    // Drops destroyed popups from the list, then tells whether one is left.
    bool IsOpenPopup();
    // A popup of a type not among the exceptions is in the list.
    bool IsOpenedPoup(const std::vector<UIType>& exceptions) const;
    // The loaded screen (open or closed) as T, or null.
    template <class T>
    T* GetUI(UIType uiType) const {
        UIBase* screen = _Cached(uiType);
        return screen ? screen->gameObject()->GetComponent<T>() : nullptr;
    }
    // The loaded screen's object, or null.
    engine::GameObject* GetUI(UIType uiType) const;
    engine::Vec2 CanvasSize() const { return _canvasSize; }
    engine::Vec2 CanvasHalfSize() const { return _canvasHalfSize; }
    engine::Vec2 ScreenHalfSize() const { return _screenHalfSize; }
    bool IsErrorPopup() const { return _isErrorPopup; }

    // ---- Showing and hiding without closing ----
    // Show() on the open screen of the type; false when it is not open.
    bool ShowUI(UIType uiType);
    void ShowUIAll();
    // Hide(false) on the open screen of the type; false when it is not open.
    bool HideUI(UIType uiType);
    void HideUI(const std::vector<UIType>& hidings);
    void HideUIAll();
    void HideUIAll(const std::vector<UIType>& exceptions);

    // ---- Other ----
    // Enables or disables uiCanvas and whether canvasGroup blocks input.
    void VisibleUI(bool visible);
    // Opens (with the delay) or closes IndicatorUI; nothing while the Lobby scene is current.
    void ShowLoadingIndicator(bool isShow, float delay);

    // ---- Canvas maths ----
    struct CanvasSizes {
        engine::Vec2 canvasSize;
        engine::Vec2 canvasHalfSize;
        engine::Vec2 screenHalfSize;
        float match = 0;  // the scaler's match-width-or-height: 0 width, 1 height
    };
    // The sizes for a screen of width × height pixels (both > 0).
    static CanvasSizes ComputeCanvasSizes(float width, float height);

    // ---- Inspection (tests, tools) ----
    // The popups from lowest to topmost, and the force-top screens in order.
    std::vector<UIBase*> PopupList() const;
    std::vector<UIBase*> ForceTopList() const;
    bool IsCached(UIType uiType) const { return _Cached(uiType) != nullptr; }
    const std::map<UIType, UIPath>& ScreenTable() const { return _uiPath; }
    const std::vector<UIType>& BaseUIList() const { return _baseUIList; }
    DurableObject* LastTouchEffect() const;

  protected:
    // Registers the singleton, moves to the "UI" layer, fills the screen table and
    // preloads the touch sound.
    void Awake() override;
    // Computes the canvas sizes from the screen.
    void Start() override;
    // The touch effect, then the back key.
    void Update() override;
    // Clears the registration first, then CloseDestoryUIAll (which then only empties the lists).
    void OnDestroy() override;

    void _OpenUI(std::shared_ptr<UIData> data);
    void _OpenUIBaseInit(UIBase* screen, std::shared_ptr<UIData> data);
    void _UpdatePopup(UIBase* screen);
    void _UpdateForceTop(UIBase* screen);
    // Orders the screens under uiCanvas by the sortingOrder of the Canvas on each
    // screen's root (0 without one), lower first; screens of one order keep their
    // sibling order. So a layer whose template sets a low order (the world icons)
    // stays under the HUD and every popup, whenever it was opened.
    void _ApplySortOrder();
    // Show and OnUpdateUI on the topmost popup that is still open; drops the others.
    void _OpenNextPopup();
    void _InstanceTouchEffect(engine::Vec3 position);
    void _BackKey();

  private:
    void _FillScreenTable();
    UIBase* _Cached(UIType uiType) const;
    UIBase* _Opened(UIType uiType) const;
    static bool _Contains(const std::vector<UIType>& types, UIType type);
    static void _Remove(std::list<engine::Ref<UIBase>>& list, const UIBase* screen);

    engine::Vec2 _canvasSize;
    engine::Vec2 _canvasHalfSize;
    engine::Vec2 _screenHalfSize;
    std::map<UIType, engine::Ref<UIBase>> _uiCache;
    std::map<UIType, engine::Ref<UIBase>> _uiOpenedCache;
    std::map<UIType, UIPath> _uiPath;
    std::list<engine::Ref<UIBase>> _forceTopList;
    std::list<engine::Ref<UIBase>> _popupList;  // front = lowest, back = topmost
    bool _isErrorPopup = false;
    std::vector<UIType> _baseUIList;
    engine::Ref<DurableObject> _touchEffectInstance;
};
