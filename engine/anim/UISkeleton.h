#pragma once
// A skeleton drawn by the UI: a Graphic, so it is drawn in its canvas's order,
// fades with its CanvasGroups and takes colour and fade tweens (color). The
// skeleton's origin sits on the RectTransform's pivot; one skeleton unit is
// `scale` canvas units. Raycasts hit the rect, as for any graphic.
//
// Editor fields as WorldSkeleton's (model, startSkin, startAnimation, loop,
// timeScale) plus scale and useRealTime (advance on real time, for screens shown
// while the game's time stands still). Advanced in LateUpdate.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonModel.h"
#include "engine/anim/SkeletonRig.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UISkeleton : public Graphic {
  public:
    std::shared_ptr<SkeletonModel> model;
    std::string startSkin;
    std::string startAnimation;
    bool loop = true;
    float timeScale = 1.0f;
    float scale = 1.0f;
    bool useRealTime = false;

    // The rig, made on first use; null without a model.
    SkeletonRig* Rig();
    bool SetAnimation(int track, std::string_view name, bool loopIt);
    bool SetSkin(std::string_view skinName);
    void SetSlotsToSetupPose();

    void Fields(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnPaint(const Paint& paint) override;

  private:
    std::unique_ptr<SkeletonRig> _rig;
};

}  // namespace engine
