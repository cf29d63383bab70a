#pragma once
// A tapped answer: released over the button it was pressed on, a right choice runs its short show
// and finishes the level at once (no timeDelayFinish); a wrong one runs its wrong-choice action
// and the level goes on. No tap is taken while the level takes no input, over the interface, or
// once the level is decided.

#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace game {

class ChoiceButton : public IGame {
    ENG_CLASS(ChoiceButton)
public:
    int id = 0;
    bool isCorrect = false;
    eng::ActionList correctAction, inCorrectAction;

    void OnMouseUpAsButton() override;
    void DoFinish() override;
    static void Bind(eng::ClassBuilder<ChoiceButton>& b);
};

}  // namespace game
