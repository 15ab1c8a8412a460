/*
 * Stores an unfinished level as the inputs made in it, and brings it back by playing those inputs
 * through the real InputSystem at replay speed. Start puts requested data in _pending, FixedUpdate
 * moves it to _replay and feeds it one input at a time, FinishReplay compares the outcome with the
 * rules' own calculation, and LateUpdate restores the clocks and play. Outside a replay, Follow
 * copies the running state into _seen, and OnDestroy either stores that copy or clears the stored
 * data.
 */
#include "game/flow/ResumeKeeper.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/Command.h"
#include "game/avatar/CommandsManager.h"
#include "game/avatar/InputSystem.h"
#include "game/avatar/PlayerMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/rules/State.h"
#include "game/rules/level/LevelBoard.h"
#include "game/rules/level/MoveDirection.h"
#include "game/ui/CanvasData.h"
#include "game/ui/HintController.h"
#include "game/ui/MenuFlow.h"
#include "game/ui/tutorial/TutorialController.h"

namespace Ashgrove::Core {

Engine::Ref<ResumeKeeper> ResumeKeeper::Get;

void ResumeKeeper::Awake() { Get = this; }

InputSystem* ResumeKeeper::Input() const { return GetComponent<InputSystem>(); }

void ResumeKeeper::Start() {
    _level = GameManager::Get ? GameManager::Get->currentLevel : nullptr;
    if (!_level) return;
    _seen.level = _level->Number();
    _seen.mapFingerprint = ResumeStore::MapFingerprint(*_level);
    if (ResumeStore::TakeRequest(_level->Number())) {
        _pending = ResumeStore::LoadFor(*_level);
    } else {
        // A level started afresh gives up what was left of it before.
        ResumeStore::ClearFor(_level->Number());
    }
}

void ResumeKeeper::BeginReplay() {
    _replay = std::move(_pending);
    // Moving out of an optional leaves it engaged, so without this reset FixedUpdate would begin
    // the replay again at every step.
    _pending.reset();
    _next = 0;
    // With play off, LevelManager's clock stands still and the replayed steps add nothing to
    // timePlaying.
    if (GameManager::Get) GameManager::Get->IsPlaying = false;
    Engine::Time::SetTimeScale(kReplaySpeed);
    if (SoundManager* sound = SoundManager::Get()) sound->Pause(true, true, true);
}

void ResumeKeeper::FixedUpdate() {
    InputSystem* input = Input();
    // Until the commands exist the data simply stays pending, and the next fixed step looks again.
    if (!input || !input->_buttonW) return;
    if (_pending) {
        // The tutorial shows its slides to a newcomer: nothing to resume into.
        if (world().FindObjectOfType<Ashgrove::Game::Tutorial::TutorialController>() &&
            !input->_directionsEnabled.empty() && input->_directionsEnabled.size() < 4) {
            // Dropping the data also lets Follow record again, so this attempt can be stored in
            // its own right.
            _pending.reset();
            return;
        }
        BeginReplay();
    }
    if (!_replay) return;
    // The next input waits until the command, any rewind and the step under way have ended, since
    // each one starts from where the last left the avatar.
    if (input->_isHandlingCommand || CommandsManager::isRewinding) return;
    if (input->playerMovement && input->playerMovement->IsStepRunning()) return;
    if (_next >= _replay->inputs.size()) {
        FinishReplay();
        return;
    }
    const std::shared_ptr<Command>* commands[] = {&input->_buttonW, &input->_buttonS, &input->_buttonA,
                                                  &input->_buttonD};
    const size_t before = input->inputLog.size();
    for (auto* c : commands)
        if (*c && (*c)->Direction() == _replay->inputs[_next]) {
            input->DecideAction(*c);
            break;
        }
    // Taps, not a held walk: every step starts from rest.
    if (input->playerMovement) input->playerMovement->StopWalking();
    // A longer log shows that the input was taken. If it held 5 entries before and still holds 5,
    // _next stays put and the same input is tried again at the next fixed step.
    if (input->inputLog.size() > before) ++_next;
}

void ResumeKeeper::FinishReplay() {
    ResumeData data = std::move(*_replay);
    _replay.reset();
    Engine::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Get()) sound->Play();
    // This frame's time step was taken at replay speed: play and the clocks
    // start again once it is over (LateUpdate).
    _clockAt = data.seconds;
    _hintsAtResume = data.hints;
    // The scene must stand where the rules say these inputs lead.
    std::string error;
    // Without a board, or without the input and movement components, there is nothing to compare
    // and the resume stands.
    std::optional<Ashgrove::Rules::Board> board = _level ? Ashgrove::Rules::BoardForLevel(*_level, &error) : std::nullopt;
    InputSystem* input = Input();
    if (board && input && input->playerMovement) {
        const Ashgrove::Rules::State expected =
            Ashgrove::Rules::StateAfterInputs(*board, Ashgrove::Rules::FromMovements(data.inputs));
        const int expectedParts = expected.PartsLeft(*board);
        const Engine::Vector3 at = input->playerMovement->transform().position();
        // With no body in the scene the expected count is used, so the parts cannot cause a
        // mismatch.
        const int parts = Ashgrove::Avatar::BodyDestruction::Instance
                              ? Ashgrove::Avatar::BodyDestruction::Instance->RemainingParts()
                              : expectedParts;
        // Scene positions are floats, hence the slack: an expected x of 3 accepts 3.05 but not
        // 3.2. The part count and the number of commands entered must match exactly.
        const bool same = std::abs(at.x - expected.x) < 0.1f && std::abs(at.z - expected.z) < 0.1f &&
                          parts == expectedParts &&
                          CommandsManager::GetCommandsEntered() == expected.historyLength;
        if (!same) {
            Engine::Log::Warning(fmt::format(
                "Resume data dropped: the replay ended at ({:.1f}, {:.1f}) with {} parts, not at ({}, {}) with {}; "
                "the level starts afresh",
                at.x, at.z, parts, expected.x, expected.z, expectedParts));
            // Cleared before the reset, so the restarted level does not replay the same data into
            // the same mismatch.
            ResumeStore::Clear();
            Ashgrove::Level::UI::MenuFlow::ResetCurrentLevel();
            return;
        }
    }
    _resumed = true;
    Engine::Log::Info(fmt::format("Level resumed after {} inputs", data.inputs.size()));
}

