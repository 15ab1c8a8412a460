/*
 * Turns decibel parameters into one linear gain per group. ExposeParameter and SetFloat both end
 * in Recompute, which works out every group afresh and stores the result in an atomic, so a render
 * on another thread can read it without a lock.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) { return std::make_shared<AudioMixer>(std::move(name)); }

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name) {
    // weak_from_this gives a live link only when a shared_ptr owns the mixer, as Create arranges.
    auto g = std::make_shared<AudioMixerGroup>(std::move(name), weak_from_this());
    groups_.push_back(g);
    return g;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float startDecibels, std::vector<AudioMixerGroupPtr> groups) {
    // Null groups and groups of another mixer are dropped, since Recompute walks only groups_.
    std::erase_if(groups, [this](const AudioMixerGroupPtr& g) {
        return !g || std::find(groups_.begin(), groups_.end(), g) == groups_.end();
    });
    parameters_.push_back({std::move(name), startDecibels, std::move(groups)});
    Recompute();
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    for (auto& p : parameters_) {
        if (p.name != name) continue;
        p.decibels = decibels;
        Recompute();
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    for (auto& p : parameters_) {
        if (p.name != name) continue;
        decibels = p.decibels;
        return true;
    }
    return false;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.f;  // NaN silences too
    return std::pow(10.f, decibels / 20.f);
}

void AudioMixer::Recompute() {
    for (auto& g : groups_) {
        float gain = 1.f;
        // Gains multiply, so decibels add: -20 dB and -20 dB give 0.1 * 0.1 = 0.01, which is -40
        // dB.
        for (auto& p : parameters_)
            if (std::find(p.groups.begin(), p.groups.end(), g) != p.groups.end()) gain *= DecibelsToGain(p.decibels);
        g->gain_.store(gain, std::memory_order_relaxed);
    }
}

}  // namespace Engine
