#pragma once
// Effects for the Graphic on the same object (Text or Image): copies of its
// shape in effectColor, drawn underneath it. Distances are in the graphic's
// local units (canvas units); (1, -1) is down and to the right.
// useGraphicAlpha multiplies the effect's alpha by the graphic's own alpha.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Shadow : public Behaviour {
  public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    // Where the copies go, in drawing order: one at effectDistance for a shadow.
    virtual void Offsets(std::vector<Vec2>& out) const { out.push_back(effectDistance); }

    void Fields(FieldVisitor& v) override {
        v.Field("effectColor", effectColor);
        v.Field("effectDistance", effectDistance);
        v.Field("useGraphicAlpha", useGraphicAlpha);
    }
};

// Four copies at (±x, ±y) of effectDistance: an outline around the shape.
class Outline : public Shadow {
  public:
    void Offsets(std::vector<Vec2>& out) const override {
        Vec2 d = effectDistance;
        out.insert(out.end(), {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
    }
};

}  // namespace engine
