#pragma once
// How colours look with the three common colour-vision deficiencies: the
// full-severity simulation matrices of Machado, Oliveira and Fernandes
// (2009) applied in linear RGB, and the CIE76 colour difference that tells
// whether two colours can still be told apart.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ColourVision {

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Deficiency kDeficiencies[] = {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia};
const char* Name(Deficiency d);

// sRGB in, sRGB out, each channel 0..1.
Engine::Vector3 Simulate(Engine::Vector3 srgb, Deficiency d);
// CIE76 ΔE between two sRGB colours (about 2.3 is just noticeable; below 10
// two small objects are easily confused).
float DeltaE(Engine::Vector3 a, Engine::Vector3 b);

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top
    Engine::Vector3 At(int x, int y) const;
    // The mean colour of the (2r+1)² pixels around (x, y).
    Engine::Vector3 Mean(int x, int y, int r) const;
};
bool Load(const std::string& path, Image& out, std::string& error);
bool Save(const std::string& path, const Image& image, std::string& error);
Image Filter(const Image& image, Deficiency d);

}  // namespace ColourVision
