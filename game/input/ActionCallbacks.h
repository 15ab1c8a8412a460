#pragma once
// The started, performed and canceled listeners that SetCallbacks puts on one
// action for one callback object, kept by handle so that taking them off
// again leaves every other listener of the action alone.
#include <functional>

#include "engine/input/InputAction.h"

class ActionCallbacks {
public:
    using Handler = std::function<void(const Engine::InputAction::CallbackContext&)>;

    void Attach(Engine::InputAction& action, const Handler& handler) {
        Detach(action);
        started_ = action.started.AddListener(handler);
        performed_ = action.performed.AddListener(handler);
        canceled_ = action.canceled.AddListener(handler);
        attached_ = true;
    }

    void Detach(Engine::InputAction& action) {
        if (!attached_) return;
        action.started.RemoveListener(started_);
        action.performed.RemoveListener(performed_);
        action.canceled.RemoveListener(canceled_);
        attached_ = false;
    }

private:
    bool attached_ = false;
    int started_ = 0;
    int performed_ = 0;
    int canceled_ = 0;
};
