#pragma once
// Connect the points: lines join points of two groups (`id`); a pairing is right when both ends
// share `idPoint`. Once every point has a partner the pairs are judged: right ones green, wrong
// ones red; the level is won when `number` points report a right pairing (by default all of
// them). A wrong result costs nothing: the player redraws.
//   ConnectController with ConnectPoint       pairs
//   ConnectMultiController with ConnectMidPoint and ConnectPoint230
//                                             triples: a left point, a middle point, a right point;
//                                             one stroke may run through all three
// A line is started by a press on a point and made by dragging over a point of the other group,
// or by releasing and pressing that point. A press on a point of the start's own group moves the
// start there; a press on nothing abandons the line.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "game/core/IGame.h"

namespace eng {
class LineRenderer;
class Transform;
}  // namespace eng

namespace game {

/// What every point of both variants shares: its group, its key, its line and its frame.
class ConnectPointInf : public eng::Component {
    ENG_CLASS(ConnectPointInf)
public:
    int id = 0;                           ///< group: a line joins points of different groups
    int idPoint = 0;                      ///< pairing key
    eng::Ref<eng::Transform> startTrans;  ///< the line's anchor; unset: the point itself
    eng::Ref<eng::LineRenderer> lr;       ///< unset: the object's own
    eng::Ref<eng::GameObject> trueFrame;  ///< shown green or red around the point
    eng::Vec3 startPoints;
    bool isConnect = false;

    void Awake() override;
    virtual void ResetState(bool isFirstPoint) {}
    virtual void IsConnectedBy(ConnectPointInf* c) {}
    virtual void ConnectToPoint(ConnectPointInf* c) {}
    virtual void DrawLine(eng::Vec2 to);
    virtual void OnClickPoint();
    virtual void ChangeColor(eng::Color c);
    virtual void OnEndClickPoint();
    /// Hides the point's own line (draws it to its own anchor).
    void HideLine();
    static void Bind(eng::ClassBuilder<ConnectPointInf>& b);

protected:
    void ShowFrame(eng::Color c);
    void HideFrame();
};

class ConnectPoint : public ConnectPointInf {
    ENG_CLASS(ConnectPoint)
public:
    eng::Ref<ConnectPoint> otherPoint;

    void ResetState(bool isFirstPoint) override;
    void IsConnectedBy(ConnectPointInf* c) override;
    void ConnectToPoint(ConnectPointInf* c) override;
    /// Colours the pair green when the keys match, red otherwise; true when they match.
    bool Check();
    static void Bind(eng::ClassBuilder<ConnectPoint>& b) { b.Base<ConnectPointInf>(); }
};

class ConnectMidPoint;

class ConnectPoint230 : public ConnectPointInf {
    ENG_CLASS(ConnectPoint230)
public:
    eng::Ref<ConnectMidPoint> midPoint;
    bool isLeft = true;

    void ResetState(bool isFirstPoint) override;
    void IsConnectedBy(ConnectPointInf* c) override;
    void ConnectToPoint(ConnectPointInf* c) override;
    static void Bind(eng::ClassBuilder<ConnectPoint230>& b);
};

class ConnectMidPoint : public ConnectPointInf {
    ENG_CLASS(ConnectMidPoint)
public:
    bool isConnectFull = false;
    eng::Ref<eng::Transform> leftTrans, righTrans;
    eng::Vec3 leftPoint, rightPoint;
    eng::Ref<eng::LineRenderer> leftLine, rightLine;
    eng::Ref<ConnectPoint230> leftConnectPoint, rightConnectPoint;

    void Awake() override;
    void ResetState(bool isDragged) override;
    void ConnectToPoint(ConnectPointInf* c) override;
    void OnEndClickPoint() override {}  // its frame stays
    /// 1 when both sides match its key (all green), else 0 with the wrong sides red.
    int Check();
    void DrawLeftLine(eng::Vec2 to);
    void DrawRightLine(eng::Vec2 to);
    void ResetStateWithPoint(ConnectPoint230* p);
    void CheckConnectFull();
    static void Bind(eng::ClassBuilder<ConnectMidPoint>& b);
};

/// The press–draw–release cycle both controllers share.
class ConnectCycle : public IGame {
    ENG_CLASS(ConnectCycle)
public:
    bool isClick = false;              ///< a line waits for its second point
    bool isDraw = false;               ///< the line follows the pointer
    eng::LayerMask lay = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"
    /// The right points that win; 0: every point of the level.
    int number = 0;
    eng::ActionList onWin;

    void Update() override;
    /// Abandons the line in progress.
    void ResetState();
    static void Bind(eng::ClassBuilder<ConnectCycle>& b);

protected:
    ConnectPointInf* tempPoint() const { return tempPoint_.Get(); }
    /// Starts a line from the point (its earlier partners let go first).
    virtual void StartLine(ConnectPointInf* p, bool isFirstPoint);
    /// The line from tempPoint reached a point of the other group.
    virtual void Reach(ConnectPointInf* p);
    ConnectPointInf* PointUnderPointer() const;
    eng::Ref<ConnectPointInf> tempPoint_;
};

class ConnectController : public ConnectCycle {
    ENG_CLASS(ConnectController)
public:
    static inline eng::Ref<ConnectController> Instance;
    std::vector<eng::Ref<ConnectPoint>> listPoints;  ///< empty: every ConnectPoint under the controller

    void Awake() override;
    void Check();
    static void Bind(eng::ClassBuilder<ConnectController>& b);
};

class ConnectMultiController : public ConnectCycle {
    ENG_CLASS(ConnectMultiController)
public:
    static inline eng::Ref<ConnectMultiController> Instance;
    std::vector<eng::Ref<ConnectMidPoint>> listPoints;  ///< empty: every ConnectMidPoint under the controller
    eng::ActionList onDrag;

    void Awake() override;
    void Check();
    static void Bind(eng::ClassBuilder<ConnectMultiController>& b);

protected:
    void StartLine(ConnectPointInf* p, bool isFirstPoint) override;
    void Reach(ConnectPointInf* p) override;
};

}  // namespace game
