#pragma once
// A candle that floats up and down around where it was placed, one full
// swing every 2π seconds of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CandleLevitate : public Engine::Component {
public:
    float _multiplier = 0.15f;

    void Start() override;
    void Update() override;

    const Engine::Vector3& initialPosition() const { return _initialPosition; }

private:
    Engine::Vector3 _position{0.f};
    Engine::Vector3 _initialPosition{0.f};
};
