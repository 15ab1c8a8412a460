#pragma once
// A mixer asset: named output groups and exposed decibel parameters set by
// name. A group's gain is the product of the linear gains of every parameter
// that acts on it; the software mixer reads it while rendering.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer) : name_(std::move(name)), mixer_(std::move(mixer)) {}

    const std::string& name() const { return name_; }
    // The mixer the group belongs to; null once the mixer is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    // Linear amplitude gain; read by the audio thread.
    float gain() const { return gain_.load(std::memory_order_relaxed); }

private:
    friend class AudioMixer;
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::atomic<float> gain_{1.f};
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // At or below this level a parameter silences its groups.
    static constexpr float kSilentDecibels = -80.f;

    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& name() const { return name_; }
    AudioMixerGroupPtr AddGroup(std::string name);
    AudioMixerGroupPtr FindGroup(std::string_view name) const;
    const std::vector<AudioMixerGroupPtr>& groups() const { return groups_; }

    // A parameter in decibels that acts on the given groups of this mixer.
    void ExposeParameter(std::string name, float startDecibels, std::vector<AudioMixerGroupPtr> groups);
    // False (and nothing changes) for a name that is not exposed; names are
    // case-sensitive.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // Amplitude for a level: 10^(dB/20), and 0 at or below -80 dB.
    static float DecibelsToGain(float decibels);

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

private:
    struct Parameter {
        std::string name;
        float decibels;
        std::vector<AudioMixerGroupPtr> groups;
    };
    void Recompute();

    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace Engine
