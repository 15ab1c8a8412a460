#pragma once
// A sound at the mixer's rate, mono or interleaved stereo, with a name; and
// the table of clips by name that content fills at start. Samples are kept
// as floats, or as 16-bit PCM where memory counts: the device plays 16 bits
// at best, and a music loop half a minute long would otherwise hold twice
// the memory for nothing audible.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    enum class Storage {
        Float,     // exactly as given
        Pcm16,     // rounded to 16 bits (the nearest of 65535 steps over -1..1), half the memory
        Streamed,  // 16-bit, made a second at a time as it plays; only a few seconds are held
    };

    // 16-bit samples are taken from -1..1; anything beyond is clamped.
    AudioClip(std::string name, int channels, const std::vector<float>& samples, Storage storage = Storage::Float);

    // Makes `count` frames from frame `first` (never past the end) as
    // interleaved 16-bit samples into `out`. Called from whichever thread
    // reads the clip, one call at a time; the same frames must come out
    // every time.
    using Renderer = std::function<void(size_t first, size_t count, int16_t* out)>;
    static constexpr size_t kStreamSegmentFrames = kSampleRate;
    // A streamed clip: long music that would hold megabytes is made while
    // it plays, a segment at a time, and only the last few segments read
    // are kept.
    AudioClip(std::string name, int channels, size_t frames, Renderer render);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kSampleRate; }
    size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    Storage storage() const { return storage_; }
    // One sample (interleaved when stereo) as a float.
    float Sample(size_t index) const {
        if (storage_ == Storage::Float) return floats_[index];
        if (storage_ == Storage::Pcm16) return ToFloat(pcm_[index]);
        return StreamedSample(index);
    }
    // Every sample as floats, interleaved when stereo: a copy, for tools and checks.
    std::vector<float> samples() const;
    // Left and right of one frame; a mono clip gives the same value twice.
    void Frame(size_t frame, float& left, float& right) const {
        if (storage_ == Storage::Streamed) {
            StreamedFrame(frame, left, right);
        } else if (channels_ == 1) {
            left = right = Sample(frame);
        } else {
            left = Sample(2 * frame);
            right = Sample(2 * frame + 1);
        }
    }
    // The memory the samples take (for a streamed clip, the segments held now).
    size_t bytes() const;

    static int16_t ToPcm(float sample);
    static float ToFloat(int16_t pcm) { return static_cast<float>(pcm) * (1.f / 32767.f); }

    // Reads one clip frame after frame, as the mixer does: a streamed clip's
    // segment is looked up once per segment rather than once per frame, and
    // stays held by the reader while it reads it.
    class Reader {
    public:
        explicit Reader(const AudioClip& clip) : clip_(clip) {}
        void Frame(size_t frame, float& left, float& right) {
            if (clip_.storage_ != Storage::Streamed) {
                clip_.Frame(frame, left, right);
                return;
            }
            // Unsigned: a frame before the held segment is far outside it too.
            if (frame - first_ >= count_) clip_.Hold(frame, held_, first_, count_);
            const int16_t* p = held_->data() + (frame - first_) * static_cast<size_t>(clip_.channels_);
            left = ToFloat(p[0]);
            right = clip_.channels_ == 2 ? ToFloat(p[1]) : left;
        }

    private:
        const AudioClip& clip_;
        std::shared_ptr<const std::vector<int16_t>> held_;
        size_t first_ = 0, count_ = 0;
    };

private:
    struct Stream;
    float StreamedSample(size_t index) const;
    void StreamedFrame(size_t frame, float& left, float& right) const;
    // The segment with this frame, made now if it is not held; with the
    // stream's lock held.
    const std::shared_ptr<const std::vector<int16_t>>& Segment(size_t frame) const;
    // The same for a reader: the segment, its first frame and its length.
    void Hold(size_t frame, std::shared_ptr<const std::vector<int16_t>>& segment, size_t& first,
              size_t& count) const;

    std::string name_;
    int channels_;
    size_t frames_;
    Storage storage_;
    std::vector<float> floats_;
    std::vector<int16_t> pcm_;
    std::unique_ptr<Stream> stream_;
};

// Clips are shared: a voice keeps its clip alive while the mixer renders it.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr MakeClip(std::string name, int channels, const std::vector<float>& samples,
                      AudioClip::Storage storage = AudioClip::Storage::Float);
AudioClipPtr MakeStreamedClip(std::string name, int channels, size_t frames, AudioClip::Renderer render);

// Clips by name, for data that names its sounds (level music).
class AudioClips {
public:
    static void Register(AudioClipPtr clip);
    // How long a maker's clip stays in the table once made.
    enum class Keep {
        Always,        // made once, kept for the run
        // Dropped once nothing holds it and another clip kept so has been
        // asked for since; made again when next asked for. The last one
        // asked for stays, so a scene that is loaded again finds its music.
        WhileInUse,
    };
    // A clip that is made the first time it is asked for (sounds a run may
    // never play, music that would slow the start down). Long music that
    // only one scene plays is best kept `WhileInUse`: a loop half a minute
    // long holds megabytes, and making it again costs a few tens of
    // milliseconds at the next scene that plays it.
    static void RegisterMaker(std::string name, std::function<AudioClipPtr()> make, Keep keep = Keep::Always);
    static AudioClipPtr Find(std::string_view name);
    // The clips held so far: every registered one, and a maker's clip once it
    // has been asked for (while in use, for those kept so).
    static std::vector<AudioClipPtr> All();
    static void Clear();
};

}  // namespace Engine
