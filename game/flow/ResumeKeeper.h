#pragma once
// Keeps the running level resumable. While the level is played it follows
// the inputs and the clock; when the scene ends mid-level (the window closes,
// Home, Levels) it stores them, and a won, lost or untouched level leaves
// nothing behind. When Continue asked for a resume, it replays the stored
// inputs through the scene at once, quickly and silently, with play stopped,
// then sets the clock where it stood; if the scene does not end where the
// rules model says it must, the level starts afresh with a warning.
#include <optional>

#include "engine/core/Component.h"
#include "game/flow/ResumeStore.h"

namespace Ashgrove::Core {

class InputSystem;

class ResumeKeeper : public Engine::Component {
public:
    static Engine::Ref<ResumeKeeper> Get;
    // Time scale of the replay: the steps run, unseen and unheard, this much faster.
    static constexpr float kReplaySpeed = 60.f;

    bool replaying() const { return _replay.has_value(); }
    bool resumed() const { return _resumed && !_clockAt; }
    // Hints used this attempt, kept with the resume.
    int hintsAtResume() const { return _hintsAtResume; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    InputSystem* Input() const;
    void BeginReplay();
    void FinishReplay();
    void Follow();

    const LevelSettings* _level = nullptr;
    std::optional<ResumeData> _pending;  // asked for, not yet begun
    std::optional<ResumeData> _replay;   // running
    size_t _next = 0;
    std::optional<float> _clockAt;  // the clock to set once the replay's last frame is over
    bool _resumed = false;
    int _hintsAtResume = 0;
    // What the scene showed last, kept here because the other components may
    // be gone when the scene ends.
    ResumeData _seen;
    bool _won = false;
    bool _lost = false;
};

}  // namespace Ashgrove::Core
