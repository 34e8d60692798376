/*
 * Parks an element where it stands: the parent passed in is ignored, and the element is moved last
 * and hidden.
 */
#include "game/UI/Common/UIObjectPoolBase.h"

#include "game/System/CommonUtil.h"

void UIObjectPoolBase::ReturnObject(engine::Transform* parent) {
    (void)parent;
    _ReturnObject();
}

void UIObjectPoolBase::_ReturnObject() {
    transform()->SetAsLastSibling();
    BasePlatform::Util::CommonUtil::SetObjectActive(gameObject(), false);
}
