#pragma once
// TEMPORARY: the least of the placed-cat actor that the player data needs: the
// cat it shows and the anchors of its gold pop-up and production gauge. The
// game world replaces it with the pooled, wandering actor.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/CSV/CatData.h"
#include "game/Pooling/BaseObject.h"

class UserActor : public BaseObject {
  public:
    engine::Ref<engine::Transform> goldPivotTr;   // anchor of the gold pop-up
    engine::Ref<engine::Transform> gaguePivotTr;  // anchor of the production gauge

    // The cat shown (a table row, alive while the table store lives), or null.
    const Tavo::CSVData::CatData* CatData() const { return _catData; }
    // Dresses the actor for the cat.
    void Init(const Tavo::CSVData::CatData* catData) { _catData = catData; }

  private:
    const Tavo::CSVData::CatData* _catData = nullptr;
};
