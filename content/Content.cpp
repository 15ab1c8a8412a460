#include "content/Content.h"

#include "content/avatar/Avatar.h"
#include "content/meshes/Primitives.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/GameSounds.h"
#include "content/templates/Templates.h"
#include "content/ui/LevelSelect.h"
#include "engine/core/ExecutionOrder.h"
#include "game/fx/BoardOverview.h"
#include "engine/physics/Layers.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/fx/MaterialAsignable.h"
#include "game/level/MapGenerator.h"

namespace Content {

namespace {
void DefineLayers() {
    Engine::Layers::Define(8, "Avatar");
    Engine::Layers::Define(9, "AvatarArea");
    Engine::Layers::Define(10, "Ground");
    Engine::Layers::Define(11, "Elements");
}

void DefineExecutionOrder() {
    // The game manager selects the level before anything reads it, and the
    // board is built before the avatar is placed on its start tile.
    Engine::ExecutionOrder::Set<GameManager>(-200);
    Engine::ExecutionOrder::Set<MapGenerator>(-100);
    // Mixer levels are restored before any sound of the scene starts.
    Engine::ExecutionOrder::Set<Ashgrove::Core::SoundManager>(-150);
    // Tiles and props take their theme's materials before anything colours them.
    Engine::ExecutionOrder::Set<MaterialAsignable>(-50);
    // The overview hands the camera back to the tracking camera's own pose
    // before the tracking camera follows from it.
    Engine::ExecutionOrder::Set<BoardOverview>(-10);
}
}  // namespace

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    DefineLayers();
    DefineExecutionOrder();
    RegisterPrimitiveMeshes();
    RegisterSounds();
    RegisterBoardTemplates();
    RegisterAvatarTemplate();
    RegisterLevelSelectTemplates();
    RegisterScenes();
}

}  // namespace Content
