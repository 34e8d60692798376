/*
 * Turns one figure's bone values and slot choices into draw calls. Bones are composed down the
 * hierarchy into world maps, slots turn an attachment id into a SkinAttachment through the current
 * skin, and Draw combines the two. Both results are cached, so changed bones need
 * UpdateWorldTransforms and changed slots need _Resolve before drawing.
 */
#include "engine/anim/SkeletonPose.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

namespace engine {
namespace {

// Scales first, then rotates by degrees, then moves: with rotation 90, sx 2, x 5 and y 0, the
// point (1, 0) lands on (5, 2).
Affine2 LocalMap(float x, float y, float rotation, float sx, float sy) {
    float r = rotation * 0.017453292519943295f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

}  // namespace

// _model is declared before the two vectors, so it is already set when their sizes are read from
// it.
SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonModel> model)
    : _model(std::move(model)), _bones(_model->bones.size()), _slots(_model->slots.size()) {
    SetToSetupPose();
}

bool SkeletonPose::SetSkin(std::string_view skinName) {
    int index = _model->FindSkin(skinName);
    if (index < 0) {
        Log::Errorf("The skeleton {} has no skin \"{}\"; it keeps the skin \"{}\"", _model->name, skinName,
                    this->skinName());
        return false;
    }
    _skin = index;
    // Attachment ids stay, but another skin may map them to other pieces, so every slot is looked
    // up again.
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) _Resolve(i);
    return true;
}

void SkeletonPose::SetBonesToSetupPose() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const BoneSetup& s = _model->bones[i];
        Bone& b = _bones[i];
        b.x = s.x;
        b.y = s.y;
        b.rotation = s.rotation;
        b.scaleX = s.scaleX;
        b.scaleY = s.scaleY;
    }
    UpdateWorldTransforms();
}

void SkeletonPose::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].color = _model->slots[i].color;
        // Goes through the setter so that shown is resolved against the current skin, which this
        // reset leaves alone.
        SetSlotAttachment(static_cast<int>(i), _model->slots[i].attachment);
    }
}

bool SkeletonPose::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    int slot = _model->FindSlot(slotName);
    if (slot < 0) return false;
    int attachment =
        (attachmentName.empty() || attachmentName == "-") ? -1 : _model->FindAttachmentName(attachmentName);
    SetSlotAttachment(slot, attachment);
    return true;
}

void SkeletonPose::SetSlotAttachment(int slot, int attachment) {
    Slot& s = _slots[static_cast<size_t>(slot)];
    if (s.attachment == attachment && (s.shown != nullptr || attachment < 0)) return;
    s.attachment = attachment;
    _Resolve(slot);
}

void SkeletonPose::_Resolve(int slot) {
    Slot& s = _slots[static_cast<size_t>(slot)];
    s.shown = nullptr;
    if (s.attachment < 0) return;
    s.shown = _model->skins[static_cast<size_t>(_skin)].Find(slot, s.attachment);
    // Skin 0 fills in for pieces the current skin lacks; if it lacks them too, shown stays null
    // and Draw skips the slot.
    if (s.shown == nullptr && _skin != 0) s.shown = _model->skins[0].Find(slot, s.attachment);
}

std::string_view SkeletonPose::AttachmentOf(std::string_view slotName) const {
    int slot = _model->FindSlot(slotName);
    if (slot < 0) return {};
    int a = _slots[static_cast<size_t>(slot)].attachment;
    return a < 0 ? std::string_view{} : std::string_view{_model->attachmentNames[static_cast<size_t>(a)]};
}

Affine2 SkeletonPose::BoneWorld(std::string_view boneName) const {
    int b = _model->FindBone(boneName);
    return b < 0 ? Affine2::identity() : _bones[static_cast<size_t>(b)].world;
}

void SkeletonPose::UpdateWorldTransforms() {
    // One pass is enough only because parents have lower indices than their children. With no
    // rotation or scale, a bone at y 10 under one at y 40 ends at 50.
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = _bones[i];
        Affine2 local = LocalMap(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = _model->bones[i].parent;
        b.world = parent < 0 ? local : _bones[static_cast<size_t>(parent)].world * local;
    }
}

void SkeletonPose::Draw(Painter& painter, const Affine2& toScreen, Color tint, PaintMode mode) const {
    for (size_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        const SkinAttachment* a = s.shown;
        if (a == nullptr) continue;
        Color c = tint * s.color * a->color;
        if (c.a <= 0.0f) continue;
        const Bone& bone = _bones[static_cast<size_t>(_model->slots[i].bone)];
        Affine2 m = toScreen * bone.world * LocalMap(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
        // Places the pivot at the local origin: a 6 by 10 piece with pivot 0.5, 0.5 starts at (-3,
        // -5).
        Rect local(-a->pivot.x * a->size.x, -a->pivot.y * a->size.y, a->size.x, a->size.y);
        Sprite* sprite = a->sprite.get();
        FillSpriteQuad(painter, sprite, m, local, sprite ? sprite->rect() : Rect{}, c, mode);
    }
}

}  // namespace engine
