#pragma once
// The world-icon request records: callers build one, post it in an
// UpdateWorldIconSlot / AddWorldIconSlot message, and the icon layer hands it to
// the slot it serves. Plain records; no icon of the game is clicked.
#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/CSV/CatData.h"

class WorldUI_Base;

// A request for a world icon; onClick may be empty.
class WorldUI_BaseData {
  public:
    WorldUI_BaseData() = default;
    virtual ~WorldUI_BaseData() = default;
    std::function<void(WorldUI_Base*)> onClick;
    // Whether the request can be served: always.
    virtual bool CheckVaildateData() const { return true; }
};

// A request bound to a world transform to follow; offset (world units) is added to its position.
class WorldUI_TargetData : public WorldUI_BaseData {
  public:
    WorldUI_TargetData(engine::Ref<engine::Transform> target_, std::function<void(WorldUI_Base*)> onClick_)
        : target(target_) {
        onClick = std::move(onClick_);
    }
    WorldUI_TargetData(engine::Ref<engine::Transform> target_, engine::Vec3 offset_,
                       std::function<void(WorldUI_Base*)> onClick_)
        : target(target_), offset(offset_) {
        onClick = std::move(onClick_);
    }
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset;
    // True only while the target is set and alive.
    bool CheckVaildateData() const override { return target.Get() != nullptr; }
};

// The production gauge of a placed cat: the full period and the seconds left, in seconds.
class WorldUI_CatGagueData : public WorldUI_TargetData {
  public:
    WorldUI_CatGagueData(engine::Ref<engine::Transform> target_, float totalDuration_, float duration_)
        : WorldUI_TargetData(target_, nullptr), totalDuration(totalDuration_), duration(duration_) {}
    float totalDuration;
    float duration;
};

// The gold pop-up of a cat that has just paid out; catData is a table row (lives with the table store).
class WorldUI_CatData : public WorldUI_TargetData {
  public:
    WorldUI_CatData(engine::Ref<engine::Transform> target_, const Tavo::CSVData::CatData* catData_)
        : WorldUI_TargetData(target_, nullptr), catData(catData_) {}
    const Tavo::CSVData::CatData* catData;
};
