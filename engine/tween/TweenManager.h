#pragma once
// Tweens: values animated over time with an easing, tied to a target so that
// every tween of a target can be killed at once. Scaled time by default.
//
//   auto h = world.tweens().To<float>(&image, [&]{ return image.fill; },
//                                     [&](float v){ image.fill = v; }, 1.f, 0.5f);
//   world.tweens().Get(h)->SetEase(Ease::OutQuad).OnComplete([]{ ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Engine {

struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Tween {
public:
    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Real (unscaled) time instead of game time.
    Tween& SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tween& SetLoops(int loops) {
        loops_ = loops;
        return *this;
    }
    const void* target() const { return target_; }
    uint64_t id() const { return id_; }

private:
    friend class TweenManager;
    uint64_t id_ = 0;
    const void* target_ = nullptr;
    float duration_ = 0.f;
    float delay_ = 0.f;
    float elapsed_ = 0.f;
    float step_ = 0.f;  // time it advances in the frame being updated
    bool begun_ = false;
    bool unscaled_ = false;
    bool dead_ = false;
    int loops_ = 1;  // -1 forever
    Ease ease_ = Ease::OutQuad;
    std::function<void()> begin_;           // captures the start value
    std::function<void(float eased, float raw)> apply_;
    std::function<void()> onComplete_;
};

class TweenManager {
public:
    // A tween from the value `get` reads when it begins to `end`.
    template <typename T>
    TweenHandle To(const void* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
        auto start = std::make_shared<T>();
        Tween& t = Make(target, duration);
        t.begin_ = [start, get] { *start = get(); };
        t.apply_ = [start, set, end](float e, float) { set(*start + (end - *start) * e); };
        return TweenHandle{t.id_};
    }

    // Blendable: what it applies is a change added to the value, so several
    // tweens on one target add up.
    template <typename T>
    TweenHandle BlendableTo(const void* target, std::function<T()> get, std::function<void(T)> set, T end,
                            float duration) {
        struct State {
            T delta{};
            T applied{};
        };
        auto st = std::make_shared<State>();
        Tween& t = Make(target, duration);
        t.begin_ = [st, get, end] {
            st->delta = end - get();
            st->applied = T{};
        };
        t.apply_ = [st, get, set](float e, float) {
            T want = st->delta * e;
            set(get() + (want - st->applied));
            st->applied = want;
        };
        return TweenHandle{t.id_};
    }

    // A punch: the value springs away by `punch` and settles back where it
    // began, `vibrato` swings over the duration, damped by `elasticity` (0..1).
    TweenHandle Punch(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                      Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

    // A tween that calls `apply` with the eased progress.
    TweenHandle Custom(const void* target, float duration, std::function<void(float)> apply);

    Tween* Get(TweenHandle h);
    bool IsActive(TweenHandle h) const;
    void Kill(TweenHandle h, bool complete = false);
    // Ends every tween of a target without completing it.
    int KillTarget(const void* target, bool complete = false);
    size_t ActiveCount() const;

    void Update(float scaledDelta, float realDelta);

private:
    Tween& Make(const void* target, float duration);
    void Complete(Tween& t);

    std::vector<std::unique_ptr<Tween>> tweens_;
    uint64_t nextId_ = 1;
    bool updating_ = false;
};

}  // namespace Engine
