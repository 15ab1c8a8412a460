#include "game/avatar/PieceReconstruct.h"

#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "game/avatar/AvatarGeneralManager.h"
#include "game/flow/GameManager.h"

namespace Ashgrove::Avatar {

namespace {
void Collect(Engine::GameObject& go, std::vector<Engine::Ref<Engine::GameObject>>& out) {
    out.emplace_back(&go);
    for (Engine::Transform* child : go.transform().children()) Collect(child->gameObject(), out);
}
}  // namespace

void PieceReconstruct::Start() {
    _childrensTransform.clear();
    Collect(gameObject(), _childrensTransform);
    _collected = true;
    _boxCollider = GetComponent<Engine::BoxCollider>();
    avatarLayer = Engine::Layers::NameToLayer("Avatar");
    if (GameManager::Get) GameManager::Get->AddElementToRestore(&gameObject());
}

void PieceReconstruct::OnEnable() {
    if (!_collected) return;
    if (_boxCollider) _boxCollider->SetEnabled(true);
    for (auto& go : _childrensTransform)
        if (go) go->SetActive(true);
}

void PieceReconstruct::OnDestroy() {
    if (GameManager::Get) GameManager::Get->RemoveelementToRestore(&gameObject());
}

void PieceReconstruct::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().layer() != avatarLayer) return;
    if (AvatarGeneralManager::Get) AvatarGeneralManager::Get->CapturePiece(PieceValue);
    StartRoutine(Removal());
}

void PieceReconstruct::PlayAudioClip() {}

Engine::Routine PieceReconstruct::Removal() {
    const std::string& ownName = gameObject().name();
    for (auto& go : _childrensTransform)
        if (go && go->name() != ownName) go->SetActive(false);
    if (_boxCollider) _boxCollider->SetEnabled(false);
    co_await Engine::WaitNextFrame();
    gameObject().SetActive(false);
}

}  // namespace Ashgrove::Avatar
