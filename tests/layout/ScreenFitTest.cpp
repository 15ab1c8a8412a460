// Every screen of the game laid out at the shapes and sizes players use, from
// a phone held upright (9:21) to a wide monitor (21:9), checked from the
// interface's own rectangles: what is on top fits the screen inside a safe
// margin, no two widgets or labels overlap, and no text is cut.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "TextMeasure.h"
#include "content/ui/GameplayMenus.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTraversal.h"
#include "menus/MenuScene.h"
#include "game/flow/PlayerOptions.h"
#include "game/ui/InterfaceScale.h"

using MenuTest::Scene;

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name << " " << c.width << "x" << c.height; }

const ScreenCase kScreens[] = {
    {"Portrait9x21", 540, 1260}, {"Portrait3x4", 768, 1024},  {"Wide16x9", 1280, 720},
    {"Wide21x9", 2560, 1080},    {"Small640x360", 640, 360}, {"Large3840x2160", 3840, 2160},
    {"Phone720x1280", 720, 1280},
};

struct Element {
    std::string path;
    Engine::GameObject* group;  // the widget it belongs to: a button and its caption are one
    Engine::UiRectF rect;
    std::optional<Engine::UiRectF> clip;
};

std::string PathOf(Engine::GameObject& go) {
    std::string path = go.name();
    for (Engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

Engine::GameObject* WidgetOf(Engine::GameObject& go) {
    for (Engine::Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Engine::Selectable>()) return &t->gameObject();
    return nullptr;
}

bool CoversScreen(const Engine::UiRectF& r, Engine::Vector2 screen) {
    return r.min.x <= 0.5f && r.min.y <= 0.5f && r.max.x >= screen.x - 0.5f && r.max.y >= screen.y - 0.5f;
}

class ScreenFit : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        Engine::UiScreen::SetSize(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        ASSERT_TRUE(measure.loaded()) << "the DejaVu fonts are needed to measure labels";
    }
    void TearDown() override { Engine::UiScreen::SetSize(1280.f, 720.f); }

    // Checks what lies on top: the graphics drawn after the last one that
    // covers the whole screen (a panel's backdrop), or all of them.
    void Check(Engine::World& world, const std::string& what) {
        const Engine::Vector2 screen = Engine::UiScreen::Size();
        const float margin = std::max(4.f, 0.012f * std::min(screen.x, screen.y));
        std::vector<Engine::CanvasGraphic> graphics = Engine::CollectCanvasGraphics(world);
        size_t first = 0;
        for (size_t i = 0; i < graphics.size(); ++i)
            if (graphics[i].hasRect && CoversScreen(graphics[i].screenRect, screen) && graphics[i].groupAlpha > 0.01f &&
                graphics[i].graphic->color.a > 0.2f)
                first = i + 1;
        std::vector<Element> elements;
        for (size_t i = first; i < graphics.size(); ++i) {
            const Engine::CanvasGraphic& g = graphics[i];
            if (!g.hasRect || g.groupAlpha < 0.01f) continue;
            Engine::GameObject& go = g.graphic->gameObject();
            auto* text = dynamic_cast<Engine::Text*>(g.graphic);
            const bool isWidget = go.GetComponent<Engine::Selectable>() != nullptr;
            if (!text && !isWidget) continue;
            if (text && (text->text.empty() || text->color.a < 0.05f)) continue;
            // Scrolled out of its view: not on screen.
            if (g.clip && (g.screenRect.max.x <= g.clip->min.x || g.screenRect.min.x >= g.clip->max.x ||
                           g.screenRect.max.y <= g.clip->min.y || g.screenRect.min.y >= g.clip->max.y))
                continue;
            const std::string path = PathOf(go);
            Engine::UiRectF r = g.screenRect;
            // Inside the screen, clear of the safe margin.
            EXPECT_TRUE(r.min.x >= margin - 0.5f && r.min.y >= margin - 0.5f && r.max.x <= screen.x - margin + 0.5f &&
                        r.max.y <= screen.y - margin + 0.5f)
                << what << ": " << path << " leaves the safe area: "
                << fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f}) on {:.0f}x{:.0f}", r.min.x, r.min.y, r.max.x, r.max.y,
                               screen.x, screen.y);
            if (text) CheckText(*text, g, what + ": " + path);
            Engine::GameObject* widget = WidgetOf(go);
            elements.push_back({path, widget ? widget : &go, r, g.clip});
        }
        for (size_t a = 0; a < elements.size(); ++a)
            for (size_t b = a + 1; b < elements.size(); ++b) {
                const Element &x = elements[a], &y = elements[b];
                if (x.group == y.group) continue;
                // A label inside a widget's own tree is that widget's.
                if (x.path.rfind(y.path + "/", 0) == 0 || y.path.rfind(x.path + "/", 0) == 0) continue;
                Engine::UiRectF i = x.rect.Intersect(y.rect);
                EXPECT_FALSE(i.width() > 1.f && i.height() > 1.f)
                    << what << ": " << x.path << " overlaps " << y.path
                    << fmt::format(" by {:.0f}x{:.0f} px", i.width(), i.height());
            }
        EXPECT_GT(elements.size(), 0u) << what;
    }

    void CheckText(const Engine::Text& text, const Engine::CanvasGraphic& g, const std::string& where) {
        const float px = text.fontSize * g.pixelScale;
        const float width = g.screenRect.width(), height = g.screenRect.height();
        std::vector<float> lines = measure.LineWidths(text.text, px, text.bold, width, text.wrap);
        float widest = 0.f;
        for (float w : lines) widest = std::max(widest, w);
        EXPECT_LE(widest, width + 1.f) << where << " is cut at the side: \"" << text.text << "\" needs " << widest
                                       << " px of " << width;
        const float needed = measure.TextHeight(lines.size(), px, text.lineSpacing);
        // The glyph box has room above the capitals; a tenth of grace.
        EXPECT_LE(needed, height * 1.1f + 1.f)
            << where << " is cut at the top or bottom: \"" << text.text << "\" needs " << needed << " px of " << height;
    }

    LayoutTest::TextMeasure measure;
};

}  // namespace

