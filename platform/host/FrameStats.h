#pragma once
// Frame timings of a --frame-stats run and the process figures reported with them.
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct FrameStatsReport {
    long frames = 0;
    double medianMs = 0.0, p95Ms = 0.0, p99Ms = 0.0, maxMs = 0.0;
    double firstFrameMs = 0.0;     // process start to the first presented frame
    double cpuMsPerFrame = 0.0;    // process CPU time over the timed frames
    long peakResidentKb = 0;
    // What the 3D view sent to the GPU per timed frame, on average: every
    // pass (shadow map, opaque, sky, transparent, particles, post) counted.
    double drawCallsPerFrame = 0.0;
    double trianglesPerFrame = 0.0;
    // Fragments the opaque pass shaded (depth test passed) per frame that
    // drew the scene, where the driver can count them; left out otherwise.
    std::optional<double> opaqueFragmentsPerFrame;
    // Timed frames that drew the interface afresh rather than showing the
    // layer kept from an earlier frame.
    long interfaceRedraws = 0;
    bool vsync = false;
    int width = 0, height = 0;
    int msaaSamples = 0;
    std::string renderer;  // the GL renderer string

    std::string ToJson() const;
};

// The value below which `p` (0..100) per cent of the samples lie, by
// nearest rank; 0 for no samples.
double Percentile(std::vector<double> samples, double p);

// Milliseconds since this process started.
double MsSinceProcessStart();
// CPU time this process has used, user plus system, in milliseconds.
double ProcessCpuMs();
long PeakResidentKb();

}  // namespace Platform
