// The window loop's pure helpers: frame-time percentiles and the decision
// whether the swap really waits for the display.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/host/FramePacer.h"
#include "platform/host/FrameStats.h"

namespace RenderTests {
namespace {

TEST(FrameStats, PercentilesByNearestRank) {
    std::vector<double> ms;
    for (int i = 100; i >= 1; --i) ms.push_back(double(i));  // unsorted on purpose
    EXPECT_DOUBLE_EQ(Platform::Percentile(ms, 50.0), 50.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(ms, 95.0), 95.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(ms, 99.0), 99.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(ms, 100.0), 100.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(ms, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile({7.0}, 99.0), 7.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile({}, 50.0), 0.0);
    // One slow frame in a hundred shows at p99's neighbour, not in the median.
    std::vector<double> spiky(99, 16.0);
    spiky.push_back(200.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(spiky, 50.0), 16.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(spiky, 99.0), 16.0);
    EXPECT_DOUBLE_EQ(Platform::Percentile(spiky, 100.0), 200.0);
}

TEST(FramePacer, ASwapThatReturnsAtOnceIsNotVsync) {
    struct Case {
        int frames;
        double seconds;
        bool waits;
    };
    const Case cases[] = {
        {30, 0.5, true},     // 60 Hz display
        {30, 30 / 144.0, true},  // 144 Hz display
        {30, 30 / 360.0, true},  // 360 Hz display
        {30, 0.01, false},   // 3000 frames a second: nothing waited
        {30, 0.0, false},
        {0, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::FramePacer::SwapWaits(c.frames, c.seconds, 60.0), c.waits) << c.frames << " in " << c.seconds;
}

// A quiet screen (a menu at a low rate) waits for its next frame, but input
// cuts the wait short, though never below the full rate's period.
TEST(FramePacer, InputCutsAQuietWaitShort) {
    using Clock = Platform::FramePacer::Clock;
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        double fps;
        bool input;
        bool waiterAsked;
    };
    const Case cases[] = {
        {"quiet rate, a key comes", 5.0, true, true},
        {"quiet rate, nothing comes", 5.0, false, true},
        {"full rate: paced as ever", 60.0, true, false},
    };
    for (const Case& c : cases) {
        const Clock::time_point made = Clock::now();
        Platform::FramePacer pacer(false, 60.0);
        pacer.SetTargetFps(c.fps);
        std::vector<Clock::time_point> asked;
        pacer.SetWaiter([&](Clock::time_point due) {
            asked.push_back(due);
            if (!c.input) std::this_thread::sleep_until(due);
            return c.input;
        });
        pacer.FramePresented(true);
        const Clock::time_point back = Clock::now();
        EXPECT_EQ(asked.size(), c.waiterAsked ? 1u : 0u) << c.name;
        // The full rate's period is always waited out.
        EXPECT_GE(back - made, milliseconds(16)) << c.name;
        if (!asked.empty()) {
            // Asked to wait for the whole quiet period...
            EXPECT_GE(asked[0] - made, milliseconds(190)) << c.name;
            // ...and back before it ended only when input came.
            if (c.input) {
                EXPECT_LT(back, asked[0]) << c.name;
            } else {
                EXPECT_GE(back, asked[0]) << c.name;
            }
        }
    }
}

TEST(FrameStats, ReportCarriesTheAskedFigures) {
    Platform::FrameStatsReport r;
    r.frames = 3;
    r.medianMs = 1.5;
    std::string json = r.ToJson();
    for (const char* key : {"\"median\"", "\"p95\"", "\"p99\"", "\"firstFrameMs\"", "\"cpuMsPerFrame\"", "\"peakResidentKb\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    EXPECT_GT(Platform::PeakResidentKb(), 0);
    EXPECT_GE(Platform::MsSinceProcessStart(), 0.0);
}

TEST(FrameStats, FragmentCountAppearsOnlyWhenTheDriverCountedThem) {
    Platform::FrameStatsReport r;
    EXPECT_EQ(r.ToJson().find("opaqueFragmentsPerFrame"), std::string::npos);
    r.opaqueFragmentsPerFrame = 1234.5;
    const std::string json = r.ToJson();
    EXPECT_NE(json.find("\"opaqueFragmentsPerFrame\": 1234.5"), std::string::npos) << json;
}

}  // namespace
}  // namespace RenderTests
