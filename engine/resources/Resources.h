#pragma once
// Shipped data files: text resources by name from Assets/Resources/, and the
// data assets (JSON) under Assets/.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // The folder that holds the shipped Assets/. Defaults to ASHGROVE_ASSETS_DIR
    // from the environment, then the installed copy beside the executable, then
    // the source tree the program was built from.
    static void SetAssetsRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetsRoot();

    // Text of Assets/Resources/<name>.<csv|txt|json>; nothing when absent. The
    // name may not leave the resource folder.
    static std::optional<std::string> LoadText(std::string_view name);
    // A file below Assets/ by relative path.
    static std::optional<std::string> LoadAssetText(std::string_view relativePath);

    static bool IsSafeName(std::string_view name);

    // A text that answers LoadText(name) in place of the shipped file, so a
    // level author can try a map before shipping it.
    static void OverrideText(std::string name, std::string text);
    static void ClearOverrides();
};

std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace Engine
