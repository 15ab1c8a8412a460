/*
 * Records the mixer's output through a tap that hands each block to the WAV writer and folds it
 * into a running peak and sum of squares, so closing needs no second pass over the samples. Open
 * puts the tap on only once the file is open, and Close takes it off before it finishes the file
 * and turns the sums into JSON. DumpClips works apart from the recorder: it gathers the clips by
 * name, writes each to its own file and measures the samples in memory.
 */
#include "SimAudio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace {

struct Level {
    float peak = 0.f;
    double rms = 0.0;
};

// Channels are not told apart. The samples 0.5 and -0.5 give peak 0.5 and rms sqrt(0.5 / 2) = 0.5;
// the empty check avoids 0 / 0.
Level Measure(const std::vector<float>& s) {
    Level l;
    double sum = 0.0;
    for (float v : s) {
        l.peak = std::max(l.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
    }
    l.rms = s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
    return l;
}

// 1.0 gives 0 dB and 0.5 about -6.02. Zero gets the floor of -200, because its logarithm is minus
// infinity, which JSON has no number for.
double Decibels(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }

}  // namespace

// The tap's lambda holds this object's address, so it has to leave the mixer before the members
// are destroyed.
SimAudioRecorder::~SimAudioRecorder() { Close(); }

bool SimAudioRecorder::Open(const std::filesystem::path& file) {
    if (!writer_.Open(file, Engine::SoftwareMixer::kChannels, Engine::SoftwareMixer::kSampleRate)) return false;
    file_ = file;
    tap_ = Engine::SoftwareMixer::Default().AddTap([this](const float* s, size_t frames) {
        writer_.Write(s, frames);
        for (size_t i = 0; i < frames * Engine::SoftwareMixer::kChannels; ++i) {
            peak_ = std::max(peak_, std::abs(s[i]));
            sumSquares_ += static_cast<double>(s[i]) * s[i];
        }
    });
    return true;
}

nlohmann::json SimAudioRecorder::Close() {
    // With no file open the result is a JSON null, so a second Close, or the destructor after one,
    // does nothing.
    if (!writer_.isOpen()) return nullptr;
    Engine::SoftwareMixer::Default().RemoveTap(tap_);
    tap_ = 0;
    const uint64_t frames = writer_.framesWritten();
    const bool ok = writer_.Close();
    const double samples = static_cast<double>(frames) * Engine::SoftwareMixer::kChannels;
    const double rms = samples > 0 ? std::sqrt(sumSquares_ / samples) : 0.0;
    return {{"file", file_.string()},
            {"ok", ok},
            {"frames", frames},
            {"seconds", static_cast<double>(frames) / Engine::SoftwareMixer::kSampleRate},
            {"peak", peak_},
            {"rmsDb", Decibels(rms)},
            {"clipped", peak_ > 1.f}};
}

nlohmann::json DumpClips(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Content::RegisterSounds();
    // Sounds are made on first use and music let go when unused; a dump
    // wants them all, so it holds them here.
    std::vector<Engine::AudioClipPtr> all;
    for (std::string_view name : Content::EffectNames()) all.push_back(Content::FindSound(name));
    for (std::string_view name : Content::MusicNames()) all.push_back(Content::FindSound(name));
    // Null entries have to go before the sort, whose comparison dereferences both sides.
    std::erase(all, nullptr);
    // By name, as the clip table lists them.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    nlohmann::json clips = nlohmann::json::array();
    bool ok = true;
    for (const Engine::AudioClipPtr& clip : all) {
        std::filesystem::path file = dir / (clip->name() + ".wav");
        bool written = Engine::WriteWav(file, clip->channels(), clip->frequency(), clip->samples());
        // Writing comes before the combining, so one failed file turns "ok" false but the
        // remaining clips are still written.
        ok = ok && written;
        Level l = Measure(clip->samples());
        nlohmann::json entry = {{"name", clip->name()},
                                {"file", file.string()},
                                {"written", written},
                                {"channels", clip->channels()},
                                {"seconds", clip->length()},
                                {"peak", l.peak},
                                {"rmsDb", Decibels(l.rms)},
                                {"loop", Content::IsLoopingSound(clip->name())}};
        clips.push_back(std::move(entry));
    }
    return {{"ok", ok}, {"dir", dir.string()}, {"clips", clips}};
}
