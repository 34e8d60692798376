#pragma once
// A touch target that draws nothing: hit by raycasts over its rect like any
// graphic, but with no shape to paint (its mesh is always empty), so marking it
// changed costs nothing. The world icons use one as their button area.
#include "engine/ui/Graphic.h"

class NoDrawGraphic : public engine::Graphic {
  protected:
    // Paints nothing.
    void OnPaint(const Paint& paint) override { (void)paint; }
};
