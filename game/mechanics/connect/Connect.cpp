/*
 * Lets the player join points with lines, by dragging or by pressing one after the other, and
 * judges the board once everything is joined. ConnectCycle reads the pointer, remembers the
 * starting point in tempPoint_ and drives the points, which store their own links. Points with
 * different id may be joined; equal idPoint makes the link right. A completed link calls Check on
 * the controller through its Instance, set in Awake. In pairs both ends refer to each other; in
 * triples a middle point holds a left and a right slot and owns the lasting lines.
 */
#include "game/mechanics/connect/Connect.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
constexpr eng::Color GREEN{0.18f, 0.78f, 0.33f, 1};
constexpr eng::Color RED{0.90f, 0.22f, 0.27f, 1};

void DrawSegment(eng::LineRenderer* line, eng::Vec3 from, eng::Vec3 to) {
    if (!line) return;
    line->SetPositions({from, to});
}

void Colour(eng::LineRenderer* line, eng::Color c) {
    if (line) line->startColor = line->endColor = c;
}
}  // namespace

// --- every point ---

void ConnectPointInf::Awake() {
    if (!lr) lr = gameObject()->GetComponent<eng::LineRenderer>();
    // The anchor is read once, so lines do not follow a point that moves later. It must be set
    // before HideLine, which draws from it.
    startPoints = (startTrans ? startTrans.Get() : transform())->position();
    HideLine();
    HideFrame();
}

void ConnectPointInf::DrawLine(eng::Vec2 to) {
    DrawSegment(lr.Get(), startPoints, {to.x, to.y, startPoints.z});
}

// A hidden line is one of zero length; the renderer itself stays enabled.
void ConnectPointInf::HideLine() {
    DrawSegment(lr.Get(), startPoints, startPoints);
}

void ConnectPointInf::ShowFrame(eng::Color c) {
    if (!trueFrame) return;
    trueFrame->SetActive(true);
    if (auto* sr = trueFrame->GetComponent<eng::SpriteRenderer>()) sr->color = c;
}

void ConnectPointInf::HideFrame() {
    if (trueFrame) trueFrame->SetActive(false);
}

// Setting green here also clears a red left by an earlier verdict.
void ConnectPointInf::OnClickPoint() {
    ShowFrame(GREEN);
    Colour(lr.Get(), GREEN);
}

// Hides just the frame; a caller that also wants the line gone calls HideLine as well.
void ConnectPointInf::OnEndClickPoint() {
    eng::Log(gameObject()->name() + "   Disable/EndClick");
    HideFrame();
}

void ConnectPointInf::ChangeColor(eng::Color c) {
    if (trueFrame)
        if (auto* sr = trueFrame->GetComponent<eng::SpriteRenderer>()) sr->color = c;
    Colour(lr.Get(), c);
}

void ConnectPointInf::Bind(eng::ClassBuilder<ConnectPointInf>& b) {
    b.Field("id", &ConnectPointInf::id)
        .Field("idPoint", &ConnectPointInf::idPoint)
        .Field("startTrans", &ConnectPointInf::startTrans)
        .Field("lr", &ConnectPointInf::lr)
        .Field("trueFrame", &ConnectPointInf::trueFrame);
}

// --- pairs ---

void ConnectPoint::ResetState(bool isFirstPoint) {
    // With true the partner is reset too, but with false, so the call goes one step and does not
    // bounce back. Both ends lose their link.
    isConnect = false;
    HideFrame();
    eng::Log(gameObject()->name() + "   Disable/ResetState+ " + (isFirstPoint ? "True" : "False"));
    HideLine();
    ConnectPoint* partner = otherPoint.Get();
    otherPoint = nullptr;
    if (partner && isFirstPoint) partner->ResetState(false);
}

void ConnectPoint::ConnectToPoint(ConnectPointInf* c) {
    auto* other = dynamic_cast<ConnectPoint*>(c);
    if (!other) {
        eng::Log(gameObject()->name() + ": refused a line to " + c->gameObject()->name() + ", not a point of a pair");
        return;
    }
    // This end must be fully linked before IsConnectedBy, because that call runs the controller's
    // Check, which looks at both ends.
    isConnect = true;
    PlayClip("appear", 1);
    otherPoint = other;
    DrawLine(other->startPoints.xy());
    other->IsConnectedBy(this);
}

void ConnectPoint::IsConnectedBy(ConnectPointInf* c) {
    if (isConnect) ResetState(true);  // the old partner lets go, with its line and frame
    otherPoint = dynamic_cast<ConnectPoint*>(c);
    isConnect = true;
    // The reset above may have hidden the frame, so it is shown again. If A-B is joined and C is
    // drawn to B, A is released first and B then belongs to C.
    ShowFrame(GREEN);
    if (ConnectController* controller = ConnectController::Instance.Get()) controller->Check();
}

