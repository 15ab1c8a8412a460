/*
 * Streams interleaved float samples to disk as a little-endian WAV, and parses such files back
 * into floats. Open writes a header with zero sizes, Write appends converted samples and counts
 * frames, and Close seeks back to rewrite the header with the real count, so the sizes are right
 * only once Close has run. A failed write is remembered in failed_ and reported by Close. ReadWav
 * shares only the byte layout with the writer and walks the chunks itself.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

void Put16(std::vector<unsigned char>& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
// Low half first: 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void PutTag(std::vector<unsigned char>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}
uint32_t Get16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Get16 returns an unsigned value, so shifting the high half cannot overflow a signed int. The
// caller must have checked that four bytes are there.
uint32_t Get32(const unsigned char* p) { return Get16(p) | (Get16(p + 2) << 16); }

// Always 44 bytes whatever the format or count, which lets Close overwrite the first header in
// place.
std::vector<unsigned char> Header(int channels, int sampleRate, WavFormat format, uint64_t frames) {
    const uint32_t bytesPerSample = format == WavFormat::Pcm16 ? 2 : 4;
    const uint64_t data = frames * static_cast<uint64_t>(channels) * bytesPerSample;
    // Past 4 GiB the sizes no longer fit; clamp rather than wrap.
    const uint32_t dataSize = static_cast<uint32_t>(std::min<uint64_t>(data, 0xffffffffu - 36));
    std::vector<unsigned char> h;
    h.reserve(44);
    PutTag(h, "RIFF");
    // Counts what follows this field: 44 header bytes less the first 8. The clamp above leaves
    // room for the 36, so the sum still fits 32 bits.
    Put32(h, 36 + dataSize);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, 16);
    // Format codes: 1 is integer PCM, 3 is IEEE float.
    Put16(h, format == WavFormat::Pcm16 ? 1 : 3);
    Put16(h, static_cast<uint32_t>(channels));
    Put32(h, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz, stereo, 16-bit gives 192000.
    Put32(h, static_cast<uint32_t>(sampleRate) * static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(h, static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(h, bytesPerSample * 8);
    PutTag(h, "data");
    Put32(h, dataSize);
    return h;
}

}  // namespace

// The result is lost here; call Close directly to learn whether the file was written.
WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::filesystem::path& path, int channels, int sampleRate, WavFormat format) {
    // A writer can be reused: a file still open is finished first.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    channels_ = std::max(1, channels);
    format_ = format;
    frames_ = 0;
    failed_ = false;
    sampleRate_ = sampleRate;
    auto h = Header(channels_, sampleRate_, format_, 0);
    // The file stays open even if this write fails; Close or the destructor releases it.
    failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    return !failed_;
}

// `samples` must hold frames * channels_ values.
void WavWriter::Write(const float* samples, size_t frames) {
    if (!file_ || frames == 0) return;
    const size_t n = frames * static_cast<size_t>(channels_);
    std::vector<unsigned char> bytes;
    bytes.reserve(n * 4);
    for (size_t i = 0; i < n; ++i) {
        float s = samples[i];
        if (format_ == WavFormat::Pcm16) {
            // NaN would pass through clamp and has no defined integer value, so it becomes
            // silence.
            float c = std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f);
            // Symmetric scale: -1 gives -32767 and 0.5 gives 16384.
            auto v = static_cast<int16_t>(std::lround(c * 32767.f));
            Put16(bytes, static_cast<uint16_t>(v));
        } else {
            uint32_t u;
            // Copies the bit pattern unchanged, so values beyond -1..1 survive in float files.
            std::memcpy(&u, &s, 4);
            Put32(bytes, u);
        }
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    frames_ += frames;
}

bool WavWriter::Close() {
    // A repeated Close returns the same result again.
    if (!file_) return !failed_;
    auto h = Header(channels_, sampleRate_, format_, frames_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
    // fclose flushes buffered bytes, so a full disk may show up only here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

std::optional<WavData> ReadWav(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    std::fclose(f);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return std::nullopt;
    WavData out;
    int format = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        uint32_t size = Get32(chunk + 4);
        size_t body = pos + 8;
        // A declared size may run past the end of the file; read only the bytes present.
        size_t avail = std::min<size_t>(size, bytes.size() - body);
        if (!std::memcmp(chunk, "fmt ", 4) && avail >= 16) {
            format = static_cast<int>(Get16(bytes.data() + body));
            out.channels = static_cast<int>(Get16(bytes.data() + body + 2));
            out.sampleRate = static_cast<int>(Get32(bytes.data() + body + 4));
            bits = static_cast<int>(Get16(bytes.data() + body + 14));
        } else if (!std::memcmp(chunk, "data", 4)) {
            // Still zero when no usable "fmt " chunk came before the data.
            if (out.channels <= 0) return std::nullopt;
            const unsigned char* d = bytes.data() + body;
            if (format == 1 && bits == 16) {
                // Divides by the writer's own scale; an odd last byte is dropped.
                for (size_t i = 0; i + 2 <= avail; i += 2)
                    out.samples.push_back(static_cast<int16_t>(Get16(d + i)) / 32767.f);
            } else if (format == 3 && bits == 32) {
                for (size_t i = 0; i + 4 <= avail; i += 4) {
                    uint32_t u = Get32(d + i);
                    float s;
                    std::memcpy(&s, &u, 4);
                    out.samples.push_back(s);
                }
            } else {
                return std::nullopt;
            }
            return out;
        }
        // Chunks are padded to even length: a size of 5 moves on 8 + 5 + 1 = 14 bytes.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

bool WriteWav(const std::filesystem::path& path, int channels, int sampleRate, const std::vector<float>& samples,
              WavFormat format) {
    WavWriter w;
    if (!w.Open(path, channels, sampleRate, format)) return false;
    // An incomplete last frame is dropped: 7 stereo samples make 3 frames. The minimum of one
    // channel matches Open's.
    w.Write(samples.data(), samples.size() / static_cast<size_t>(std::max(1, channels)));
    return w.Close();
}

}  // namespace Engine
