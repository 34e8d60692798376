/*
 * Advances one clip's time and turns it into a pose. SetAnimation picks the clip, Update moves the
 * time, and Apply maps that time into the clip and hands it to Pose. Pose resets the bones, lays
 * the curves over them and updates the world transforms last. Slots are reset only once per
 * SetAnimation, through a flag that the next Apply clears.
 */
#include "engine/anim/SkeletonPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonPose.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Index of the last key at or before t (0 when t precedes them all).
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float t) {
    // Finds the first key after t and steps back one: with keys at 0, 0.5 and 1, t = 0.5 gives
    // index 1. Empty keys also give 0, so callers check for them first.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Progress from key i to key i + 1 at t, eased by key i.
template <class Key>
float Progress(const std::vector<Key>& keys, size_t i, float t) {
    // Zero past the last key or before the first one, so the end values hold.
    if (i + 1 >= keys.size() || t <= keys[i].time) return 0.0f;
    float span = keys[i + 1].time - keys[i].time;
    // Guards the division below against keys that share a time.
    if (span <= 0.0f) return 1.0f;
    return keys[i].ease.Apply(std::min(1.0f, (t - keys[i].time) / span));
}

void ApplyBone(const BoneCurve& curve, float t, SkeletonPose& pose) {
    if (curve.keys.empty()) return;
    size_t i = KeyAt(curve.keys, t);
    float p = Progress(curve.keys, i, t);
    const BoneKey& a = curve.keys[i];
    // At the last key b is the same key as a, so the blend stays on its value.
    const BoneKey& b = curve.keys[std::min(i + 1, curve.keys.size() - 1)];
    // Linear keys of 10 at 0 s and 30 at 1 s give 15 at 0.25 s.
    float x = a.x + (b.x - a.x) * p, y = a.y + (b.y - a.y) * p;
    SkeletonPose::Bone& bone = pose.bone(curve.bone);
    switch (curve.channel) {
        case BoneChannel::Rotate:
            bone.rotation += x;
            break;
        case BoneChannel::Translate:
            bone.x += x;
            bone.y += y;
            break;
        case BoneChannel::Scale:
            // Scale multiplies, so a key of 1 leaves the setup scale unchanged.
            bone.scaleX *= x;
            bone.scaleY *= y;
            break;
    }
}

}  // namespace

bool SkeletonPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    if (track != 0) {
        Log::Errorf("The skeleton {} has only track 0; animation \"{}\" on track {} is ignored", _model->name,
                    name, track);
        return false;
    }
    int index = _model->FindClip(name);
    if (index < 0) {
        Log::Errorf("The skeleton {} has no animation \"{}\"; it keeps its pose", _model->name, name);
        return false;
    }
    // Points into the model's clips vector, which must not change while the clip plays.
    _clip = &_model->clips[static_cast<size_t>(index)];
    _time = 0.0f;
    _loop = loop;
    // No pose is at hand here, so the slot reset waits for Apply.
    _slotsDirty = true;
    return true;
}

void SkeletonPlayer::ClearTrack(int track) {
    if (track == 0) _clip = nullptr;
}

void SkeletonPlayer::Update(float seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (_clip == nullptr || !(seconds > 0.0f)) return;
    _time += seconds;
    // A loop keeps its time within one turn, so a cat that idles for hours does not
    // stutter as the float loses its fraction.
    if (_loop && _clip->duration > 0.0f && _time >= _clip->duration)
        _time = std::fmod(_time, _clip->duration);
}

float SkeletonPlayer::clipTime() const {
    if (_clip == nullptr || _clip->duration <= 0.0f) return 0.0f;
    // _time itself runs on past the end of a clip that does not loop; only the result is held.
    if (!_loop) return std::min(_time, _clip->duration);
    float t = std::fmod(_time, _clip->duration);
    return t < 0.0f ? 0.0f : t;
}

void SkeletonPlayer::Apply(SkeletonPose& pose) {
    if (_clip == nullptr) return;
    // Pose writes only the slots its clip has curves for, so the others would keep what the
    // previous clip set.
    if (_slotsDirty) {
        pose.SetSlotsToSetupPose();
        _slotsDirty = false;
    }
    Pose(*_clip, clipTime(), pose);
}

// Curve indices are used unchecked, so clip must belong to the pose's own model.
void SkeletonPlayer::Pose(const SkeletonClip& clip, float t, SkeletonPose& pose) {
    const SkeletonModel& model = pose.model();
    // ApplyBone adds to and multiplies what is there, so without this reset the motion would pile
    // up with each call.
    for (size_t i = 0; i < model.bones.size(); ++i) {
        const BoneSetup& s = model.bones[i];
        SkeletonPose::Bone& b = pose.bone(static_cast<int>(i));
        b.x = s.x;
        b.y = s.y;
        b.rotation = s.rotation;
        b.scaleX = s.scaleX;
        b.scaleY = s.scaleY;
    }
    for (const BoneCurve& curve : clip.bones) ApplyBone(curve, t, pose);
    for (const AttachmentCurve& curve : clip.attachments) {
        if (curve.keys.empty()) continue;
        // Before its first key a slot shows its setup attachment, whereas a colour curve already
        // holds its first key's colour.
        int shown = t < curve.keys.front().time ? model.slots[static_cast<size_t>(curve.slot)].attachment
                                                : curve.keys[KeyAt(curve.keys, t)].attachment;
        pose.SetSlotAttachment(curve.slot, shown);
    }
    for (const ColorCurve& curve : clip.colors) {
        if (curve.keys.empty()) continue;
        size_t i = KeyAt(curve.keys, t);
        const ColorKey& a = curve.keys[i];
        const ColorKey& b = curve.keys[std::min(i + 1, curve.keys.size() - 1)];
        float p = Progress(curve.keys, i, t);
        pose.slot(curve.slot).color = {
            a.color.r + (b.color.r - a.color.r) * p, a.color.g + (b.color.g - a.color.g) * p,
            a.color.b + (b.color.b - a.color.b) * p, a.color.a + (b.color.a - a.color.a) * p};
    }
    // Must follow the bone curves, since it works from the local values they changed.
    pose.UpdateWorldTransforms();
}

}  // namespace engine
