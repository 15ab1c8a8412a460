#pragma once
// The writer of the game's integer settings (and texts), over the engine's
// stored settings. Writing needs no instance: callers that run before any
// scene made one still store their value.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/settings/PlayerPrefs.h"

namespace Ashgrove::Core {

class PlayerPrefsMgr : public Engine::Component {
public:
    static PlayerPrefsMgr* Get() { return _instance.get(); }

    // Stores `value` under `key` as the type T says: an int as an integer
    // setting, a text as a text setting; any other T stores nothing.
    template <typename T, typename V = T>
    static void Save(std::string_view key, const V& value) {
        if constexpr (std::is_same_v<T, int>) {
            static_assert(std::is_same_v<V, int>, "Save<int> takes an int");
            Engine::PlayerPrefs::SetInt(key, value);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                             std::is_same_v<T, const char*>) {
            Engine::PlayerPrefs::SetString(key, std::string_view(value));
        }
    }
    // The integer setting `key`, 0 when absent.
    static int LoadInt(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, 0); }

    void Awake() override;

    static Engine::Ref<PlayerPrefsMgr> _instance;
};

}  // namespace Ashgrove::Core
