#include <algorithm>

#include "content/Content.h"
#include "content/avatar/BoardButton.h"
#include "content/avatar/Hud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/EndSequences.h"
#include "content/sounds/SoundObjects.h"
#include "content/ui/GameplayMenus.h"
#include "content/ui/MenuInput.h"
#include "content/ui/SaveNoticeCanvas.h"
#include "content/ui/TutorialSlides.h"
#include "content/themes/Decorations.h"
#include "content/themes/Themes.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/LevelMusicStarter.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/GameOverCtrl.h"
#include "game/elements/Win.h"
#include "game/flow/GameManager.h"
#include "game/input/GameplayShortcuts.h"
#include "game/flow/LevelManager.h"
#include "game/fx/BoardOverview.h"
#include "game/flow/PlayerOptions.h"
#include "game/flow/ResumeKeeper.h"
#include "game/ui/InterfaceScale.h"
#include "game/fx/CaptureScreenShots.h"
#include "game/fx/GUI_Demo.h"
#include "game/fx/NoiseLightIntensity.h"
#include "game/fx/PostprocesingConfig.h"
#include "game/fx/ShaderLightByDistance.h"
#include "game/fx/ThemeLighting.h"
#include "game/fx/TrackingCamera.h"
#include "game/level/LevelAssets.h"
#include "game/level/MapGenerator.h"

namespace Content {
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Until the tracking camera arrives, the camera looks down at the whole board;
// the overview shows all of it for the first moments of the level.
void FrameBoard(Engine::World& world, const MapGenerator& map) {
    GameObject* cam = world.Find("Main Camera");
    if (!cam) return;
    if (auto* overview = cam->GetComponent<BoardOverview>()) overview->SetBoard(map.columns(), map.rows());
    float w = static_cast<float>(std::max(1, map.columns()));
    float d = static_cast<float>(std::max(1, map.rows()));
    Vector3 centre((w - 1.f) * 0.5f, 0.f, (d - 1.f) * 0.5f);
    float extent = std::max(w, d);
    cam->transform().SetPosition(centre + Vector3(0.f, extent * 0.95f + 2.f, -extent * 0.75f - 1.5f));
    cam->transform().LookAt(centre);
}

}  // namespace

void CreatePersistentObjects(Engine::World& world) {
    // The game manager reads the progress and picks its level when it wakes,
    // so its level records are set first, also outside a scene build.
    Engine::World::BuildBatch batch(world);
    GameObject& gm = world.CreateGameObject("GameManager");
    auto& manager = gm.AddComponent<GameManager>();
    LevelAssets& assets = LevelAssets::Shipped();
    manager.firstLevel = assets.FirstLevel();
    manager._levelSettings = assets.Levels();
    // Every scene load dresses the scene in one of the shipped themes.
    manager.randomMaterial = &ShippedThemes();
    CreateSoundObjects(world);
    CreateMenuInput(world);
    BuildSaveNotice(world);
}

