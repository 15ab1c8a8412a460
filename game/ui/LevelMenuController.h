#pragma once
// Sizes the level strip to its viewport once the first frame has laid it out,
// and loads scenes by name for the buttons around it.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class LevelMenuController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::RectTransform> _scrollViewContent;
    Engine::Ref<Engine::ScrollRect> _scrollRect;

    void Start() override;
    void LoadScene(const std::string& sceneName);
    Engine::Routine AdjustContentSize();
};
