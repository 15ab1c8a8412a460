/*
 * Loads a registered scene by name into the given world, after pointing the stored settings at a
 * scratch folder named by process id, which is deleted at normal exit.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoCanvas.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/settings/PlayerPrefs.h"

namespace Demo {

namespace {
std::filesystem::path g_scratch;
void RemoveScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}
}  // namespace

bool BuildGameScene(Engine::World& world, const std::string& name) {
    // Never the player's own progress.
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec) / ("ashgrove-uidemo-" + std::to_string(::getpid()));
    Engine::PlayerPrefs::OpenIn(dir);
    // g_scratch is empty only before the first call, so testing it ahead of the assignment
    // registers the cleanup just once.
    if (g_scratch.empty()) std::atexit(RemoveScratch);
    g_scratch = dir;
    Content::RegisterAll();
    if (!Engine::Registry::FindScene(name)) return false;
    Content::CreatePersistentObjects(world);
    return world.LoadSceneImmediate(name);
}

}  // namespace Demo
