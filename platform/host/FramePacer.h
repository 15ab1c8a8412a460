#pragma once
// Keeps the loop near 60 frames a second when the swap does not wait for the
// display: either the swap interval could not be set, or the server accepts
// it and still returns at once (a virtual display has no refresh to wait for).
#include <chrono>
#include <functional>

namespace Platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(bool vsyncRequested, double targetFps = 60.0);

    // Call right after presenting a frame, or after a frame that showed
    // nothing new and so was not presented: that one is always paced, as no
    // swap waited for the display.
    void FramePresented(bool presented = true);
    // A lower rate for quiet screens (menus, a paused level); at most the
    // rate the pacer was made with.
    void SetTargetFps(double fps);
    // Waits until `due` or until input arrives, whichever is first; true
    // when input came. With one set, a quiet screen still answers a key or a
    // click at once: the pacer waits out the full rate's period, then lets
    // input cut the rest of the quieter period short.
    using Waiter = std::function<bool(Clock::time_point due)>;
    void SetWaiter(Waiter waiter) { waiter_ = std::move(waiter); }
    bool capping() const { return capping_; }
    void SetUncapped(bool uncapped) { uncapped_ = uncapped; }

    // Pure decision, kept apart for tests: after `frames` presents that took
    // `seconds` in total with vsync asked for, does the swap really wait?
    static bool SwapWaits(int frames, double seconds, double targetFps);

private:
    Clock::duration PeriodOf(double fps) const;

    Clock::duration fullPeriod_;
    Clock::duration period_;
    Clock::time_point last_;
    Clock::duration probeSpent_{0};
    int probeFrames_ = 0;
    bool probing_;
    bool capping_;
    bool uncapped_ = false;
    Waiter waiter_;
};

}  // namespace Platform
