#include "platform/host/FramePacer.h"

#include <thread>

namespace Platform {
namespace {
constexpr int kProbeFrames = 30;
}

FramePacer::FramePacer(bool vsyncRequested, double targetFps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps))),
      last_(Clock::now()),
      probeStart_(last_),
      probing_(vsyncRequested),
      capping_(!vsyncRequested) {}

bool FramePacer::SwapWaits(int frames, double seconds, double targetFps) {
    if (frames <= 0) return false;
    // Displays refresh at up to eight times the target (480 Hz); frames
    // coming faster than that mean the swap did not block.
    return seconds / frames >= 1.0 / (targetFps * 8.0);
}

void FramePacer::FramePresented() {
    Clock::time_point now = Clock::now();
    if (probing_) {
        if (++probeFrames_ >= kProbeFrames) {
            probing_ = false;
            std::chrono::duration<double> spent = now - probeStart_;
            capping_ = !SwapWaits(probeFrames_, spent.count(), 1.0 / std::chrono::duration<double>(period_).count());
        }
    }
    if (capping_ && !uncapped_) {
        Clock::time_point due = last_ + period_;
        if (now < due) {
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
