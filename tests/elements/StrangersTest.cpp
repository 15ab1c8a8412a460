// Only the avatar works the board's elements: other bodies that touch them
// change nothing.
#include "ElementsScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/elements/Key.h"

using namespace ElementsTest;

namespace {

// A moving body with a collider, on a layer, dropped onto a cell.
Engine::GameObject& Stranger(Scene& s, const char* layer, int x, int z) {
    Engine::GameObject& go = s.world.CreateGameObject("Stranger");
    go.SetLayer(Engine::Layers::NameToLayer(layer));
    go.AddComponent<Engine::Rigidbody>();
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.center = Engine::Vector3(0.f, 0.35f, 0.f);
    box.size = Engine::Vector3(0.4f, 0.7f, 0.4f);
    go.transform().SetPosition(Cell(x, z));
    return go;
}

}  // namespace

TEST(Strangers, NeitherTakeKeysNorTeleportNorWin) {
    for (const char* layer : {"Elements", "Ground", "Avatar"}) {
        // Key at 2, pad pair at 3 and 5, flag at 7: the avatar stays on its start.
        Scene s({"#########", "#SkT#T.E#", "#########"});
        Key& key = *s.On<Key>("KeyA", 2, 1);
        for (int x : {2, 3, 7}) Stranger(s, layer, x, 1);
        s.Frames(10);
        const bool avatarLayer = std::string(layer) == "Avatar";
        // A body on the avatar's layer takes a key like the avatar would, and
        // a pad rests for it, but with no movement it is carried nowhere; the
        // flag wants the avatar's movement too.
        EXPECT_EQ(key.taked, avatarLayer) << layer;
        EXPECT_EQ(Ashvale::Avatar::AvatarPosition::CanTeleporter, !avatarLayer) << layer;
        EXPECT_FALSE(s.Level().AlreadyWin()) << layer;
        EXPECT_TRUE(Near(s.Position(), Cell(1, 1))) << layer;
    }
}