void ResumeKeeper::Update() { Follow(); }

// A set _clockAt is the signal that a replay has ended. Clearing it last makes this happen once
// per replay and releases Follow.
void ResumeKeeper::LateUpdate() {
    if (!_clockAt) return;
    if (GameManager::Get) GameManager::Get->IsPlaying = true;
    if (LevelManager::Get) LevelManager::Get->timePlaying = *_clockAt;
    if (CanvasData::Get) {
        CanvasData::Get->timer = *_clockAt;
        CanvasData::Get->SetTime(*_clockAt);
    }
    if (auto* hints = Ashgrove::Level::UI::HintController::Get.get()) hints->hintsUsed = _hintsAtResume;
    _clockAt.reset();
}

void ResumeKeeper::Follow() {
    // While a replay is waiting, running or handing over, the log and clocks do not yet show the
    // resumed state, so _seen is left alone.
    if (_replay || _pending || _clockAt) return;
    if (InputSystem* input = Input()) _seen.inputs = input->inputLog;
    if (auto* hints = Ashgrove::Level::UI::HintController::Get.get()) _seen.hints = hints->hintsUsed;
    if (LevelManager::Get) {
        _seen.seconds = LevelManager::Get->timePlaying;
        // Once won, always won: "Next" clears the flag just before it leaves.
        _won = _won || LevelManager::Get->AlreadyWin();
    }
    // Unlike _won this is worked out afresh each time, so a rewind that gives parts back makes the
    // level worth storing again.
    if (auto* body = Ashgrove::Avatar::BodyDestruction::Instance.get()) _lost = body->RemainingParts() <= 0;
}

// Works from what Follow has gathered, not from the other components, so it does not matter which
// of them have already gone.
void ResumeKeeper::OnDestroy() {
    // A replay cut short keeps the data it started from.
    if (_replay || _pending || !_level) return;
    if (_won || _lost || _seen.inputs.empty()) {
        ResumeStore::ClearFor(_level->Number());
        return;
    }
    ResumeStore::Save(_seen);
}

}  // namespace Ashgrove::Core
