/*
 * Passes a button's selection on to the level navigation by index.
 */
#include "game/ui/ISelectable.h"

#include "game/ui/WorldsNavigation.h"

void ISelectable::OnSelect() {
    if (navigation) navigation->onSelectButton(index);
}
