// The input action sets: a description gives an action set or a reason.
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/input/InputActionAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto asset = Engine::InputActionAsset::FromJson(Fuzz::Bytes(data, size));
        for (auto* action : asset->actions()) (void)asset->FindAction(action->name());
        asset->Enable();
        asset->Disable();
    } catch (const std::runtime_error&) {
        // A refusal names its reason; that is the reader's answer.
    }
    return 0;
}
