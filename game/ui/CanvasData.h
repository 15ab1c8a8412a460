#pragma once
// The HUD: how many body parts are left, with a red pulse once they drop to
// three or fewer, and a "mm:ss" clock that runs while the level is played.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Ashgrove::Core {

class CanvasData : public Engine::Component {
public:
    static Engine::Ref<CanvasData> Get;

    // Editor-set.
    Engine::Ref<Engine::Text> NumberOfPieces;
    Engine::Ref<Engine::Text> TimeLabel;
    // The counter group that pulses.
    Engine::Ref<Engine::GameObject> stepsObject;
    // Shape of the pulse over [0, 1].
    std::function<float(float)> stepCurve;

    float timer = 0.f;

    void SetNumberOfPieces(int pieces);
    void SetTime(float time);
    void ResetTimer() { timer = 0.f; }
    Engine::Routine StepAnimation();
    void ChangeStepColor(const Engine::Color& color);

    // What the two labels show.
    std::string PiecesText() const { return NumberOfPieces ? NumberOfPieces->text : _piecesText; }
    std::string TimeText() const { return TimeLabel ? TimeLabel->text : _timeText; }
    int pulsesStarted() const { return _pulses; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Stand in for the labels when a scene gives none.
    std::string _piecesText = "0";
    std::string _timeText = "00:00";
    int _pulses = 0;
};

}  // namespace Ashgrove::Core
