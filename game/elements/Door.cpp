/*
 * On its first frame the door looks at the walkable tiles around it and turns to suit the passage.
 * After that, Open and Close keep the map's obstacle list, the animation and the material in step.
 * PlayerMovement refuses tiles by that same list, so the obstacle entry is what bars the way.
 */
#include "game/elements/Door.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
#include "game/level/MapGenerator.h"

using Engine::Vector3;

namespace {

void Gather(Engine::GameObject& go, std::vector<Engine::GameObject*>& out) {
    // An inactive object is left out together with everything beneath it.
    if (!go.activeInHierarchy()) return;
    out.push_back(&go);
    for (Engine::Transform* child : go.transform().children()) Gather(child->gameObject(), out);
}

}  // namespace

bool Door::IsWalkableName(const std::string& name) {
    // Whole names are compared, clone suffix included, so a new kind of walkable tile must be
    // listed here before doors will align to it.
    return name == "NormalGround2(Clone)" || name == "Teleporter(Clone)" || name == "End(Clone)" ||
           name == "IceGround(Clone)";
}

void Door::Start() {
    StartRoutine(Initialize());
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) fxPlayer = sound->FxPlayer();
}

// Started in the door's first frame, when the map generator has built the
// whole board, so every neighbour already exists.
Engine::Routine Door::Initialize() {
    Engine::Transform* parent = transform().parent();
    // Searching from the parent takes in the door's siblings; a door without a parent sees only
    // its own objects.
    Engine::GameObject& root = parent ? parent->gameObject() : gameObject();
    std::vector<Engine::GameObject*> objects;
    Gather(root, objects);

    rotate = true;
    const Vector3 own = transform().position();
    const Vector3 flat(own.x, 0.f, own.z);
    std::vector<Vector3> neighbours;
    for (Engine::GameObject* go : objects) {
        const Vector3 p = go->transform().position();
        const float distance = glm::distance(Vector3(p.x, 0.f, p.z), flat);
        // The lower bound drops the door itself and whatever shares its tile. The upper one keeps
        // straight neighbours at 1 unit and drops diagonal ones at about 1.41.
        if (distance > 0.1f && distance <= 1.1f && IsWalkableName(go->name())) neighbours.push_back(p);
    }
    // One walkable neighbour to the left or right is enough to clear the flag, and a cleared flag
    // is what turns the door. A door at x = 4 with a tile at x = 5 turns; with neighbours only
    // along z, or none, it stays as placed.
    for (const Vector3& p : neighbours)
        if (p.x != own.x) rotate = false;
    if (!rotate) {
        // Adding 90 to the Euler y turns about the parent's vertical axis.
        const Engine::Quaternion turn = glm::angleAxis(glm::radians(90.f), Vector3(0.f, 1.f, 0.f));
        transform().SetLocalRotation(glm::normalize(turn * transform().localRotation()));
    }
    // Nothing here waits, but co_return is what makes the function a coroutine that StartRoutine
    // can run.
    co_return;
}

void Door::Open() {
    opened = true;
    if (fxPlayer) fxPlayer->PlayOneShot(doorClip);
    // The obstacle is named by position here and in Close, so the door must stay in place between
    // the two.
    if (MapGenerator::Get) MapGenerator::Get->RemoveObstacle(transform().position());
    if (auto* animator = gameObject().GetComponentInChildren<Engine::Animator>()) animator->SetTrigger("Open");
    if (auto* skin = gameObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>())
        skin->material().SetFloat("_Open", 0.2f);
}

void Door::Close() {
    // A door that is not open has given up no obstacle, so there is none to put back.
    if (!opened) return;
    opened = false;
    if (MapGenerator::Get) MapGenerator::Get->AddObstacle(transform().position());
    if (auto* animator = gameObject().GetComponentInChildren<Engine::Animator>()) animator->SetTrigger("Close");
    if (auto* skin = gameObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>())
        skin->material().SetFloat("_Open", 0.f);
}
