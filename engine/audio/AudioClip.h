#pragma once
// A sound as float PCM at the mixer's rate, mono or interleaved stereo, with a
// name; and the table of clips by name that content fills at start.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kSampleRate; }
    size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    // Interleaved when stereo.
    const std::vector<float>& samples() const { return samples_; }
    // Left and right of one frame; a mono clip gives the same value twice.
    void Frame(size_t frame, float& left, float& right) const {
        if (channels_ == 1) {
            left = right = samples_[frame];
        } else {
            left = samples_[2 * frame];
            right = samples_[2 * frame + 1];
        }
    }

private:
    std::string name_;
    int channels_;
    size_t frames_;
    std::vector<float> samples_;
};

// Clips are shared: a voice keeps its clip alive while the mixer renders it.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr MakeClip(std::string name, int channels, std::vector<float> samples);

// Clips by name, for data that names its sounds (level music).
class AudioClips {
public:
    static void Register(AudioClipPtr clip);
    // A clip that is made the first time it is asked for (long music that
    // would slow the start down), then kept like a registered one.
    static void RegisterMaker(std::string name, std::function<AudioClipPtr()> make);
    static AudioClipPtr Find(std::string_view name);
    // The clips made so far; a maker's clip once it has been asked for.
    static std::vector<AudioClipPtr> All();
    static void Clear();
};

}  // namespace Engine
