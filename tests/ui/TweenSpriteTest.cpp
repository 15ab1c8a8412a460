/*
 * Drives UI tweens frame by frame through the UiTest world, and checks the sprite store with a PNG
 * written to a temporary folder and with raw pixels. The tween tests start a tween, step frames of
 * 1/60 second and look at the widget midway and after the tween's duration. The sprite tests need
 * no world; they check which lookups give back the same sprite and what happens to missing files
 * or short pixel data.
 */
#include <stb/stb_image_write.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"

using namespace Engine;

namespace {

TEST_F(UiTest, FillAndFadeTweensReachTheirEndsInScaledTime) {
    auto& canvas = MakeCanvas("Canvas");
    auto& star = MakeImage("Star", canvas, {0, 0}, {50, 50});
    star.type = Image::Type::Filled;
    star.SetFillAmount(0.f);
    star.color = {0.2f, 0.4f, 0.6f, 1.f};
    DoFillAmount(star, 1.f, 0.9f);
    DoFade(star, 0.f, 0.5f);
    for (int i = 0; i < 15; ++i) Frame();  // a quarter second
    EXPECT_GT(star.fillAmount(), 0.f);
    EXPECT_LT(star.fillAmount(), 1.f);
    // One second has now passed, longer than both the 0.9 s fill and the 0.5 s fade, so the end
    // values must be exact.
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_FLOAT_EQ(star.fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(star.color.a, 0.f);
    EXPECT_FLOAT_EQ(star.color.r, 0.2f);  // fade leaves the colour alone

    // Frozen time holds a scaled tween.
    world.time().timeScale = 0.f;
    // Half a second of frames would finish this 0.2 s tween if it ran on unscaled time.
    DoColor(star, {1.f, 0.f, 0.f, 1.f}, 0.2f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(star.color.r, 0.2f);
}

TEST_F(UiTest, TweensEndWithTheirWidgetOrWhenKilled) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = MakeImage("A", canvas, {0, 0}, {50, 50});
    auto& strip = MakeRect("Strip", canvas, {0, 0}, {50, 50});
    auto* rt = strip.GetComponent<RectTransform>();
    DoColor(a, {0.f, 0.f, 0.f, 1.f}, 1.f);
    DoAnchorPosX(*rt, -600.f, 0.6f);
    Frame();
    // The colour tween on this image has most of its second left, so the frames below run while
    // its target is gone.
    world.Destroy(&a.gameObject());
    for (int i = 0; i < 10; ++i) Frame();  // must not touch the destroyed image
    float x = rt->anchoredPosition.x;
    EXPECT_LT(x, 0.f);
    // The result counts the tweens stopped. About 0.18 s of 0.6 s has run, so the slide is still
    // alive, and x must then stay where it was.
    EXPECT_EQ(world.tweens().KillTarget(rt), 1);
    Frame();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, x);
}

TEST_F(UiTest, PunchScaleSettlesWhereItBegan) {
    auto& canvas = MakeCanvas("Canvas");
    auto& star = MakeImage("Star", canvas, {0, 0}, {50, 50});
    star.transform().SetLocalScale({1.3f, 1.3f, 1.3f});
    DoPunchScale(star.transform(), {1.1f, 1.1f, 1.1f}, 0.8f, 10, 0.5f);
    bool grew = false;
    // 60 frames outlast the 0.8 s punch. The scale has to pass 1.5 on the way and come back to the
    // 1.3 it started from, not to 1.
    for (int i = 0; i < 60; ++i) {
        Frame();
        grew = grew || star.transform().localScale().x > 1.5f;
    }
    EXPECT_TRUE(grew);
    EXPECT_FLOAT_EQ(star.transform().localScale().x, 1.3f);
}

TEST(SpriteTest, PngFilesLoadOnceAndMissingOnesWarn) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ashgrove-ui-sprite-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "dot.png").string();
    // Two RGBA pixels, opaque red and half-transparent blue. Bytes 6 and 7 checked below are the
    // second pixel's blue and alpha, which shows that alpha is kept and not multiplied into the
    // colour.
    const unsigned char px[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 1, 4, px, 8), 0);

    auto s = Sprites::Load(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->height, 1);
    EXPECT_EQ(s->rgba[6], 255);
    EXPECT_EQ(s->rgba[7], 128);
    EXPECT_EQ(Sprites::Load(path), s);
    EXPECT_EQ(Sprites::Find(path), s);

    LogCapture logs;
    EXPECT_FALSE(Sprites::Load((dir / "missing.png").string()));
    EXPECT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, LogLevel::Warning);
    std::filesystem::remove_all(dir);
}

TEST(SpriteTest, PixelSpritesAreSizedToTheirPicture) {
    // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes; the 10 given must be extended to that.
    auto s = Sprites::FromPixels("short", 4, 4, std::vector<uint8_t>(10, 7));
    EXPECT_EQ(s->rgba.size(), 64u);
    // Reusing a name makes a new sprite with its own id, and Find then returns the newer one.
    auto t = Sprites::FromPixels("short", 1, 1, {1, 2, 3, 4});
    EXPECT_NE(s->id, t->id);
    EXPECT_EQ(Sprites::Find("short"), t);
}

}  // namespace
