#include "platform/host/FramePacer.h"

#include <algorithm>
#include <thread>

namespace Platform {
namespace {
constexpr int kProbeFrames = 30;
}

FramePacer::FramePacer(bool vsyncRequested, double targetFps)
    : fullPeriod_(PeriodOf(targetFps)),
      period_(fullPeriod_),
      last_(Clock::now()),
      probing_(vsyncRequested),
      capping_(!vsyncRequested) {}

bool FramePacer::SwapWaits(int frames, double seconds, double targetFps) {
    if (frames <= 0) return false;
    // Displays refresh at up to eight times the target (480 Hz); frames
    // coming faster than that mean the swap did not block.
    return seconds / frames >= 1.0 / (targetFps * 8.0);
}

FramePacer::Clock::duration FramePacer::PeriodOf(double fps) const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(fps, 1.0)));
}

void FramePacer::SetTargetFps(double fps) { period_ = std::max(fullPeriod_, PeriodOf(fps)); }

void FramePacer::FramePresented(bool presented) {
    Clock::time_point now = Clock::now();
    // Only frames presented at the full rate tell whether the swap waits;
    // the time of each is from the end of the frame before.
    if (probing_ && presented && period_ == fullPeriod_) {
        probeSpent_ += now - last_;
        if (++probeFrames_ >= kProbeFrames) {
            probing_ = false;
            std::chrono::duration<double> spent = probeSpent_;
            capping_ = !SwapWaits(probeFrames_, spent.count(), 1.0 / std::chrono::duration<double>(fullPeriod_).count());
        }
    }
    // A quieter rate than the display's is kept by sleeping, vsync or not.
    const bool sleeping = capping_ || !presented || period_ > fullPeriod_;
    if (sleeping && !uncapped_) {
        Clock::time_point due = last_ + period_;
        if (now < due && waiter_ && period_ > fullPeriod_) {
            // Never faster than the full rate, however much input comes.
            const Clock::time_point soonest = last_ + fullPeriod_;
            if (now < soonest) std::this_thread::sleep_until(soonest);
            if (waiter_(due)) {
                last_ = Clock::now();
                return;
            }
            std::this_thread::sleep_until(due);  // a waiter that woke a little early
            now = due;
        } else if (now < due) {
            std::this_thread::sleep_until(due);
            now = due;
        } else if (now - due > period_) {
            now = Clock::now();  // far behind: do not try to catch up
        } else {
            now = due;
        }
        last_ = now;
    } else {
        last_ = now;
    }
}

}  // namespace Platform