// Colours both ends but answers for this one alone. The controller asks every listed point, so a
// right pair adds two to its count when both ends are listed.
bool ConnectPoint::Check() {
    ConnectPoint* other = otherPoint.Get();
    bool right = other && other->idPoint == idPoint;
    eng::Color c = right ? GREEN : RED;
    ChangeColor(c);
    if (other) other->ChangeColor(c);
    return right;
}

// --- triples ---

void ConnectPoint230::ResetState(bool) {
    // The flag is ignored, as a side point has just one link to give up. The lasting line belongs
    // to the middle point, which clears its slot and that line in ResetStateWithPoint.
    isConnect = false;
    HideFrame();
    eng::Log(gameObject()->name() + "   ConnectPoint230: ");
    HideLine();
    if (ConnectMidPoint* mid = midPoint.Get()) mid->ResetStateWithPoint(this);
    midPoint = nullptr;
}

void ConnectPoint230::ConnectToPoint(ConnectPointInf* c) {
    // The line drawn during the drag goes first, because the middle point draws the lasting one
    // from its own anchor. Handing over to it means strokes in either direction end in the same
    // code.
    HideLine();
    auto* mid = dynamic_cast<ConnectMidPoint*>(c);
    if (!mid) {  // a side point joins only a middle point
        eng::Log(gameObject()->name() + ": refused a line to " + c->gameObject()->name() + ", not a middle point");
        OnEndClickPoint();
        return;
    }
    mid->ConnectToPoint(this);
}

void ConnectPoint230::IsConnectedBy(ConnectPointInf* c) {
    auto* mid = dynamic_cast<ConnectMidPoint*>(c);
    // Joining the same middle point again skips the reset, which would empty the slot the middle
    // point has just filled.
    if (isConnect && midPoint.Get() != mid) ResetState(false);
    eng::Log(gameObject()->name() + "   Connectby: " + c->gameObject()->name());
    midPoint = mid;
    isConnect = true;
    ShowFrame(GREEN);
}

void ConnectPoint230::Bind(eng::ClassBuilder<ConnectPoint230>& b) {
    b.Base<ConnectPointInf>().Field("isLeft", &ConnectPoint230::isLeft);
}

void ConnectMidPoint::Awake() {
    // The base call sets the common anchor. The two side lines then start collapsed on anchors of
    // their own, which fall back to this object's position.
    ConnectPointInf::Awake();
    leftPoint = (leftTrans ? leftTrans.Get() : transform())->position();
    rightPoint = (righTrans ? righTrans.Get() : transform())->position();
    DrawLeftLine(leftPoint.xy());
    DrawRightLine(rightPoint.xy());
}

void ConnectMidPoint::DrawLeftLine(eng::Vec2 to) {
    DrawSegment(leftLine.Get(), leftPoint, {to.x, to.y, leftPoint.z});
}

void ConnectMidPoint::DrawRightLine(eng::Vec2 to) {
    DrawSegment(rightLine.Get(), rightPoint, {to.x, to.y, rightPoint.z});
}

void ConnectMidPoint::ConnectToPoint(ConnectPointInf* c) {
    auto* side = dynamic_cast<ConnectPoint230*>(c);
    if (!side) {
        eng::Log(gameObject()->name() + ": refused a line to " + c->gameObject()->name() + ", not a side point");
        return;
    }
    HideLine();
    eng::Log("connect to " + c->gameObject()->name());
    // Old links must go before the new one is drawn: releasing the slot's previous holder empties
    // the slot and collapses its line, which would wipe a line drawn earlier.
    if (side->midPoint && side->midPoint.Get() != this) side->ResetState(false);  // it leaves its old triple
    eng::Ref<ConnectPoint230>& slot = side->isLeft ? leftConnectPoint : rightConnectPoint;
    if (slot && slot.Get() != side) slot->ResetState(false);
    slot = side;
    eng::LineRenderer* line = (side->isLeft ? leftLine : rightLine).Get();
    DrawSegment(line, side->isLeft ? leftPoint : rightPoint, side->startPoints);
    Colour(line, GREEN);
    // Releasing a previous holder can hide this frame, so it is shown after that step.
    ShowFrame(GREEN);
    isConnect = true;
    PlayClip("appear", 1);
    side->IsConnectedBy(this);
    // The full flag must be up to date before the controller's Check, which stops at the first
    // middle point that is not full.
    CheckConnectFull();
    if (ConnectMultiController* controller = ConnectMultiController::Instance.Get()) controller->Check();
}

