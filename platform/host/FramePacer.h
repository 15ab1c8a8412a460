#pragma once
// Keeps the loop near 60 frames a second when the swap does not wait for the
// display: either the swap interval could not be set, or the server accepts
// it and still returns at once (a virtual display has no refresh to wait for).
#include <chrono>

namespace Platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(bool vsyncRequested, double targetFps = 60.0);

    // Call right after presenting a frame.
    void FramePresented();
    bool capping() const { return capping_; }
    void SetUncapped(bool uncapped) { uncapped_ = uncapped; }

    // Pure decision, kept apart for tests: after `frames` presents that took
    // `seconds` in total with vsync asked for, does the swap really wait?
    static bool SwapWaits(int frames, double seconds, double targetFps);

private:
    Clock::duration period_;
    Clock::time_point last_;
    Clock::time_point probeStart_;
    int probeFrames_ = 0;
    bool probing_;
    bool capping_;
    bool uncapped_ = false;
};

}  // namespace Platform
