/*
 * Simulates how colours look with a colour vision deficiency, measures how far apart two colours
 * appear, and loads, samples, filters and saves RGB images. Colours come in and go out as sRGB in
 * 0..1, while the mixing is done in linear light: Simulate converts, applies the deficiency's
 * matrix and converts back. Filter does this for every pixel of an image; DeltaE compares two
 * colours in Lab space. An image is held as tightly packed rows of three bytes per pixel.
 */
#include "tools/cvd/ColourVision.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace ColourVision {

using Engine::Vector3;

namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
    // The matrices have negative entries and sums above 1, so results can leave 0..1. Pure green
    // under protan gives a red of 1.052583, cut to 1 here. Clamping also guarantees the result
    // fits a byte when Filter scales it.
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

using Matrix = std::array<float, 9>;

// Stored row by row, one row per output channel, for linear values. Each row adds up to 1 within
// rounding, so greys stay grey; keep that when changing numbers.
const Matrix& MatrixOf(Deficiency d) {
    static const Matrix protan = {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                  0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static const Matrix deutan = {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                  0.047413f, -0.011820f, 0.042940f, 0.968881f};
    static const Matrix tritan = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                  0.147602f, 0.004733f, 0.691367f, 0.303900f};
    static const Matrix identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    switch (d) {
        case Deficiency::Protanopia: return protan;
        case Deficiency::Deuteranopia: return deutan;
        case Deficiency::Tritanopia: return tritan;
        case Deficiency::None: break;
    }
    return identity;
}

Vector3 Lab(Vector3 srgb) {
    const float r = ToLinear(srgb.x), g = ToLinear(srgb.y), b = ToLinear(srgb.z);
    // Dividing by the white point makes white come out as x = y = z = 1, hence L = 100 and a and b
    // close to 0.
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight piece near black avoids the cube root's endless slope at zero.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; };
    return {116.f * f(y) - 16.f, 500.f * (f(x) - f(y)), 200.f * (f(y) - f(z))};
}

}  // namespace

const char* Name(Deficiency d) {
    switch (d) {
        case Deficiency::Protanopia: return "protanopia";
        case Deficiency::Deuteranopia: return "deuteranopia";
        case Deficiency::Tritanopia: return "tritanopia";
        case Deficiency::None: break;
    }
    return "none";
}

Vector3 Simulate(Vector3 srgb, Deficiency d) {
    const Matrix& m = MatrixOf(d);
    const Vector3 l(ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z));
    return {ToSrgb(m[0] * l.x + m[1] * l.y + m[2] * l.z), ToSrgb(m[3] * l.x + m[4] * l.y + m[5] * l.z),
            ToSrgb(m[6] * l.x + m[7] * l.y + m[8] * l.z)};
}

// Plain Euclidean distance in Lab; 0 means the same colour.
float DeltaE(Vector3 a, Vector3 b) { return glm::length(Lab(a) - Lab(b)); }

Vector3 Image::At(int x, int y) const {
    // Coordinates outside the image take the nearest edge pixel, so Mean may reach over the
    // border. The image needs at least one pixel, or the upper bound falls below the lower.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Widened to size_t before multiplying, so large images don't overflow int. With width 4,
    // pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return Vector3(p[0], p[1], p[2]) / 255.f;
}

// Averages a square of (2r + 1) by (2r + 1) samples: r = 1 takes 9, r = 0 just the pixel. r must
// not be negative, or n stays 0. Near a border, edge pixels count more than once.
Vector3 Image::Mean(int x, int y, int r) const {
    Vector3 sum(0.f);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++n) sum += At(x + dx, y + dy);
    return sum / static_cast<float>(n);
}

bool Load(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The final 3 asks for RGB whatever the file holds; n receives the file's own channel count
    // and isn't used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "not an image");
        return false;
    }
    out.width = w;
    out.height = h;
    // Copied into the vector so that the decoder's buffer can be freed straight away. On failure
    // the function has returned before this and out is unchanged.
    out.rgb.assign(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    return true;
}

bool Save(const std::string& path, const Image& image, std::string& error) {
    // The last argument is the row length in bytes, with no padding between rows.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

Image Filter(const Image& image, Deficiency d) {
    // The copy supplies the size and buffer; each pixel is then read from image and overwritten in
    // out.
    Image out = image;
    for (size_t i = 0; i + 2 < out.rgb.size(); i += 3) {
        Vector3 c = Simulate(Vector3(image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]) / 255.f, d);
        // Rounds to the nearest step instead of cutting off, so the trip through linear light
        // doesn't darken colours: 127.9 becomes 128, not 127.
        out.rgb[i] = static_cast<unsigned char>(std::lround(c.x * 255.f));
        out.rgb[i + 1] = static_cast<unsigned char>(std::lround(c.y * 255.f));
        out.rgb[i + 2] = static_cast<unsigned char>(std::lround(c.z * 255.f));
    }
    return out;
}

}  // namespace ColourVision