void ConnectMidPoint::ResetState(bool isDragged) {
    // A half-filled middle point keeps its link, so a second stroke can complete it. A full one is
    // cleared when the player starts a stroke on it, but not when a stroke passes through, which
    // arrives with false.
    if (!isConnectFull || !isDragged) return;
    isConnect = false;
    // Lowered before the sides let go, since each of them calls back into ResetStateWithPoint,
    // which reads it.
    isConnectFull = false;
    HideFrame();
    HideLine();
    if (leftConnectPoint) leftConnectPoint->ResetState(false);
    if (rightConnectPoint) rightConnectPoint->ResetState(false);
}

void ConnectMidPoint::ResetStateWithPoint(ConnectPoint230* p) {
    eng::Log("ResetStateWithPoint!!! " + gameObject()->name());
    if (leftConnectPoint.Get() == p) {
        leftConnectPoint = nullptr;
        DrawLeftLine(leftPoint.xy());
    }
    if (rightConnectPoint.Get() == p) {
        rightConnectPoint = nullptr;
        DrawRightLine(rightPoint.xy());
    }
    // Tests the flag from before this removal. A full triple that loses one side keeps its frame,
    // as the other side is still joined; a half-filled one that loses its side hides it. The flag
    // is recomputed afterwards.
    if (!isConnectFull) HideFrame();
    CheckConnectFull();
}

void ConnectMidPoint::CheckConnectFull() {
    isConnectFull = leftConnectPoint && rightConnectPoint;
}

// Returns 1 only if both sides carry this idPoint. With idPoint 2 in the middle, 2 on the left and
// 3 on the right, the result is 0: the middle, right line and right point turn red, and the left
// side keeps its colour.
int ConnectMidPoint::Check() {
    bool leftRight = leftConnectPoint && leftConnectPoint->idPoint == idPoint;
    bool rightRight = rightConnectPoint && rightConnectPoint->idPoint == idPoint;
    if (leftRight && rightRight) {
        ChangeColor(GREEN);
        Colour(leftLine.Get(), GREEN);
        Colour(rightLine.Get(), GREEN);
        leftConnectPoint->ChangeColor(GREEN);
        rightConnectPoint->ChangeColor(GREEN);
        return 1;
    }
    ChangeColor(RED);
    if (!leftRight) {
        Colour(leftLine.Get(), RED);
        if (leftConnectPoint) leftConnectPoint->ChangeColor(RED);
    }
    if (!rightRight) {
        Colour(rightLine.Get(), RED);
        if (rightConnectPoint) rightConnectPoint->ChangeColor(RED);
    }
    return 0;
}

void ConnectMidPoint::Bind(eng::ClassBuilder<ConnectMidPoint>& b) {
    b.Base<ConnectPointInf>()
        .Field("leftTrans", &ConnectMidPoint::leftTrans)
        .Field("righTrans", &ConnectMidPoint::righTrans)
        .Field("leftLine", &ConnectMidPoint::leftLine)
        .Field("rightLine", &ConnectMidPoint::rightLine);
}

// --- the cycle ---

ConnectPointInf* ConnectCycle::PointUnderPointer() const {
    // A collider without a point component counts as nothing hit.
    eng::Collider2D* hit = HitUnderPointer(lay);
    return hit ? hit->gameObject()->GetComponent<ConnectPointInf>() : nullptr;
}

void ConnectCycle::StartLine(ConnectPointInf* p, bool isFirstPoint) {
    // The reset hides the frame that OnClickPoint shows, so it has to come first.
    p->ResetState(isFirstPoint);
    tempPoint_ = p;
    p->OnClickPoint();
    isClick = isDraw = true;
}

// Both callers in Update have made sure that tempPoint_ is set. The stroke state is cleared before
// joining, because joining can run the controller's Check and finish the level.
void ConnectCycle::Reach(ConnectPointInf* p) {
    ConnectPointInf* from = tempPoint_.Get();
    tempPoint_ = nullptr;
    isClick = isDraw = false;
    from->ConnectToPoint(p);
}

void ConnectCycle::ResetState() {
    isClick = isDraw = false;
    // A point that already has a link, such as a half-filled middle point, keeps its frame when
    // the stroke is dropped.
    if (ConnectPointInf* p = tempPoint_.Get(); p && !p->isConnect) {
        eng::Log("ResetState: NotConnect: " + p->gameObject()->name());
        p->OnEndClickPoint();
        p->HideLine();
    }
    tempPoint_ = nullptr;
}

