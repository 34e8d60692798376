/*
 * Starts two independent things on opening: a reward flight whose landing callback pays the
 * shield, and a decorative pulse on the popup's own icon. The callback holds weak references and
 * the parameter, not the popup's state, so payment does not depend on the pulse or on the popup
 * staying open.
 */
#include "game/UI/Card/DefCardUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Image.h"
#include "game/Message/MessageSender.h"
#include "game/System/CommonUtil.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"

using BasePlatform::Util::CommonUtil;

void DefCardUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("backEffectObj", backEffectObj);
    v.Field("frontEffectObj", frontEffectObj);
    v.Field("tweenRt", tweenRt);
    v.Field("defIcon", defIcon);
}

void DefCardUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(data);
    _Init(std::dynamic_pointer_cast<UIParamDefCardData>(data));
}

void DefCardUI::OnCloseStart() {
    UIBase::OnCloseStart();
}

void DefCardUI::_Init(std::shared_ptr<UIParamDefCardData> param) {
    // The landing outlives the popup: the shield is added even when the popup was closed early, and
    // its close request is then harmless.
    engine::Ref<UserDataManager> owner(UserDataManager::Instance());
    // Both references are looked up again at landing time, since either object may be gone by
    // then. The parameter is captured by shared pointer, so its completion survives the popup.
    engine::Ref<DefCardUI> self(this);
    auto landing = [owner, self, param] {
        // Pays before the completion runs, so whatever the completion starts already sees the
        // shield settled; closing comes last.
        if (UserDataManager* user = owner.Get()) user->PayOwedDef();
        if (param && param->onComplete) param->onComplete();
        if (DefCardUI* ui = self.Get()) ui->Close();
    };
    // Requested ahead of the pulse setup, so the early return for a missing tweenRt cannot skip
    // the shield.
    if (MessageSender* sender = MessageSender::Instance())
        sender->ShowRewardAnimation(DrawSupport::ScreenCentre(), "Card", "cat_shield", 1,
                                    RewardAnimaitonCategory::Def, landing, RewardAniRangeType::Circle, 80,
                                    0.0f);

    // A pulse left from an earlier opening would fight the new one over scale and colour, so it is
    // stopped before the start values are set.
    _sequence.Kill();
    CommonUtil::SetObjectActive(backEffectObj.Get(), false);
    CommonUtil::SetObjectActive(frontEffectObj.Get(), false);
    engine::RectTransform* rt = tweenRt.Get();
    if (rt) rt->SetLocalScale({0.7f, 0.7f, 1.0f});
    if (defIcon) defIcon->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    if (!rt) return;
    _sequence = engine::Tween::NewSequence(this);
    // Timeline: wait until 0.3 s, grow from 0.7 to 1 with the fade-in until 0.5 s, shrink back
    // until 0.65 s, switch the effects on, then grow again until 0.8 s.
    _sequence.AppendInterval(0.3f);
    _sequence.Append(engine::TweenScale(rt, 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
    if (defIcon)
        _sequence.Join(
            engine::TweenColor(defIcon.Get(), engine::Color::white(), 0.2f).SetEase(engine::Ease::OutBack));
    _sequence.Append(engine::TweenScale(rt, 0.7f, 0.15f).SetEase(engine::Ease::InBack));
    _sequence.AppendCallback(this, [](DefCardUI& ui) {
        CommonUtil::SetObjectActive(ui.backEffectObj.Get(), true);
        CommonUtil::SetObjectActive(ui.frontEffectObj.Get(), true);
    });
    _sequence.Append(engine::TweenScale(rt, 1.0f, 0.15f).SetEase(engine::Ease::OutBack));
}
