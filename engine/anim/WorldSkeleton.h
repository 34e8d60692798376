#pragma once
// A skeleton drawn in the world: a world renderer, so it sorts with the sprites by
// sortingLayer, then sortingOrder (see WorldRenderer.h). The skeleton's origin
// sits on the object's origin; pixelsPerUnit skeleton units make one world unit,
// and the object's rotation and scale apply on top.
//
// Editor fields: model, startSkin, startAnimation, loop, timeScale, color. The
// rig is made from them at Awake (or on first use, for code that drives an
// object outside the frame), then advanced in LateUpdate on scaled game time, so
// an animation chosen during Update shows in the same frame. A missing model
// draws nothing and the calls below do nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonModel.h"
#include "engine/anim/SkeletonRig.h"
#include "engine/math/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class WorldSkeleton : public WorldRenderer {
  public:
    std::shared_ptr<SkeletonModel> model;
    std::string startSkin;
    std::string startAnimation;
    bool loop = true;
    float timeScale = 1.0f;
    Color color = Color::white();

    // The rig, made on first use; null without a model.
    SkeletonRig* Rig();
    // Starts an animation on a track (see SkeletonPlayer::SetAnimation); false without a model.
    bool SetAnimation(int track, std::string_view name, bool loopIt);
    // Switches skin (see SkeletonPose::SetSkin); false without a model.
    bool SetSkin(std::string_view skinName);
    // Puts every slot back to its setup attachment and colour.
    void SetSlotsToSetupPose();

    void Draw(WorldDrawContext& context) override;
    void Fields(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    std::unique_ptr<SkeletonRig> _rig;
};

}  // namespace engine
