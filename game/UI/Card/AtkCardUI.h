#pragma once
// The steal popup: a random neighbour is shown, the cat punches, the neighbour
// cries, and the stolen fish count up. Only the close button collects them:
// they fly to the HUD's fish gauge and are paid icon by icon. The back key
// closes without collecting. The steal the draw owes is settled either way,
// and a process killed before the popup closed pays it at the next start.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/UI/Common/UIBase.h"

class SpineUIAnimation;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class AtkCardUI : public UIBase {
  public:
    AtkCardUI() { openType = UIOpenType::MultiPopup; }

    // ---- Editor fields ----
    engine::Ref<engine::GameObject> step1Obj;
    engine::Ref<engine::GameObject> step2Obj;
    engine::Ref<engine::Image> profileIcon;
    engine::Ref<engine::RectTransform> profileRt;
    engine::Ref<engine::Image> countFill;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::RectTransform> fishRt;
    engine::Ref<engine::GameObject> nameTextObj;
    engine::Ref<engine::GameObject> descTextobj;
    engine::Ref<engine::GameObject> closeButtonObj;
    engine::Ref<engine::GameObject> punchEffectObj;
    engine::Ref<engine::Text> nameText;
    engine::Ref<SpineUIAnimation> spineUIAnimation;
    engine::Ref<Tavo::Sound::AudioEvent> winSound;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override;
    void Remove() override {}
    // Base opening, keeps the parameter, then the staged scene (the running one is stopped first).
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Base closing; stops the staged scene; a steal not collected is given up.
    void OnCloseStart() override;
    // The close button: collects the stolen fish (once, whatever the taps) and closes.
    void OnClickBtnClose();

    // The fish stolen this opening (the number of fish icons).
    int FishCount() const { return _fishCount; }
    // The fish each stolen icon pays for a draw kind under the current steal buff.
    static int StealPerIcon(MagnificationType magnificationType);

  private:
    void _Init();
    void _KillSequences();
    MagnificationType _Magnification() const;

    int _fishCount = 0;
    std::shared_ptr<UIParamAtkCardData> _paramData;
    engine::Sequence _sequence;
    engine::Sequence _profileSequence;
    bool _settled = true;  // the steal of this opening is collected or given up
};
