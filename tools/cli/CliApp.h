#pragma once
// The command lines of the game's programs, read with CLI11 so that every
// program answers --help, refuses a bad argument with one line that names it
// (exit status 2), and reads numbers the same way: the whole text must be the
// number, finite and within the option's range.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "tools/cli/NumberArgs.h"

namespace Cli {

inline constexpr int kOk = 0;
inline constexpr int kBadArguments = 2;

// Reads `args` (without the program's name). Nothing when the program goes
// on; otherwise the status to exit with: 0 once --help has been printed to
// `out`, 2 once the fault has been told on `err`.
inline std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kOk;
    } catch (const CLI::ParseError& e) {
        err << app.get_name() << ": " << e.what() << "\n"
            << "Run \"" << app.get_name() << " --help\" for the options.\n";
        return kBadArguments;
    }
    return std::nullopt;
}

// The text of a number as the messages quote it.
template <typename T>
std::string NumberText(T v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A number in lo..hi (both included); `what` names it for the message,
// "a level number", "seconds".
template <typename T>
T ParseNumberIn(const std::string& option, const std::string& text, T lo, T hi, const std::string& what) {
    T value{};
    bool ok = ParseNumber(text, value);
    if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
    if (!ok || value < lo || value > hi)
        throw CLI::ValidationError(option, "takes " + what + " from " + NumberText(lo) + " to " + NumberText(hi) +
                                               ", not \"" + text + "\"");
    return value;
}

// An option whose value is a number of type T in lo..hi, assigned to
// `target` (a T or an optional one).
template <typename T, typename Target>
CLI::Option* AddNumberTo(CLI::App& app, const std::string& name, Target& target, T lo, T hi, const std::string& what,
                         const std::string& help) {
    const std::string option = name.substr(name.rfind(',') + 1);
    return app
        .add_option_function<std::string>(
            name, [&target, option, lo, hi, what](const std::string& v) { target = ParseNumberIn(option, v, lo, hi, what); },
            help)
        ->type_name(std::is_floating_point_v<T> ? "NUMBER" : "N");
}

// An option whose value is a number in lo..hi, stored in `target`.
template <typename T>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, T& target, T lo, T hi, const std::string& what,
                       const std::string& help) {
    return AddNumberTo(app, name, target, lo, hi, what, help);
}

template <typename T>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, std::optional<T>& target, T lo, T hi,
                       const std::string& what, const std::string& help) {
    return AddNumberTo(app, name, target, lo, hi, what, help);
}

// A value that may not be empty ("--data-dir ''").
inline CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& v) { return v.empty() ? "needs " + what + ", not an empty text" : std::string(); }, "", "");
}

// An option whose text may not be empty, shown in --help as `typeName`.
template <typename Target>
CLI::Option* AddText(CLI::App& app, const std::string& name, Target& target, const std::string& what,
                     const std::string& typeName, const std::string& help) {
    return app.add_option(name, target, help)->check(NotEmpty(what))->type_name(typeName);
}

// A file that can be read: it exists and is no folder.
inline CLI::Validator ReadableFile() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            if (v.empty()) return "needs a file, not an empty text";
            std::error_code ec;
            const auto status = std::filesystem::status(v, ec);
            if (ec || !std::filesystem::exists(status)) return "there is no file \"" + v + "\"";
            if (std::filesystem::is_directory(status)) return "\"" + v + "\" is a folder, not a file";
            return {};
        },
        "", "");
}

// A path that, if it is there at all, is no folder; a missing file is left to
// the reader to report.
inline CLI::Validator NotAFolder() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            if (v.empty()) return "needs a file, not an empty text";
            std::error_code ec;
            if (std::filesystem::is_directory(v, ec)) return "\"" + v + "\" is a folder, not a file";
            return {};
        },
        "", "");
}

}  // namespace Cli
