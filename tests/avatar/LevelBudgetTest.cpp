// Two small boards (tests/common/maps) that are won within the wax budget
// only by fetching their wax pieces: the straight way melts the child before
// the flag.
#include "AvatarScene.h"
#include "engine/resources/Resources.h"
#include "game/level/MapGenerator.h"

using namespace AvatarTest;

namespace {
struct Route {
    int level;
    const char* moves;
    bool survives;
};

Engine::Vector3 EndTile() {
    for (Engine::Transform* t : MapGenerator::Get->Ground->transform().children())
        if (t->gameObject().name() == "End(Clone)") return t->position();
    return Engine::Vector3(-1.f);
}
}  // namespace

TEST(LevelBudget, PiecesDecideWhetherTheFlagIsReached) {
    for (const Route& r : {Route{1, "RRRR UUU D LLLL U", true}, Route{1, "RRRR UU LLLL U", false},
                           Route{2, "RR U D RR UUU R L UUU RR D", true}, Route{2, "RRRR UUUUUU RR D", false},
                           Route{2, "RR U D RR UUUUUU RR D", false}}) {
        const auto map = Engine::ReadFile(std::string(ASHGROVE_TEST_MAPS) + "/classic-" + std::to_string(r.level) + ".csv");
        ASSERT_TRUE(map);
        Scene s(r.level, *map);
        s.Steps(r.moves);
        // A run that melts away ends before the flag: no step follows the loss.
        EXPECT_EQ(Near(s.Position(), EndTile()), r.survives) << r.level << ": " << r.moves;
        EXPECT_EQ(s.log.Contains("OpenGameOver"), !r.survives) << r.level << ": " << r.moves;
        if (r.survives) {
            EXPECT_GE(s.Remaining(), 1) << "parts to spare";
        }
    }
}
