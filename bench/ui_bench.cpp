// The interface's per-frame work on a menu of growing size: building the
// draw list, hit testing a pointer, automatic navigation, and rich-text runs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"

namespace {

// A grid of n x n labelled buttons on panels three levels deep, as a level
// selection with many worlds would be.
struct Menu {
    Engine::World world;
    Engine::EventSystem* events = nullptr;
    // Stays null until the loop below makes a button, so n has to be at least 1 for
    // BM_AutomaticNavigation, which dereferences it.
    Engine::Button* first = nullptr;

    explicit Menu(int n) {
        Engine::UiScreen::SetSize(1920.f, 1080.f);
        events = &world.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        auto& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
        // 1920 / 1280 and 1080 / 720 are both 1.5, so width and height agree on the scale and one
        // canvas unit covers 1.5 pixels.
        scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280.f, 720.f};
        auto& panel = world.CreateGameObject("Panel", &canvas.transform());
        panel.AddComponent<Engine::RectTransform>().Stretch();
        panel.AddComponent<Engine::Image>().shape = Engine::Image::Shape::RoundedRectangle;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                auto& go = world.CreateGameObject("B", &panel.transform());
                auto& rt = go.AddComponent<Engine::RectTransform>();
                // Both anchors sit on the centre of the cell, so sizeDelta is the button's whole
                // size. With n = 4 the columns are centred at 0.125, 0.375, 0.625 and 0.875.
                rt.anchorMin = rt.anchorMax = {(x + 0.5f) / n, (y + 0.5f) / n};
                // A little smaller than the cell, so neighbours never touch: with n = 4 a button
                // is 250 x 150 in a cell of 320 x 180.
                rt.sizeDelta = {1000.f / n, 600.f / n};
                go.AddComponent<Engine::Image>().shape = Engine::Image::Shape::RoundedRectangle;
                auto& b = go.AddComponent<Engine::Button>();
                if (!first) first = &b;
                auto& label = world.CreateGameObject("Label", &go.transform());
                label.AddComponent<Engine::RectTransform>().Stretch();
                auto& t = label.AddComponent<Engine::Text>();
                t.text = "<b>" + std::to_string(y * n + x + 1) + "</b>";
                // The label covers its whole button, so it is kept out of hit testing and the
                // button's own image takes the pointer.
                t.raycastTarget = false;
            }
        // One frame runs here, outside the timed loops, so that first-frame work is not measured.
        world.RunFrame(1.f / 60.f);
    }
};

void BM_DrawList(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::BuildUiDrawList(menu.world));
    // An item is one button, n * n per iteration: 256 for an argument of 16. The panel and the
    // labels are not counted apart.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_DrawList)->Arg(4)->Arg(8)->Arg(16);

void BM_Raycast(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    float x = 0.f;
    for (auto _ : state) {
        // Steps of 37 pixels sweep the pointer across the screen, so successive casts meet
        // different columns. The sweep goes 0, 37 and so on to 1924, then starts again at 0.
        x = x > 1900.f ? 0.f : x + 37.f;
        benchmark::DoNotOptimize(menu.events->Raycast({x, 540.f}));
    }
}
BENCHMARK(BM_Raycast)->Arg(4)->Arg(8)->Arg(16);

void BM_AutomaticNavigation(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    // The search starts from the cell at x = 0, so n - 1 buttons lie straight to its right.
    for (auto _ : state) benchmark::DoNotOptimize(menu.first->FindSelectable({1.f, 0.f}));
}
BENCHMARK(BM_AutomaticNavigation)->Arg(4)->Arg(8)->Arg(16);

void BM_RichText(benchmark::State& state) {
    std::string text;
    // Each round adds a bold run and a coloured run with plain text between. The string is
    // finished before the timed loop, which measures parsing alone.
    for (int i = 0; i < state.range(0); ++i) text += "Level <b>" + std::to_string(i) + "</b> <color=#FFD700>***</color> ";
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ParseRichText(text, Engine::Color(1.f), false));
    // The byte count includes the tags, since the parser has to read them too.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RichText)->Arg(1)->Arg(64);

}  // namespace
