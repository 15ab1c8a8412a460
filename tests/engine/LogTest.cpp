// The log is written from worker threads too (clips made in the background):
// sinks come and go on one thread while others write, and no line is lost
// for a sink that stays.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(Log, LinesFromManyThreadsReachASinkWhileOthersComeAndGo) {
    Engine::Log::SetEchoToStderr(false);
    std::atomic<int> seen{0};
    const int steady = Engine::Log::AddSink([&seen](const Engine::LogLine& line) {
        if (line.text == "from a worker") ++seen;
    });

    constexpr int kWriters = 4;
    constexpr int kLines = 2000;
    std::atomic<bool> writing{true};
    // Sinks added and removed all the while, so the list is changed under
    // the writers' feet.
    std::thread churn([&writing] {
        while (writing) {
            const int id = Engine::Log::AddSink([](const Engine::LogLine&) {});
            Engine::Log::RemoveSink(id);
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([] {
            for (int i = 0; i < kLines; ++i) Engine::Log::Info("from a worker");
        });
    for (auto& t : writers) t.join();
    writing = false;
    churn.join();

    Engine::Log::RemoveSink(steady);
    Engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(seen.load(), kWriters * kLines);
}

}  // namespace
