/*
 * Works out both texts from the game manager's saved progress and writes them once, in Start;
 * Continues decides for both, so caption and detail agree.
 */
#include "game/ui/mainmenu/PlayButtonLabel.h"

#include "game/flow/GameManager.h"

bool PlayButtonLabel::Continues() {
    const GameManager* gm = GameManager::Get.get();
    if (!gm) return false;
    // After the last level the play button starts over from the first.
    if (gm->_nextScene == GameManager::MAIN_MENU_NAME) return false;
    // Either value above zero counts as progress; with both at zero the caption is "Play".
    return gm->gameData().lastLevelUnLock > 0 || gm->gameData().currentLevel > 0;
}

std::string PlayButtonLabel::CaptionText() { return Continues() ? "Continue" : "Play"; }

std::string PlayButtonLabel::DetailText() {
    const GameManager* gm = GameManager::Get.get();
    if (!gm || !Continues()) return "";
    // The level's own number comes first, the manager's count only when no level is set.
    const int level = gm->currentLevel ? gm->currentLevel->Number() : gm->CurrentLevel();
    return "Level " + std::to_string(level);
}

void PlayButtonLabel::Start() {
    if (caption) caption->text = CaptionText();
    if (detail) detail->text = DetailText();
}
