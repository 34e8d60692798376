#pragma once
// One figure's current pose over a shared SkeletonModel: each bone's local values
// and world map, each slot's attachment and colour, and the skin in use.
//
// Bone world maps are skeleton space (units of the model, y up, the root's parent
// at the origin); call UpdateWorldTransforms after changing bones. Slot attachment
// lookups are resolved when the skin or an attachment changes, so drawing does no
// lookups and no allocation. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonModel.h"
#include "engine/math/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

namespace engine {

class SkeletonPose {
  public:
    struct Bone {
        float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
        Affine2 world;
    };
    struct Slot {
        int attachment = -1;
        Color color = Color::white();
        const SkinAttachment* shown = nullptr;  // resolved from the skin, null: nothing drawn
    };

    // A pose in the setup pose with the default skin. model must not be null.
    explicit SkeletonPose(std::shared_ptr<const SkeletonModel> model);

    const SkeletonModel& model() const { return *_model; }
    const std::shared_ptr<const SkeletonModel>& modelPtr() const { return _model; }

    // Switches to the named skin; an unknown name keeps the current skin, logs an
    // error naming the skeleton and the skin, and returns false.
    bool SetSkin(std::string_view skinName);
    const std::string& skinName() const { return _model->skins[_skin].name; }

    // Bones back to their setup values (world maps updated).
    void SetBonesToSetupPose();
    // Slots back to their setup attachment and colour.
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    // Shows the named attachment in the slot ("" or "-": nothing). False (and nothing
    // changes) when the slot is unknown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Same by indices (attachment -1: nothing); used by animations every frame.
    void SetSlotAttachment(int slot, int attachment);

    Bone& bone(int index) { return _bones[static_cast<size_t>(index)]; }
    const Bone& bone(int index) const { return _bones[static_cast<size_t>(index)]; }
    Slot& slot(int index) { return _slots[static_cast<size_t>(index)]; }
    const Slot& slot(int index) const { return _slots[static_cast<size_t>(index)]; }
    // The named slot's attachment name ("" for none or an unknown slot).
    std::string_view AttachmentOf(std::string_view slotName) const;
    // The world map of the named bone (identity for an unknown one).
    Affine2 BoneWorld(std::string_view boneName) const;

    // Recomputes every bone's world map from its local values, parents first.
    void UpdateWorldTransforms();

    // Draws the slots in order; toScreen maps skeleton space to screen pixels and
    // tint multiplies every slot and attachment colour.
    void Draw(Painter& painter, const Affine2& toScreen, Color tint,
              PaintMode mode = PaintMode::Normal) const;

  private:
    void _Resolve(int slot);

    std::shared_ptr<const SkeletonModel> _model;
    int _skin = 0;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace engine
