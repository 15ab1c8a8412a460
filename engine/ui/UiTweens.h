#pragma once
// Tweens of interface values through the world's tween manager. Each tween is
// tied to its widget as target, so KillTarget(&widget) ends them all, and it
// stops touching the widget once the widget has been destroyed.
#include "engine/core/Math.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class Graphic;
class Image;
class RectTransform;
class Transform;

TweenHandle DoColor(Graphic& g, Color to, float duration);
// Alpha only; the colour stays.
TweenHandle DoFade(Graphic& g, float alpha, float duration);
TweenHandle DoFillAmount(Image& image, float to, float duration);
TweenHandle DoAnchorPos(RectTransform& rt, Vector2 to, float duration);
TweenHandle DoAnchorPosX(RectTransform& rt, float x, float duration);
TweenHandle DoAnchorPosY(RectTransform& rt, float y, float duration);
// Springs the local scale by `punch` and settles it back where it began.
TweenHandle DoPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

}  // namespace Engine
