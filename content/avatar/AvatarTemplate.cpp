/*
 * Builds the player's figure in code and registers the builder as a template. BuildAvatar first
 * sets up the body and its two collision volumes, then a tree of joint pivots with wax parts
 * hanging from them, then light and particles, and last the gameplay components, which are pointed
 * at the objects made before them. Pivots carry the motion while the parts below carry meshes and
 * materials, so posing and melting work on different objects. Layers, meshes and clips are looked
 * up by name, so they have to be registered before an avatar is built.
 */
#include <memory>

#include "content/avatar/Avatar.h"
#include "content/avatar/AvatarPose.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/avatar/AvatarAnimator.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/MoveBump.h"
#include "game/avatar/PlayerMovement.h"
#include "game/avatar/SoundsMovementManager.h"
#include "game/elements/AvatarPosition.h"

namespace Content {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

const Color kWax(0.98f, 0.92f, 0.80f, 1.f);
// A faint resting glow: a melt flares it a thousandfold, which must stay a
// warm flash rather than a white-out.
const Color kWaxGlow(0.004f, 0.0028f, 0.0012f, 1.f);

GameObject& Child(GameObject& parent, const char* name, Vector3 position) {
    GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    return go;
}

// A body part: its own renderer with its own material, so each part melts alone.
Engine::MeshRenderer& BodyPart(GameObject& parent, const char* name, const char* mesh, Vector3 position, Vector3 scale,
                               Color tint = kWax) {
    GameObject& go = Child(parent, name, position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<Engine::MeshRenderer>();
    r.mesh = Engine::Meshes::Find(mesh);
    auto m = std::make_shared<Engine::Material>("Lit");
    m->name = std::string("Wax") + name;
    m->SetColor("_Color", tint);
    // The glow must not be zero, since a multiplied flare would then stay black. A thousandfold it
    // becomes 4, 2.8 and 1.2, still strongest in red.
    m->SetColor("_EmissionColor", kWaxGlow);
    r.SetSharedMaterial(m);
    r.material();
    return r;
}

Engine::ParticleEmitter& Particles(GameObject& parent, const char* name, Color start, Color end, Vector3 direction,
                                   Vector3 gravity) {
    // Half the height of the 0.7 tall hit box, so particles leave from the middle of the body.
    GameObject& go = Child(parent, name, {0.f, 0.35f, 0.f});
    auto& e = go.AddComponent<Engine::ParticleEmitter>();
    // Starts silent; BuildAvatar passes both emitters to BodyDestruction.
    e.emission.enabled = false;
    // With a lifetime of 0.7 seconds, about 42 particles are alive at once while it emits.
    e.emission.rateOverTime = 60.f;
    e.lifetime = 0.7f;
    e.speed = 0.9f;
    e.direction = direction;
    e.coneAngle = 50.f;
    e.shapeRadius = 0.2f;
    // This decides the path. Launched straight up at 0.9, a particle under -3 turns after 0.3
    // seconds and ends about 0.1 below its start, while one under 0.5 ends about 0.75 above it.
    e.gravity = gravity;
    e.startSize = 0.08f;
    e.endSize = 0.02f;
    e.startColor = start;
    e.endColor = end;
    return e;
}

void BuildAvatar(GameObject& go) {
    const int avatarLayer = Engine::Layers::NameToLayer("Avatar");
    const int areaLayer = Engine::Layers::NameToLayer("AvatarArea");
    go.SetLayer(avatarLayer);

    auto& body = go.AddComponent<Engine::Rigidbody>();
    // Kinematic, so forces and gravity do not move the avatar; code does.
    body.isKinematic = true;
    auto& hit = go.AddComponent<Engine::BoxCollider>();
    // Half the height, so the box runs from 0 to 0.7 and its base lies at the object's origin.
    hit.center = Vector3(0.f, 0.35f, 0.f);
    hit.size = Vector3(0.4f, 0.7f, 0.4f);

    // The wider volume the ground tiles feel coming: it reaches past the 5
    // tiles at which they start to fly in, and down to where they wait below.
    GameObject& area = Child(go, "AvatarArea", {0.f, 0.f, 0.f});
    area.SetLayer(areaLayer);
    auto& areaBox = area.AddComponent<Engine::BoxCollider>();
    // A trigger reports overlaps without pushing anything, so this wide box cannot block the
    // avatar.
    areaBox.isTrigger = true;
    areaBox.center = Vector3(0.f, -2.f, 0.f);
    // Reaches 5.5 to each side and, with its centre at -2, from -4.5 up to 0.5.
    areaBox.size = Vector3(11.f, 5.f, 11.f);

    // The model: pivots at the joints, the wax parts hang from them.
    GameObject& model = Child(go, "Model", {0.f, 0.f, 0.f});
    // Big enough to read among the walls from the board camera.
    model.transform().SetLocalScale(Vector3(1.5f));
    // The pivots keep a scale of 1 and only the parts below are scaled, so one part's shape does
    // not distort another on the same joint. Left and right differ only in the sign of x.
    GameObject& hipL = Child(model, "HipL", {-0.07f, 0.24f, 0.f});
    GameObject& hipR = Child(model, "HipR", {0.07f, 0.24f, 0.f});
    GameObject& shoulderL = Child(model, "ShoulderL", {-0.16f, 0.44f, 0.f});
    GameObject& shoulderR = Child(model, "ShoulderR", {0.16f, 0.44f, 0.f});
    GameObject& neck = Child(model, "Neck", {0.f, 0.5f, 0.f});

    auto& handL = BodyPart(shoulderL, "HandL", "Sphere", {0.f, -0.22f, 0.f}, {0.07f, 0.07f, 0.07f});
    auto& handR = BodyPart(shoulderR, "HandR", "Sphere", {0.f, -0.22f, 0.f}, {0.07f, 0.07f, 0.07f});
    // The hip at 0.24 less 0.22 puts the foot's centre at 0.02, half its height scale of 0.04,
    // which brings the sole down to the ground.
    auto& footL = BodyPart(hipL, "FootL", "RoundedBox", {0.f, -0.22f, 0.03f}, {0.09f, 0.04f, 0.14f});
    auto& footR = BodyPart(hipR, "FootR", "RoundedBox", {0.f, -0.22f, 0.03f}, {0.09f, 0.04f, 0.14f});
    auto& armL = BodyPart(shoulderL, "ArmL", "Cylinder", {0.f, -0.09f, 0.f}, {0.06f, 0.2f, 0.06f});
    auto& armR = BodyPart(shoulderR, "ArmR", "Cylinder", {0.f, -0.09f, 0.f}, {0.06f, 0.2f, 0.06f});
    auto& legL = BodyPart(hipL, "LegL", "Cylinder", {0.f, -0.1f, 0.f}, {0.08f, 0.2f, 0.08f});
    auto& legR = BodyPart(hipR, "LegR", "Cylinder", {0.f, -0.1f, 0.f}, {0.08f, 0.2f, 0.08f});
    auto& torso = BodyPart(model, "Torso", "Cylinder", {0.f, 0.36f, 0.f}, {0.26f, 0.28f, 0.2f});
    auto& head = BodyPart(neck, "Head", "Sphere", {0.f, 0.12f, 0.f}, {0.24f, 0.24f, 0.24f});
    // The wick burns on until the head itself melts; it is no part of the count.
    GameObject& wick = Child(neck, "Wick", {0.f, 0.27f, 0.f});
    wick.transform().SetLocalScale({0.04f, 0.07f, 0.04f});
    auto& flame = wick.AddComponent<Engine::MeshRenderer>();
    flame.mesh = Engine::Meshes::Find("Sphere");
    auto flameLook = std::make_shared<Engine::Material>("Lit");
    flameLook->name = "Wick";
    flameLook->SetColor("_Color", Color(1.f, 0.75f, 0.3f, 1.f));
    flameLook->SetColor("_EmissionColor", Color(3.f, 1.6f, 0.4f, 1.f));
    flame.SetSharedMaterial(flameLook);

    // A child of the root and not of the model, so its height is not scaled by 1.5 and it does not
    // bob or lean with the poses.
    GameObject& glow = Child(go, "Point Light", {0.f, 0.9f, 0.f});
    auto& light = glow.AddComponent<Engine::Light>();
    light.type = Engine::LightType::Point;
    light.color = Color(1.f, 0.78f, 0.5f, 1.f);
    light.intensity = 1.4f;
    light.range = 3.5f;

    // Melt drips fall away; restore sparks rise.
    auto& melt = Particles(go, "MeltParticles", Color(1.f, 0.85f, 0.55f, 1.f), Color(1.f, 0.6f, 0.2f, 0.f),
                           {0.f, 1.f, 0.f}, {0.f, -3.f, 0.f});
    auto& rebuild = Particles(go, "ConstructParticles", Color(1.f, 1.f, 0.85f, 1.f), Color(1.f, 0.95f, 0.6f, 0.f),
                              {0.f, 1.f, 0.f}, {0.f, 0.5f, 0.f});
    go.AddComponent<Engine::BlobShadow>().radius = 0.28f;

    // Where the "+n" label of the HUD stands above the head.
    Child(go, "LabelAnchor", {0.f, 0.85f, 0.f});

    // AvatarPose fetches this component from the same object in its Start and does nothing without
    // it.
    go.AddComponent<Engine::Animator>();
    go.AddComponent<AvatarAnimator>();
    auto& movement = go.AddComponent<PlayerMovement>();
    movement.playerRigidbody = &body;
    auto& destruction = go.AddComponent<Ashgrove::Avatar::BodyDestruction>();
    destruction.particleS = &melt;
    destruction.constructParticleS = &rebuild;
    destruction.playerMovement = &movement;
    // Extremities first, the head last.
    for (Engine::MeshRenderer* part : {&handL, &handR, &footL, &footR, &armL, &armR, &legL, &legR, &torso, &head})
        destruction.bodyParts.emplace_back(part);
    go.AddComponent<Ashgrove::Avatar::AvatarGeneralManager>();
    auto& steps = go.AddComponent<SoundsMovementManager>();
    steps.movementClip = Engine::AudioClips::Find("fx_wax_step");
    steps.reverseMovementClip = Engine::AudioClips::Find("fx_wax_step_reverse");
    steps.lowPartsMovementClip = Engine::AudioClips::Find("fx_low_parts_heartbeat");
    go.AddComponent<Ashvale::Avatar::AvatarPosition>();
    auto& bump = go.AddComponent<MoveBump>();
    // AvatarPose gets the same object and rewrites its local position and rotation in Update, so
    // the order of the two matters to anything else that moves the model.
    bump.model = &model;
    bump.bumpClip = Engine::AudioClips::Find("fx_wall_bump");
    auto& pose = go.AddComponent<AvatarPose>();
    pose.model = &model;
    // The neck pivot, not the head mesh: turning it carries the head and the wick together. The
    // limbs are given as shoulders and hips for the same reason, so that they swing from the joint
    // and take hands and feet along.
    pose.head = &neck;
    pose.armL = &shoulderL;
    pose.armR = &shoulderR;
    pose.legL = &hipL;
    pose.legR = &hipR;
}

}  // namespace

// Passes the function itself; no avatar is built here.
void RegisterAvatarTemplate() { Engine::Registry::RegisterTemplate("Pipkin", BuildAvatar); }

}  // namespace Content
