/*
 * Arguments are reordered so that file names starting with a dash survive option parsing, then
 * parsed into one struct, and control goes on either to checking a single colour map or to
 * converting a batch of images. Both paths print to the two streams passed in and return a
 * MapConvExit code instead of ending the process. The help text comes from the same option setup
 * as the parser, so the two stay in step.
 */
#include "tools/mapconv/MapConvCommand.h"

#include <optional>
#include <ostream>

#include "tools/cli/CliApp.h"
#include "tools/mapconv/MapTransform.h"
#include "tools/mapconv/ReadMapFromCsv.h"

namespace {

// The parser writes straight into these members, so an object must outlive the CLI::App it is
// bound to. An empty optional means the option was not given.
struct Arguments {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> check;
    std::vector<std::filesystem::path> images;
};

// Level images may be called "-2.png", so a dash followed by a digit is a file,
// never an option: such names are handed over after "--".
std::vector<std::string> FilesAfterDashes(const std::vector<std::string>& args) {
    // Plain names stay among the options; dash-digit names and whatever follows a "--" move to the
    // end. So -2.png --out maps 7.png becomes --out maps 7.png -- -2.png, and 7.png is then
    // converted before -2.png.
    std::vector<std::string> options, files;
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (onlyFiles) {
            files.push_back(a);
        } else if (a == "--") {
            onlyFiles = true;
        } else if (a.size() > 1 && a[0] == '-' && a[1] >= '0' && a[1] <= '9') {
            files.push_back(a);
        } else {
            options.push_back(a);
            // An option's value is never a file, whatever it looks like.
            if ((a == "--out" || a == "--check") && i + 1 < args.size()) options.push_back(args[++i]);
        }
    }
    if (!files.empty()) {
        options.push_back("--");
        options.insert(options.end(), files.begin(), files.end());
    }
    return options;
}

// The tool's options, read into `a`.
void Configure(CLI::App& app, Arguments& a) {
    app.description(
        "ashgrove-mapconv [--out DIR] IMAGE.png...  or  ashgrove-mapconv --check FILE.csv\n"
        "Converts level images (one pixel per tile) to colour maps: IMAGE 7.png becomes <DIR>/7.csv, the bottom "
        "pixel row its first line. An image must be named by its level number (7.png, -2.png). --check lists every "
        "cell of a colour map that the game cannot read.");
    app.footer(
        "Exit status: 0 all went well, 1 something could not be read or written, 2 bad arguments or a refused "
        "image name.");
    CLI::Option* out = Cli::AddText(app, "--out", a.out, "a folder", "DIR",
                                    "Folder of the colour maps (default: the game's Assets/Resources)");
    CLI::Option* check = app.add_option("--check", a.check, "List the cells of this colour map that the game cannot read")
                             ->check(Cli::NotAFolder())
                             ->type_name("FILE.csv")
                             ->excludes(out);
    CLI::Option* images = app.add_option("images", a.images, "Level images to convert")->type_name("IMAGE.png");
    // Stated only now because it needs the pointer of the images option, added after --check. With
    // it, --check 7.csv 7.png fails in parsing and never reaches Check.
    check->excludes(images);
}

// Unreadable cells are the result asked for and go to out; err is used only when the file itself
// could not be read. The printed line numbers are 0-based, so "line3" is the fourth line of the
// file.
int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    ColorMapCheck check = ReadMapFromCsv(file);
    if (!check.fileRead) {
        err << "ashgrove-mapconv: " << file.string() << ": " << check.error << "\n";
        return MapConvExit::Unreadable;
    }
    for (const UnreadableCell& cell : check.unreadable) {
        out << file.string() << ": line" << cell.line << ": unreadable cell \"" << cell.firstPart << "\"\n";
    }
    if (check.startsWithByteOrderMark) {
        out << file.string() << ": starts with a UTF-8 byte-order mark, which spoils its first cell\n";
    }
    out << file.string() << ": " << check.rows << " rows, " << check.columns << " columns, " << check.colorsRead
        << " colours, " << check.unreadable.size() << " unreadable cells\n";
    return check.Clean() ? MapConvExit::Ok : MapConvExit::Unreadable;
}

// Refused names end the batch with status 2 before an image is read. After that each image
// succeeds or fails alone: with 7.png written and 8.png unreadable, one line goes to out, one to
// err, and the status is 1 whatever their order.
int Convert(const Arguments& a, const std::filesystem::path& defaultOut, std::ostream& out, std::ostream& err) {
    MapTransform transform;
    transform.maps = a.images;
    transform.resourceFolder = a.out ? *a.out : defaultOut;
    MapTransformRun run = transform.Run();
    if (!run.refused.empty()) {
        for (const std::string& why : run.refused) err << "ashgrove-mapconv: " << why << "\n";
        err << "ashgrove-mapconv: nothing written\n";
        return MapConvExit::BadArguments;
    }
    int status = MapConvExit::Ok;
    for (const MapTransformOutcome& o : run.outcomes) {
        if (o.status == MapTransformStatus::Written) {
            out << "wrote " << o.written.string() << " (" << o.width << "x" << o.height << ") from "
                << o.image.string() << "\n";
        } else {
            err << "ashgrove-mapconv: " << o.image.string() << ": " << o.error << "\n";
            status = MapConvExit::Unreadable;
        }
    }
    return status;
}

}  // namespace

std::string MapConvUsage() {
    Arguments a;
    CLI::App app("", "ashgrove-mapconv");
    Configure(app, a);
    return app.help();
}

int RunMapConv(const std::vector<std::string>& args, const std::filesystem::path& defaultOut, std::ostream& out,
               std::ostream& err) {
    Arguments a;
    CLI::App app("", "ashgrove-mapconv");
    Configure(app, a);
    if (auto status = Cli::Parse(app, FilesAfterDashes(args), out, err)) return *status;
    // Comes before the test for missing images, because a --check run has none.
    if (a.check) return Check(*a.check, out, err);
    if (a.images.empty()) {
        err << "ashgrove-mapconv: no images given\n"
            << "Run \"ashgrove-mapconv --help\" for the options.\n";
        return MapConvExit::BadArguments;
    }
    return Convert(a, defaultOut, out, err);
}
