/*
 * Keeps a placed cat moving through a loop of callbacks: a sequence bobs the child transform, its
 * last step starts a separate walk tween on the actor itself, and the end of the walk starts the
 * next round. The two tween handles hold whichever stage is running, and StopWandering clears both
 * before a new round and on deactivation. Skin, glow and sound calls stand beside the loop and
 * skip references that are not set.
 */
#include "game/User/UserActor.h"

#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Animation/SpineAnimation.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/Map/MapObject.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/CommonUtil.h"
#include "game/System/SoundManager.h"

using BasePlatform::Util::CommonUtil;

namespace {
// Local height of the bob's upper end. The tomb check receives the same value, so a change here
// also affects where walks may end.
constexpr float kBobHeight = 0.5f;
constexpr float kBobSeconds = 2.0f;
}  // namespace

void UserActor::Fields(engine::FieldVisitor& v) {
    v.Field("tweenTr", tweenTr);
    v.Field("goldPivotTr", goldPivotTr);
    v.Field("gaguePivotTr", gaguePivotTr);
    v.Field("spineAnimation", spineAnimation);
    v.Field("moveSound", moveSound);
    v.Field("normalEffectObj", normalEffectObj);
    v.Field("specialEffectObj", specialEffectObj);
}

// A null row leaves the current skin, plays Idle1, turns both glows off and still wanders. Both
// glow objects are set on every call, so a reused actor does not keep the glow of its previous
// cat.
void UserActor::Init(const Tavo::CSVData::CatData* catData) {
    _catData = catData;
    if (SpineAnimation* spine = spineAnimation.Get()) {
        if (catData) spine->SetSkin(catData->prefab_path, catData->prefab_name);
        spine->PlayAnimation(UserAnimationType::Idle1);
    }
    const bool normal = catData && catData->grade == GradeType::Normal;
    const bool special = catData && catData->grade == GradeType::Special;
    CommonUtil::SetObjectActive(normalEffectObj.Get(), normal);
    CommonUtil::SetObjectActive(specialEffectObj.Get(), special);
    if (moveSound.Get()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->LoadEvent(moveSound);
    }
    StartWandering();
}

void UserActor::StartWandering() {
    StopWandering();
    const float x = engine::Random::Range(-3.0f, 3.0f);
    const float y = engine::Random::Range(-2.0f, 5.0f);
    _walkTarget = {x, y, 0.0f};
    if (MapObject* map = _Map()) _walkTarget = map->KeepOffTomb(_walkTarget, kBobHeight);
    _sequence = engine::Tween::NewSequence(this);
    if (engine::Transform* bob = tweenTr.Get()) {
        // Heads for the opposite end, because an odd number of passes leaves the child displaced:
        // three passes from 0 end at 0.5, so the next round goes to 0. A child stopped midway, say
        // at 0.2, goes up to 0.5.
        const float to = bob->localPosition().y == kBobHeight ? 0.0f : kBobHeight;
        const int loops = engine::Random::Range(1, 5);
        _sequence.Append(engine::TweenLocalMoveY(bob, to, kBobSeconds)
                             .SetEase(engine::Ease::InOutSine)
                             .SetLoops(loops, engine::LoopType::Yoyo));
    }
    // Appended even without a child to bob; the walk then starts with no bob before it.
    _sequence.AppendCallback(this, &UserActor::_StartWalk);
}

MapObject* UserActor::_Map() {
    ModeController* modes = ModeController::CheckInstance() ? ModeController::Instance() : nullptr;
    BaseMode* mode = modes ? modes->CurMode() : nullptr;
    return mode ? mode->CurrentMap() : nullptr;
}

void UserActor::_StartWalk() {
    // The distance is taken here, from where the cat stands once its bob ends.
    const engine::Vec3 from = transform()->position();
    // For example, 3 units at 1.2 units a second take 2.5 s.
    const float seconds = _CalculateTime(engine::Vec3::Distance(from, _walkTarget), kMoveSpeed);
    _walk = engine::TweenMove(transform(), _walkTarget, seconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLink(this)
                .OnComplete(this, &UserActor::_OnWalkEnd);
}

void UserActor::_OnWalkEnd() {
    // An actor that is inactive, itself or through a parent, ends its loop here instead of drawing
    // a new target.
    if (gameObject()->activeInHierarchy()) StartWandering();
}

// Both handles are cleared because the bob hands over to the walk: killing only one could leave
// the other moving the actor.
void UserActor::StopWandering() {
    _sequence.Kill();
    _sequence = {};
    _walk.Kill();
    _walk = {};
}

void UserActor::OnDisable() {
    StopWandering();
    BaseObject::OnDisable();
}

void UserActor::UpdateFeverMode(bool isStart) {
    if (SpineAnimation* spine = spineAnimation.Get())
        spine->PlayAnimation(isStart ? UserAnimationType::Dance1 : UserAnimationType::Idle1);
}

void UserActor::PlayMoveSound(bool isEnable) {
    if (!moveSound.Get()) return;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (isEnable)
        sound->PlayEvent(moveSound, transform());
    else
        sound->StopEvent(moveSound, transform());
}

float UserActor::_CalculateTime(float distance, float moveSpeed) {
    // A speed of 0 gives a duration of 0 instead of an infinite or undefined one.
    return moveSpeed == 0.0f ? 0.0f : distance / moveSpeed;
}
