/*
 * Starts tweens on widget values through the world's tween manager. Make builds the getter and
 * setter around a weak reference and passes the widget's address as the key; most functions here
 * just supply the field to read and write. DoPunchScale builds its own pair, as it calls Punch
 * instead of To.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Reads and writes through a weak reference: a destroyed widget reads as its
// last value and ignores writes, so a running tween can never touch freed memory.
template <typename C, typename T, typename Get, typename Set>
TweenHandle Make(C& target, const void* key, T to, float duration, Get get, Set set) {
    Ref<C> ref(target);
    // Seeded with the present value, so the getter has an answer even if the widget is gone before
    // the first read. It is shared because the getter outlives this call.
    auto last = std::make_shared<T>(get(target));
    return target.world().tweens().template To<T>(
        key,
        [ref, last, get]() -> T {
            if (C* c = ref.get()) *last = get(*c);
            return *last;
        },
        [ref, set](T v) {
            if (C* c = ref.get()) set(*c, v);
        },
        to, duration);
}

}  // namespace

TweenHandle DoColor(Graphic& g, Color to, float duration) {
    // Changes color and leaves the tint alone. The draw list multiplies the two, so a graphic
    // hidden by a tint alpha of 0 stays hidden throughout.
    return Make(g, &g, to, duration, [](Graphic& x) { return x.color; }, [](Graphic& x, Color v) { x.color = v; });
}

TweenHandle DoFade(Graphic& g, float alpha, float duration) {
    return Make(
        g, &g, alpha, duration, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; });
}

TweenHandle DoFillAmount(Image& image, float to, float duration) {
    // Goes through the accessors, as the fill amount is not reached as a plain field.
    return Make(
        image, &image, to, duration, [](Image& x) { return x.fillAmount(); },
        [](Image& x, float v) { x.SetFillAmount(v); });
}

TweenHandle DoAnchorPos(RectTransform& rt, Vector2 to, float duration) {
    return Make(
        rt, &rt, to, duration, [](RectTransform& x) { return x.anchoredPosition; },
        [](RectTransform& x, Vector2 v) { x.anchoredPosition = v; });
}

TweenHandle DoAnchorPosX(RectTransform& rt, float x, float duration) {
    // Writes x alone, leaving y free to be moved by other code meanwhile.
    return Make(
        rt, &rt, x, duration, [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, float v) { r.anchoredPosition.x = v; });
}

TweenHandle DoAnchorPosY(RectTransform& rt, float y, float duration) {
    return Make(
        rt, &rt, y, duration, [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}

TweenHandle DoPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The weak reference is to the owning object, and the transform is fetched from it at each
    // read and write. The key is still the transform's address.
    Ref<GameObject> owner(t.gameObject());
    auto last = std::make_shared<Vector3>(t.localScale());
    return t.gameObject().world().tweens().Punch(
        &t,
        [owner, last]() -> Vector3 {
            if (GameObject* g = owner.get()) *last = g->transform().localScale();
            return *last;
        },
        [owner](Vector3 v) {
            if (GameObject* g = owner.get()) g->transform().SetLocalScale(v);
        },
        punch, duration, vibrato, elasticity);
}

}  // namespace Engine
