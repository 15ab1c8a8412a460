// Which way the selection goes on the real panels: up is up for sticks,
// d-pads and keys alike, and the sound panel is walked in the order it
// shows its rows, both ways.
#include <gtest/gtest.h>

#include <functional>

#include "MenuScene.h"
#include "game/ui/LevelMenuMgr.h"

using Ashgrove::Level::UI::LevelMenuMgr;
using MenuTest::Scene;

namespace {

const char* kResume = "MenuCanvas/PauseMenu/Card/Resume";
const char* kRestart = "MenuCanvas/PauseMenu/Card/Restart";
const char* kLevels = "MenuCanvas/PauseMenu/Card/Levels";

MenuTest::Options WithGamepad() {
    MenuTest::Options o;
    o.gamepad = true;
    return o;
}

// One press of a direction, past the throttle of the press before.
using Press = std::function<void(Scene&, bool up)>;

// The stick is held for one frame and centred for one, because a direction that stays held moves
// the selection only once. Positive y is up.
void Push(Scene& s, Engine::StickControl& stick, bool up) {
    stick.Set(Engine::Vector2(0.f, up ? 1.f : -1.f));
    s.Frames(1);
    stick.Set(Engine::Vector2(0.f));
    s.Frames(1);
}

struct Device {
    const char* name;
    Press press;
};

// The entries capture nothing and receive the scene as an argument, so one table serves the new
// scene each test builds per device.
const Device kDevices[] = {
    {"left stick", [](Scene& s, bool up) { Push(s, s.gamepad->leftStick, up); }},
    {"right stick", [](Scene& s, bool up) { Push(s, s.gamepad->rightStick, up); }},
    {"d-pad", [](Scene& s, bool up) { s.Tap(up ? s.gamepad->dpad.up : s.gamepad->dpad.down); }},
    {"arrow keys", [](Scene& s, bool up) { s.TapKey(up ? "upArrow" : "downArrow"); }},
};

void Move(Scene& s, const Device& d, bool up) {
    // 0.3 s is longer than the 0.2 s throttle, so no move is swallowed by the one before it.
    s.Seconds(0.3f);
    d.press(s, up);
}

}  // namespace

TEST(MenuNavigation, UpIsUpForEveryDevice) {
    for (const Device& d : kDevices) {
        Scene s(WithGamepad());
        LevelMenuMgr::Get()->OpenPause();
        s.Frames(2);
        // Starts on the middle button, so that there is a neighbour to reach both above and below.
        s.Select(kRestart);
        Move(s, d, true);
        EXPECT_EQ(s.Selected(), &s.Must(kResume)) << d.name << " up";
        // The first move down returns from "Resume" to "Restart", the second goes on to "Levels".
        Move(s, d, false);
        Move(s, d, false);
        EXPECT_EQ(s.Selected(), &s.Must(kLevels)) << d.name << " down";
    }
}

TEST(MenuNavigation, TheSoundPanelIsWalkedInTheOrderItShowsBothWays) {
    const char* const rows[] = {"MusicVolumeRow/MusicVolume", "InterfaceVolumeRow/InterfaceVolume",
                                "EffectsVolumeRow/EffectsVolume", "MusicMute", "InterfaceMute", "EffectsMute", "Back"};
    const int n = static_cast<int>(std::size(rows));
    for (const Device& d : kDevices) {
        Scene s(WithGamepad());
        auto& m = *LevelMenuMgr::Get();
        m.OpenOptions(m._optionsButton.get());
        m.OpenAudioPanel(m._optionsMenu.get());
        s.Frames(2);
        // Looks the row up by path on each call and throws when it is absent, so a renamed row
        // fails with its path.
        auto at = [&](int i) { return &s.Must(std::string("MenuCanvas/AudioPanel/Card/") + rows[i]); };
        s.Select(*at(0));
        for (int i = 1; i < n; ++i) {
            Move(s, d, false);
            EXPECT_EQ(s.Selected(), at(i)) << d.name << ": down to " << rows[i];
        }
        // The walk down ended on "Back", index 6, so the first move up must land on index 5,
        // "EffectsMute", and the last on index 0.
        for (int i = n - 2; i >= 0; --i) {
            Move(s, d, true);
            EXPECT_EQ(s.Selected(), at(i)) << d.name << ": up to " << rows[i];
        }
    }
}
