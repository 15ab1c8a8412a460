// ashgrove-sim opens a panel over the level and reports the menus as a
// player would see them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Runs the simulator through the shell, drops its error output and parses what it prints. Output
// that is not JSON gives a discarded value instead of an exception, so callers check is_object()
// before they index. If the pipe cannot be opened, the result is null and exitCode stays
// untouched.
nlohmann::json Sim(const std::string& args, int* exitCode = nullptr) {
    std::string out;
    FILE* p = popen((std::string("'") + ASHGROVE_SIM_BIN + "' " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return {};
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    // A run that did not exit normally, such as one ended by a signal, gives -1, which no real
    // exit status can equal.
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return nlohmann::json::parse(out, nullptr, false);
}

}  // namespace

TEST(SimMenus, ReportsTheOpenPanelTheSelectionAndTheFrozenLevel) {
    struct Case {
        const char* panel;
        const char* shown;
        const char* selected;
        float timeScale;
    };
    // Only the pause panel stops time; the loss and the win leave the scale at 1 but still end
    // play.
    for (const Case& c : {Case{"pause", "PauseMenu", "MenuCanvas/PauseMenu/Card/Resume", 0.f},
                          Case{"gameover", "GameOverMenu", "MenuCanvas/GameOverMenu/Card/Restore", 1.f},
                          Case{"win", "WinMenu", "MenuCanvas/WinMenu/Card/Next", 1.f}}) {
        nlohmann::json j = Sim(std::string("--open-panel ") + c.panel + " --seconds 0.5");
        ASSERT_TRUE(j.is_object()) << c.panel;
        const auto& m = j["menus"];
        // Compared with a list of exactly one name, so a second open panel fails too.
        EXPECT_EQ(m["openPanels"], nlohmann::json::array({c.shown})) << c.panel;
        EXPECT_EQ(m["selected"], c.selected) << c.panel;
        EXPECT_EQ(m["timeScale"].get<float>(), c.timeScale) << c.panel;
        EXPECT_FALSE(m["isPlaying"].get<bool>()) << c.panel;
    }
}

TEST(SimMenus, APlainRunShowsNoPanel) {
    nlohmann::json j = Sim("--seconds 0.5");
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j["menus"]["openPanels"].empty());
    EXPECT_TRUE(j["menus"]["selected"].is_null());
    EXPECT_TRUE(j["menus"]["isPlaying"].get<bool>());
}

TEST(SimMenus, AnUnknownPanelIsABadArgument) {
    // Starts at a value other than the expected 2, so a run that never began cannot pass.
    int code = 0;
    Sim("--open-panel cellar", &code);
    EXPECT_EQ(code, 2);
}
