#pragma once
// Runs the real game binary under a virtual display and reads back what it wrote.
#include <filesystem>
#include <string>
#include <vector>

namespace RenderTests {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

std::filesystem::path GameBinary();
bool HaveXvfb();
// Runs the binary with `args` (each quoted), under xvfb-run when `display` is set.
RunResult RunGame(const std::vector<std::string>& args, bool display);

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::filesystem::path& file);
    const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// A fresh folder under the temporary directory, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace RenderTests
