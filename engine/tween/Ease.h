#pragma once
// Easing curves by name, evaluated on a 0..1 progress.
namespace Engine {

enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
    InOutCirc, InBounce, OutBounce, InOutBounce, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack
};

float Evaluate(Ease ease, float t);

}  // namespace Engine
