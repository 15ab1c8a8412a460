// ashgrove-sim's sound options, end to end: the run's WAV and the clip dump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "content/sounds/GameSounds.h"
#include "engine/audio/WavFile.h"

namespace fs = std::filesystem;

namespace {

// Hands back the raw wait status from pclose, not the exit code. A clean exit is 0 in both forms,
// so callers may compare with 0 directly, but any other code has to go through WEXITSTATUS first.
std::string RunSim(const std::string& args, int& status) {
    std::string cmd = std::string(ASHGROVE_SIM_BIN) + " " + args + " 2>/dev/null";
    std::FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = pclose(p);
    return out;
}

// The process id keeps test processes that run side by side apart, and leftovers under the same
// name are removed first, so the folder starts empty.
fs::path TempDir(const char* name) {
    fs::path d = fs::temp_directory_path() / (std::string("ashgrove-audio-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Root mean square of one channel over the frames from `from` up to but not including `to`.
// Samples are interleaved: in stereo, channel 0 of frame 10 is sample 20. The range must hold at
// least one frame, as the sum is divided by its length.
double Rms(const std::vector<float>& s, size_t from, size_t to, int channels, int ch) {
    double sum = 0;
    for (size_t f = from; f < to; ++f) sum += double(s[f * channels + ch]) * s[f * channels + ch];
    return std::sqrt(sum / double(to - from));
}

}  // namespace

// The output against the clip itself, window by window: their ratio is the
// gain the fade gave, rising evenly to full over 1.5 s and staying there.
TEST(SimAudioTest, LevelMusicFadesInOverOneAndAHalfSeconds) {
    fs::path dir = TempDir("run");
    int status = 0;
    std::string out = RunSim("--level 1 --seconds 3 --audio-out " + (dir / "run.wav").string(), status);
    ASSERT_EQ(status, 0) << out;
    auto report = nlohmann::json::parse(out);
    EXPECT_TRUE(report["audio"]["ok"].get<bool>());
    EXPECT_FALSE(report["audio"]["clipped"].get<bool>());
    EXPECT_NEAR(report["audio"]["seconds"].get<double>(), 3.0, 0.02);

    auto wav = Engine::ReadWav(dir / "run.wav");
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->channels, 2);
    ASSERT_EQ(wav->sampleRate, 48000);
    ASSERT_GE(wav->frames(), size_t(3 * 48000 - 10));
    auto music = Content::FindSound("music_ember_lullaby");
    ASSERT_TRUE(music);
    const size_t win = 4800;  // 0.1 s
    const std::vector<float> source = music->samples();
    // The 25 windows cover the first 2.5 s. The expected gain is taken at each window's middle:
    // 0.05 / 1.5 = 0.033 for the first and 1.45 / 1.5 = 0.967 for the fifteenth. From the
    // sixteenth on, at 1.55 s, it is held at 1.
    for (size_t w = 0; w < 25; ++w) {
        double heard = Rms(wav->samples, w * win, (w + 1) * win, 2, 0);
        double clip = Rms(source, w * win, (w + 1) * win, 2, 0);
        double mid = (w + 0.5) * 0.1;
        double expected = std::min(1.0, mid / 1.5);
        EXPECT_NEAR(heard / clip, expected, 0.06) << "window at " << mid << " s";
    }
    fs::remove_all(dir);
}

TEST(SimAudioTest, DumpClipsWritesEverySoundAsAWavFile) {
    fs::path dir = TempDir("dump");
    int status = 0;
    std::string out = RunSim("--dump-clips " + dir.string(), status);
    ASSERT_EQ(status, 0) << out;
    auto report = nlohmann::json::parse(out);
    EXPECT_TRUE(report["ok"].get<bool>());
    // The short sounds and every music loop, which a dump makes at once.
    EXPECT_EQ(report["clips"].size(), Content::Sounds().All().size() + Content::MusicNames().size());
    // Only the clips in Sounds() are read back and compared. The music loops enter this test
    // through the count above.
    for (const auto& clip : Content::Sounds().All()) {
        auto wav = Engine::ReadWav(dir / (clip->name() + ".wav"));
        ASSERT_TRUE(wav) << clip->name();
        EXPECT_EQ(wav->channels, clip->channels());
        const std::vector<float> source = clip->samples();
        ASSERT_EQ(wav->samples.size(), source.size()) << clip->name();
        float worst = 0;
        for (size_t i = 0; i < wav->samples.size(); ++i) worst = std::max(worst, std::abs(wav->samples[i] - source[i]));
        // One step of a 16-bit sample is 1/32767, so a clip may be off by that much after the trip
        // through the file, plus a little float rounding.
        EXPECT_LE(worst, 1.f / 32767.f + 1e-6f) << clip->name();
    }
    fs::remove_all(dir);
}

TEST(SimAudioTest, UnwritableAudioFileIsABadArgument) {
    int status = 0;
    RunSim("--audio-out /nonexistent-folder/x.wav --seconds 0.1", status);
    // RunSim gave the raw wait status, which on Linux holds an exit code of 2 as 512, so it is
    // unpacked before the comparison.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
