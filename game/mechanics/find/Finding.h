#pragma once
// Finding things by tapping them:
//   FindObjectControl + TriggerObjectFind   hidden objects: each found one gets its circle and
//                                           tick; the last one wins
//   FindDifferentControl + DifferentObject  differences between two pictures: tapping either twin
//                                           marks both and counts once; the last one wins
//   EnvidenceControl + EnvidenceObj + AnswerObj + AnimShowEvidence
//                                           evidence before the answer: an answer counts only
//                                           once every clue has been tapped; an early one fades
//                                           the reminder in and out
// Every tap here is taken only while the level takes input, never over the user interface.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/BaseLevel.h"
#include "game/core/IGame.h"

namespace eng {
class Collider2D;
class ParticleSystem;
class TextRenderer;
}  // namespace eng

namespace game {

class FindObjectControl : public BaseLevel {
    ENG_CLASS(FindObjectControl)
public:
    int totalTarget = 1;  ///< objects still to find
    eng::Ref<eng::ParticleSystem> starParticle, winParticle;
    bool isDelay = false;
    float timeDelay = 2;
    std::vector<eng::Ref<eng::Collider2D>> collider;

    void OnCheck();
    void PlayParticle(eng::Transform* at);
    void DeActiveCol();
    void ShowHint();
    static void Bind(eng::ClassBuilder<FindObjectControl>& b);

private:
    eng::Routine DelayWin();
    void Win();
};

class TriggerObjectFind : public eng::Component {
    ENG_CLASS(TriggerObjectFind)
public:
    eng::Ref<FindObjectControl> findObjectControl;
    eng::Ref<eng::GameObject> circle, tick;
    eng::Ref<eng::Collider2D> col;  ///< unset: the object's own
    bool isDone = false;

    void Awake() override;
    void OnMouseUpAsButton() override;
    void DelayCheck();
    static void Bind(eng::ClassBuilder<TriggerObjectFind>& b);

private:
    eng::Routine Delayed(float seconds);
};

class FindDifferentControl : public BaseLevel {
    ENG_CLASS(FindDifferentControl)
public:
    int totalDifferentObject = 1;  ///< differences still to find
    eng::Ref<eng::ParticleSystem> foundEffect;

    void CheckWin(eng::Vec3 position);
    void ShowHint();
    static void Bind(eng::ClassBuilder<FindDifferentControl>& b);
};

class DifferentObject : public eng::Component {
    ENG_CLASS(DifferentObject)
public:
    eng::Ref<FindDifferentControl> control;
    eng::Ref<DifferentObject> other;     ///< its twin in the other picture
    eng::Ref<eng::Collider2D> collider;  ///< unset: the object's own
    eng::Ref<eng::GameObject> mark;      ///< unset: its first child
    bool isDone = false;

    void Awake() override;
    void OnMouseDown() override;
    void OnDone();
    static void Bind(eng::ClassBuilder<DifferentObject>& b);
};

class AnimShowEvidence : public eng::Component {
    ENG_CLASS(AnimShowEvidence)
public:
    eng::Ref<eng::TextRenderer> textObj;
    eng::Color startColor = eng::Color::White();
    float timeAppear = 0.2f, timeHold = 0.2f, timeHide = 0.2f;

    void Fade();
    static void Bind(eng::ClassBuilder<AnimShowEvidence>& b);

private:
    eng::Routine Run();
    eng::RoutineId running_ = 0;
};

class EnvidenceObj;

class EnvidenceControl : public IGame {
    ENG_CLASS(EnvidenceControl)
public:
    static inline eng::Ref<EnvidenceControl> Instance;
    std::vector<eng::Ref<EnvidenceObj>> listEnvidences;
    eng::Ref<AnimShowEvidence> showObj;

    void Awake() override { Instance = this; }
    /// Every clue has been looked at; otherwise the reminder shows.
    bool Check();
    void ShowObj();
    static void Bind(eng::ClassBuilder<EnvidenceControl>& b);
};

class EnvidenceObj : public eng::Component {
    ENG_CLASS(EnvidenceObj)
public:
    bool isActived = false;
    bool isOnceTimeTap = false;
    bool isFirst = true;
    std::string sfx;
    eng::ActionList onActive;

    void OnMouseDown() override;
    void Active();
    static void Bind(eng::ClassBuilder<EnvidenceObj>& b);
};

class AnswerObj : public eng::Component {
    ENG_CLASS(AnswerObj)
public:
    eng::Ref<eng::GameObject> resultObj;
    eng::ActionList onActive;
    float timeDelay = 0;  ///< taps before this time are ignored

    void OnMouseDown() override;
    void Active();
    static void Bind(eng::ClassBuilder<AnswerObj>& b);
};

}  // namespace game
