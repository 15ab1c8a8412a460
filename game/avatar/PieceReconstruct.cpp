/*
 * Start gathers the piece's whole object tree and registers the piece with the game manager for
 * restoring. A touch by the avatar's layer credits PieceValue and starts Removal, which hides the
 * piece in two stages around its sound. Reactivating the object runs OnEnable, which undoes both
 * stages.
 */
#include "game/avatar/PieceReconstruct.h"

#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "game/audio/AudioSourcePlayer.h"
#include "game/audio/SoundManager.h"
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
    if (auto* sound = Ashgrove::Core::SoundManager::Get()) _audioSource = sound->FxPlayer();
    _childrensTransform.clear();
    Collect(gameObject(), _childrensTransform);
    _collected = true;
    _boxCollider = GetComponent<Engine::BoxCollider>();
    avatarLayer = Engine::Layers::NameToLayer("Avatar");
    if (GameManager::Get) GameManager::Get->AddElementToRestore(&gameObject());
}

void PieceReconstruct::OnEnable() {
    // Before Start has filled the list there is nothing to switch back on.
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

void PieceReconstruct::PlayAudioClip() {
    if (_audioSource) _audioSource->Play();
}

Engine::Routine PieceReconstruct::Removal() {
    if (_audioSource) _audioSource->Play(_sound, false, 0.f, 0.f);
    const std::string& ownName = gameObject().name();
    // The root is told apart by name and stays active until the sound ends; a child with the same
    // name also waits for it.
    for (auto& go : _childrensTransform)
        if (go && go->name() != ownName) go->SetActive(false);
    // Goes off before the wait, so touching the piece while its sound plays does not credit it
    // twice.
    if (_boxCollider) _boxCollider->SetEnabled(false);
    while (_audioSource && _audioSource->IsPlaying()) co_await Engine::WaitNextFrame();
    gameObject().SetActive(false);
}

}  // namespace Ashgrove::Avatar
