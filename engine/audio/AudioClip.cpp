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
    std::map<std::string, std::function<AudioClipPtr()>, std::less<>> makers;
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

void AudioClips::RegisterMaker(std::string name, std::function<AudioClipPtr()> make) {
    if (!make) return;
    std::lock_guard lock(Table().mutex);
    Table().makers[std::move(name)] = std::move(make);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    std::function<AudioClipPtr()> make;
    {
        std::lock_guard lock(Table().mutex);
        auto it = Table().clips.find(name);
        if (it != Table().clips.end()) return it->second;
        auto m = Table().makers.find(name);
        if (m == Table().makers.end()) return nullptr;
        make = m->second;
    }
    // Made without the lock: other clips stay at hand meanwhile.
    AudioClipPtr clip = make();
    if (!clip) return nullptr;
    std::lock_guard lock(Table().mutex);
    auto [it, added] = Table().clips.emplace(std::string(name), std::move(clip));
    return it->second;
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
    Table().makers.clear();
}

}  // namespace Engine