// A press picks or joins, a held line follows the pointer, and a release ends the drawing. With a
// point of id 1 selected, pressing another of id 1 moves the selection, pressing id 2 joins, and
// pressing nothing drops it.
void ConnectCycle::Update() {
    if (!LevelLive(map.Get()) || finishing()) return;
    if (eng::Input::GetMouseButtonDown() && !PointerOverUI()) {
        ConnectPointInf* hit = PointUnderPointer();
        ConnectPointInf* from = tempPoint_.Get();
        if (isClick && from) {
            if (hit && hit->id == from->id) {
                eng::Log("id =====: " + std::to_string(hit->id));
                from->HideLine();
                from->OnEndClickPoint();
                StartLine(hit, true);  // the new start lets go of its partner first
            } else if (hit) {
                eng::Log("id !!!!!!=====: " + std::to_string(hit->id));
                Reach(hit);
            } else {
                eng::Log("Nothing: ");
                ResetState();
            }
        } else if (hit) {
            StartLine(hit, true);
        }
    }
    // Tested again after the press, which may have started a stroke or ended one in this same
    // frame.
    if (isDraw && tempPoint_) {
        ConnectPointInf* from = tempPoint_.Get();
        from->DrawLine(PointerWorldPoint());
        ConnectPointInf* over = PointUnderPointer();
        // Crossing a point joins it without a release. The id test also keeps the stroke from
        // joining its own start, where the pointer begins.
        if (over && over->id != from->id) Reach(over);
    }
    // Only the line goes; isClick and tempPoint_ stay, so the next press can still join from the
    // selected point.
    if (eng::Input::GetMouseButtonUp() && isClick && tempPoint_) {
        tempPoint_->HideLine();
        isDraw = false;
    }
}

void ConnectCycle::Bind(eng::ClassBuilder<ConnectCycle>& b) {
    b.Base<IGame>()
        .Field("lay", &ConnectCycle::lay)
        .Field("number", &ConnectCycle::number, eng::AtLeast(0))
        .Field("onWin", &ConnectCycle::onWin)
        .Method("ResetState", &ConnectCycle::ResetState);
}

void ConnectController::Awake() {
    Instance = this;
    // A list given in data is used as it is; otherwise the points are collected from the children.
    if (listPoints.empty())
        for (ConnectPoint* p : gameObject()->GetComponentsInChildren<ConnectPoint>(true)) listPoints.push_back(p);
}

// No verdict until every listed point has a partner. With three pairs listed and number at 0 the
// goal is 6; one wrong link spoils two pairs, so right is at most 2. When number is set it counts
// points, not pairs.
void ConnectController::Check() {
    for (auto& p : listPoints)
        if (p && !p->otherPoint) return;
    int right = 0;
    for (auto& p : listPoints)
        if (p && p->Check()) ++right;
    int goal = number > 0 ? number : static_cast<int>(listPoints.size());
    if (right >= goal)
        FinishOnce(onWin);
    else
        eng::Log("Loseee");
}

void ConnectController::Bind(eng::ClassBuilder<ConnectController>& b) {
    b.Base<ConnectCycle>()
        .Field("listPoints", &ConnectController::listPoints)
        .Method("Check", &ConnectController::Check);
}

void ConnectMultiController::Awake() {
    Instance = this;
    if (listPoints.empty())
        for (ConnectMidPoint* p : gameObject()->GetComponentsInChildren<ConnectMidPoint>(true)) listPoints.push_back(p);
    // Whatever data put in number is replaced, so the goal is one right triple per list entry.
    number = static_cast<int>(listPoints.size());
}

// onDrag also fires when a stroke continues through a middle point, not just on a press.
void ConnectMultiController::StartLine(ConnectPointInf* p, bool isFirstPoint) {
    ConnectCycle::StartLine(p, isFirstPoint);
    onDrag.Invoke();
}

void ConnectMultiController::Reach(ConnectPointInf* p) {
    eng::Log("Draw Connect ===== " + std::to_string(p->id));
    ConnectCycle::Reach(p);
    if (dynamic_cast<ConnectMidPoint*>(p)) {  // one stroke runs on through the middle point
        eng::Log("Dung roii");
        // Passing false leaves the link just made in place. A drag from a left point reaches the
        // middle, restarts there, and on reaching a right point fills the second slot, so one
        // stroke can complete a triple.
        StartLine(p, false);
    }
}

// Nothing is coloured until every listed triple is full. Then each one is checked, even after a
// wrong one, so that all of them get their colours.
void ConnectMultiController::Check() {
    for (size_t i = 0; i < listPoints.size(); ++i)
        if (listPoints[i] && !listPoints[i]->isConnectFull) {
            eng::Log("iiii: " + std::to_string(i));
            return;
        }
    int sum = 0;
    for (auto& p : listPoints)
        if (p) sum += p->Check();
    eng::Log("xx: " + std::to_string(sum));
    if (sum >= number)
        FinishOnce(onWin);
    else
        eng::Log("Loseee");
}

void ConnectMultiController::Bind(eng::ClassBuilder<ConnectMultiController>& b) {
    b.Base<ConnectCycle>()
        .Field("listPoints", &ConnectMultiController::listPoints)
        .Field("onDrag", &ConnectMultiController::onDrag)
        .Method("Check", &ConnectMultiController::Check);
}

}  // namespace game
