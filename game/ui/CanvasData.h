#pragma once
// The HUD: how many body parts are left and how long the level has run.
#include <string>

#include "engine/core/Component.h"

namespace Ashgrove::Core {

class CanvasData : public Engine::Component {
public:
    static Engine::Ref<CanvasData> Get;

    float timer = 0.f;

    void SetNumberOfPieces(int pieces);
    void SetTime(float time);
    void ResetTimer() { timer = 0.f; }

    const std::string& PiecesText() const { return _piecesText; }
    const std::string& TimeText() const { return _timeText; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string _piecesText = "0";
    std::string _timeText = "00:00";
};

}  // namespace Ashgrove::Core
