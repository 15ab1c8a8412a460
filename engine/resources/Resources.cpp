/*
 * Finds the assets folder and reads text files below it by checked relative name. The root is
 * worked out on first use and kept until SetAssetsRoot replaces it. LoadText asks the in-memory
 * overrides first and then tries the disk, while LoadAssetText goes straight to the disk.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace Engine {
namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // On failure the path is empty, so the installed folder is then looked for relative to the
    // working directory.
    return ec ? std::filesystem::path() : p.parent_path();
}

std::filesystem::path DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ASHGROVE_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    auto installed = ExecutableDir() / ".." / "share" / "ashgrove" / "Assets";
    if (std::filesystem::is_directory(installed, ec)) return installed;
#ifdef ASHGROVE_SOURCE_ASSETS
    return ASHGROVE_SOURCE_ASSETS;
#else
    return "Assets";
#endif
}

std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

std::filesystem::path& Root() {
    static std::filesystem::path root = DefaultRoot();
    return root;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // For an empty file this only sets the fail bit of `ss`; str() still gives an empty text, so
    // an empty file differs from a missing one.
    ss << in.rdbuf();
    return ss.str();
}

void Resources::SetAssetsRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& Resources::AssetsRoot() { return Root(); }

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // `<=` lets a trailing slash be seen: for "maps/" start becomes 5, the size, and the empty
    // last part is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Refusing every ".." part, even in "a/../b", keeps the check free of path resolving.
        // Symbolic links are not looked at.
        if (part.empty() || part == "." || part == "..") return false;
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

void Resources::OverrideText(std::string name, std::string text) { Overrides()[std::move(name)] = std::move(text); }
void Resources::ClearOverrides() { Overrides().clear(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // Overrides never touch the disk, so they are matched before the name is checked.
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    if (!IsSafeName(name)) return std::nullopt;
    // The order decides when several files share a name: .csv wins over .txt, and .txt over .json.
    for (const char* ext : {".csv", ".txt", ".json"}) {
        auto path = Root() / "Resources" / (std::string(name) + ext);
        if (auto text = ReadFile(path)) return text;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadAssetText(std::string_view relativePath) {
    if (!IsSafeName(relativePath)) return std::nullopt;
    return ReadFile(Root() / std::string(relativePath));
}

}  // namespace Engine
