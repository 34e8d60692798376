#pragma once
// An invisible touch target: a Graphic that draws nothing but is hit by raycasts
// over its rect, for buttons and areas that have no picture of their own.
#include "engine/ui/Graphic.h"

namespace engine {

class TouchArea : public Graphic {};

}  // namespace engine
