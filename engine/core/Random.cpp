/*
 * Draws every random number from one Mersenne Twister, seeded by the system on first use; after
 * Seed, the same calls in the same order repeat the same numbers.
 */
#include "engine/core/Random.h"

#include <stb/stb_perlin.h>

#include <random>

namespace Engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Both bounds are inclusive here: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Generator());
}

float Random::Value() { return Range(0.f, 1.f); }

float PerlinNoise(float x, float y) {
    float n = stb_perlin_noise3(x, y, 0.f, 0, 0, 0);  // about -1..1
    // Maps -1 to 0 and 0 to 0.5; overshoot is clamped below.
    float v = n * 0.5f + 0.5f;
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

}  // namespace Engine
