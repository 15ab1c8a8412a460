#include "content/templates/EndSequences.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/elements/AvatarPosition.h"
#include "game/elements/GameOverCtrl.h"
#include "game/elements/Win.h"

namespace Content {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Waiting cameras sit at priority 1, below any camera of the level. A level
// that has no camera of its own lets the main camera follow the avatar; a
// waiting camera must not take the view from it, so it stays switched off
// until its controller raises it.
class StandbyCamera : public Engine::Component {
public:
    Engine::Ref<Engine::VirtualCamera> cam;
    // When set, the camera keeps the avatar in view from this offset.
    bool followAvatar = false;
    Vector3 offset{0.f};
    Vector3 lookOffset{0.f};
    void Update() override {
        if (!cam) return;
        cam->SetEnabled(cam->priority() > 1);
        if (!followAvatar || !cam->enabled()) return;
        const Vector3 avatar = Ashvale::Avatar::AvatarPosition::AVATAR_POSITION;
        cam->transform().SetPosition(avatar + offset);
        cam->transform().LookAt(avatar + lookOffset);
    }
};

StandbyCamera& WaitingCamera(GameObject& parent, const char* name, Vector3 position, Vector3 lookAt) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    go.transform().LookAt(parent.transform().TransformPoint(lookAt));
    auto& cam = go.AddComponent<Engine::VirtualCamera>();
    cam.fieldOfView = 45.f;
    cam.SetPriority(1);
    cam.SetEnabled(false);
    auto& standby = parent.AddComponent<StandbyCamera>();
    standby.cam = &cam;
    return standby;
}

}  // namespace

Ashvale::Levels::Win& BuildWinController(Engine::World& world) {
    GameObject& go = world.CreateGameObject("Win");
    go.AddComponent<Engine::AudioSource>();
    auto& song = go.AddComponent<Ashgrove::Core::AudioSourcePlayer>();
    song._soundType = Ashgrove::Core::SoundType::SONG;

    GameObject& burst = world.CreateGameObject("WinParticles", &go.transform());
    burst.transform().SetLocalPosition({0.f, 0.2f, 0.f});
    auto& particles = burst.AddComponent<Engine::ParticleEmitter>();
    particles.emission.enabled = false;
    particles.emission.rateOverTime = 90.f;
    particles.lifetime = 1.4f;
    particles.speed = 2.4f;
    particles.coneAngle = 35.f;
    particles.shapeRadius = 0.25f;
    particles.gravity = Vector3(0.f, -2.2f, 0.f);
    particles.startSize = 0.12f;
    particles.endSize = 0.03f;
    particles.startColor = Color(1.f, 0.92f, 0.5f, 1.f);
    particles.endColor = Color(1.f, 0.45f, 0.2f, 0.f);
    burst.SetActive(false);

    auto& win = go.AddComponent<Ashvale::Levels::Win>();
    win._particleSystem = &particles;
    win._particlesOffset = Vector3(0.f, 0.f, 0.f);
    // Close in front of the avatar, steep enough to look over the walls of
    // the row before it.
    win._CMvirtualCam = WaitingCamera(go, "WinCamera", {0.f, 3.4f, -2.6f}, {0.f, 0.5f, 0.f}).cam;
    win._winFx = FindSound(SoundNames::WinSparkle);
    win._winFx2 = FindSound(SoundNames::WinChime);
    win._winSong = FindSound(SoundNames::WinTune);
    return win;
}

Ashvale::Levels::GameOverCtrl& BuildGameOverController(Engine::World& world) {
    GameObject& go = world.CreateGameObject("GameOver");
    auto& ctrl = go.AddComponent<Ashvale::Levels::GameOverCtrl>();

    // Close above the avatar, looking down on the puddle it has become.
    GameObject& rig = world.CreateGameObject("GameOverRig", &go.transform());
    StandbyCamera& standby = WaitingCamera(rig, "GameOverCamera", {0.f, 4.5f, -1.5f}, {0.f, 0.f, 0.f});
    standby.followAvatar = true;
    standby.offset = Vector3(0.f, 4.5f, -1.5f);
    standby.lookOffset = Vector3(0.f, 0.3f, 0.f);
    ctrl._CMvirtualCam = standby.cam;

    GameObject& light = world.CreateGameObject("GameOverLight", &go.transform());
    auto& l = light.AddComponent<Engine::Light>();
    l.type = Engine::LightType::Point;
    l.color = Color(0.55f, 0.6f, 1.f, 1.f);
    l.intensity = 1.8f;
    l.range = 3.f;
    light.SetActive(false);
    ctrl._light = &light;
    ctrl._lightOffset = Vector3(0.f, 1.2f, 0.f);
    ctrl._gameOverClip = FindSound(SoundNames::GameOver);

    // The darkening overlay lies over the board and the counters, under the menus.
    GameObject& canvasObject = world.CreateGameObject("GameOverOverlay");
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>().sortingOrder = 4;
    GameObject& background = world.CreateGameObject("Background", &canvasObject.transform());
    background.AddComponent<Engine::RectTransform>().Stretch();
    auto& image = background.AddComponent<Engine::Image>();
    image.color = Color(0.f, 0.f, 0.f, 0.f);
    image.raycastTarget = false;
    background.SetActive(false);
    ctrl._background = &image;
    return ctrl;
}

}  // namespace Content
