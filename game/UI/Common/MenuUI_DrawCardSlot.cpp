/*
 * Animates one card of a draw: it flies in while growing, settles, bobs until closed, then shrinks
 * away or vanishes at once. One _sequence holds whichever stage is running, so killing it before
 * starting another is what keeps stages from overlapping. The moving part may be a child, while
 * the slot's own object marks the resting place. Pictures are prepared ahead at the scales the
 * animation passes through by setting a scale briefly and putting it back.
 */
#include "game/UI/Common/MenuUI_DrawCardSlot.h"

#include "engine/ui/Shine.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/render/CanvasDraw.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/CSV/CardData.h"
#include "game/Defs/DefsNames.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/CommonUtil.h"
#include "game/System/SoundManager.h"

using BasePlatform::Util::CommonUtil;

void MenuUI_DrawCardSlot::Fields(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("rectTransform", rectTransform);
    v.Field("startTargetRt", startTargetRt);
    v.Field("normalEffectObj", normalEffectObj);
    v.Field("cardDrawSound", cardDrawSound);
    v.Field("normalObj", normalObj);
    v.Field("normalIcon", normalIcon);
    v.Field("feverObj", feverObj);
    v.Field("shinys", shinys);
}

namespace {
// The largest scale the card's pop (an overshooting ease to 1) reaches.
constexpr float kPopPeakScale = 1.1f;
}  // namespace

engine::Task MenuUI_DrawCardSlot::_MakeReadyAhead() {
    // Waits until the end of the frame in which Open ran. Nothing is awaited after that, so the
    // trial scales are undone before another frame can show them.
    co_await engine::EndOfFrame();
    engine::Transform* moving = _Moving();
    // The pop tween is already running, so the scale it has reached is kept and restored, not
    // assumed to be 1.
    const engine::Vec3 scale = moving->localScale();
    for (const float s : {1.0f, kPopPeakScale}) {
        moving->SetLocalScale({s, s, 1.0f});
        engine::MakeRastersAhead(moving);
    }
    moving->SetLocalScale(scale);
}

void MenuUI_DrawCardSlot::StartRastersAt(float scale) {
    engine::Transform* moving = _Moving();
    const engine::Vec3 was = moving->localScale();
    // The scale is set only for the call and restored right after it, so a card on screen does not
    // visibly change.
    moving->SetLocalScale({scale, scale, 1.0f});
    engine::StartRastersAhead(moving);
    moving->SetLocalScale(was);
}

void MenuUI_DrawCardSlot::Awake() {
    // A first value for the resting place. Open and _Hide take it again when the moving part is a
    // separate object.
    _endPos = _Moving()->position();
    if (cardDrawSound && SoundManager::CheckInstance()) SoundManager::Instance()->LoadEvent(cardDrawSound);
}

engine::Transform* MenuUI_DrawCardSlot::_Moving() const {
    // Without a separate part the slot moves itself, and then its own position cannot be used as
    // the resting place during an animation.
    return rectTransform ? static_cast<engine::Transform*>(rectTransform.Get()) : transform();
}

void MenuUI_DrawCardSlot::Open(MagnificationType magnificationType, const Tavo::CSVData::CardData* cardData) {
    (void)magnificationType;
    if (!cardData) return;
    CommonUtil::SetObjectActive(gameObject(), true);
    const bool fever = cardData->card_type == CardType::Fever;
    CommonUtil::SetObjectActive(feverObj.Get(), fever);
    CommonUtil::SetObjectActive(normalObj.Get(), !fever);
    if (!fever) {
        // Stays hidden during the flight. The callback further down shows it once the card has
        // settled.
        CommonUtil::SetObjectActive(normalEffectObj.Get(), false);
        DefsSprite::UpdateSprite(normalIcon.Get(), cardData->icon_path, cardData->icon_name);
    }

    engine::Transform* moving = _Moving();
    _sequence.Kill();
    // The slot's own object never moves (its moving part does): its place is the card's resting place,
    // also when the layout was not yet settled at creation.
    if (moving != transform()) _endPos = transform()->position();
    // Without a start target the card only grows, from wherever its moving part stands.
    if (startTargetRt) moving->SetPosition(startTargetRt->position());
    moving->SetLocalScale({0.0f, 0.0f, 1.0f});
    _sequence = engine::Tween::NewSequence(this);
    _sequence.Append(engine::TweenMove(moving, _endPos, 0.5f).SetEase(engine::Ease::OutExpo));
    _sequence.Join(engine::TweenScale(moving, 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
    if (fever) {
        // The end of the flight. The shake runs from 0.5 to 0.9 seconds, while the card shrinks to
        // 0.8 by 0.7 and is back at full size by 0.9.
        const float at = 0.5f;
        _sequence.Insert(at, engine::ShakePosition(moving, 0.4f, 5.0f, {.vibrato = 20, .randomness = 90.0f})
                                 .SetEase(engine::Ease::InOutSine));
        _sequence.Insert(at, engine::TweenScale(moving, 0.8f, 0.2f).SetEase(engine::Ease::InBack));
        _sequence.Insert(at + 0.2f, engine::TweenScale(moving, 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
    } else {
        _sequence.AppendCallback(
            this, [](MenuUI_DrawCardSlot& s) { CommonUtil::SetObjectActive(s.normalEffectObj.Get(), true); });
    }
    _sequence.AppendCallback(this, [](MenuUI_DrawCardSlot& s) {
        engine::Transform* t = s._Moving();
        // The bob is its own endless tween: the settle sequence ends, the bob goes on until Close.
        s._sequence = engine::Tween::NewSequence(&s);
        // Rises 10 units above the resting height in half a second, and the Yoyo loop brings it
        // back down.
        s._sequence.Append(engine::TweenMoveY(t, s._endPos.y + 10.0f, 0.5f));
        s._sequence.SetLoops(-1, engine::LoopType::Yoyo);
    });
    for (const auto& shine : shinys) {
        if (shine) shine->Play();  // from the beginning
    }
    StartTask(_MakeReadyAhead());
    if (cardDrawSound && SoundManager::CheckInstance())
        SoundManager::Instance()->PlayEvent(cardDrawSound, nullptr);
}

void MenuUI_DrawCardSlot::Close(bool isAnimation) {
    for (const auto& shine : shinys) {
        if (shine) shine->Stop();  // stopped and back to no band until the next opening
    }
    if (!isAnimation) {
        _sequence.Kill();
        _Hide();
        return;
    }
    _sequence.Kill();
    engine::Transform* moving = _Moving();
    // Starts the shrink from full size even when the card is closed in the middle of its pop.
    moving->SetLocalScale({1.0f, 1.0f, 1.0f});
    _sequence = engine::Tween::NewSequence(this);
    _sequence.Append(engine::TweenScale(moving, 0.0f, 0.3f).SetEase(engine::Ease::OutQuint));
    // Hides only after the shrink. If Open comes within those 0.3 seconds, it kills this sequence,
    // so the reopened slot is not switched off.
    _sequence.AppendCallback(this, &MenuUI_DrawCardSlot::_Hide);
}

void MenuUI_DrawCardSlot::_Hide() {
    engine::Transform* moving = _Moving();
    // Taken from the slot only when a separate part moves. Otherwise the position may be in
    // mid-bob, and the stored place is kept.
    if (moving != transform()) _endPos = transform()->position();
    // The bob or the shake may have left the card off its place, so it is put back before the slot
    // is switched off.
    moving->SetPosition(_endPos);
    CommonUtil::SetObjectActive(gameObject(), false);
}
