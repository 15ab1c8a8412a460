/*
 * Keeps the piece counter and the clock of the HUD up to date. While the clock runs, each Update
 * adds the frame time to the timer and passes it to SetTime; the game's start event sets the timer
 * back to zero. The last piece count is kept only as shown text, which SetNumberOfPieces reads
 * back to decide whether to start the pulse.
 */
#include "game/ui/CanvasData.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Ashgrove::Core {

Engine::Ref<CanvasData> CanvasData::Get;

void CanvasData::Awake() {
    Get = this;
    // Registered under this component so that OnDestroy can remove it. Without a GameManager at
    // this point no reset is hooked up.
    if (GameManager::Get)
        GameManager::Get->StartGame.AddListener(this, [self = Engine::Ref<CanvasData>(this)] {
            if (self) self->timer = 0.f;
        });
}

void CanvasData::OnDestroy() {
    if (GameManager::Get) GameManager::Get->StartGame.RemoveListeners(this);
}

void CanvasData::SetNumberOfPieces(int pieces) {
    const std::string shown = PiecesText();
    int previous = 0;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), previous);
    // A label that shows no number has no count to drop from: no pulse.
    bool known = ec == std::errc() && end == shown.data() + shown.size();
    // Only a drop that ends at three or fewer pulses: 4 to 3 does, 5 to 4 and 3 to 3 do not.
    if (known && pieces < previous && pieces <= 3) {
        ++_pulses;
        StartRoutine(StepAnimation());
    }
    if (NumberOfPieces)
        NumberOfPieces->SetText(std::to_string(pieces));
    else
        _piecesText = std::to_string(pieces);
}

void CanvasData::SetTime(float time) {
    long whole = static_cast<long>(std::floor(time));
    // Minutes within the hour: whole hours are not shown.
    std::string text = fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
    if (TimeLabel)
        TimeLabel->SetText(text);
    else
        _timeText = text;
}

void CanvasData::Update() {
    // The level's clock decides when there is a level; it may be held.
    const auto* level = Ashgrove::Core::LevelManager::Get.get();
    if (level ? level->ClockRunning() : GameManager::Get && GameManager::Get->IsPlaying) {
        timer += Engine::Time::deltaTime();
        SetTime(timer);
    }
}

Engine::Routine CanvasData::StepAnimation() {
    const Engine::Color red(1.f, 0.f, 0.f, 1.f), white(1.f, 1.f, 1.f, 1.f);
    float t = 0.f;
    do {
        // Without a curve a stays 0, which leaves the counter at scale 1 and white. At a = 0.5 the
        // scale is 1.5 and the colour halfway to red.
        float a = stepCurve ? stepCurve(t / 0.6f) : 0.f;
        if (stepsObject) stepsObject->transform().SetLocalScale(Engine::Vector3(1.f + a));
        ChangeStepColor(red * a + white * (1.f - a));
        t += Engine::Time::deltaTime();
        co_await Engine::WaitEndOfFrame();
    } while (t <= 0.6f);
}

void CanvasData::ChangeStepColor(const Engine::Color& color) {
    if (!stepsObject) return;
    if (auto* image = stepsObject->GetComponentInChildren<Engine::Image>()) image->color = color;
    if (auto* text = stepsObject->GetComponentInChildren<Engine::Text>()) text->color = color;
}

}  // namespace Ashgrove::Core
