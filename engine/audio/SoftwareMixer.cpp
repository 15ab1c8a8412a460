/*
 * Mixes the voices of all sources into interleaved stereo. The control calls change sources and
 * voices under mutex_; each render copies the voices into work_, mixes from the copies without
 * that lock, then writes positions and gains back by voice id. Stopping a voice only marks it: the
 * following blocks fade it out and then drop it. Skip takes the same path with no samples made, so
 * voices end and loop on the same frames as when heard.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>

namespace Engine {

SoftwareMixer& SoftwareMixer::Default() {
    static SoftwareMixer mixer;
    return mixer;
}

// Call with mutex_ held; the pointer is good only until sources_ changes.
SoftwareMixer::Source* SoftwareMixer::FindSource(SourceId id) {
    for (auto& s : sources_)
        if (s.id == id) return &s;
    return nullptr;
}

const SoftwareMixer::Source* SoftwareMixer::FindSource(SourceId id) const {
    for (auto& s : sources_)
        if (s.id == id) return &s;
    return nullptr;
}

SoftwareMixer::Voice* SoftwareMixer::FindVoice(uint64_t id) {
    // Ids come from a rising counter and voices are only appended or erased, so voices_ stays
    // sorted by id and a binary search works.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id, [](const Voice& v, uint64_t i) { return v.id < i; });
    return it != voices_.end() && it->id == id ? &*it : nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::FindVoice(uint64_t id) const {
    auto it = std::lower_bound(voices_.begin(), voices_.end(), id, [](const Voice& v, uint64_t i) { return v.id < i; });
    return it != voices_.end() && it->id == id ? &*it : nullptr;
}

// The next render gives a releasing voice a target of 0, and StepFrame ends it once its gain gets
// there.
void SoftwareMixer::Release(Voice& v) { v.releasing = true; }

void SoftwareMixer::ReleaseMain(Source& s) {
    if (s.mainVoice == 0) return;
    if (Voice* v = FindVoice(s.mainVoice)) Release(*v);
    s.mainVoice = 0;
}

void SoftwareMixer::Prune() {
    // A voice stopped before it was ever heard has nothing to fade.
    std::erase_if(voices_, [](const Voice& v) { return v.releasing && !v.started; });
}

SoftwareMixer::SourceId SoftwareMixer::CreateSource() {
    std::lock_guard lock(mutex_);
    SourceId id = nextSource_++;
    Source s;
    s.id = id;
    sources_.push_back(std::move(s));
    return id;
}

void SoftwareMixer::DestroySource(SourceId source) {
    std::lock_guard lock(mutex_);
    // The voices outlive their source for the length of the fade; a voice whose source is gone is
    // rendered towards a target of 0.
    for (auto& v : voices_)
        if (v.source == source) Release(v);
    std::erase_if(sources_, [source](const Source& s) { return s.id == source; });
    Prune();
}

void SoftwareMixer::SetVolume(SourceId source, float volume) {
    std::lock_guard lock(mutex_);
    if (Source* s = FindSource(source)) s->volume = std::clamp(volume, 0.f, 1.f);
}

void SoftwareMixer::SetGroup(SourceId source, AudioMixerGroupPtr group) {
    std::lock_guard lock(mutex_);
    if (Source* s = FindSource(source)) s->group = std::move(group);
}

void SoftwareMixer::SetLoop(SourceId source, bool loop) {
    std::lock_guard lock(mutex_);
    Source* s = FindSource(source);
    if (!s) return;
    s->loop = loop;
    // The playing voice has its own copy of the flag, so it must be told too. One-shots are left
    // alone.
    if (Voice* v = FindVoice(s->mainVoice)) v->loop = loop;
}

void SoftwareMixer::SetPaused(SourceId source, bool paused) {
    std::lock_guard lock(mutex_);
    if (Source* s = FindSource(source)) s->paused = paused;
}

void SoftwareMixer::PlayMain(SourceId source, AudioClipPtr clip, bool loop) {
    std::lock_guard lock(mutex_);
    Source* s = FindSource(source);
    if (!s) return;
    // The old voice fades out while the new one starts, so restarting a clip does not cut it off
    // with a click.
    ReleaseMain(*s);
    s->loop = loop;
    s->paused = false;
    if (clip) {
        Voice v;
        v.id = nextVoice_++;
        v.source = source;
        v.clip = std::move(clip);
        v.loop = loop;
        voices_.push_back(std::move(v));
        s->mainVoice = voices_.back().id;
    }
    Prune();
}

void SoftwareMixer::StopMain(SourceId source) {
    std::lock_guard lock(mutex_);
    if (Source* s = FindSource(source)) ReleaseMain(*s);
    Prune();
}

void SoftwareMixer::PlayOneShot(SourceId source, AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    if (!FindSource(source)) return;
    Voice v;
    v.id = nextVoice_++;
    v.source = source;
    v.clip = std::move(clip);
    // There is no upper limit, so a scale above 1 makes the shot louder than the source's volume.
    // A negative scale or NaN becomes 0.
    v.scale = std::max(0.f, volumeScale);
    voices_.push_back(std::move(v));
}

void SoftwareMixer::StopAll(SourceId source) {
    std::lock_guard lock(mutex_);
    if (Source* s = FindSource(source)) s->mainVoice = 0;
    for (auto& v : voices_)
        if (v.source == source) Release(v);
    Prune();
}

bool SoftwareMixer::IsMainPlaying(SourceId source) const {
    std::lock_guard lock(mutex_);
    const Source* s = FindSource(source);
    if (!s || s->mainVoice == 0) return false;
    const Voice* v = FindVoice(s->mainVoice);
    return v && !v->releasing;
}

uint64_t SoftwareMixer::MainPosition(SourceId source) const {
    std::lock_guard lock(mutex_);
    const Source* s = FindSource(source);
    const Voice* v = s ? FindVoice(s->mainVoice) : nullptr;
    return v ? v->frame : 0;
}

inline bool SoftwareMixer::StepFrame(Work& w, size_t n, float target, float& g) {
    // The end is noticed only when a frame past it is needed. A block that stops exactly on the
    // last frame leaves w.frame at n, and the next block wraps or ends the voice. An empty clip
    // ends at once, even when looping.
    if (w.frame >= n) {
        if (w.loop && n > 0) {
            w.frame %= n;
        } else {
            w.ended = true;
            return false;
        }
    }
    // The gain moves by at most one step a frame, so a change from 1 to 0 is spread over
    // kRampFrames frames, and one from 1 to 0.5 over half as many.
    const float step = 1.f / kRampFrames;
    if (g < target)
        g = std::min(target, g + step);
    else if (g > target)
        g = std::max(target, g - step);
    if (w.releasing && g <= 0.f) {
        w.ended = true;
        return false;
    }
    return true;
}

void SoftwareMixer::Mix(Work& w, float* out, size_t frames) {
    const AudioClip& clip = *w.clip;
    AudioClip::Reader reader(clip);
    const size_t n = clip.frames();
    const float target = w.target;
    // A voice not heard before starts at its full target, which keeps the attack of the sound;
    // only later changes are ramped.
    float g = w.started ? w.gain : target;
    for (size_t i = 0; i < frames; ++i) {
        if (!StepFrame(w, n, target, g)) break;
        float l, r;
        reader.Frame(w.frame, l, r);
        // Samples are added to what the other voices left there, so the buffer must be zeroed
        // before the first voice.
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        ++w.frame;
    }
    w.gain = g;
}

// Mix's bookkeeping without the samples: the gain ramps frame by frame as
// there, and once it holds still the rest of the block is one step.
void SoftwareMixer::Advance(Work& w, size_t frames) {
    const size_t n = w.clip->frames();
    const float target = w.target;
    float g = w.started ? w.gain : target;
    size_t i = 0;
    // A releasing voice stays in this loop even when its gain equals the target, because only
    // StepFrame can end it.
    for (; i < frames && !(g == target && !w.releasing); ++i) {
        if (!StepFrame(w, n, target, g)) break;
        ++w.frame;
    }
    w.gain = g;
    if (w.ended || i >= frames) return;
    const size_t rest = frames - i;
    if (w.loop && n > 0) {
        // Mix wraps lazily, at the start of the frame after the end.
        if (w.frame >= n) w.frame %= n;
        // Leaves the position where Mix would, in 1..n. With n = 100, frame 90 and 30 frames to
        // go, (90 + 30 - 1) % 100 + 1 = 20; with 10 to go it is 100, not 0, as the wrap waits for
        // the next frame.
        w.frame = (w.frame + rest - 1) % n + 1;
    } else {
        const size_t left = w.frame < n ? n - w.frame : 0;
        // Reaching the end exactly does not end the voice, as in Mix: with n = 100 and frame 95, 5
        // more frames leave it at 100 and alive, while 6 end it.
        if (rest > left) {
            w.frame = std::max<uint64_t>(w.frame, n);
            w.ended = true;
        } else {
            w.frame += rest;
        }
    }
}

void SoftwareMixer::Render(float* out, size_t frames) { RenderOrSkip(out, frames); }

void SoftwareMixer::Skip(size_t frames) { RenderOrSkip(nullptr, frames); }

bool SoftwareMixer::HasTaps() const {
    std::lock_guard tapLock(tapMutex_);
    return !taps_.empty();
}

void SoftwareMixer::RenderOrSkip(float* out, size_t frames) {
    // Held for the whole block: it keeps two renders from sharing work_ or moving the voices at
    // once. mutex_ is taken only for the copying before and after, so control calls need not wait
    // for the mixing.
    std::lock_guard renderLock(renderMutex_);
    {
        std::lock_guard lock(mutex_);
        work_.clear();
        for (const Voice& v : voices_) {
            const Source* s = FindSource(v.source);
            float target = 0.f;
            if (s && !v.releasing) target = s->volume * v.scale * (s->group ? s->group->gain() : 1.f);
            // A voice being stopped is not held by the pause, or its fade would never finish.
            bool paused = s && s->paused && !v.releasing;
            work_.push_back(Work{v.id, v.clip, v.frame, v.loop, v.gain, target, v.started, v.releasing, paused, false});
        }
    }
    if (out) {
        std::fill(out, out + frames * kChannels, 0.f);
        for (Work& w : work_)
            if (!w.paused) Mix(w, out, frames);
    } else {
        for (Work& w : work_)
            if (!w.paused) Advance(w, frames);
    }
    {
        std::lock_guard lock(mutex_);
        bool anyEnded = false;
        for (const Work& w : work_) {
            if (w.paused) continue;
            // Looked up again by id, since voices_ may have changed during the mixing. The loop
            // and releasing flags are not written back, so a change made meanwhile is kept.
            Voice* v = FindVoice(w.voice);
            if (!v) continue;  // stopped and dropped meanwhile
            v->frame = w.frame;
            v->gain = w.gain;
            v->started = true;
            if (w.ended) {
                anyEnded = true;
                v->clip.reset();
                // Cleared only if this voice is still the main one; a PlayMain during the mixing
                // may have put another in its place.
                if (Source* s = FindSource(v->source); s && s->mainVoice == v->id) s->mainVoice = 0;
            }
        }
        // An empty clip pointer marks the ended voices, as no voice is added without a clip.
        if (anyEnded) std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
        framesRendered_ += frames;
    }
    // Let go of the copied clip references now rather than at the next block.
    work_.clear();
    if (!out) return;
    // Taps run under this lock but after mutex_ is released. Once RemoveTap returns on another
    // thread, its tap is not running and will not be called again.
    std::lock_guard tapLock(tapMutex_);
    for (auto& [_, tap] : taps_) tap(out, frames);
}

void SoftwareMixer::SetDeviceAttached(bool attached) {
    std::lock_guard lock(mutex_);
    deviceAttached_ = attached;
}

bool SoftwareMixer::deviceAttached() const {
    std::lock_guard lock(mutex_);
    return deviceAttached_;
}

int SoftwareMixer::AddTap(Tap tap) {
    std::lock_guard lock(tapMutex_);
    int id = nextTap_++;
    taps_.emplace_back(id, std::move(tap));
    return id;
}

void SoftwareMixer::RemoveTap(int id) {
    std::lock_guard lock(tapMutex_);
    std::erase_if(taps_, [id](const auto& t) { return t.first == id; });
}

// The id counters keep counting, so an id from before the reset finds no source and calls with it
// do nothing. Taps and the device flag stay.
void SoftwareMixer::Reset() {
    std::lock_guard lock(mutex_);
    voices_.clear();
    sources_.clear();
    framesRendered_ = 0;
}

size_t SoftwareMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

uint64_t SoftwareMixer::framesRendered() const {
    std::lock_guard lock(mutex_);
    return framesRendered_;
}

}  // namespace Engine
