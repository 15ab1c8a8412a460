#include "content/ui/EndingNote.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelData.h"

namespace Content {

std::string EndingNote::Text(int stars, int most) {
    return "You have finished the game: " + std::to_string(stars) + " of " + std::to_string(most) + " stars";
}

void EndingNote::OnEnable() {
    if (!label || !note) return;
    auto* level = Ashgrove::Core::LevelManager::Get.get();
    GameManager* gm = GameManager::Get.get();
    const bool last = level && level->settings && !level->settings->NextLevel();
    note->SetActive(last && gm);
    if (!last || !gm) return;
    // The win is recorded when the panel's button is pressed: this level
    // counts with its better score already.
    int stars = 0, most = 0;
    for (const LevelSettings* l : gm->_levelSettings) {
        if (!l) continue;
        most += 3;
        int s = gm->GetLevelScore(l->Number());
        if (l == level->settings) s = std::max(s, level->Stars());
        stars += s;
    }
    label->text = Text(stars, most);
}

}  // namespace Content
