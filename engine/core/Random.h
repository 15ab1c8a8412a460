#pragma once
// The shared random generator (seedable for tests and headless runs) and
// Perlin noise.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Whole number in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
};

// Perlin noise in 0..1 (roughly), smooth in both coordinates.
float PerlinNoise(float x, float y);

}  // namespace Engine
