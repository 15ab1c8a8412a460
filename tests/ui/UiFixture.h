/*
 * Gives UI tests a small scene to build and a way to play input into it. Tests create a canvas
 * first, hang rects, images and buttons under it, then send mouse or touch input. Each input
 * helper writes the event system's input state and runs one frame, so its effects can be checked
 * as soon as it returns. That state stays as written until the next helper changes it.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

// A world with an event system and helpers to lay out elements. Pointer
// positions are screen pixels from the lower left.
class UiTest : public ::testing::Test {
protected:
    // Fixes the screen at 800 by 600, so an element centred on a canvas lies at (400, 300). A
    // derived fixture that overrides this must call it first, since events is null until then.
    void SetUp() override {
        Engine::UiScreen::SetSize(800.f, 600.f);
        auto& go = world.CreateGameObject("EventSystem");
        events = &go.AddComponent<Engine::EventSystem>();
    }
    // The screen size isn't part of the world and would carry over into later tests, so it is put
    // back.
    void TearDown() override { Engine::UiScreen::SetSize(1280.f, 720.f); }

    Engine::GameObject& MakeCanvas(const std::string& name, int order = 0) {
        auto& go = world.CreateGameObject(name);
        go.AddComponent<Engine::RectTransform>();
        go.AddComponent<Engine::Canvas>().sortingOrder = order;
        return go;
    }

    // Anchored at the parent's centre unless told otherwise.
    Engine::GameObject& MakeRect(const std::string& name, Engine::GameObject& parent, Engine::Vector2 pos,
                                 Engine::Vector2 size, Engine::Vector2 anchorMin = {0.5f, 0.5f},
                                 Engine::Vector2 anchorMax = {0.5f, 0.5f}) {
        // Created under the parent's transform, which its anchors and position refer to.
        auto& go = world.CreateGameObject(name, &parent.transform());
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go;
    }

    Engine::Image& MakeImage(const std::string& name, Engine::GameObject& parent, Engine::Vector2 pos,
                             Engine::Vector2 size) {
        return MakeRect(name, parent, pos, size).AddComponent<Engine::Image>();
    }

    Engine::Button& MakeButton(const std::string& name, Engine::GameObject& parent, Engine::Vector2 pos,
                               Engine::Vector2 size = {100.f, 40.f}) {
        auto& go = MakeRect(name, parent, pos, size);
        go.AddComponent<Engine::Image>();
        auto& b = go.AddComponent<Engine::Button>();
        // Without a fade, a state's tint applies at once and tests needn't wait for it.
        b.colors.fadeDuration = 0.f;
        return b;
    }

    void Frame() { world.RunFrame(1.f / 60.f); }

    void Mouse(Engine::Vector2 p, bool down) {
        events->input.mousePresent = true;
        events->input.mousePosition = p;
        events->input.mouseButtons[0] = down;
        Frame();
    }
    void Click(Engine::Vector2 p) {
        // Three frames: the pointer arrives with the button up, presses, then releases. The first
        // makes sure the press is seen as a change even if the button was left down.
        Mouse(p, false);
        Mouse(p, true);
        Mouse(p, false);
    }
    void Touch(int id, Engine::Vector2 p, bool ended = false) {
        // Replaces the whole list, so there is one finger at a time. Pass ended as true for the
        // frame in which it lifts, then call NoTouch to clear it.
        events->input.touches = {{id, p, ended}};
        Frame();
    }
    void NoTouch() {
        events->input.touches.clear();
        Frame();
    }

    Engine::World world;
    // Points at a component owned by world and is valid as long as that is.
    Engine::EventSystem* events = nullptr;
};

// The tolerance of a thousandth of a pixel absorbs float error from the layout sums.
inline void ExpectRect(const Engine::UiRectF& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.min.x, x0, 1e-3f);
    EXPECT_NEAR(r.min.y, y0, 1e-3f);
    EXPECT_NEAR(r.max.x, x1, 1e-3f);
    EXPECT_NEAR(r.max.y, y1, 1e-3f);
}