TEST_P(ScreenFit, TitleScreen) {
    Scene s({.scene = "MainMenu"});
    s.Frames(2);
    Check(s.world, "title");
}

TEST_P(ScreenFit, LevelSelection) {
    Scene s({.scene = "LevelsMenu"});
    s.Frames(2);
    Check(s.world, "level selection");
}

TEST_P(ScreenFit, HudAndTutorial) {
    {
        Scene s;
        s.Frames(2);
        Check(s.world, "HUD");
    }
    Scene t({.tutorial = true});
    t.Frames(90);
    Check(t.world, "tutorial");
}

TEST_P(ScreenFit, EveryPanel) {
    for (const char* panel : {"pause", "options", "audio", "levels", "gameover", "win", "controls", "comfort"}) {
        Scene s;
        ASSERT_TRUE(Content::OpenPanelForPreview(s.world, panel)) << panel;
        s.Frames(90);
        Check(s.world, panel);
    }
}

// The largest interface size: the level's interface grows as far as it fits,
// and nothing overlaps or leaves the screen even so.
TEST_P(ScreenFit, LevelInterfaceAtTheLargestSize) {
    for (int percent : {75, 150, 200}) {
        for (bool tutorial : {false, true}) {
            Engine::PlayerPrefs::ResetInMemory();
            Ashgrove::Core::PlayerOptions::SetInterfaceScale(percent);
            Scene::keepPrefs = true;
            Scene s({.tutorial = tutorial});
            Scene::keepPrefs = false;
            s.Frames(90);
            Check(s.world, fmt::format("HUD at {}%{}", percent, tutorial ? " with the tutorial" : ""));
        }
        for (const char* panel : {"pause", "options", "audio", "levels", "gameover", "win", "controls", "comfort"}) {
            Engine::PlayerPrefs::ResetInMemory();
            Ashgrove::Core::PlayerOptions::SetInterfaceScale(percent);
            Scene::keepPrefs = true;
            Scene s;
            Scene::keepPrefs = false;
            ASSERT_TRUE(Content::OpenPanelForPreview(s.world, panel)) << panel;
            s.Frames(90);
            Check(s.world, fmt::format("{} at {}%", panel, percent));
        }
    }
    Engine::PlayerPrefs::ResetInMemory();
}

TEST(InterfaceSize, GrowsWhereThereIsRoomAndNeverPastTheWanted) {
    Engine::PlayerPrefs::ResetInMemory();
    struct Case {
        int percent;
        float width, height, expected;
    };
    // 16:9 has room across for the top row up to about 1.5x; a wide screen is
    // held by its height (the top row over the raised bottom buttons, 434 units).
    const Case cases[] = {{100, 1280, 720, 1.f},           {200, 1280, 720, 1280.f / 860.f},
                          {200, 2560, 1080, 720.f / 434.f}, {75, 1280, 720, 0.75f},
                          {150, 3840, 1080, 1.5f},          {200, 720, 1280, 1280.f / 860.f}};
    for (const Case& c : cases) {
        Ashgrove::Core::PlayerOptions::SetInterfaceScale(c.percent);
        EXPECT_NEAR(Ashgrove::Level::UI::EffectiveInterfaceScale({c.width, c.height}), c.expected, 0.01f)
            << c.percent << "% on " << c.width << "x" << c.height;
    }
    Engine::PlayerPrefs::ResetInMemory();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });
