#pragma once
// WAV files of float stereo frames: written as they come (16-bit PCM or
// 32-bit float), and read back whole for checks.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class WavFormat { Pcm16, Float32 };

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::filesystem::path& path, int channels, int sampleRate, WavFormat format = WavFormat::Pcm16);
    // Interleaved samples; 16-bit output is clamped to -1..1.
    void Write(const float* samples, size_t frames);
    // Fills in the sizes; false when anything failed to write.
    bool Close();
    bool isOpen() const { return file_ != nullptr; }
    uint64_t framesWritten() const { return frames_; }

private:
    std::FILE* file_ = nullptr;
    int channels_ = 2;
    int sampleRate_ = 48000;
    WavFormat format_ = WavFormat::Pcm16;
    uint64_t frames_ = 0;
    bool failed_ = false;
};

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// 16-bit PCM and 32-bit float files; nothing for anything else.
std::optional<WavData> ReadWav(const std::filesystem::path& path);
bool WriteWav(const std::filesystem::path& path, int channels, int sampleRate, const std::vector<float>& samples,
              WavFormat format = WavFormat::Pcm16);

}  // namespace Engine
