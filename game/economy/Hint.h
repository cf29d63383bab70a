#pragma once
// The pieces level objects use for hints: a component that runs its actions when the level's
// hint is shown (HintObj), the interfaces of objects a hint can point at, and the line-segment
// hint whose active segments pulse.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class IHint {
public:
    virtual ~IHint() = default;
    virtual void ShowHint() = 0;
};

/// A level object a hint can point at.
class IHintCheckPoint {
public:
    virtual ~IHintCheckPoint() = default;
    virtual bool IsPassed() = 0;
    virtual eng::Vec3 GetPos() = 0;
};

/// Runs actionHint when the level's hint is shown (levels of the Other hint type), while enabled.
class HintObj : public eng::Component {
    ENG_CLASS(HintObj)

public:
    eng::ActionList actionHint;

    void ShowHint() { actionHint.Invoke(); }
    void OnEnable() override;
    void OnDisable() override;

    static void Bind(eng::ClassBuilder<HintObj>& b);

private:
    int listener_ = 0;
};

/// One drawn segment of a line hint, stopping 1/11 of a unit short of each end, with its two end
/// markers (children 0 and 1 of obj).
struct HintSegment {
    bool isActivated = false;
    eng::Ref<eng::LineRenderer> lr;
    eng::Vec3 pointA, pointB;
    int index = 0;
    float timeSinceStart = -1;
    std::vector<eng::Ref<eng::SpriteRenderer>> hintTexts;
    eng::Ref<eng::GameObject> obj;
    eng::Color c = eng::Color::White();

    HintSegment() = default;
    HintSegment(eng::GameObject* obj, eng::LineRenderer* lr, eng::Vec3 pointA, eng::Vec3 pointB,
                std::vector<eng::Ref<eng::SpriteRenderer>> hintTexts, int index, float time);
    void Active();
    void Deactive();
    void SetAlpha(float a);
};

/// A line hint: its activated segments pulse with the frames.
class Hint : public eng::Component {
    ENG_CLASS(Hint)

public:
    std::vector<HintSegment> list;
    bool isTutorial = false;
    std::vector<float> hintTimer;
    float angle = 0;

    int Count() const { return static_cast<int>(list.size()); }
    void Clean();
    void Active() { gameObject()->SetActive(true); }
    void Deactive() { gameObject()->SetActive(false); }
    void Update() override;

    static void Bind(eng::ClassBuilder<Hint>& b);
};

}  // namespace game
