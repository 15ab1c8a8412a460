#pragma once
// The floor under the game's own figures on a driver: a window opened exactly
// as the game's (same size and context), drawing one shaded triangle, so the
// driver compiles a shader and rasterises as it does for any picture. What
// this costs in memory and start-up, the game cannot do below.
#include <string>

#include "platform/host/Window.h"

namespace Platform {

struct BareWindowReport {
    long frames = 0;
    double firstFrameMs = 0.0;  // process start to the first presented frame
    long peakResidentKb = 0;
    std::string renderer;

    std::string ToJson() const;
};

// Runs `frames` frames without pacing; false with a reason when no window or
// context could be made.
bool RunBareWindow(const WindowConfig& config, long frames, BareWindowReport& report, std::string& error);

}  // namespace Platform
