#pragma once
// Objects that run an action list when pressed on (a press that starts over their own
// collider). All of them take no press while the level takes no input (the play's input gate,
// a decided level) or over the user interface.
//   TapToAction     onTap on every press, unless switched off (isTap, or Deactive).
//   TapToActionNew  onTap on the first press; with multiTap it takes presses again 0.5 s after
//                   each result (OnTrue, Onfalse) or Delay.
//   SpriteButton    action on every press.
//   SelectionHandler  a right choice finishes the level, a wrong one loses it.

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"

namespace game {

/// The press may act: the level takes input and the pointer is not over the user interface.
bool TapTaken();

class TapToAction : public eng::Component {
    ENG_CLASS(TapToAction)
public:
    bool isTap = false;
    bool isDeactive = false;
    eng::ActionList onTap;
    void OnMouseDown() override;
    void Deactive() { isDeactive = true; }
    static void Bind(eng::ClassBuilder<TapToAction>& b);
};

class TapToActionNew : public eng::Component {
    ENG_CLASS(TapToActionNew)
public:
    bool isTap = false;
    bool multiTap = false;
    eng::Ref<eng::GameObject> trueObj, falseObj;
    eng::ActionList onTap;
    void OnMouseDown() override;
    void OnTrue();
    void Onfalse();
    void Delay();
    static void Bind(eng::ClassBuilder<TapToActionNew>& b);

private:
    eng::Routine Rearm();
};

class SpriteButton : public eng::Component {
    ENG_CLASS(SpriteButton)
public:
    eng::ActionList action;
    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<SpriteButton>& b);
};

class SelectionHandler : public eng::Component {
    ENG_CLASS(SelectionHandler)
public:
    bool isCorrect = false;
    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<SelectionHandler>& b);
};

}  // namespace game
