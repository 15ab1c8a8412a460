/*
 * Times one attempt at a level, turns that time into stars and passes the result on to the win
 * menu. Update adds to timePlaying while ClockRunning holds, and Win rates the total, so Win has
 * to run before PlayFinishCoroutine hands _stars to the game manager. The game manager's IsPlaying
 * flag is shared state: Start raises it and the finish lowers it, which also stops the clock.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/LevelMusic.h"
#include "game/avatar/BodyDestruction.h"
#include "game/avatar/PlayerMovement.h"
#include "game/elements/GameOverCtrl.h"
#include "game/elements/Win.h"
#include "game/flow/GameManager.h"

namespace Ashgrove::Core {

Engine::Ref<LevelManager> LevelManager::Get;

void LevelManager::Awake() {
    // Taken once, so a later change of the game manager's currentLevel does not alter the level
    // being rated here.
    if (GameManager::Get) settings = GameManager::Get->currentLevel;
    if (GameManager::Get)
        GameManager::Get->StartGame.AddListener(this, [self = Engine::Ref<LevelManager>(this)] {
            if (self) self->timePlaying = 0.f;
        });
}

void LevelManager::OnDestroy() {
    if (GameManager::Get) GameManager::Get->StartGame.RemoveListeners(this);
}

void LevelManager::Start() {
    _audioSource = GetComponent<AudioSourcePlayer>();
    if (_MapSongAudioPlayer) _MapSongAudioPlayer->Play(LevelMusicClip(settings), true, 0.f, 1.5f);
    Get = this;
    if (GameManager::Get) GameManager::Get->IsPlaying = true;
}

// The win is rated on the time actually played, counted like the HUD clock:
// scaled seconds while play runs, from 0 at every attempt.
void LevelManager::Update() {
    if (ClockRunning()) timePlaying += Engine::Time::deltaTime();
}

bool LevelManager::ClockRunning() const { return GameManager::Get && GameManager::Get->IsPlaying && !_clockHeld; }

const LevelSettings* LevelManager::NextLevel() {
    // Clearing the flag here is why ResumeKeeper keeps its own memory of a win.
    _alreadyWin = false;
    return settings ? settings->NextLevel() : nullptr;
}

void LevelManager::Win() {
    _alreadyWin = true;
    // Without a level record there is nothing to rate against, and a win counts as 1 star.
    _stars = settings ? settings->GetStarts(timePlaying) : 1;
}

void LevelManager::PlayFinishLevel() { StartRoutine(PlayFinishCoroutine()); }

Engine::Routine LevelManager::PlayFinishCoroutine() {
    if (auto* body = Ashgrove::Avatar::BodyDestruction::Instance.get()) {
        body->StartRoutine(body->ReconstructAllBodyCoroutine());
        if (auto* movement = body->GetComponent<PlayerMovement>()) movement->ResetRotation();
    }
    if (_MapSongAudioPlayer) _MapSongAudioPlayer->Stop(0.5f);
    if (_winController) _winController->Play();
    if (GameManager::Get) GameManager::Get->IsPlaying = false;
    co_await Engine::WaitSeconds(_winningTime);
    if (GameManager::Get) GameManager::Get->OpenWin(_stars);
}

void LevelManager::GameOver() {
    if (_MapSongAudioPlayer) _MapSongAudioPlayer->Stop(0.5f);
    Engine::Log::Info("Level game over");
    if (_gameOverCtrl) _gameOverCtrl->Play();
}

void LevelManager::ResetGame() {
    if (_MapSongAudioPlayer) _MapSongAudioPlayer->Play(LevelMusicClip(settings), true, 0.f, 0.5f);
}

}  // namespace Ashgrove::Core
