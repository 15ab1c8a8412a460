/*
 * Keeps the running tweens and advances them once per frame. Update first counts down delays and
 * lets starting tweens read their start values, then applies progress and completes what has run
 * out. Ending a tween only marks it dead; the sweep at the end of Update removes it, so positions
 * in the list hold for the whole frame.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Ids start at 1, so a default handle matches nothing. The reference survives growth of the list,
// which owns each tween through a pointer.
Tween& TweenManager::Make(const void* target, float duration) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->target_ = target;
    t->duration_ = std::max(0.f, duration);
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

TweenHandle TweenManager::Custom(const void* target, float duration, std::function<void(float)> apply) {
    Tween& t = Make(target, duration);
    // Update and Complete call this unconditionally, so it must be set even with nothing to read.
    t.begin_ = [] {};
    t.apply_ = [apply = std::move(apply)](float e, float) { apply(e); };
    return TweenHandle{t.id_};
}

TweenHandle TweenManager::Punch(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                                Vector3 punch, float duration, int vibrato, float elasticity) {
    auto origin = std::make_shared<Vector3>();
    Tween& t = Make(target, duration);
    t.ease_ = Ease::Linear;
    t.begin_ = [origin, get] { *origin = get(); };
    // Counts full sine periods: a vibrato of 10 gives 5.5, and 1 or less gives 1. With one period
    // and elasticity 0.5, the value is at 0.75 of the punch a quarter of the way through and at
    // -0.125 at three quarters.
    float swings = std::max(1, vibrato) * 0.5f + 0.5f;
    float damp = std::clamp(elasticity, 0.f, 1.f);
    t.apply_ = [origin, set, punch, swings, damp](float, float raw) {
        // Lands on the exact start value, free of rounding left by the sine.
        if (raw >= 1.f) {
            set(*origin);
            return;
        }
        // A sine that decays to rest; low elasticity swings less past the origin.
        float s = std::sin(raw * swings * 2.f * 3.14159265f);
        if (s < 0.f) s *= damp;
        set(*origin + punch * s * (1.f - raw));
    };
    return TweenHandle{t.id_};
}

Tween* TweenManager::Get(TweenHandle h) {
    for (auto& t : tweens_)
        if (t->id_ == h.id && !t->dead_) return t.get();
    return nullptr;
}

bool TweenManager::IsActive(TweenHandle h) const {
    for (auto& t : tweens_)
        if (t->id_ == h.id) return !t->dead_;
    return false;
}

void TweenManager::Complete(Tween& t) {
    if (t.dead_) return;
    // A tween completed before it began still needs its start value before the final apply.
    if (!t.begun_) {
        t.begun_ = true;
        t.begin_();
    }
    t.apply_(1.f, 1.f);
    // Marked dead before the callback, so a callback that kills this tween again does nothing.
    t.dead_ = true;
    if (t.onComplete_) {
        auto fn = std::move(t.onComplete_);
        fn();
    }
}

void TweenManager::Kill(TweenHandle h, bool complete) {
    for (auto& t : tweens_) {
        if (t->id_ != h.id || t->dead_) continue;
        if (complete)
            Complete(*t);
        else
            t->dead_ = true;
    }
}

int TweenManager::KillTarget(const void* target, bool complete) {
    int n = 0;
    // Goes by index because a completion callback may add tweens, which can move the list's
    // storage.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.target_ != target || t.dead_) continue;
        ++n;
        if (complete)
            Complete(t);
        else
            t.dead_ = true;
    }
    return n;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead_; }));
}

void TweenManager::Update(float scaledDelta, float realDelta) {
    updating_ = true;
    // Every tween that begins this frame reads its start value before any
    // tween applies, so blendable tweens started together on one target each
    // measure their change from the same value and their changes add up.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        t->step_ = 0.f;
        if (t->dead_) continue;
        float dt = t->unscaled_ ? realDelta : scaledDelta;
        if (t->delay_ > 0.f) {
            t->delay_ -= dt;
            if (t->delay_ > 0.f) continue;
            // The time left over after the delay counts: a delay of 0.1 in a frame of 0.25 starts
            // the tween 0.15 in.
            dt = -t->delay_;
            t->delay_ = 0.f;
        }
        t->step_ = dt;
        if (!t->begun_) {
            t->begun_ = true;
            t->begin_();
        }
    }
    // Index loop: completion callbacks may start new tweens, which wait for
    // the next frame.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->dead_ || !t->begun_ || t->delay_ > 0.f) continue;
        t->elapsed_ += t->step_;
        if (t->duration_ <= 0.f || t->elapsed_ >= t->duration_) {
            if (t->loops_ < 0 || t->loops_ > 1) {
                // With 3 loops the count drops to 2, then 1, and the third pass ends in Complete;
                // a negative count never drops.
                if (t->loops_ > 1) --t->loops_;
                t->apply_(1.f, 1.f);
                // Keeps the overshoot so loops hold their rhythm: 0.6 into a duration of 0.5
                // carries on from 0.1.
                t->elapsed_ = t->duration_ > 0.f ? std::fmod(t->elapsed_, t->duration_) : 0.f;
                t->begun_ = false;
                continue;
            }
            Complete(*tweens_[i]);
            continue;
        }
        float raw = t->elapsed_ / t->duration_;
        t->apply_(Evaluate(t->ease_, raw), raw);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->dead_; });
}

}  // namespace Engine
