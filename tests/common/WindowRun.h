#pragma once
// Runs a real program of the build (the game, the widget demo) with a window,
// each run under a virtual display of its own, and reads back the screenshot
// it wrote. Header only, so this folder builds no test program of its own.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/SimRun.h"

namespace WindowRun {

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// An app of this build by its folder's (and binary's) name.
inline std::filesystem::path AppBinary(const std::string& app) {
    return std::filesystem::path(ASHGROVE_BINARY_DIR) / "apps" / app / app;
}
inline std::filesystem::path GameBinary() { return AppBinary("ashgrove"); }

inline bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// `s` as one word of the shell, whatever it holds.
inline std::string Quote(const std::string& s) {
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

// The command that runs `binary` with `args`, its errors on its output.
inline std::string Command(const std::filesystem::path& binary, const std::vector<std::string>& args) {
    std::string cmd = Quote(binary.string());
    for (const std::string& a : args) cmd += " " + Quote(a);
    return cmd + " 2>&1";
}

inline Outcome Shell(const std::string& cmd) {
    SimRun::Outcome r = SimRun::Shell(cmd);
    return {r.status, std::move(r.out)};
}

// Runs `command` under a 1280 × 720 virtual display, with `env` (assignments
// ending in a space) before xvfb-run. Tests run side by side and "xvfb-run -a"
// can hand two of them the same display, so each run picks its own number and
// tries another if that one is taken. The display's own libraries (D-Bus,
// the GL driver) keep memory to the end of the process, so a sanitizer build
// checks the window programs for memory errors but not for leaks; our own
// code's leaks are checked by the headless tests.
inline Outcome UnderDisplay(const std::string& command, const std::string& env = "") {
    static int calls = 0;
    Outcome r;
    for (int attempt = 0; attempt < 6; ++attempt) {
        const int server =
            300 + static_cast<int>((static_cast<unsigned>(::getpid()) * 31u + unsigned(calls++) * 97u) % 4000u);
        r = Shell("ASAN_OPTIONS=detect_leaks=0 " + env + "xvfb-run -n " + std::to_string(server) + " -s '-screen 0 1280x720x24' " + command);
        if (r.output.find("Xvfb failed to start") == std::string::npos) break;
    }
    return r;
}

// A screenshot as RGB rows from the top, as the file stores them.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::filesystem::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // x, y from the top left.
    const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
    std::array<int, 3> Colour(int x, int y) const {
        const unsigned char* p = At(x, y);
        return {p[0], p[1], p[2]};
    }
};

// A fresh folder under the temporary directory, removed by the destructor.
class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A test that runs the game in a window: skipped where the game is not built
// or there is no virtual display, with a fresh folder `dir` for each test.
class GameWindowTest : public ::testing::Test {
protected:
    explicit GameWindowTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        if (!std::filesystem::exists(GameBinary())) GTEST_SKIP() << "the game window is not built";
        if (!HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
        temp_.emplace(prefix_);
        dir = temp_->path();
    }
    // Runs the game with `args` (and `env` before it) and reads back the
    // screenshot the arguments ask it to write to `png`.
    Screenshot Shoot(const std::vector<std::string>& args, const std::filesystem::path& png,
                     const std::string& env = "") {
        const Outcome r = UnderDisplay(Command(GameBinary(), args), env);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Screenshot s;
        EXPECT_TRUE(s.Load(png)) << r.output;
        return s;
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
    std::optional<TempDir> temp_;
};

}  // namespace WindowRun
