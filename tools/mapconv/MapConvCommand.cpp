#include "tools/mapconv/MapConvCommand.h"

#include <optional>
#include <ostream>

#include "tools/mapconv/MapTransform.h"
#include "tools/mapconv/ReadMapFromCsv.h"

namespace {

struct Arguments {
    std::optional<std::filesystem::path> out;
    std::optional<std::filesystem::path> check;
    std::vector<std::filesystem::path> images;
    bool help = false;
};

// Level images may be called "-2.png", so a dash followed by a digit is a file,
// never an option.
bool LooksLikeOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

std::optional<Arguments> Parse(const std::vector<std::string>& args, std::ostream& err) {
    Arguments a;
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || !LooksLikeOption(arg)) {
            a.images.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--out" || arg == "--check") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "ashgrove-mapconv: " << arg << " needs a path\n";
                return std::nullopt;
            }
            auto& slot = arg == "--out" ? a.out : a.check;
            if (slot) {
                err << "ashgrove-mapconv: " << arg << " given twice\n";
                return std::nullopt;
            }
            slot = args[++i];
        } else {
            err << "ashgrove-mapconv: unknown option " << arg << "\n";
            return std::nullopt;
        }
    }
    if (a.help) return a;
    if (a.check && (a.out || !a.images.empty())) {
        err << "ashgrove-mapconv: --check takes exactly one colour-map file and no images or --out\n";
        return std::nullopt;
    }
    if (!a.check && a.images.empty()) {
        err << "ashgrove-mapconv: no images given\n";
        return std::nullopt;
    }
    return a;
}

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
    return "usage: ashgrove-mapconv [--out DIR] IMAGE.png...\n"
           "       ashgrove-mapconv --check FILE.csv\n"
           "\n"
           "Converts level images (one pixel per tile) to colour maps: IMAGE 7.png becomes\n"
           "<DIR>/7.csv, the bottom pixel row its first line. DIR defaults to the game's\n"
           "Assets/Resources. An image must be named by its level number (7.png, -2.png).\n"
           "--check lists every cell of a colour map that the game cannot read.\n"
           "Exit status: 0 all went well, 1 something could not be read or written,\n"
           "2 bad arguments or a refused image name.\n";
}

int RunMapConv(const std::vector<std::string>& args, const std::filesystem::path& defaultOut, std::ostream& out,
               std::ostream& err) {
    std::optional<Arguments> a = Parse(args, err);
    if (!a) {
        err << MapConvUsage();
        return MapConvExit::BadArguments;
    }
    if (a->help) {
        out << MapConvUsage();
        return MapConvExit::Ok;
    }
    if (a->check) return Check(*a->check, out, err);
    return Convert(*a, defaultOut, out, err);
}
