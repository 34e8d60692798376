#pragma once
// A point in world units for positional voices and the listener. The audio
// layer keeps its own small type so it does not depend on the engine's maths.

namespace engine {

struct AudioPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const AudioPosition&) const = default;
};

}  // namespace engine
