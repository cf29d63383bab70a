#pragma once
// Small pieces every level template uses around its mechanics:
//   LocalizedText  fills the object's text (interface or world) from the text tables by key path and again
//                  whenever the language changes (the question line, words that are part of
//                  the trick);
//   FalseMark      the wrong-move mark: a cross that pops in where the player pressed (or where
//                  it is), with the wrong-answer sound, and hides itself again;
//   AutoHide       deactivates its object a while after it was shown;
//   ReturnHome     a tap choice that slides back where it stood when the player lets go of it
//                  (so dragging a wrong answer only nudges it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class LocalizedText : public eng::Component {
    ENG_CLASS(LocalizedText)
public:
    std::string key;
    void Awake() override;
    void OnDestroy() override;
    void Refresh();
    static void Bind(eng::ClassBuilder<LocalizedText>& b);

private:
    int subscription_ = 0;
};

class FalseMark : public eng::Component {
    ENG_CLASS(FalseMark)
public:
    float showTime = 0.8f;
    /// Shows the mark at the pointer's world point.
    void ShowAtPointer();
    /// Shows the mark where it stands.
    void Show();
    static void Bind(eng::ClassBuilder<FalseMark>& b);

private:
    bool hasScale_ = false;
    eng::Vec3 scale_;  ///< its authored size, which the pop ends on
};

class AutoHide : public eng::Component {
    ENG_CLASS(AutoHide)
public:
    float delay = 0.8f;
    void OnEnable() override;
    static void Bind(eng::ClassBuilder<AutoHide>& b);
};

class ReturnHome : public eng::Component {
    ENG_CLASS(ReturnHome)
public:
    float time = 0.25f;
    void Awake() override;
    void Return();
    static void Bind(eng::ClassBuilder<ReturnHome>& b);

private:
    eng::Vec3 home_;
};

}  // namespace game
