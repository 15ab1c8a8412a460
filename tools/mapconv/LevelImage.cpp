/*
 * Moves level pictures between PNG files and plain RGBA memory. Loading goes from cheap tests to
 * costly ones: file size, then the chunk layout and the header's dimensions, and only then the
 * decoder, so an oversized picture is turned away before memory is spent on its pixels. Each
 * failure comes back as a sentence in the result instead of an exception, and an image is set only
 * when all tests have passed. Saving checks that the buffer matches the stated size before the
 * writer reads it.
 */
#include "tools/mapconv/LevelImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/resources/Resources.h"

// The image starts as transparent black. The sides are widened before they are multiplied, so the
// product is not worked out in int; neither may be negative.
LevelImage::LevelImage(int w, int h)
    : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

// In an image 10 wide, x 3 in row 2 starts at byte (2 * 10 + 3) * 4 = 92. Nothing is checked here:
// x and the row must lie inside the image. The pointer holds only until rgba is resized or
// replaced.
std::uint8_t* LevelImage::PixelFromTop(int x, int rowFromTop) {
    return rgba.data() + (static_cast<size_t>(rowFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

const std::uint8_t* LevelImage::PixelFromTop(int x, int rowFromTop) const {
    return rgba.data() + (static_cast<size_t>(rowFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

void LevelImage::SetPixel(int x, int rowFromTop, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = PixelFromTop(x, rowFromTop);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG numbers put the high byte first: 00 00 02 00 is 512. Each byte is widened to unsigned before
// the shift, since a high byte of 128 or more would not fit a signed int.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// Walks the chunks of a PNG file without decoding any: the signature, a
// header first, every chunk whole, pixel data present and an end marker.
// Empty when the layout is sound; else the reason in words.
std::string CheckPngLayout(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0)
        return "not a PNG image (the file does not start with the PNG signature)";
    size_t at = sizeof kPngSignature;
    bool header = false, pixels = false;
    while (true) {
        // A chunk is a length, a type, its data and a checksum, so 12 bytes besides the data. Here
        // at never exceeds size, which keeps the subtraction from wrapping below zero.
        if (size - at < 12) return "the image data ends early";
        const std::uint32_t length = BigEndian32(data + at);
        const std::string_view type(reinterpret_cast<const char*>(data + at + 4), 4);
        if (length > 0x7FFFFFFFu) return "the image is damaged (a chunk claims " + std::to_string(length) + " bytes)";
        // Comparing what is left, rather than adding length to at, leaves no sum that could
        // overflow.
        if (size - at - 12 < length) return "the image data ends early";
        if (!header) {
            // The fixed length of 13 also guarantees that the eight bytes of width and height read
            // next belong to this chunk.
            if (type != "IHDR" || length != 13) return "the image is damaged (it does not begin with its header)";
            width = BigEndian32(data + at + 8);
            height = BigEndian32(data + at + 12);
            header = true;
        }
        if (type == "IDAT") pixels = true;
        // The header chunk, at 8 with 13 bytes of data, leads to 8 + 12 + 13 = 33. Each round
        // moves on by at least 12 bytes, so the loop ends at the end marker or at one of the
        // returns.
        at += 12 + length;
        if (type == "IEND") break;
    }
    if (!pixels) return "the image holds no pixel data";
    return {};
}

// The image loader's terse reasons, in words.
std::string Explain(const char* why) {
    // A null reason becomes an empty string, which the last line reports as unknown. The texts are
    // matched exactly, so a reason the loader words differently falls through to that line and is
    // shown as it is.
    const std::string reason = why ? why : "";
    if (reason == "outofdata" || reason == "bad zlib header" || reason == "bad huffman code" ||
        reason == "bad codelengths" || reason == "bad dist" || reason == "output buffer limit" ||
        reason == "read past buffer" || reason == "not enough pixels" || reason == "bad size")
        return "the image data is damaged or ends early";
    if (reason == "bad bits_per_channel" || reason == "bad ctype" || reason == "bad comp method" ||
        reason == "bad filter method" || reason == "bad interlace method" || reason == "unknown image type")
        return "the image uses a PNG form that cannot be read";
    if (reason == "outofmem") return "the image is too large to decode";
    return "not a readable image (" + (reason.empty() ? std::string("unknown reason") : reason) + ")";
}

}  // namespace

LevelImageLoad DecodeLevelImage(std::string_view bytes) {
    LevelImageLoad result;
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    // The loader takes the length as an int, so a longer buffer could not be passed to it whole.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        result.error = "the file is too large";
        return result;
    }
    std::uint32_t width = 0, height = 0;
    // An empty error means the walk reached the end marker, and only then do width and height hold
    // the header's values.
    result.error = CheckPngLayout(bytes, width, height);
    if (!result.error.empty()) return result;
    if (width == 0 || height == 0) {
        result.error = "the image has no pixels";
        return result;
    }
    if (width > static_cast<std::uint32_t>(kMaxLevelImageSide) || height > static_cast<std::uint32_t>(kMaxLevelImageSide)) {
        result.error = "the image is " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels; a level image is at most " + std::to_string(kMaxLevelImageSide) + "x" +
                       std::to_string(kMaxLevelImageSide) + " (one pixel per tile)";
        return result;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used further. The loader's buffer has to go back through its own free function,
    // which the pointer does on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w,
                              &h, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        result.error = Explain(stbi_failure_reason());
        return result;
    }
    // The limit was tested on the header's numbers, so the decoded size must agree with them
    // before it is used to size the copy.
    if (w <= 0 || h <= 0 || static_cast<std::uint32_t>(w) != width || static_cast<std::uint32_t>(h) != height) {
        result.error = "the image has no pixels";
        return result;
    }
    LevelImage image(w, h);
    std::copy(pixels.get(), pixels.get() + image.rgba.size(), image.rgba.begin());
    result.image = std::move(image);
    return result;
}

LevelImageLoad LoadLevelImage(const std::filesystem::path& file) {
    // A PNG of at most 512 x 512 pixels is far below this; a larger file is
    // not even read.
    constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
    std::error_code ec;
    // On failure file_size returns the largest possible value, so ec is asked first; otherwise a
    // missing file would be reported as huge. A failed query goes on to the read, which gives the
    // better message.
    if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMaxFileBytes) {
        LevelImageLoad result;
        result.error = "the file is " + std::to_string(size) + " bytes, far more than a level image of at most " +
                       std::to_string(kMaxLevelImageSide) + "x" + std::to_string(kMaxLevelImageSide) + " needs";
        return result;
    }
    // Reading the bytes ourselves tells a missing file apart from a broken one.
    std::optional<std::string> bytes = Engine::ReadFile(file);
    if (!bytes) {
        LevelImageLoad result;
        result.error = "cannot open the file";
        return result;
    }
    return DecodeLevelImage(*bytes);
}

bool SaveLevelImagePng(const std::filesystem::path& file, const LevelImage& image, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // The writer gets only a pointer and the two sides, so a buffer shorter than they promise
    // would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return fail("the image has no pixels or the wrong number of them");
    }
    // The last argument is the length of a row in bytes; rows are packed with no padding.
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        return fail("cannot write the file");
    }
    return true;
}
