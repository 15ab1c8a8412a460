/*
 * Each image is loaded, turned into text with one cell per pixel, and put in place through a
 * temporary file. All names are checked first, and one refusal ends the run with no outcomes; past
 * that point a failed load or write is recorded for its image and the loop goes on. CsvFinal holds
 * the text between conversion and writing and is reused for each image.
 */
#include "tools/mapconv/MapTransform.h"

#include <fstream>
#include <map>
#include <system_error>

#include "game/level/ColorMap.h"
#include "tools/mapconv/MapName.h"

namespace {

// Bytes 0 to 255 are scaled to 0 to 1, so a pixel of 0, 255, 0 becomes "0-1-0".
std::string FormatCell(const std::uint8_t* px) {
    auto component = [](std::uint8_t v) { return FormatColorComponent(static_cast<float>(v) / 255.f); };
    return component(px[0]) + "-" + component(px[1]) + "-" + component(px[2]);
}

}  // namespace

std::string ImageToColorMap(const LevelImage& image) {
    std::string csv;
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, y runs 0, 1, 2 and reads picture rows 2, 1, 0.
        const int rowFromTop = image.height - 1 - y;
        for (int x = 0; x < image.width; ++x) {
            if (x > 0) csv += ',';
            csv += FormatCell(image.PixelFromTop(x, rowFromTop));
        }
        if (y < image.height - 1) csv += '\n';
    }
    return csv;
}

bool MapTransformRun::AllWritten() const {
    // A refused run has no outcomes, so the loop alone would report success.
    if (!refused.empty()) return false;
    for (const MapTransformOutcome& o : outcomes) {
        if (o.status != MapTransformStatus::Written) return false;
    }
    return true;
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The temporary file sits beside the target, 7.csv.tmp for 7.csv, so the rename stays within
    // one folder and touches the old file only once the new text is written.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // Binary mode keeps the line breaks as they are in the text. The enclosing block closes
        // the stream before the rename, which Windows can refuse for an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot create " + temp.string());
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return fail("cannot write " + temp.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return fail("cannot replace " + file.string() + ": " + ec.message());
    }
    return true;
}

std::vector<std::string> MapTransform::RefusedNames() const {
    std::vector<std::string> refused;
    // Keyed by the accepted name and keeping the first path, so a/7.png and b/7.png clash, and a
    // third level 7 is reported against a/7.png as well.
    std::map<std::string, std::filesystem::path> seen;
    for (const std::filesystem::path& image : maps) {
        MapNameResult name = MapNameFromImagePath(image);
        if (!name.Accepted()) {
            refused.push_back(name.error);
            continue;
        }
        auto [it, inserted] = seen.emplace(name.name, image);
        if (!inserted) {
            // The second would silently replace the first one's map.
            refused.push_back("images \"" + it->second.string() + "\" and \"" + image.string() + "\" both name level " +
                              name.name);
        }
    }
    return refused;
}

MapTransformRun MapTransform::Run() {
    MapTransformRun run;
    run.refused = RefusedNames();
    if (!run.refused.empty()) return run;

    std::error_code ec;
    // A failure here does not stop the run; it shows up for each readable image when WriteTextFile
    // cannot create its file.
    std::filesystem::create_directories(resourceFolder, ec);

    for (const std::filesystem::path& image : maps) {
        MapTransformOutcome outcome;
        outcome.image = image;
        outcome.mapName = MapNameFromImagePath(image).name;
        // Cleared before loading, so a run that ends on an unreadable image leaves this empty
        // instead of holding an earlier image's text.
        CsvFinal.clear();

        LevelImageLoad load = LoadLevelImage(image);
        if (!load.image) {
            outcome.status = MapTransformStatus::ImageUnreadable;
            outcome.error = load.error;
            run.outcomes.push_back(std::move(outcome));
            continue;
        }
        outcome.width = load.image->width;
        outcome.height = load.image->height;
        CsvFinal = ImageToColorMap(*load.image);

        const std::filesystem::path target = resourceFolder / (outcome.mapName + ".csv");
        std::string error;
        if (WriteTextFile(target, CsvFinal, &error)) {
            outcome.status = MapTransformStatus::Written;
            outcome.written = target;
        } else {
            outcome.status = MapTransformStatus::WriteFailed;
            outcome.error = error;
        }
        run.outcomes.push_back(std::move(outcome));
    }
    return run;
}
