#pragma once
// A world that runs frames at 1/60 s with a clean device registry, so each
// test starts with no devices and no touch users left over from another.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Devices.h"
#include "engine/input/ExtendedTouch.h"

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Devices::Reset();
        Engine::ExtendedTouch::Reset();
        world = std::make_unique<Engine::World>();
    }
    void TearDown() override {
        world.reset();
        Engine::Devices::Reset();
        Engine::ExtendedTouch::Reset();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world->RunFrame(1.f / 60.f);
    }

    std::unique_ptr<Engine::World> world;
};

// Records every notification of an action as "started (x, y)" and so on.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/InputAction.h"

class ActionRecorder {
public:
    explicit ActionRecorder(Engine::InputAction& action) : action_(&action) {
        auto add = [this](const char* what) {
            return [this, what](const Engine::InputAction::CallbackContext& c) {
                auto v = c.ReadValue<Engine::Vector2>();
                log.push_back(fmt::format("{} ({:.2f}, {:.2f})", what, v.x, v.y));
            };
        };
        h_[0] = action.started.AddListener(add("started"));
        h_[1] = action.performed.AddListener(add("performed"));
        h_[2] = action.canceled.AddListener(add("canceled"));
    }
    ~ActionRecorder() {
        action_->started.RemoveListener(h_[0]);
        action_->performed.RemoveListener(h_[1]);
        action_->canceled.RemoveListener(h_[2]);
    }
    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;

    // Takes what was recorded so far.
    std::vector<std::string> Take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }

    std::vector<std::string> log;

private:
    Engine::InputAction* action_;
    int h_[3] = {0, 0, 0};
};
