// The window loop's pure helpers: frame-time percentiles and the decision
// whether the swap really waits for the display.
#include <gtest/gtest.h>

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
