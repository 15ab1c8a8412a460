#pragma once
// The sound side of a headless run: the mixer's output of the whole run as a
// WAV file, and every generated clip written out to be listened to.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/WavFile.h"

class SimAudioRecorder {
public:
    SimAudioRecorder() = default;
    ~SimAudioRecorder();
    SimAudioRecorder(const SimAudioRecorder&) = delete;
    SimAudioRecorder& operator=(const SimAudioRecorder&) = delete;

    // Starts taking every block the mixer renders.
    bool Open(const std::filesystem::path& file);
    // Ends the file; what was written, with its loudness, as JSON.
    nlohmann::json Close();

private:
    Engine::WavWriter writer_;
    std::filesystem::path file_;
    int tap_ = 0;
    double sumSquares_ = 0.0;
    float peak_ = 0.f;
};

// Writes "<dir>/<clip name>.wav" for every registered clip (16-bit PCM) and
// describes them; false in "ok" when a file could not be written.
nlohmann::json DumpClips(const std::filesystem::path& dir);
