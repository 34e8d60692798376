#pragma once
// A world icon (slot): a small widget of the world icon layer that stands over
// an object of the world. The layer's pools (WorldUI_SlotPool) clone it from its
// template, hand it a request (SetBaseData), update it every frame while it is
// in use, and take it away (Remove: hide animation, then _Remove deactivates).
// A slot asks for its own removal through the bus (_RemoveSlot).
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/IPoolObject.h"

class NoDrawGraphic;
class UITweenAll;
class WorldUI_BaseData;

class WorldUI_Base : public engine::Behaviour, public IPoolObject {
  public:
    using Parameters = std::vector<std::any>;

    // ---- Editor fields ----
    WorldUISlotType slotType = WorldUISlotType::Normal;  // pools match requests to templates by it
    int slotPriority = 0;                                // drawing priority when added
    engine::Ref<engine::RectTransform> rectTransform;    // the slot's own transform
    engine::Ref<NoDrawGraphic> mainButton;               // touch area; may be absent
    engine::Ref<UITweenAll> _tweens;                     // show and hide animations; may be absent
    void Fields(engine::FieldVisitor& v) override;

    // Pool element hook: ResetData, last sibling, inactive; parent is not used.
    void ReturnObject(engine::Transform* parent) final;
    // Not used by world icons.
    void UpdateFrame(float deltaTime) final { (void)deltaTime; }

    // Takes a request: its click action (if any), placement, touch area, show animation.
    virtual void SetBaseData(const WorldUI_BaseData& slotBaseData);
    // Plays the hide animation and deactivates at its end (_Remove), or at once without one.
    virtual void Remove() override;
    // Forgets the request's data (the click action; followers their target too).
    virtual void ResetData();
    // Refresh without new data; nothing here.
    virtual void UpdateIcon() {}
    // Refresh with parameters (empty: nothing); nothing here.
    virtual void UpdateIcon(const Parameters& parameters) { (void)parameters; }
    // Every frame while in use; updatedCameraPosition tells whether the camera moved.
    virtual void UpdateFrame(bool updatedCameraPosition, float deltaTime);
    // Places the slot; nothing here.
    virtual void InitTransform() {}
    // Calls the click action with the slot, if set.
    virtual void OnClick();
    // Stops following; nothing here.
    virtual void ReleaseTarget() {}

    // Whether a follower follows its target (tests, tools).
    bool IsPlaying() const { return _bPlay; }

  protected:
    // ResetData, stop following, deactivate.
    virtual void _Remove();
    // Asks the layer to remove this slot (RemoveWorldIconSlot).
    virtual void _RemoveSlot();

    bool _bPlay = false;
    std::function<void(WorldUI_Base*)> _onClick;
};
