#pragma once
// The player's comfort and accessibility choices, kept in the stored
// settings: a palette that stays apart for the common colour-vision
// deficiencies, reduced motion, a high-contrast board and the interface scale.
// Read where they take effect, so a change applies from the next scene on (the
// interface scale at once).
#include <string_view>

namespace Ashgrove::Core {

struct PlayerOptions {
    static constexpr std::string_view kColourSafePalette = "ColourSafePalette";
    static constexpr std::string_view kReducedMotion = "ReducedMotion";
    static constexpr std::string_view kHighContrast = "HighContrast";
    static constexpr std::string_view kInterfaceScale = "InterfaceScale";  // percent

    static constexpr int kMinScale = 75;
    static constexpr int kMaxScale = 200;

    static bool ColourSafePalette();
    static bool ReducedMotion();
    static bool HighContrast();
    // Percent, held within 75..200; 100 when never set.
    static int InterfaceScale();

    static void SetColourSafePalette(bool on);
    static void SetReducedMotion(bool on);
    static void SetHighContrast(bool on);
    static void SetInterfaceScale(int percent);
};

}  // namespace Ashgrove::Core
