#pragma once
// Easing curves: progress 0..1 in, eased progress 0..1 out (none overshoots). Out-quad is the default of
// every tween: fast at first, slowing into its end value.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

// `t` is clamped to 0..1; every curve gives 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);

} // namespace engine
