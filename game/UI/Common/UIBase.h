#pragma once
// The base of every screen. One lifecycle shared by all of them, driven by
// UIManager (screens are opened, closed, shown and hidden only through it):
//
//   Init()                       once, right after the screen's first load
//   InitUI(data), OnOpenStart()  every opening: the screen activates, calls the
//                                request's openStart and starts its show motion;
//   OnOpenEnd()                  when the show motions have stopped playing
//                                (polled once per frame, then at that frame's end);
//   OnCloseStart()               every closing: closeStart, then the hide motion
//                                (hideTween) or none;
//   OnCloseEnd()                 when the hide motions have stopped: closeEnd, the
//                                request is dropped, the screen deactivates, and
//                                the close-end actions run.
//
// Show() and Hide(forceHide) bring a screen back or put it away without closing
// it. The motions are the screen's UITween groups, gathered once at the first
// InitUI. Waits count scaled game time. An opening stops every pending timed task
// of the screen (so an interrupted close never ends, and its closeEnd never
// comes); a closing stops a pending open end. Main thread only.
//
// An override of OnOpenStart, OnCloseStart or OnOpenEnd calls the base first.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/UIData.h"
#include "game/UI/Common/UIParam.h"

namespace Tavo::Sound {
class AudioEvent;
}
class UITween;

class UIBase : public engine::Behaviour {
  public:
    using Action = std::function<void()>;

    // ---- Editor fields ----
    UIOpenType openType = UIOpenType::MultiPopup;          // how the screen stacks (see UIManager)
    bool forceTop = false;                                 // drawn above every popup while open
    engine::Ref<Tavo::Sound::AudioEvent> openSoundPrefab;  // played when an opening starts; may be empty
    bool hideTween = false;                                // closing plays the hide motion
    void Fields(engine::FieldVisitor& v) override;

    // The current open request; null while closed.
    const std::shared_ptr<UIData>& BaseData() const { return _uiBaseData; }
    // The type of the last open request (None before the first).
    UIType uiType() const { return _uiType; }

    // One-time set-up after the first load.
    virtual void Init() = 0;
    // Tear-down hook; nothing calls it.
    virtual void Remove() = 0;
    // Called by UIManager::_OpenNextPopup with the current request; does nothing here.
    virtual void OnUpdateUI(std::shared_ptr<UIData> updateData) { (void)updateData; }
    // Start of an opening: stops the screen's tasks, activates it, calls openStart,
    // starts the show motion and the open end, plays the open sound.
    virtual void OnOpenStart(std::shared_ptr<UIParam> data);
    // End of an opening: openEnd, then the open-end actions in the order added.
    virtual void OnOpenEnd();
    // Cancels a pending hide end, activates the screen and plays every tween group's
    // show motion, longest first. Returns 0: the open end is found by polling.
    virtual float Show();
    // Hides without closing: starts every group's hide motion and deactivates the
    // screen when the longest has passed, or at once with forceHide or no motion.
    // Nothing when the screen's own active flag is off.
    virtual void Hide(bool forceHide);
    // Asks UIManager to close this screen's type; nothing while no manager is registered.
    virtual void Close();
    // Start of a closing (the manager has already taken the screen out of its lists):
    // stops the screen's tasks, calls closeStart, ends at once when inactive, else
    // plays the hide motion (or none) and waits for it.
    virtual void OnCloseStart();
    // End of a closing. When closeEnd opens this screen again, the rest is skipped
    // so the new opening stands.
    virtual void OnCloseEnd();
    // The back key on the topmost popup: Close(), true.
    virtual bool BackKey();

    // Takes a new request (the old one is dropped uncalled), attaches the screen under
    // the request's parent if it has one, gathers the tween groups once, records the type.
    void InitUI(std::shared_ptr<UIData> uiData);
    // Adds an action run at every later end of an opening / closing (twice if added twice).
    void AddOnOepnEnd(Action action) { _onOpenEnd.push_back(std::move(action)); }
    void AddOnCloseEnd(Action action) { _onCloseEnd.push_back(std::move(action)); }

    // ---- Inspection (tests, tools) ----
    // The gathered tween groups (empty before the first InitUI).
    std::vector<UITween*> Tweens() const;
    bool HasPendingHide() const { return _hideCoroutine.IsRunning(); }

  protected:
    // The open end: waits endTime seconds (0: one frame), then frame by frame while a
    // show motion plays, then for the end of that frame; then OnOpenEnd.
    virtual engine::Task _OpenEnd(float endTime);
    // Activates the screen's object (WorldUI enables its canvas instead).
    virtual void _StartShow();
    // Deactivates the screen's object.
    virtual void _HideFinished();
    // The close end: as _OpenEnd with the hide motions, then OnCloseEnd.
    virtual engine::Task _CloseEnd(float endTime);

    bool _CheckMenuType() const { return openType == UIOpenType::Menu; }
    // Hide on every group in order; the longest length returned.
    float _HideMotion();
    // Every group to the none state, so the next Show plays again; 0.
    float _HideMotionNone();
    void _StopHideCoroutine();
    engine::Task _HideEnd(float endTime);
    // Drops both action lists.
    void OnDestroy() override;

  private:
    bool _AnyShowPlaying() const;
    bool _AnyHidePlaying() const;

    std::shared_ptr<UIData> _uiBaseData;
    std::optional<std::vector<engine::Ref<UITween>>> _tweens;
    engine::TaskHandle _hideCoroutine;
    UIType _uiType = UIType::None;
    std::vector<Action> _onOpenEnd;
    std::vector<Action> _onCloseEnd;
    unsigned _openSerial = 0;  // grows at every InitUI: tells a re-open inside closeEnd
};
