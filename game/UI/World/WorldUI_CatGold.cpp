/*
 * Shows the gold a cat has just paid out and takes itself away on a timer. SetBaseData lets the
 * follower place the slot, writes the amount, then starts one sequence whose last callback asks
 * for removal. Remove and ResetData both stop that sequence, so a pop-up taken away early leaves
 * no callback behind that could remove a later one.
 */
#include "game/UI/World/WorldUI_CatGold.h"

#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Message/WorldUI_BaseData.h"

void WorldUI_CatGold::Fields(engine::FieldVisitor& v) {
    WorldUI_FollowTarget::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("tweenRt", tweenRt);
    v.Field("goldText", goldText);
}

void WorldUI_CatGold::SetBaseData(const WorldUI_BaseData& slotBaseData) {
    const auto* catRequest = dynamic_cast<const WorldUI_CatData*>(&slotBaseData);
    if (catRequest == nullptr) {
        engine::Log::Errorf("World icon {}: a gold pop-up needs a cat request", gameObject()->name);
        return;
    }
    WorldUI_FollowTarget::SetBaseData(slotBaseData);
    if (engine::Text* text = goldText.Get()) {
        // A request without cat data shows 0.
        long long gold = catRequest->catData != nullptr ? catRequest->catData->product_gold : 0;
        text->text = engine::Localization::Instance().FormatSelected("{0:N0}", {engine::TextArg(gold)});
    }
    _StartAnimation();
}

void WorldUI_CatGold::_StartAnimation() {
    _sequence.Kill(false);
    engine::RectTransform* rising = tweenRt.Get();
    // A reused slot may still stand at y 20 from its last rise; without this reset it would not
    // move.
    if (rising != nullptr) rising->SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr) group->alpha = 0.0f;
    _sequence = engine::Tween::NewSequence(this);
    if (group != nullptr) {
        _sequence.Insert(0.0f, engine::TweenFade(group, 1.0f, 0.3f).SetEase(engine::Ease::InOutSine));
        _sequence.Insert(1.3f, engine::TweenFade(group, 0.0f, 0.3f).SetEase(engine::Ease::InOutSine));
    }
    if (rising != nullptr) {
        _sequence.Insert(1.3f, engine::TweenLocalMoveY(rising, 20.0f, 0.3f).SetEase(engine::Ease::InOutSine));
    }
    // Times count from the start of the sequence: the second fade begins at 1.3 and ends at 1.3 +
    // 0.3 = 1.6. The callback is added even when the group and the rising part are absent, so the
    // slot still leaves.
    _sequence.InsertCallback(1.6f, this, [](WorldUI_CatGold& slot) { slot._RemoveSlot(); });
}

void WorldUI_CatGold::Remove() {
    _sequence.Kill(false);
    WorldUI_FollowTarget::Remove();
}

void WorldUI_CatGold::ResetData() {
    _sequence.Kill(false);
    WorldUI_FollowTarget::ResetData();
}

void WorldUI_CatGold::ReleaseTarget() {
    // The base version keeps the target; here it is dropped too. _RemoveSlot goes by
    // _initialTarget, so it still names the right object.
    _target.Reset();
    _bPlay = false;
}
