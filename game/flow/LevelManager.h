#pragma once
// Runs one level of the "Gameplay" scene: marks it as being played, records
// the win the moment the avatar reaches the flag, rates it in stars, plays the
// finish that leads to the win menu, and starts the game-over and reset
// sequences.
#include "engine/core/Component.h"
#include "game/level/LevelData.h"

namespace Ashvale::Levels {
class Win;
class GameOverCtrl;
}  // namespace Ashvale::Levels

namespace Ashgrove::Core {

class AudioSourcePlayer;

class LevelManager : public Engine::Component {
public:
    static Engine::Ref<LevelManager> Get;

    // Editor-set.
    float _winningTime = 3.f;
    std::string _winningSound;
    // Editor-set: the player that carries the level's background music.
    Engine::Ref<AudioSourcePlayer> _MapSongAudioPlayer;
    // Editor-set: the win and game-over presentations of this scene.
    Engine::Ref<Ashvale::Levels::Win> _winController;
    Engine::Ref<Ashvale::Levels::GameOverCtrl> _gameOverCtrl;
    const LevelSettings* settings = nullptr;
    Engine::Ref<AudioSourcePlayer> _audioSource;
    // Seconds of play this attempt, the time the win is rated on.
    float timePlaying = 0.f;

    bool AlreadyWin() const { return _alreadyWin; }
    void SetAlreadyWin(bool won) { _alreadyWin = won; }
    int Stars() const { return _stars; }
    void SetStars(int stars) { _stars = stars; }

    int LevelNumber() const { return settings ? settings->Number() : 0; }
    // Reading it ends the won state.
    const LevelSettings* NextLevel();

    // Stops the level's clock (and the star time) while play goes on, as the
    // tutorial's slides do; the HUD clock follows.
    void HoldClock(bool held) { _clockHeld = held; }
    // True while play runs and nothing holds the clock.
    bool ClockRunning() const;

    void Win();
    void PlayFinishLevel();
    Engine::Routine PlayFinishCoroutine();
    void GameOver();
    void ResetGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _alreadyWin = false;
    int _stars = 1;
    bool _clockHeld = false;
};

}  // namespace Ashgrove::Core
