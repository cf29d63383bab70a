#pragma once
// Hidden items that count as found once they have been uncovered (ClaimObj, CheckTouchObj) or put
// inside a container (CheckInsideGlass) for half a second without interruption. A found item
// flies to its collection point and invokes `foundAction`; ClaimController finishes the level
// once every listed item is claimed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace eng {
class Collider2D;
class PolygonCollider2D;
}  // namespace eng

namespace game {

/// Uncovered when the "Block" covers over it have left (the last exit starts the countdown).
class ClaimObj : public eng::Component {
    ENG_CLASS(ClaimObj)
public:
    bool isCountingDown = false;
    float timer = 0.5f;
    bool isFound = false;
    bool isMove = true;  ///< fly to the target; false: drop down under gravity
    eng::ActionList foundAction;
    bool isSet = false;
    eng::Ref<eng::Transform> target;
    std::string foundClip;
    float vol = 0.5f;

    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    void Update() override;
    static void Bind(eng::ClassBuilder<ClaimObj>& b);
};

/// Found once none of its own colliders is covered, that is touches every cover of `cols`, and
/// nobody carries it.
class CheckTouchObj : public eng::Component {
    ENG_CLASS(CheckTouchObj)
public:
    std::vector<eng::Ref<eng::Collider2D>> cols;
    float timer = 0.5f;
    bool isDeactive = false;
    bool isSet = false;
    eng::Ref<eng::Transform> target;
    eng::ActionList foundAction;
    std::string foundClip;

    void Start() override;
    void Update() override;
    bool Covered() const;
    static void Bind(eng::ClassBuilder<CheckTouchObj>& b);

private:
    std::vector<eng::Ref<eng::Collider2D>> own_;
};

/// Found once every vertex of its outline lies in one of the containers, for 0.5 s, while
/// nobody carries it and it is not on its way home after a drop. Both outlines are taken where
/// the objects are now.
class CheckInsideGlass : public eng::Component {
    ENG_CLASS(CheckInsideGlass)
public:
    std::vector<eng::Ref<eng::Collider2D>> listPols;
    bool isDeactive = false;
    bool isSet = false;
    eng::Ref<eng::Transform> target;
    eng::ActionList foundAction;
    std::string foundClip;
    float timer = 0.5f;

    void Start() override;
    void Update() override;
    bool Inside() const;
    static void Bind(eng::ClassBuilder<CheckInsideGlass>& b);

private:
    std::vector<eng::Vec2> outline_;  ///< own outline in local units
};

class ClaimController : public IGame {
    ENG_CLASS(ClaimController)
public:
    static inline eng::Ref<ClaimController> Instance;
    eng::ActionList onWin;
    std::vector<eng::Ref<ClaimObj>> listClaimObj;
    std::vector<eng::Ref<CheckTouchObj>> listCheckTouchObj;
    std::vector<eng::Ref<CheckInsideGlass>> listCheckInsideGlass;

    void Awake() override { Instance = this; }
    /// Finishes once every listed item is claimed.
    void Check();
    void OnFinish() override;
    static void Bind(eng::ClassBuilder<ClaimController>& b);
};

}  // namespace game
