#pragma once
// Easing curves: the usual Penner set. An ease maps progress t in [0, 1] to eased
// progress; every curve gives 0 at t = 0 and 1 at t = 1. Back and Elastic may leave
// [0, 1] in between (overshoot). Tweens default to OutQuad; sequences run linear.
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Shape parameters of the curves that have them.
struct EaseParams {
    float overshoot = 1.70158f;  // Back: how far it pulls back / overshoots
    float amplitude = 1.0f;      // Elastic: peak size (values below 1 count as 1)
    float period = 0.0f;         // Elastic: 0 picks 0.3 (0.45 for InOutElastic)
};

// Eased progress of t; t is clamped to [0, 1] first.
float EaseEvaluate(Ease ease, float t, const EaseParams& params = {});
// The enumerator's name ("OutQuad"), for logs and tools.
std::string_view EaseName(Ease ease);

}  // namespace engine
