#include "game/ui/CanvasData.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace Ashgrove::Core {

Engine::Ref<CanvasData> CanvasData::Get;

void CanvasData::Awake() {
    Get = this;
    if (GameManager::Get)
        GameManager::Get->StartGame.AddListener(this, [self = Engine::Ref<CanvasData>(this)] {
            if (self) self->timer = 0.f;
        });
}

void CanvasData::OnDestroy() {
    if (GameManager::Get) GameManager::Get->StartGame.RemoveListeners(this);
}

void CanvasData::SetNumberOfPieces(int pieces) { _piecesText = std::to_string(pieces); }

void CanvasData::SetTime(float time) {
    long whole = static_cast<long>(std::floor(time));
    _timeText = fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void CanvasData::Update() {
    if (GameManager::Get && GameManager::Get->IsPlaying) {
        timer += Engine::Time::deltaTime();
        SetTime(timer);
    }
}

}  // namespace Ashgrove::Core
