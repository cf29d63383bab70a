/*
 * Judges a tap on an answer: a wrong one just runs its action and can be followed by another try,
 * while a right one must pass BeginFinish before its action runs and the level finishes.
 */
#include "game/modes/ChoiceButton.h"

#include "game/mechanics/Pointer.h"
#include "game/mechanics/tap/TapTriggers.h"

namespace game {

void ChoiceButton::OnMouseUpAsButton() {
    if (finishing() || !TapTaken() || !LevelLive(map.Get())) return;
    if (!isCorrect) {
        inCorrectAction.Invoke();
        return;
    }
    if (!BeginFinish()) return;
    correctAction.Invoke();
    DoFinish();
}

void ChoiceButton::DoFinish() {
    // An unset map falls back to the selected level's map.
    if (LevelMap* m = map ? map.Get() : SelectedLevelMap()) m->Finish();
}

void ChoiceButton::Bind(eng::ClassBuilder<ChoiceButton>& b) {
    b.Base<IGame>()
        .Field("id", &ChoiceButton::id)
        .Field("isCorrect", &ChoiceButton::isCorrect)
        .Field("correctAction", &ChoiceButton::correctAction)
        .Field("inCorrectAction", &ChoiceButton::inCorrectAction);
}

}  // namespace game
