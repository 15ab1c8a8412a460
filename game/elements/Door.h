#pragma once
// A door blocks its tile until the key with the same link index has flown
// into its lock. It turns itself to lie across the passage it closes.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Ashgrove::Core {
class AudioSourcePlayer;
}

class Door : public Engine::Component {
public:
    // Editor-set (on the template): pairs the door with its key.
    int linkIndex = 0;
    // Editor-set: the point inside the door's rig where the key comes to rest.
    Engine::Ref<Engine::GameObject> keyBone;
    // True when the passage runs along z; false when the door was turned to
    // close a passage along x.
    bool rotate = true;
    // Editor-set: the opening sound.
    Engine::AudioClipPtr doorClip;
    Engine::Ref<Ashgrove::Core::AudioSourcePlayer> fxPlayer;
    bool opened = false;

    // Looks at the walkable tiles around the door and turns it to match.
    Engine::Routine Initialize();
    void Open();
    void Close();

    void Start() override;

    // The scene-object names of the tiles the avatar can stand on.
    static bool IsWalkableName(const std::string& name);
};
