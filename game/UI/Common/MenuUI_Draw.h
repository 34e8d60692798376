#pragma once
// The main HUD's card-draw panel: energy against its maximum with the X1/X5
// choice, the fish gauge toward the next cat, three card slots and the "+N"
// label of the fish just gained. A tap on the draw button runs one draw as a
// timed task of the panel: three cards (forced event draws first), turned over,
// judged, paid out in fish through reward fly-ins, then fever, the steal or
// shield popup and, once per kind, a card guide. It also hosts the automatic
// cat summon (MenuUI_DrawCat.cpp), started from its fish handlers.
//
// What a draw promises is recorded in the player's reward debt in the same
// rule that spends the energy, and each landing icon pays its part down, so a
// killed process pays what is left at the next start.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/tween/Tween.h"
#include "game/Defs/TableEnums.h"
#include "game/UI/Common/MenuUI_DrawCardSlot.h"

class IMessage;
class UserCatData;
class UserActor;
namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
namespace Tavo::CSVData {
class CardData;
}

class MenuUI_Draw : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::GameObject> drawBlackBgObj;
    engine::Ref<engine::GameObject> catDrawBlackBgObj;
    engine::Ref<engine::Slider> drawCountSlider;
    engine::Ref<engine::Text> drawCountText;
    engine::Ref<engine::Image> expFill;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> magnificationText;
    engine::Ref<engine::GameObject> catStartEffectObj;
    engine::Ref<engine::GameObject> catMoveEffectObj;
    engine::Ref<engine::GameObject> catEndEffectObj;
    engine::Ref<engine::GameObject> cardMatchffectObj;
    engine::Ref<engine::GameObject> doubleObj;
    engine::Ref<engine::RectTransform> addFishCountRt;
    engine::Ref<engine::CanvasGroup> addFishCountCanvasGroup;
    engine::Ref<engine::Text> addFishCountText;
    engine::Ref<Tavo::Sound::AudioEvent> getFishSound;
    engine::Ref<Tavo::Sound::AudioEvent> gagueSound;
    std::vector<engine::Ref<MenuUI_DrawCardSlot>> drawCardSlots;
    void Fields(engine::FieldVisitor& v) override;

    // At every opening of the HUD: hides the draw's and the summon's objects, refreshes the energy and
    // the fish gauge without animation, closes the slots at once, chooses X1, preloads the sounds.
    void Init();
    // Subscribe / unsubscribe the panel's message handlers (the HUD's open start / close start).
    void AddEvent();
    void RemoveEvent();
    // The draw button: starts a draw when one may start (else a toast, or nothing during a summon or
    // fever). Step 0 of the draw runs within the tap.
    void OnClickBtnDraw();
    // The X1/X5 button: toggles the choice for the next draw (X5 refused with a toast without the energy).
    void OnClickBtnMagnification();
    // A summon runs.
    bool IsDrawCat() const { return _isDrawCat; }
    // A draw runs: its task is alive (a task that ended with its object does not count).
    bool IsDrawing() const { return _coroutine.IsRunning(); }
    MagnificationType Magnification() const { return _magnificationType; }
    // The running total the "+N" label shows.
    int RewardFishCount() const { return _rewardFishCount; }
    // The summon check: starts a summon when the fish reach the next cat's price, none runs and a cat
    // is left to collect.
    void _DrawCat();

    // The cards of the last draw that was made, as chosen (empty before the first), for tests and tools.
    struct LastDrawInfo {
        std::vector<const Tavo::CSVData::CardData*> cards;
        MagnificationType magnification = MagnificationType::X1;
        CardType cardAllType = CardType::None;
        bool isDouble = false;
        int serial = 0;  // grows at every draw made
    };
    const LastDrawInfo& LastDraw() const { return _lastDraw; }

    // Refreshes the energy display, the magnification label and the fish gauge (no animation): the HUD
    // does it when it shows again, since nothing is heard while it is hidden.
    void Refresh();

    // The fish one landing card-fish icon pays under the current fish buff.
    static int CardFishPerIcon();
    // The fish icons a card posts in a draw (0: none).
    static int CardFishIcons(const Tavo::CSVData::CardData& card, MagnificationType magnification,
                             bool isDouble);

  protected:
    void OnDestroy() override;

  private:
    struct DrawState;

    bool _CheckDrawCardAble();
    engine::Task _OnDraw(MagnificationType magnification);
    bool _ChooseCards(DrawState& state);
    void _EndDraw(const std::shared_ptr<DrawState>& state);
    void _UpdateDrawCount();
    void _UpdateMagnification();
    void _UpdateExp(bool isAnimation);
    // An empty gauge draws no fill, so the budget may have let its picture go: started ahead, on a
    // thread of its own, before the fish reach it.
    void _StartFillRasters();

    void _OnUpdateDrawCount(const IMessage& message);
    void _OnAddFishCount(const IMessage& message);
    void _OnAddFish(const IMessage& message);
    void _OnRemoveFish(const IMessage& message);
    void _OnDarwCat(const IMessage& message);
    void _OnUpdateFeverMode(const IMessage& message);

    void _SummonDrawStep();
    // The placed cat's pictures started at the sizes its popup's zoom draws it at.
    engine::Task _StartZoomRasters(engine::Ref<UserActor> actor);
    void _SummonEndStep();

    engine::TaskHandle _coroutine;
    engine::Sequence _expSequence;
    MagnificationType _magnificationType = MagnificationType::X1;
    int _rewardFishCount = 0;
    engine::Sequence _rewardFishSequence;
    bool _isDrawCat = false;
    engine::Sequence _catSequence;
    engine::Vec3 _spwanPos{};
    std::shared_ptr<UserCatData> _drawnCat;
    bool _subscribed = false;
    LastDrawInfo _lastDraw;
};
