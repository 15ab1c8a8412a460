// The melting body on a real board: melting order, the HUD count, the melt
// routine, wax pieces and their restoring, and the loss.
#include <algorithm>

#include "AvatarScene.h"
#include "game/avatar/PieceReconstruct.h"

using namespace AvatarTest;
using Engine::Color;
using Engine::Vector3;

namespace {
// Plays small boards frame by frame and checks the body that melts as the avatar walks. A step
// onto new ground melts the next part, a step back restores the latest one, and a wax piece
// restores as many as its value. Some tests walk with key presses, others call the body directly
// to reach a state without moving. Melting and restoring change the part count at once, while the
// fades, the spaced restores and the loss need further frames to show.
const std::vector<std::string> kLongCorridor = {
    "##############",
    "#S...........#",
    "##############",
};

// Melting shows in the alpha of the part's own material: 1 when whole, 0.2 once melted.
float Alpha(Scene& s, int part) {
    return s.Body().bodyParts[static_cast<size_t>(part)]->material().GetColor("_Color").a;
}
}  // namespace

TEST(BodyScene, PartsMeltInOrderAndTheHudHearsEveryChange) {
    Scene s(kLongCorridor);
    auto& body = s.Body();
    ASSERT_GE(body.TotalParts(), 8);
    EXPECT_EQ(Ashgrove::Core::CanvasData::Get->PiecesText(), std::to_string(body.TotalParts()));
    s.Steps("RR");
    EXPECT_TRUE(s.log.Contains("Destroying: " + body.bodyParts[0]->gameObject().name()));
    EXPECT_TRUE(s.log.Contains("Destroying: " + body.bodyParts[1]->gameObject().name()));
    EXPECT_FLOAT_EQ(Alpha(s, 0), 0.2f);
    EXPECT_FLOAT_EQ(Alpha(s, 1), 0.2f);
    EXPECT_FLOAT_EQ(Alpha(s, 2), 1.f);
    EXPECT_EQ(Ashgrove::Core::CanvasData::Get->PiecesText(), std::to_string(body.TotalParts() - 2));
    // This step goes back over the last one, so it restores a part instead of melting a third. The
    // 70 frames, a little over a second, let the fade finish before alpha is read.
    s.Steps("L");
    s.Frames(70);
    EXPECT_FLOAT_EQ(Alpha(s, 1), 1.f) << "the most recently melted part comes back";
    EXPECT_FLOAT_EQ(Alpha(s, 0), 0.2f);
    EXPECT_EQ(Ashgrove::Core::CanvasData::Get->PiecesText(), std::to_string(body.TotalParts() - 1));
    // The head melts last.
    EXPECT_EQ(body.bodyParts.back()->gameObject().name(), "Head");
}

TEST(BodyScene, MeltOfHalfASecondGlowsHoldsAndFades) {
    Scene s(kLongCorridor);
    auto& body = s.Body();
    Engine::Material& m = body.bodyParts[0]->material();
    // Both colours are copied before the melt starts, as the material itself changes during it.
    const Color e = m.GetColor("_EmissionColor");
    const Color c = m.GetColor("_Color");
    body.DestroyBodyPart(0.5f);
    double t0 = s.world.time().time;
    float peak = 0.f;
    double peakAt = 0, fadeDone = -1;
    // Sixty frames are one second, enough for the whole melt. With T = 0.5 the glow rises for
    // 0.125 s, holds for 0.25 s and fades for 0.25 s, ending at 0.625 s.
    for (int i = 0; i < 60; ++i) {
        s.Frames(1);
        float g = m.GetColor("_EmissionColor").r / e.r;
        // The strict comparison keeps the first frame at the peak, so the hold that follows does
        // not push peakAt later.
        if (g > peak) {
            peak = g;
            peakAt = s.world.time().time - t0;
        }
        if (fadeDone < 0 && m.GetColor("_Color").a <= 0.2001f) fadeDone = s.world.time().time - t0;
    }
    EXPECT_NEAR(peak, 1000.f, 1.f);
    EXPECT_NEAR(peakAt, 0.125, 0.04) << "glow up over a quarter of T";
    EXPECT_NEAR(fadeDone, 0.625, 0.05) << "hold 0.25 s, then fade over half of T";
    EXPECT_FLOAT_EQ(m.GetColor("_Color").a, 0.2f);
    EXPECT_FLOAT_EQ(m.GetColor("_Color").r, c.r);
    EXPECT_FLOAT_EQ(m.GetColor("_EmissionColor").r, e.r) << "the glow is back where it was";
    // Only this part's material changed.
    EXPECT_FLOAT_EQ(body.bodyParts[1]->material().GetColor("_Color").a, 1.f);
}

