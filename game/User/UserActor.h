#pragma once
// A placed cat on the home map: a pooled object that wears the cat's skin, shows
// the glow of its grade, wanders without end (bobs in place 1 to 4 times, then
// walks to a random point at 1.2 world units a second), dances while fever runs,
// and carries the anchors of its gold pop-up and production gauge.
//
// The wander runs on scaled game time (a time scale of 0 holds every cat). Our
// tweens run on inactive objects, so a parked actor stops its wander when it
// is deactivated: it neither walks nor draws random numbers until its next Init.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/CSV/CatData.h"
#include "game/Pooling/BaseObject.h"

class MapObject;
class SpineAnimation;
namespace Tavo::Sound {
class AudioEvent;
}

class UserActor : public BaseObject {
  public:
    // World units a second of the walk.
    static constexpr float kMoveSpeed = 1.2f;

    // Editor fields.
    engine::Ref<engine::Transform> tweenTr;          // the child the wander bobs up and down
    engine::Ref<engine::Transform> goldPivotTr;      // anchor of the gold pop-up
    engine::Ref<engine::Transform> gaguePivotTr;     // anchor of the production gauge
    engine::Ref<SpineAnimation> spineAnimation;      // the cat's skeleton
    engine::Ref<Tavo::Sound::AudioEvent> moveSound;  // may be absent
    engine::Ref<engine::GameObject> normalEffectObj;
    engine::Ref<engine::GameObject> specialEffectObj;
    void Fields(engine::FieldVisitor& v) override;

    // The cat shown (a table row, alive while the table store lives), or null.
    const Tavo::CSVData::CatData* CatData() const { return _catData; }
    // Dresses the actor for the cat (skin, Idle1, the glow of its grade, the move
    // sound preloaded) and starts its wander.
    void Init(const Tavo::CSVData::CatData* catData);
    // Replaces any running wander with a new one: draws the target x in [-3, 3],
    // then y in [-2, 5], then the bob count in [1, 5); a point on the map's tomb moves
    // in front of it (no cat stops on the stone). The walk's time is taken from the
    // distance when the walk starts, after the bob.
    void StartWandering();
    // Kills the running wander, if any; the actor stays where it is.
    void StopWandering();
    // Where the current wander's walk ends: the drawn point, moved off the tomb (tests).
    engine::Vec3 WalkTarget() const { return _walkTarget; }
    // True while a wander (bob or walk) runs.
    bool IsWandering() const { return _sequence.IsActive() || _walk.IsActive(); }
    // Dance1 when true, Idle1 when false.
    void UpdateFeverMode(bool isStart);
    // Plays (true) or stops (false) the move sound at the actor; nothing without one.
    void PlayMoveSound(bool isEnable);

  protected:
    void OnDisable() override;

  private:
    static float _CalculateTime(float distance, float moveSpeed);
    // The current mode's map, or null (no mode yet, or an actor on its own).
    static MapObject* _Map();
    void _StartWalk();
    void _OnWalkEnd();

    const Tavo::CSVData::CatData* _catData = nullptr;
    engine::Sequence _sequence;
    engine::Tween _walk;
    engine::Vec3 _walkTarget;
};
