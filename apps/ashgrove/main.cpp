// ashgrove: the game window.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "GameOptions.h"
#include "content/Content.h"
#include "content/ui/GameplayMenus.h"
#include "content/sounds/GameSounds.h"
#include "content/ui/TutorialSlides.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelAssets.h"
#include "platform/host/AllocatorTuning.h"
#include "platform/host/GameHost.h"

namespace fs = std::filesystem;

namespace {

// The music loop the first scene opens with: the title's theme, or the
// background of the level asked for. Empty when a scene is asked for by
// name, which makes its own.
std::string OpeningMusic(const GameOptions& o) {
    if (o.scene) return {};
    if (o.level) {
        const LevelSettings* level = LevelAssets::Shipped().FindLevel(*o.level);
        return level ? level->SoundBackground() : std::string();
    }
    if (Engine::Registry::FindScene(GameManager::MAIN_MENU_NAME)) return std::string(Content::SoundNames::TitleTheme);
    return {};
}

// A loop takes longer to make than the window takes to open, and the first
// frame would wait for it: it is made meanwhile on a thread of its own, into
// the clip table, and held here until the first frame, when the scene has
// taken it (a loop nothing holds may be let go). Waited for by Join or, on an early return, when it
// goes out of scope.
class MusicInBackground {
public:
    explicit MusicInBackground(std::string music) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        (void)music;  // one thread: the scene makes it when it starts
#else
        if (music.empty()) return;
        try {
            thread_ = std::thread([this, music = std::move(music)] { clip_ = Engine::AudioClips::Find(music); });
        } catch (const std::system_error&) {
            // No thread to spare: the scene makes it when it starts.
        }
#endif
    }
    ~MusicInBackground() { Join(); }
    MusicInBackground(const MusicInBackground&) = delete;
    MusicInBackground& operator=(const MusicInBackground&) = delete;
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    // Once the scene holds the loop itself.
    void Release() {
        Join();
        clip_.reset();
    }

private:
    std::thread thread_;
    Engine::AudioClipPtr clip_;
};

}  // namespace

int main(int argc, char** argv) {
    // Before anything is allocated: what loading frees should not stay resident.
    Platform::KeepLargeBlocksMapped();
    GameOptions o;
    if (auto status = ParseGameArguments(std::vector<std::string>(argv + 1, argv + argc), o, std::cout, std::cerr))
        return *status;

    std::vector<Platform::ScriptedKey> keys;
    for (const std::string& press : o.presses) {
        Platform::ScriptedKey k;
        if (!Platform::ParseScriptedKey(press, k)) {
            std::cerr << "ashgrove: --press takes KEY@SECONDS or KEY@SECONDS+HOLD with a key name such as Up,"
                         " not \"" << press << "\"\n";
            return 2;
        }
        keys.push_back(k);
    }

    // The window, its context and the renderer are prepared on a thread of
    // their own while the game loads here; the loading touches neither SDL
    // nor GL. Declared first, so any early return waits for that thread.
    Platform::GameHost host;
    Platform::WindowConfig window;
    window.width = o.width;
    window.height = o.height;
    window.fullscreen = o.fullscreen;
    window.vsync = o.vsync;
    host.BeginOpen(window);

    if (o.seed) Engine::Random::Seed(*o.seed);
    Content::RegisterAll();
    if (o.openPanel && !Content::IsPreviewPanel(o.openPanel->c_str())) {
        std::cerr << "ashgrove: there is no panel \"" << *o.openPanel
                  << "\" (pause, options, audio, levels, gameover, win)\n";
        return 2;
    }
    if (o.scene && !Engine::Registry::FindScene(*o.scene)) {
        std::cerr << "ashgrove: there is no scene \"" << *o.scene << "\"\n";
        return 2;
    }
    // A player starting the game meets the tutorial on the first level played;
    // a level asked for by number (a developer's or a test's run) skips it
    // unless --tutorial asks for it.
    Content::SetTutorialInScenes(o.tutorial || !o.level);
    if (o.level && !LevelAssets::Shipped().FindLevel(*o.level)) {
        std::cerr << "ashgrove: there is no level " << *o.level << "\n";
        return 2;
    }

    MusicInBackground music(OpeningMusic(o));

    const fs::path dataDir =
        Engine::PlayerPrefs::DataDir(o.dataDir ? std::optional<fs::path>(*o.dataDir) : std::nullopt);
    Engine::PlayerPrefs::OpenIn(dataDir);

    Engine::World world;
    Content::CreatePersistentObjects(world);
    // A level asked for on the command line is played at once; otherwise the
    // game starts where a player starts it.
    std::string scene = GameManager::GAMEPLAY_NAME;
    if (o.level) {
        if (GameManager::Get) GameManager::Get->LoadLevelSettings(*o.level);
    } else if (Engine::Registry::FindScene(GameManager::MAIN_MENU_NAME)) {
        scene = GameManager::MAIN_MENU_NAME;
    } else if (GameManager::Get && !GameManager::Get->currentLevel) {
        // No title screen in this build: play the first level.
        GameManager::Get->LoadLevelSettings(1);
    }
    if (o.scene) scene = *o.scene;
    if (o.openPanel) Content::PreviewPanelOnLoad(world, o.openPanel->c_str());
    // Before anything in the scene asks for the loop, so it is made once.
    music.Join();
    world.LoadSceneImmediate(scene);

    std::string error;
    if (!host.FinishOpen(error)) {
        std::cerr << "ashgrove: " << error << "\n";
        return 1;
    }

    Platform::RunOptions run;
    if (o.screenshot) run.screenshot = fs::path(*o.screenshot);
    run.afterSeconds = o.afterSeconds;
    run.frameStats = o.frameStats;
    run.msaaSamples = o.msaa;
    run.keys = keys;
    run.fixedFrameTime = o.frameTime;
    run.screenshotFolder = dataDir;
    // By then the scene holds its loop (a level takes it in its first frame).
    run.afterFirstFrame = [&music] { music.Release(); };
    return host.Run(world, run);
}
