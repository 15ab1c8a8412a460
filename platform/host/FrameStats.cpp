/*
 * Supplies the figures for a timed run: percentiles of the frame times, the process's age, CPU
 * time and peak memory, and the report's JSON form. The process figures are read from Linux's
 * /proc and the system clocks at the moment of the call, and no state is kept between calls.
 */
#include "platform/host/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Platform {

std::string FrameStatsReport::ToJson() const {
    nlohmann::json j;
    j["frames"] = frames;
    j["frameTimeMs"] = {{"median", medianMs}, {"p95", p95Ms}, {"p99", p99Ms}, {"max", maxMs}};
    j["firstFrameMs"] = firstFrameMs;
    j["cpuMsPerFrame"] = cpuMsPerFrame;
    j["peakResidentKb"] = peakResidentKb;
    j["drawCallsPerFrame"] = drawCallsPerFrame;
    j["interfaceRedraws"] = interfaceRedraws;
    j["trianglesPerFrame"] = trianglesPerFrame;
    // The key is absent, rather than 0, when nothing was counted.
    if (opaqueFragmentsPerFrame) j["opaqueFragmentsPerFrame"] = *opaqueFragmentsPerFrame;
    j["vsync"] = vsync;
    j["width"] = width;
    j["height"] = height;
    j["msaa"] = msaaSamples;
    j["renderer"] = renderer;
    return j.dump(2);
}

// Takes a copy because it sorts. With 10 samples, p = 50 gives rank 5, index 4; p = 95 gives 9.5,
// rounded up to rank 10, the largest.
double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(samples.size()));
    size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return samples[std::min(i, samples.size() - 1)];
}

double MsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot,
    // the same origin as the boot-time clock.
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's name sits in parentheses and may itself hold spaces or brackets, so counting
    // starts after the last one, at field 3.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    // At 100 ticks a second, 12345 ticks are 123450 ms, so the result is only as fine as one tick,
    // 10 ms.
    double startMs = double(startTicks) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    return std::max(0.0, nowMs - startMs);
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

long PeakResidentKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives this in kilobytes already.
    return u.ru_maxrss;
}

}  // namespace Platform
