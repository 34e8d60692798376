#pragma once
// A skeleton asset: the shared, immutable description of a jointed 2D figure.
//
// - Bones: a tree (a parent is declared before its children) with a setup pose:
//   position, rotation in degrees (counter-clockwise) and scale, relative to the
//   parent. Coordinates are skeleton units, y up; the renderers map pixelsPerUnit
//   skeleton units onto one world unit (or one canvas unit times their scale).
// - Slots: what is drawn, in declaration order (first slot at the back). Each
//   sits on a bone, has a setup colour and a setup attachment name (or none).
// - Skins: named sets ("group/name") that map (slot, attachment name) to a sprite
//   with its offset from the bone and a tint. The skin "default" always exists;
//   an attachment the current skin lacks is looked up in "default".
// - Animations: keyframed curves of bone rotation, translation and scale (added
//   to, or multiplying, the setup pose) and of slot attachment and colour. Each
//   key carries the ease used from it to the next key.
//
// The text form (SkeletonText.h) is what content authors write. Models are
// shared (std::shared_ptr) and read-only once made. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sprite;

struct BoneSetup {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
};

struct SlotSetup {
    std::string name;
    int bone = 0;
    int attachment = -1;  // index into SkeletonModel::attachmentNames, -1: nothing
    Color color = Color::white();
};

// What a skin shows for one attachment of one slot: a sprite (or, without one, a
// plain rectangle of `size` in its colour) with the sprite's pivot placed at
// (x, y) in bone space, rotated and scaled there.
struct SkinAttachment {
    std::shared_ptr<Sprite> sprite;
    Vec2 size;  // skeleton units; from the sprite's rectangle unless given
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    Color color = Color::white();
    Vec2 pivot{0.5f, 0.5f};  // within the rectangle, bottom-left origin
};

struct SkeletonSkin {
    std::string name;
    // Key: slot index × 65536 + attachment index.
    std::unordered_map<int, SkinAttachment> entries;
    const SkinAttachment* Find(int slot, int attachment) const;
};

// How a key eases to the next one: an engine ease, or held until the next key.
struct KeyEase {
    Ease ease = Ease::Linear;
    bool stepped = false;
    // Eased progress between two keys.
    float Apply(float t) const { return stepped ? 0.0f : EaseEvaluate(ease, t); }
};

enum class BoneChannel { Rotate, Translate, Scale };

struct BoneKey {
    float time = 0.0f;
    float x = 0.0f, y = 0.0f;  // Rotate uses x (degrees)
    KeyEase ease;
};
struct BoneCurve {
    int bone = 0;
    BoneChannel channel = BoneChannel::Rotate;
    std::vector<BoneKey> keys;  // ascending time
};

struct AttachmentKey {
    float time = 0.0f;
    int attachment = -1;
};
struct AttachmentCurve {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct ColorKey {
    float time = 0.0f;
    Color color;
    KeyEase ease;
};
struct ColorCurve {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct SkeletonClip {
    std::string name;
    float duration = 0.0f;  // seconds; a loop wraps here
    std::vector<BoneCurve> bones;
    std::vector<AttachmentCurve> attachments;
    std::vector<ColorCurve> colors;
};

class SkeletonModel {
  public:
    std::string name;
    // Skeleton units per world unit (and per canvas unit at UI scale 1 ÷ 100 × this).
    float pixelsPerUnit = 100.0f;
    std::vector<BoneSetup> bones;
    std::vector<SlotSetup> slots;
    std::vector<std::string> attachmentNames;
    std::vector<SkeletonSkin> skins;  // skins[0] is "default"
    std::vector<SkeletonClip> clips;

    // Index of the named thing, or -1.
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    int FindSkin(std::string_view skinName) const;
    int FindClip(std::string_view clipName) const;
    int FindAttachmentName(std::string_view attachmentName) const;
    // The attachment's index, adding the name when it is new (for builders).
    int InternAttachmentName(std::string_view attachmentName);
};

}  // namespace engine
