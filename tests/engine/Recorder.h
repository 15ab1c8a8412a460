#pragma once
// A component that writes every call it receives into a shared journal, so a
// test can read back the order in which the world called things.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Journal* journal = nullptr;
    std::string tag;
    bool logFrameCalls = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (logFrameCalls) Note("FixedUpdate");
    }
    void Update() override {
        if (logFrameCalls) Note("Update");
    }
    void LateUpdate() override {
        if (logFrameCalls) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(Engine::Collider& other) override { Note("Enter:" + other.gameObject().name()); }
    void OnTriggerStay(Engine::Collider& other) override { Note("Stay:" + other.gameObject().name()); }
    void OnTriggerExit(Engine::Collider& other) override { Note("Exit:" + other.gameObject().name()); }

    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + "." + what);
    }
};

// Adds a recorder inside a build batch so its journal is set before Awake.
inline Recorder& AddRecorder(Engine::World& world, Engine::GameObject& go, Journal& journal, std::string tag) {
    Engine::World::BuildBatch batch(world);
    auto& r = go.AddComponent<Recorder>();
    r.journal = &journal;
    r.tag = std::move(tag);
    return r;
}

inline std::vector<std::string> Only(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& s : j)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}