void BuildGameplayScene(Engine::World& world) {
    CreatePersistentObjects(world);

    GameObject& systems = world.CreateGameObject("Systems");
    systems.AddComponent<Ashgrove::Core::CommandsManager>();
    auto& input = systems.AddComponent<Ashgrove::Core::InputSystem>();
    systems.AddComponent<Ashgrove::Core::GameplayShortcuts>();
    systems.AddComponent<Ashgrove::Core::ResumeKeeper>();

    GameObject& music = CreateLevelMusic(world);

    GameObject& levelManager = world.CreateGameObject("LevelManager");
    auto& level = levelManager.AddComponent<Ashgrove::Core::LevelManager>();
    // The level manager plays the level's music itself.
    level._MapSongAudioPlayer = music.GetComponent<Ashgrove::Core::AudioSourcePlayer>();
    if (auto* starter = music.GetComponent<Ashgrove::Core::LevelMusicStarter>()) starter->SetEnabled(false);

    GameObject& root = world.CreateGameObject("Root");
    GameObject& environment = world.CreateGameObject("Environment", &root.transform());
    GameObject& board = world.CreateGameObject("Board", &environment.transform());
    GameObject* avatar = world.Instantiate("Pipkin", &environment.transform());
    if (avatar) {
        avatar->SetName("Pipkin");
        input.playerMovement = avatar->GetComponent<PlayerMovement>();
    }
    GameObject& hud = BuildHud(world, avatar);
    BuildLevelMenus(world);
    if (TutorialInScenes()) BuildTutorials(world).AddComponent<Ashgrove::Level::UI::InterfaceScaler>();

    GameObject& generatorObject = world.CreateGameObject("MapGenerator", &root.transform());
    auto& generator = generatorObject.AddComponent<MapGenerator>();
    generator.Ground = &board;
    Engine::Ref<MapGenerator> generatorRef(&generator);
    Engine::Ref<GameObject> environmentRef(&environment);
    generator.OnSceneCreated.AddListener([&world, generatorRef, environmentRef] {
        if (generatorRef) FrameBoard(world, *generatorRef);
        if (generatorRef && environmentRef)
            AddBoardDecorations(world, *environmentRef, generatorRef->columns(), generatorRef->rows());
    });

    // Beside the avatar under "Environment", where the tracking camera looks for it.
    GameObject& camera = world.CreateGameObject("Main Camera", &environment.transform());
    auto& cam = camera.AddComponent<Engine::Camera>();
    cam.isMain = true;
    cam.fieldOfView = 50.f;
    cam.backgroundColor = Engine::Color(0.16f, 0.12f, 0.16f, 1.f);
    // Takes the view to the live virtual camera (win, game over) and back.
    auto& brain = camera.AddComponent<Engine::CameraBrain>();
    // Reduced motion: the view cuts to the win and game-over shots instead of swinging.
    if (Ashgrove::Core::PlayerOptions::ReducedMotion()) brain.blendTime = 0.f;
    camera.transform().SetPosition({3.f, 8.f, -4.f});
    camera.transform().LookAt({3.f, 0.f, 3.f});
    auto& tracking = camera.AddComponent<TrackingCamera>();
    // High and a little behind, looking ahead of the child: the rows in
    // front of it and a flag a few tiles away stay in the picture.
    tracking.offset = Vector3(0.f, 8.6f, -4.6f);
    tracking._focusOffset = Vector3(0.f, 0.f, 1.9f);
    auto& overview = camera.AddComponent<BoardOverview>();
    // The avatar's position reaches every shader: the tiles glow around it.
    camera.AddComponent<ShaderLightByDistance>();
    BuildBoardButton(hud, &overview);
    camera.AddComponent<CaptureScreenShots>();
    // The avatar's candle flickers.
    if (avatar)
        if (Engine::Transform* flame = avatar->transform().Find("Point Light"))
            flame->gameObject().AddComponent<NoiseLightIntensity>().multiplier = 0.35f;

    GameObject& post = world.CreateGameObject("PostProcessing");
    post.AddComponent<PostProcessVolume>();
    post.AddComponent<Ashgrove::Utilities::PostprocesingConfig>();
    world.CreateGameObject("GUI_Demo").AddComponent<GUI_Demo>();

    GameObject& light = world.CreateGameObject("Directional Light");
    auto& l = light.AddComponent<Engine::Light>();
    l.type = Engine::LightType::Directional;
    l.color = Engine::Color(1.f, 0.9f, 0.75f, 1.f);
    l.intensity = 1.1f;
    light.transform().SetRotation(Engine::EulerDegrees(50.f, -30.f, 0.f));
    // The theme sets the sun and the ambient light.
    light.AddComponent<ThemeLighting>();

    // The win and game-over presentations the level manager plays.
    level._winController = &BuildWinController(world);
    level._gameOverCtrl = &BuildGameOverController(world);
}

void RegisterScenes() {
    Engine::Registry::RegisterScene("Gameplay", BuildGameplayScene);
    Engine::Registry::RegisterScene("MainMenu", BuildMainMenuScene);
    Engine::Registry::RegisterScene("LevelsMenu", BuildLevelsMenuScene);
}

}  // namespace Content