TEST(BodyScene, GuardsAtBothEndsWarnAndChangeNothing) {
    Scene s(kLongCorridor);
    auto& body = s.Body();
    body.ReconstructBodyPart();
    EXPECT_EQ(body.partsDestroyed, 0);
    EXPECT_EQ(s.log.Count("All body is visible already"), 1u);
    // No frames run between the calls: the count moves at once and does not wait for the melt
    // routines. Melting exactly as many parts as there are gives no warning; only the call after
    // that does.
    for (int i = 0; i < body.TotalParts(); ++i) body.DestroyBodyPart(1.f);
    EXPECT_EQ(s.log.Count("Trying to destroy more body parts than exists"), 0u);
    body.DestroyBodyPart(1.f);
    EXPECT_EQ(body.partsDestroyed, body.TotalParts());
    EXPECT_EQ(s.log.Count("Trying to destroy more body parts than exists"), 1u);
}

TEST(BodyScene, RestoreAllBringsPartsBackATenthOfASecondApart) {
    Scene s(kLongCorridor);
    auto& body = s.Body();
    for (int i = 0; i < 3; ++i) body.DestroyBodyPart(1.f);
    std::vector<double> at;
    double t0 = s.world.time().time;
    body.ReconstructAllBody();
    // Read before any frame runs, so it shows what the call itself restored.
    int last = body.partsDestroyed;
    at.push_back(0.0);
    EXPECT_EQ(last, 2) << "the first restore happens at once";
    // Thirty frames are half a second, well past the 0.2 s expected for the third part. The 0.02
    // tolerance is slightly more than one frame.
    for (int i = 0; i < 30 && body.partsDestroyed > 0; ++i) {
        s.Frames(1);
        if (body.partsDestroyed != last) {
            last = body.partsDestroyed;
            at.push_back(s.world.time().time - t0);
        }
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[1], 0.1, 0.02);
    EXPECT_NEAR(at[2], 0.2, 0.02);
}

TEST(BodyScene, LosingTheLastPartEndsTheRunWhenTheStepCompletes) {
    Scene s(kLongCorridor);
    const int total = s.Body().TotalParts();
    ASSERT_LE(total, 12);
    int stateWhenMenuOpened = -1;
    // The listener notes the animator state at the moment the menu opens; -1 would mean it never
    // opened.
    GameManager::Get->OnOpenGameOver.AddListener([&] { stateWhenMenuOpened = s.Anim().GetInteger("State"); });
    for (int i = 0; i < total - 1; ++i) s.Steps("R");
    EXPECT_EQ(s.log.Count("OpenGameOver"), 0u);
    // Steps would wait until the move is over. Pressing by hand for three frames stops in the
    // middle of the step, when the last part is already gone but the loss has not been declared.
    s.Press('R');
    s.Frames(3);
    s.Release();
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(s.log.Count("OpenGameOver"), 0u) << "the loss waits for the step to end";
    ASSERT_TRUE(s.FramesUntil([&] { return !s.Movement().IsStepRunning(); }));
    s.Frames(3);
    EXPECT_EQ(s.log.Count("OpenGameOver"), 1u);
    EXPECT_EQ(s.Anim().GetInteger("State"), 5);
    EXPECT_EQ(stateWhenMenuOpened, 5) << "the slump is set before the menu opens";
    // The menu first, then the level's own game-over sequence.
    auto texts = s.log.Texts();
    auto menu = std::find(texts.begin(), texts.end(), "OpenGameOver");
    auto level = std::find(texts.begin(), texts.end(), "Level game over");
    EXPECT_LT(menu, level);
}

