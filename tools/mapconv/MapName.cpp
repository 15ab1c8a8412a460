/*
 * A file name is stripped of ".png", tested as an optional minus and digits, parsed, and turned
 * back into text; it is accepted only if that text equals the stripped name. The path version
 * sends its file name through the same steps and at most rewords the error.
 */
#include "tools/mapconv/MapName.h"

#include <cstdint>

#include "tools/cli/NumberArgs.h"

namespace {

// One case-sensitive pass from the left: 7.png.png gives 7 and 1.png2 gives 12, while 7.PNG keeps
// its ending and is refused later. Joined pieces are not searched again.
std::string RemoveEveryPng(std::string_view name) {
    constexpr std::string_view ext = ".png";
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = name.find(ext, start);
        if (at == std::string_view::npos) break;
        out.append(name.substr(start, at - start));
        start = at + ext.size();
    }
    out.append(name.substr(start));
    return out;
}

MapNameResult Refuse(std::string_view fileName, std::string why) {
    return {"", "image name \"" + std::string(fileName) + "\" refused: " + std::move(why)};
}

}  // namespace

MapNameResult MapNameFromImageName(std::string_view fileName) {
    const std::string stem = RemoveEveryPng(fileName);
    const bool negative = !stem.empty() && stem.front() == '-';
    const std::string_view digits = std::string_view(stem).substr(negative ? 1 : 0);
    const bool allDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!allDigits) {
        return Refuse(fileName, "it must be a level number such as 7 or -2, with or without \".png\"");
    }

    std::int32_t number = 0;
    // The text is known to be an optional minus and digits here, so what can still fail is the
    // range: 2147483648 is one too many.
    if (!Cli::ParseNumber(stem, number)) {
        return Refuse(fileName, "the level number does not fit a 32-bit level number");
    }
    // "007" or "-0" would be written, but the game asks for "7" and "0", so the
    // map would silently never load.
    const std::string canonical = std::to_string(number);
    if (canonical != stem) {
        return Refuse(fileName, "write the level number as the game names it: " + canonical + ".png");
    }
    return {canonical, ""};
}

MapNameResult MapNameFromImagePath(const std::filesystem::path& image) {
    MapNameResult result = MapNameFromImageName(image.filename().string());
    // Name the argument as the author typed it, so "../x" is not reported as "x".
    if (!result.Accepted() && image.filename() != image) {
        // The reason is cut out of the text built by Refuse, so that prefix and this search must
        // change together.
        result.error = "image \"" + image.string() + "\" refused: " + result.error.substr(result.error.find(": ") + 2);
    }
    return result;
}
