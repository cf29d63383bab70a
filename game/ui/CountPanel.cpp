/*
 * Steps a number on the level and, on submit, tells the played map either to check itself or to
 * lose.
 */
#include "game/ui/CountPanel.h"

#include "engine/data/ClassBuilder.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"

namespace game {

void CountPanel::UpdateText(int dir) {
    // No limits are applied, so the number can go below zero.
    current += dir;
    if (auto* t = countText.Get()) t->text = std::to_string(current);
}

void CountPanel::Submit() {
    LevelMap* map = Play::Current().map();
    // Without a played map the submit is ignored.
    if (!map) return;
    if (current == target)
        map->Check();
    else
        map->Lose();
}

void CountPanel::Bind(eng::ClassBuilder<CountPanel>& b) {
    b.Field("current", &CountPanel::current)
        .Field("target", &CountPanel::target)
        .Field("countText", &CountPanel::countText)
        .Method("UpdateText", &CountPanel::UpdateText)
        .Method("Submit", &CountPanel::Submit);
}

}  // namespace game
