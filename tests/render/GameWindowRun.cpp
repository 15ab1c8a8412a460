/*
 * Builds a shell command for the game, runs it through a pipe and collects its output and exit
 * code, with helpers for screenshots and scratch folders. RunGame quotes each part with Quote and
 * hands the line to RunOnce, wrapping it in xvfb-run when a display is asked for.
 */
#include "GameWindowRun.h"

#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <random>

namespace RenderTests {
namespace fs = std::filesystem;

fs::path GameBinary() { return fs::path(ASHGROVE_BINARY_DIR) / "apps" / "ashgrove" / "ashgrove"; }

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

namespace {
// Single quotes keep the shell from expanding anything; an embedded quote closes the string, adds
// an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'')
            q.append("'\\''");
        else
            q.push_back(c);
    }
    q.push_back('\'');
    return q;
}
}  // namespace

namespace {
RunResult RunOnce(const std::string& cmd) {
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    // A process ended by a signal has no exit code, so it reports -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

RunResult RunGame(const std::vector<std::string>& args, bool display) {
    std::string game = Quote(GameBinary().string());
    for (const std::string& a : args) {
        game.push_back(' ');
        game.append(Quote(a));
    }
    // The pipe carries standard output only. Merged errors also bring in xvfb-run's own failure
    // message, which the retry below searches for.
    game += " 2>&1";
    if (!display) return RunOnce(game);
    // Tests run side by side: "xvfb-run -a" can hand two of them the same
    // display, so each picks its own number and tries another if it is taken.
    static int calls = 0;
    RunResult r;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Numbers fall in 300 to 4299. With process id 1000 the first call gives 3300, and the
        // next attempt 3397.
        int server = 300 + static_cast<int>((static_cast<unsigned>(::getpid()) * 31u + unsigned(calls++) * 97u) % 4000u);
        r = RunOnce("xvfb-run -n " + std::to_string(server) + " -s '-screen 0 1280x720x24' " + game);
        if (r.output.find("Xvfb failed to start") == std::string::npos) break;
    }
    return r;
}

bool Image::Load(const fs::path& file) {
    int channels = 0;
    // Asking for 3 channels makes the buffer RGB whatever the file holds.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("ashgrove-render-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

}  // namespace RenderTests
