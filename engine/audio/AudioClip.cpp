#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <map>
#include <mutex>

namespace Engine {

AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples, Storage storage)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      // Samples given whole are all there already: nothing to stream.
      storage_(storage == Storage::Streamed ? Storage::Pcm16 : storage) {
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

// A few segments: the one playing, the one before it (a fade across a
// segment's edge, the loop's seam) and room for a second voice elsewhere.
// A reader may hold on to a segment after its slot has moved on.
struct AudioClip::Stream {
    static constexpr size_t kSlots = 4;
    struct Slot {
        size_t segment = SIZE_MAX;
        uint64_t lastUse = 0;
        std::shared_ptr<const std::vector<int16_t>> pcm;
    };
    Renderer render;
    std::mutex mutex;
    std::array<Slot, kSlots> slots;
    uint64_t clock = 0;
    size_t last = 0;  // the slot read last: almost every read hits it again
};

AudioClip::AudioClip(std::string name, int channels, size_t frames, Renderer render)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), frames_(render ? frames : 0),
      storage_(Storage::Streamed), stream_(std::make_unique<Stream>()) {
    stream_->render = std::move(render);
}

AudioClip::~AudioClip() = default;

const std::shared_ptr<const std::vector<int16_t>>& AudioClip::Segment(size_t frame) const {
    Stream& st = *stream_;
    const size_t segment = frame / kStreamSegmentFrames;
    ++st.clock;
    if (st.slots[st.last].segment == segment) {
        st.slots[st.last].lastUse = st.clock;
        return st.slots[st.last].pcm;
    }
    size_t pick = 0;
    for (size_t i = 0; i < Stream::kSlots; ++i) {
        if (st.slots[i].segment == segment) {
            st.last = i;
            st.slots[i].lastUse = st.clock;
            return st.slots[i].pcm;
        }
        if (st.slots[i].lastUse < st.slots[pick].lastUse) pick = i;
    }
    Stream::Slot& slot = st.slots[pick];
    const size_t first = segment * kStreamSegmentFrames;
    const size_t count = std::min(kStreamSegmentFrames, frames_ - first);
    auto pcm = std::make_shared<std::vector<int16_t>>(count * static_cast<size_t>(channels_), int16_t{0});
    st.render(first, count, pcm->data());
    slot.pcm = std::move(pcm);
    slot.segment = segment;
    slot.lastUse = st.clock;
    st.last = pick;
    return slot.pcm;
}

void AudioClip::Hold(size_t frame, std::shared_ptr<const std::vector<int16_t>>& segment, size_t& first,
                     size_t& count) const {
    std::lock_guard lock(stream_->mutex);
    segment = Segment(frame);
    first = frame / kStreamSegmentFrames * kStreamSegmentFrames;
    count = segment->size() / static_cast<size_t>(channels_);
}

float AudioClip::StreamedSample(size_t index) const {
    const size_t ch = static_cast<size_t>(channels_);
    const size_t frame = index / ch;
    std::lock_guard lock(stream_->mutex);
    const auto& pcm = Segment(frame);
    return ToFloat((*pcm)[(frame % kStreamSegmentFrames) * ch + index % ch]);
}

void AudioClip::StreamedFrame(size_t frame, float& left, float& right) const {
    std::lock_guard lock(stream_->mutex);
    const auto& pcm = Segment(frame);
    const int16_t* p = pcm->data() + (frame % kStreamSegmentFrames) * static_cast<size_t>(channels_);
    left = ToFloat(p[0]);
    right = channels_ == 2 ? ToFloat(p[1]) : left;
}

size_t AudioClip::bytes() const {
    size_t n = pcm_.size() * sizeof(int16_t) + floats_.size() * sizeof(float);
    if (stream_) {
        std::lock_guard lock(stream_->mutex);
        for (const Stream::Slot& slot : stream_->slots)
            if (slot.pcm) n += slot.pcm->size() * sizeof(int16_t);
    }
    return n;
}

int16_t AudioClip::ToPcm(float sample) {
    // Not-a-number is silence rather than whatever the cast makes of it.
    if (!(sample == sample)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
}

std::vector<float> AudioClip::samples() const {
    if (storage_ == Storage::Float) return floats_;
    if (storage_ == Storage::Streamed) {
        const size_t ch = static_cast<size_t>(channels_);
        std::vector<float> out(frames_ * ch);
        std::vector<int16_t> part;
        for (size_t first = 0; first < frames_; first += kStreamSegmentFrames) {
            const size_t count = std::min(kStreamSegmentFrames, frames_ - first);
            part.assign(count * ch, 0);
            {
                std::lock_guard lock(stream_->mutex);
                stream_->render(first, count, part.data());
            }
            for (size_t i = 0; i < part.size(); ++i) out[first * ch + i] = ToFloat(part[i]);
        }
        return out;
    }
    std::vector<float> out(pcm_.size());
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = ToFloat(pcm_[i]);
    return out;
}

AudioClipPtr MakeClip(std::string name, int channels, const std::vector<float>& samples, AudioClip::Storage storage) {
    return std::make_shared<const AudioClip>(std::move(name), channels, samples, storage);
}

AudioClipPtr MakeStreamedClip(std::string name, int channels, size_t frames, AudioClip::Renderer render) {
    return std::make_shared<const AudioClip>(std::move(name), channels, frames, std::move(render));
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
    // Registered again (every scene's sound objects register the game's
    // recipes): the clip it made stays linked while something holds it, so
    // it is not made a second time.
    Maker& m = Table().makers[std::move(name)];
    m.make = std::move(make);
    m.keep = keep;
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
