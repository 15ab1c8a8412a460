// The same presses at the same moments win a level with the same clock and
// the same stars at any frame rate: nothing that gates play (a step, a key's
// flight into its lock, the win) may move by a fixed amount per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/Keyboard.h"
#include "engine/settings/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "tools/levels/LevelReplay.h"
#include "tools/play/MovePlayer.h"

namespace {

using Ashgrove::Core::LevelManager;

constexpr int kLevel = 3;  // a key flies into its door on the way
constexpr double kTap = 0.15;
constexpr double kPhysicsStep = 0.02;

struct Press {
    double at = 0.0;  // seconds of game time after the scene's first frame
    const char* key = "w";
};

const char* KeyOf(char move) {
    switch (move) {
        case 'U': return "w";
        case 'D': return "s";
        case 'L': return "a";
        default: return "d";
    }
}

struct Outcome {
    bool won = false;
    int stars = 0;
    double clock = 0.0;  // the level clock the win was rated on
};

// Builds the level's scene as the game does and calls `play` with the world.
template <typename F>
void InLevel(F play) {
    Content::RegisterAll();
    Engine::PlayerPrefs::ResetInMemory();
    Engine::Devices::Reset();
    {
        Engine::World world;
        Content::CreatePersistentObjects(world);
        ASSERT_TRUE(GameManager::Get);
        GameManager::Get->LoadLevelSettings(kLevel);
        ASSERT_TRUE(world.LoadSceneImmediate(GameManager::GAMEPLAY_NAME));
        play(world);
    }
    Engine::Devices::Reset();
}

// A timeline of taps from one run of the route by the move player at 60
// frames a second: each move is tapped a little after the one before has
// settled, so every press finds the avatar standing.
std::vector<Press> TimelineOf(const std::vector<char>& route) {
    std::vector<Press> presses;
    InLevel([&](Engine::World& world) {
        const float frame = 1.f / 60.f;
        world.RunFrame(frame);
        std::vector<MoveOutcome> moves = PlayMoves(world, route, frame);
        ASSERT_EQ(moves.size(), route.size());
        // On half seconds, which every rate tested starts a frame at, so a
        // press is seen at its moment at every rate and only the win waits
        // for a frame's edge.
        double at = 0.5;
        for (size_t i = 0; i < route.size(); ++i) {
            presses.push_back({at, KeyOf(route[i])});
            // A key's flight lasts as long as its turn to face the lock, and
            // the key spins while it rides: a second more covers any angle.
            const double flight = moves[i].seconds > 1.5 ? 1.0 : 0.0;
            at += std::ceil((moves[i].seconds + 0.2) * 2.0) / 2.0 + flight;
        }
    });
    return presses;
}

Outcome Play(const std::vector<Press>& presses, float frameTime) {
    Outcome out;
    InLevel([&](Engine::World& world) {
        Engine::Keyboard& keyboard = Engine::Devices::AddKeyboard();
        // Times count from the scene's start; a key event comes due at the
        // first frame that starts at or after it.
        const double start = world.time().time;
        struct Event {
            double at;
            const char* key;
            bool down;
        };
        std::vector<Event> events;
        for (const Press& p : presses) {
            events.push_back({p.at, p.key, true});
            events.push_back({p.at + kTap, p.key, false});
        }
        const double end = presses.back().at + 10.0;
        size_t next = 0;
        while (world.time().time - start < end) {
            // The clock sums float frame times: a frame that starts a hair
            // before a half second starts on it.
            while (next < events.size() && events[next].at <= world.time().time - start + 1e-4) {
                keyboard.SetKey(events[next].key, events[next].down);
                ++next;
            }
            world.RunFrame(frameTime);
            if (LevelManager::Get && LevelManager::Get->AlreadyWin()) {
                out.won = true;
                out.stars = LevelManager::Get->Stars();
                out.clock = LevelManager::Get->timePlaying;
                return;
            }
        }
    });
    return out;
}

struct RateCase {
    const char* name;
    float frameTime;
};

class SameOutcomeAtAnyFrameRate : public ::testing::TestWithParam<RateCase> {
protected:
    // The route and its 60 frames-a-second result, found once for every rate.
    static void SetUpTestSuite() {
        std::optional<std::string> route = ShippedRoute(kLevel);
        ASSERT_TRUE(route);
        std::string error;
        std::optional<std::vector<char>> moves = ParseMoves(*route, error);
        ASSERT_TRUE(moves) << error;
        timeline = TimelineOf(*moves);
        reference = Play(timeline, 1.f / 60.f);
    }
    static std::vector<Press> timeline;
    static Outcome reference;
};

std::vector<Press> SameOutcomeAtAnyFrameRate::timeline;
Outcome SameOutcomeAtAnyFrameRate::reference;

TEST_P(SameOutcomeAtAnyFrameRate, TheRouteWinsWithTheSameClockAndStars) {
    ASSERT_FALSE(timeline.empty());
    ASSERT_TRUE(reference.won) << "the route does not win at 60 frames a second";
    const float frameTime = GetParam().frameTime;
    const Outcome o = Play(timeline, frameTime);
    ASSERT_TRUE(o.won) << "the route does not win at " << frameTime << " s a frame";
    EXPECT_EQ(o.stars, reference.stars);
    // A frame reads its input after its physics steps, so a press starts its
    // step at the first physics step of the next frame, and the win is seen
    // at the end of the frame its physics step fell in: one frame of the
    // slower rate and one physics step either way.
    const double tolerance = std::max(frameTime, 1.f / 60.f) + kPhysicsStep + 1e-4;
    EXPECT_NEAR(o.clock, reference.clock, tolerance)
        << "clock " << o.clock << " s against " << reference.clock << " s at 60 frames a second";
}

INSTANTIATE_TEST_SUITE_P(Rates, SameOutcomeAtAnyFrameRate,
                         ::testing::Values(RateCase{"Fps240", 1.f / 240.f}, RateCase{"Fps144", 1.f / 144.f},
                                           RateCase{"Fps120", 1.f / 120.f}, RateCase{"Fps60", 1.f / 60.f},
                                           RateCase{"Fps40", 1.f / 40.f}, RateCase{"Fps30", 1.f / 30.f},
                                           RateCase{"Fps24", 1.f / 24.f}, RateCase{"Fps20", 1.f / 20.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
