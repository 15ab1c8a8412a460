// ashgrove-sim: runs the real scenes headless at a fixed frame time and
// prints what happened as JSON.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "SimAudio.h"
#include "SimElements.h"
#include "SimMenus.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "SimScript.h"
#include "content/Content.h"
#include "content/ui/GameplayMenus.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/resources/Resources.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerFromDevices.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelAssets.h"
#include "tools/play/MovePlayer.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::cerr << "ashgrove-sim: " << message << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions o;
    if (auto status = ParseSimArguments(std::vector<std::string>(argv + 1, argv + argc), o, std::cout, std::cerr))
        return *status;

    Engine::Log::SetEchoToStderr(false);
    Engine::LogCapture log;
    Engine::Random::Seed(o.seed);
    // The sounds need neither stored settings nor a scene.
    if (o.dumpClips) {
        nlohmann::json dump = DumpClips(*o.dumpClips);
        std::cout << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return dump["ok"].get<bool>() ? 0 : Fail("cannot write the clips into \"" + *o.dumpClips + "\"");
    }

    // Stored settings: a given folder, or a fresh one so runs never touch the
    // player's progress.
    fs::path dataDir;
    if (o.dataDir) {
        dataDir = *o.dataDir;
    } else {
        std::error_code ec;
        dataDir = fs::temp_directory_path(ec) / ("ashgrove-sim-" + std::to_string(::getpid()));
    }
    Engine::PlayerPrefs::OpenIn(dataDir);

    Content::RegisterAll();
    LevelAssets& assets = LevelAssets::Shipped();
    const LevelSettings* level = assets.FindLevel(o.level);
    if (!level) return Fail("there is no level " + std::to_string(o.level));

    if (o.mapFile) {
        auto text = Engine::ReadFile(*o.mapFile);
        if (!text) return Fail("cannot read the colour map \"" + *o.mapFile + "\"");
        if (text->find_first_not_of(" \t\r\n") == std::string::npos)
            return Fail("the colour map \"" + *o.mapFile + "\" is empty");
        Engine::Resources::OverrideText(level->MapName(), *text);
    }

    SimAudioRecorder audio;
    if (o.audioOut && !audio.Open(*o.audioOut)) return Fail("cannot write the audio file \"" + *o.audioOut + "\"");

    const std::string scene = o.scene.value_or(GameManager::GAMEPLAY_NAME);
    if (!Engine::Registry::FindScene(scene)) return Fail("there is no scene \"" + scene + "\"");
    // Menus are pressed with the scripted touches.
    Engine::EventSystem::SetPointerSource(Engine::FillPointerInputFromDevices);

    Engine::World world;
    Content::CreatePersistentObjects(world);
    // A menu goes on from the stored progress unless a level is asked for.
    if (GameManager::Get && (scene == GameManager::GAMEPLAY_NAME || o.levelGiven))
        GameManager::Get->LoadLevelSettings(o.level);
    if (o.openPanel) {
        if (!Content::IsPreviewPanel(o.openPanel->c_str())) return Fail("there is no panel \"" + *o.openPanel + "\"");
        Content::PreviewPanelOnLoad(world, o.openPanel->c_str());
    }
    world.LoadSceneImmediate(scene);

    std::optional<std::vector<char>> moves;
    std::optional<std::vector<SimEvent>> script;
    {
        std::string error;
        if (o.moves && !(moves = ParseMoves(*o.moves, error))) return Fail("--moves: " + error);
        if (o.script) {
            auto text = Engine::ReadFile(*o.script);
            if (!text) return Fail("cannot read the script \"" + *o.script + "\"");
            if (!(script = ParseScript(*text, error))) return Fail(error);
        }
    }
    nlohmann::json moveRecords;
    if (moves || script) {
        // The scene starts (board built, avatar placed) before the first key.
        world.RunFrame(o.frameTime);
    }
    if (moves) {
        moveRecords = nlohmann::json::array();
        PlayMoves(world, *moves, o.frameTime, [&](const MoveOutcome& m) {
            nlohmann::json rec = AvatarReport(world);
            rec["move"] = std::string(1, m.move);
            rec["result"] = m.result;
            rec["seconds"] = m.seconds;
            AddElementsSummary(world, rec);
            moveRecords.push_back(std::move(rec));
        });
    }
    if (script) {
        // Real time, counted in frames: a script that pauses the game (time
        // scale 0) still comes to its later events and ends.
        long framesRun = 0;
        size_t next = 0;
        while (next < script->size()) {
            const double elapsed = static_cast<double>(framesRun) * o.frameTime;
            while (next < script->size() && (*script)[next].time <= elapsed + 1e-9) ApplyEvent((*script)[next++]);
            world.RunFrame(o.frameTime);
            ++framesRun;
        }
    }
    const double defaultSeconds = (moves || script) ? 0.0 : 1.0;
    long frames = o.frames ? *o.frames
                           : static_cast<long>(std::llround((o.seconds ? *o.seconds : defaultSeconds) / o.frameTime));
    for (long i = 0; i < frames; ++i) world.RunFrame(o.frameTime);

    nlohmann::json out;
    out["scene"] = world.activeSceneName();
    out["level"] = o.level;
    out["board"] = BoardReport(world);
    out["avatar"] = AvatarReport(world);
    out["elements"] = ElementsReport(world);
    out["progress"] = ProgressReport();
    out["buttons"] = ButtonsReport(world);
    out["menus"] = MenusReport(world);
    if (o.moves) out["moves"] = moveRecords;
    if (script) out["scriptEvents"] = script->size();
    out["frameCount"] = world.time().frameCount;
    out["gameTime"] = world.time().time;
    if (o.audioOut) out["audio"] = audio.Close();
    out["log"] = LogReport(log.Lines());
    // A log line may carry bytes of a hostile file that are no UTF-8: they are
    // shown as replacement marks rather than stopping the report.
    std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!o.dataDir) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    return 0;
}
