/*
 * Adds a sine offset to the local position remembered at the start, so the swing cannot drift.
 */
#include "game/fx/CandleLevitate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/PlayerOptions.h"

void CandleLevitate::Start() {
    _position = Engine::Vector3(0.f);
    _initialPosition = transform().localPosition();
}

void CandleLevitate::Update() {
    // Reduced motion leaves the candle where it last stood.
    if (Ashgrove::Core::PlayerOptions::ReducedMotion()) return;
    _position.y = std::sin(static_cast<float>(Engine::Time::time())) * _multiplier;
    transform().SetLocalPosition(_position + _initialPosition);
}