TEST(BodyScene, AWonLevelIsNotLostAtZeroParts) {
    Scene s(kLongCorridor);
    auto& body = s.Body();
    for (int i = 0; i < body.TotalParts(); ++i) body.DestroyBodyPart(1.f);
    // The win has to come before the check, because with zero parts left the check would otherwise
    // end the run. NextLevel clears the won state, and the same check then reports the loss.
    Ashgrove::Core::LevelManager::Get->Win();
    body.CheckIfGameOver();
    EXPECT_EQ(s.log.Count("OpenGameOver"), 0u);
    Ashgrove::Core::LevelManager::Get->NextLevel();
    body.CheckIfGameOver();
    EXPECT_EQ(s.log.Count("OpenGameOver"), 1u);
}

TEST(WaxPieceScene, PieceRestoresPartsOnceAndComesBackWithARestore) {
    Scene s({
        "#######",
        "#SW...#",
        "#######",
    });
    auto* pieceObject = s.world.Find("WaxPiece2(Clone)");
    ASSERT_NE(pieceObject, nullptr);
    auto* piece = pieceObject->GetComponent<Ashgrove::Avatar::PieceReconstruct>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->PieceValue, 2);
    const int total = s.Body().TotalParts();
    // The step leaves total - 1 parts and the piece is worth 2. The first restore fills the body,
    // and the second finds nothing to restore and logs the single warning checked below.
    s.Steps("R");  // onto the piece: melts one, gets two back with one to spare
    EXPECT_EQ(s.Remaining(), total);
    EXPECT_EQ(Ashgrove::Avatar::AvatarGeneralManager::Get->_stepAdd->text, "+2");
    EXPECT_EQ(s.log.Count("All body is visible already"), 1u);
    // Taken: hidden and untouchable while its sound plays, then gone.
    EXPECT_FALSE(pieceObject->transform().Find("Wax")->gameObject().activeSelf());
    EXPECT_FALSE(piece->_boxCollider->enabled());
    ASSERT_TRUE(s.FramesUntil([&] { return !pieceObject->activeSelf(); }, 300));
    s.Steps("RR");  // walking on: nothing more comes back
    EXPECT_EQ(s.Remaining(), total - 2);

    // A restore after a loss rewinds the moves and lays the piece out again.
    GameManager::Get->Restore();
    EXPECT_FALSE(GameManager::Get->IsPlaying);
    ASSERT_TRUE(s.FramesUntil([&] { return s.log.Contains("Rewind finished"); }));
    EXPECT_TRUE(GameManager::Get->IsPlaying);
    EXPECT_TRUE(pieceObject->activeSelf());
    // Passing true includes inactive children, so a part of the piece left hidden would be found
    // and fail.
    for (auto* child : pieceObject->GetComponentsInChildren<Engine::MeshRenderer>(true))
        EXPECT_TRUE(child->gameObject().activeInHierarchy()) << child->gameObject().name();
    s.Frames(3);
    // The start letter is in column 1 of row 1, hence x = 1 and z = 1.
    EXPECT_TRUE(Near(s.Position(), Vector3(1, 0, 1)));
    EXPECT_FALSE(s.log.Contains("Scene reloaded because avatar was to far from start position: "));
    // Lying again, it can be taken again.
    s.Steps("RR");
    // The body is whole after the rewind. The first step melts one part and the piece makes it
    // whole again, then the second step melts one. Without the piece it would be total - 2.
    EXPECT_EQ(s.Remaining(), total - 1);
}
