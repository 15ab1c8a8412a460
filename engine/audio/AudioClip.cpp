#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
    // A stray odd sample of a stereo buffer would read past the end.
    if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
    frames_ = samples_.size() / static_cast<size_t>(channels_);
}

AudioClipPtr MakeClip(std::string name, int channels, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

namespace {
struct ClipTable {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};
ClipTable& Table() {
    static ClipTable table;
    return table;
}
}  // namespace

void AudioClips::Register(AudioClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(Table().mutex);
    Table().clips[clip->name()] = std::move(clip);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    std::lock_guard lock(Table().mutex);
    auto it = Table().clips.find(name);
    return it == Table().clips.end() ? nullptr : it->second;
}

std::vector<AudioClipPtr> AudioClips::All() {
    std::lock_guard lock(Table().mutex);
    std::vector<AudioClipPtr> out;
    for (auto& [_, c] : Table().clips) out.push_back(c);
    return out;
}

void AudioClips::Clear() {
    std::lock_guard lock(Table().mutex);
    Table().clips.clear();
}

}  // namespace Engine
