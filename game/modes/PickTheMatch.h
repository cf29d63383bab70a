#pragma once
// Pick the match: a row of candidates (Level91.objectList); the player taps one. SubmitLevel91 is
// a candidate's tap box: the right one wins with a short show (the others slide off, it moves to
// endMove), a wrong one shows its cross and the level is replayed (in the IQ packs it costs a
// heart; the last heart opens the continue offer instead). MatchShadown is a black shadow: the
// right one finishes the level, a wrong one flashes white and taps pause for 0.6 s.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/BaseLevel.h"

namespace eng {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Level91 : public BaseLevel {
    ENG_CLASS(Level91)
public:
    std::vector<eng::Ref<eng::Transform>> objectList;  ///< the candidates, in order
    bool canTap = true;
    int trueId = 0;  ///< index of the right candidate
    eng::Ref<eng::ParticleSystem> winParticle;
    eng::Ref<eng::SpriteRenderer> trueMaskImg;  ///< tinted by a hint
    eng::Color hintColor = eng::Color::White();
    bool moveToCenterOnWin = true;
    eng::Vec2 endMove;
    float targetScale = 1;
    bool isScale = false;  ///< pulse the candidates while waiting
    float originScale = 1, targetScaleNew = 1.1f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The others slide off (those left of the centre to the left), the right one takes the
    /// stage, then the level is finished.
    void OnWin();
    void ShowHint();
    static void Bind(eng::ClassBuilder<Level91>& b);

private:
    eng::Routine Pulse();
    int hintListener_ = 0;
};

class SubmitLevel91 : public eng::Component {
    ENG_CLASS(SubmitLevel91)
public:
    eng::Ref<Level91> controller;
    int id = 0;  ///< candidate index
    eng::Ref<eng::SpriteRenderer> mask;
    eng::Ref<eng::Transform> tickTrue, tickFalse;
    eng::Ref<eng::Collider2D> col;
    eng::Color noColor{1, 1, 1, 0.5f}, haveColor = eng::Color::White();

    void Awake() override;
    void OnMouseUpAsButton() override;
    static void Bind(eng::ClassBuilder<SubmitLevel91>& b);

private:
    eng::Routine Wrong();
};

class MatchShadown : public eng::Component {
    ENG_CLASS(MatchShadown)
public:
    eng::Ref<Level91> control;
    bool isTrue = false;
    eng::Ref<eng::GameObject> loseObj;
    eng::Ref<eng::Transform> winObj;
    bool canClick = true;

    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<MatchShadown>& b);

private:
    eng::Routine Flash();
};

}  // namespace game
