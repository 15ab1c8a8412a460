#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace Engine {

AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples, Storage storage)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), storage_(storage) {
    // A stray odd sample of a stereo buffer would read past the end.
    frames_ = samples.size() / static_cast<size_t>(channels_);
    const size_t count = frames_ * static_cast<size_t>(channels_);
    if (storage_ == Storage::Pcm16) {
        pcm_.resize(count);
        for (size_t i = 0; i < count; ++i) pcm_[i] = ToPcm(samples[i]);
    } else {
        floats_.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

int16_t AudioClip::ToPcm(float sample) {
    // Not-a-number is silence rather than whatever the cast makes of it.
    if (!(sample == sample)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
}

std::vector<float> AudioClip::samples() const {
    if (storage_ == Storage::Float) return floats_;
    std::vector<float> out(pcm_.size());
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = ToFloat(pcm_[i]);
    return out;
}

AudioClipPtr MakeClip(std::string name, int channels, const std::vector<float>& samples, AudioClip::Storage storage) {
    return std::make_shared<const AudioClip>(std::move(name), channels, samples, storage);
}

namespace {
struct Maker {
    std::function<AudioClipPtr()> make;
    AudioClips::Keep keep = AudioClips::Keep::Always;
    std::weak_ptr<const AudioClip> made;  // the clip of a maker kept while in use
};
struct ClipTable {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::map<std::string, Maker, std::less<>> makers;
    AudioClipPtr lastInUse;  // the clip kept while in use that was asked for last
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

void AudioClips::RegisterMaker(std::string name, std::function<AudioClipPtr()> make, Keep keep) {
    if (!make) return;
    std::lock_guard lock(Table().mutex);
    Table().makers[std::move(name)] = Maker{std::move(make), keep, {}};
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    std::function<AudioClipPtr()> make;
    {
        std::lock_guard lock(Table().mutex);
        auto it = Table().clips.find(name);
        if (it != Table().clips.end()) return it->second;
        auto m = Table().makers.find(name);
        if (m == Table().makers.end()) return nullptr;
        if (AudioClipPtr alive = m->second.made.lock()) {
            Table().lastInUse = alive;
            return alive;
        }
        make = m->second.make;
    }
    // Made without the lock: other clips stay at hand meanwhile.
    AudioClipPtr clip = make();
    if (!clip) return nullptr;
    std::lock_guard lock(Table().mutex);
    // Another thread may have made it meanwhile: everyone shares the first.
    if (auto it = Table().clips.find(name); it != Table().clips.end()) return it->second;
    auto m = Table().makers.find(name);
    if (m != Table().makers.end() && m->second.keep == Keep::WhileInUse) {
        if (AudioClipPtr alive = m->second.made.lock()) clip = std::move(alive);
        m->second.made = clip;
        Table().lastInUse = clip;
        return clip;
    }
    auto [it, added] = Table().clips.emplace(std::string(name), std::move(clip));
    return it->second;
}

std::vector<AudioClipPtr> AudioClips::All() {
    std::lock_guard lock(Table().mutex);
    std::vector<AudioClipPtr> out;
    for (auto& [_, c] : Table().clips) out.push_back(c);
    for (auto& [_, m] : Table().makers)
        if (AudioClipPtr alive = m.made.lock()) out.push_back(std::move(alive));
    return out;
}

void AudioClips::Clear() {
    std::lock_guard lock(Table().mutex);
    Table().clips.clear();
    Table().makers.clear();
    Table().lastInUse.reset();
}

}  // namespace Engine
