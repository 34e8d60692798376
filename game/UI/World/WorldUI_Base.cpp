/*
 * Holds the life of an icon: it takes a request, shows itself, passes on clicks, and ends by
 * forgetting the request and going inactive. SetBaseData calls the virtual InitTransform before
 * the show animation starts, so a subclass has placed the slot by then. The object itself stays
 * alive after removal and can be used again.
 */
#include "game/UI/World/WorldUI_Base.h"

#include "game/Message/MessageSender.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/System/CommonUtil.h"
#include "game/UI/Button/NoDrawGraphic.h"
#include "game/UI/Common/UITweenAll.h"

using BasePlatform::Util::CommonUtil;

void WorldUI_Base::Fields(engine::FieldVisitor& v) {
    v.Field("slotType", slotType);
    v.Field("slotPriority", slotPriority);
    v.Field("rectTransform", rectTransform);
    v.Field("mainButton", mainButton);
    v.Field("_tweens", _tweens);
}

void WorldUI_Base::ReturnObject(engine::Transform* parent) {
    (void)parent;
    ResetData();
    transform()->SetAsLastSibling();
    CommonUtil::SetObjectActive(gameObject(), false);
}

void WorldUI_Base::SetBaseData(const WorldUI_BaseData& slotBaseData) {
    // A request without a click action keeps the stored one, so a reused slot relies on ResetData
    // having cleared it.
    if (slotBaseData.onClick) _onClick = slotBaseData.onClick;
    InitTransform();
    if (NoDrawGraphic* button = mainButton.Get()) button->raycastTarget = static_cast<bool>(_onClick);
    if (UITweenAll* tweens = _tweens.Get()) tweens->Show(nullptr);
}

void WorldUI_Base::Remove() {
    UITweenAll* tweens = _tweens.Get();
    if (tweens == nullptr) {
        _Remove();
        return;
    }
    // The slot may be gone before the hide animation ends, so the callback holds a Ref and checks
    // it first.
    engine::Ref<WorldUI_Base> self(this);
    tweens->Hide([self] {
        if (WorldUI_Base* slot = self.Get()) slot->_Remove();
    });
}

void WorldUI_Base::_Remove() {
    ResetData();
    _bPlay = false;
    CommonUtil::SetObjectActive(gameObject(), false);
}

void WorldUI_Base::ResetData() {
    _onClick = nullptr;
}

void WorldUI_Base::UpdateFrame(bool updatedCameraPosition, float deltaTime) {
    (void)updatedCameraPosition;
    (void)deltaTime;
}

void WorldUI_Base::OnClick() {
    if (_onClick) _onClick(this);
}

// Calling Remove directly would leave the slot in the pool's active list, so the removal is asked
// for through the bus.
void WorldUI_Base::_RemoveSlot() {
    if (auto* sender = MessageSender::Instance())
        sender->RemoveWorldIconSlot(slotType, engine::Ref<WorldUI_Base>(this));
}
