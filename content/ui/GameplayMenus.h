#pragma once
// The panels over a running level: the pause and options buttons, the pause,
// options, sound, level selector, game-over and win panels, and the
// coordinator that opens them.
namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Content {

// Builds the menu canvas (and an event system when the scene has none).
Engine::GameObject& BuildLevelMenus(Engine::World& world);

// Shows one panel at once, as if the player had opened it: "pause",
// "options", "audio", "levels", "gameover", "win" (with three stars),
// "controls" or "comfort".
// False for another name or when the scene has no menus.
bool OpenPanelForPreview(Engine::World& world, const char* panel);
// The names OpenPanelForPreview takes.
bool IsPreviewPanel(const char* panel);
// Opens `panel` in the first frame of the next "Gameplay" scene, after the
// level has started, so a screenshot can show it.
void PreviewPanelOnLoad(Engine::World& world, const char* panel);

}  // namespace Content
