/*
 * Turns a level typed as rows of letters into a picture with one pixel per letter. The letters and
 * their colours come from the default map settings, are read on first use and are then shared by
 * the lookups for a colour, a map cell and a whole sketch. A letter missing from that table has no
 * colour, and a sketch that uses one is refused as a whole.
 */
#include "tools/mapconv/LevelSketch.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/level/ColorMap.h"

namespace {

// Takes exactly "#RRGGBB": "#FF8000" gives 255, 128, 0. The pairs start at offsets 1, 3 and 5.
std::optional<Rgb> HexColor(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    Rgb rgb{};
    for (int i = 0; i < 3; ++i) {
        unsigned v = 0;
        const char* from = s.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(from, from + 2, v, 16);
        // A pair such as "1G" parses as 1 without an error, so the end position must be checked
        // too.
        if (ec != std::errc() || end != from + 2) return std::nullopt;
        rgb[static_cast<size_t>(i)] = static_cast<std::uint8_t>(v);
    }
    return rgb;
}

std::vector<std::pair<char, Rgb>> ReadSketchLetters() {
    std::vector<std::pair<char, Rgb>> letters;
    const char* file = "Data/mapsettings/Default.json";
    auto text = Engine::Resources::LoadAssetText(file);
    // Parsing without exceptions gives a discarded value for bad text, and a missing file gives
    // null; neither is an object, so one test catches both.
    const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        Engine::Log::Warning(std::string("Sketch letters could not be read from ") + file);
        return letters;
    }
    auto add = [&](const nlohmann::json& row) {
        if (!row.is_object() || !row.contains("sketch") || !row["sketch"].is_string()) return;
        const std::optional<Rgb> rgb = HexColor(row.value("color", nlohmann::json()));
        if (!rgb) return;
        // A row may list several letters, and each of them gets the row's colour.
        for (char c : row["sketch"].get<std::string>()) letters.emplace_back(c, *rgb);
    };
    // The order matters for a letter listed twice: the lookup takes the first entry, so these two
    // come before the lists. Asking contains first is required, as indexing a const object by a
    // missing key is undefined.
    for (const char* single : {"ground", "teleporter"})
        if (j.contains(single)) add(j[single]);
    for (const char* list : {"prefabs", "sketchPads"})
        if (j.contains(list) && j[list].is_array())
            for (const auto& row : j[list]) add(row);
    return letters;
}

}  // namespace

const std::vector<std::pair<char, Rgb>>& SketchLetters() {
    // The table is built once and kept, even when the read failed and left it empty.
    static const std::vector<std::pair<char, Rgb>> letters = ReadSketchLetters();
    return letters;
}

std::optional<Rgb> SketchColor(char c) {
    for (const auto& [letter, rgb] : SketchLetters())
        if (letter == c) return rgb;
    return std::nullopt;
}

std::optional<std::string> SketchCell(char c) {
    const std::optional<Rgb> rgb = SketchColor(c);
    if (!rgb) return std::nullopt;
    auto component = [](std::uint8_t v) { return FormatColorComponent(static_cast<float>(v) / 255.f); };
    // Red, green and blue as fractions of 255, joined by dashes; a byte of 128 goes in as about
    // 0.502.
    return component((*rgb)[0]) + "-" + component((*rgb)[1]) + "-" + component((*rgb)[2]);
}

LevelImage SketchLevelImage(const std::vector<std::string>& rowsTopFirst, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return LevelImage();
    };
    // The first row sets the width for all the others, so it must exist and hold at least one
    // tile.
    if (rowsTopFirst.empty() || rowsTopFirst.front().empty()) return fail("the sketch is empty");
    const size_t width = rowsTopFirst.front().size();
    LevelImage image(static_cast<int>(width), static_cast<int>(rowsTopFirst.size()));
    for (size_t row = 0; row < rowsTopFirst.size(); ++row) {
        const std::string& line = rowsTopFirst[row];
        if (line.size() != width) {
            // Rows are counted from 0 at the top in both messages. Failing here drops the pixels
            // already set and returns an image of size 0 by 0.
            return fail("row " + std::to_string(row) + " has " + std::to_string(line.size()) + " tiles, not " +
                        std::to_string(width));
        }
        for (size_t x = 0; x < width; ++x) {
            std::optional<Rgb> rgb = SketchColor(line[x]);
            if (!rgb) return fail("unknown tile '" + std::string(1, line[x]) + "' in row " + std::to_string(row));
            image.SetPixel(static_cast<int>(x), static_cast<int>(row), (*rgb)[0], (*rgb)[1], (*rgb)[2]);
        }
    }
    return image;
}
