#include "game/elements/Teleporter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void Teleporter::Start() {
    for (auto* r : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (r->gameObject().name() == "Pad") r->material().SetColor(_localColor);
}
