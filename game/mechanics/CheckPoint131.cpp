/*
 * Keeps the link between a slot and the ball in it, and judges that ball by id. Claim ties both
 * sides together: the slot holds the ball in dObj, the ball points back through cp. Trigger
 * contacts make and break the link, and a ball moving on its own (isAutoMove) cannot make one. A
 * give-back runs in two steps, DelayRemoveDragObj and then RemoveDragObj, and can be called off in
 * between by clearing the ball's isDelayRemove.
 */
#include "game/mechanics/CheckPoint131.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/DragController131.h"

namespace game {

namespace {
DragObj131* BallOf(eng::Collider2D* other) {
    if (!other->gameObject()->CompareTag("Ball")) return nullptr;
    return other->gameObject()->GetComponent<DragObj131>();
}
bool ControllerDragging() {
    DragController131* c = DragController131::Instance.Get();
    return c && c->isDragging;
}
}  // namespace

void CheckPoint131::Claim(DragObj131* ball) {
    dObj = ball;
    ball->cp = this;
    ball->isSet = true;
    isFilled = true;
}

void CheckPoint131::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isFilled) return;
    DragObj131* ball = BallOf(other);
    if (!ball || ball->isAutoMove) return;
    eng::Log("Enter: " + gameObject()->name() + " " + ball->gameObject()->name());
    if (ball->isSet) {
        // A ball that already has a slot changes it only while the player drags; otherwise
        // touching a second slot leaves the first claim alone.
        if (!ControllerDragging()) return;
        if (CheckPoint131* old = ball->cp.Get()) old->ResetState();  // the claim moves here
    }
    Claim(ball);
}

void CheckPoint131::OnTriggerStay2D(eng::Collider2D* other) {
    if (isFilled) return;
    DragObj131* ball = BallOf(other);
    // Takes only a ball that is free and at rest, so one still being carried or gliding is not
    // pulled in.
    if (!ball || ball->isSet || ball->isAutoMove || ball->isMoving) return;
    eng::Log("Stay: " + gameObject()->name() + " " + ball->gameObject()->name());
    Claim(ball);
    eng::Vec3 p = transform()->position();
    ball->to = {p.x, p.y};
    ball->MoveTo();
}

void CheckPoint131::OnTriggerExit2D(eng::Collider2D* other) {
    DragObj131* ball = BallOf(other);
    // During a give-back delay isFilled is already false, so a ball leaving then stops here and
    // dObj stays known to RemoveDragObj.
    if (!ball || !isFilled || dObj.Get() != ball) return;
    eng::Log("Exittt: " + gameObject()->name() + " " + ball->gameObject()->name());
    isFilled = false;
    if (ball->cp.Get() == this) {
        ball->isSet = false;
        ball->cp = nullptr;
    }
    dObj = nullptr;
}

void CheckPoint131::ResetState() {
    eng::Log("ResetState: " + gameObject()->name());
    dObj = nullptr;
    isFilled = false;
}

bool CheckPoint131::Check() {
    DragObj131* ball = dObj.Get();
    // An empty slot counts as wrong and runs onLose.
    bool right = ball && ball->id == id;
    (right ? onWin : onLose).Invoke();
    return right;
}

void CheckPoint131::DelayRemoveDragObj(float time) {
    isFilled = false;
    if (DragObj131* ball = dObj.Get()) {
        ball->isDelayRemove = true;
        ball->isMoving = true;
        // Keeps the trigger handlers from claiming the ball again while it waits to go home.
        ball->isAutoMove = true;
    }
    Invoke(
        "RemoveDragObj", [this] { RemoveDragObj(); }, time);
}

void CheckPoint131::RemoveDragObj() {
    eng::Log("RemoveDrag " + gameObject()->name());
    DragObj131* ball = dObj.Get();
    if (!ball) return;
    if (!ball->isDelayRemove) {  // picked up again meanwhile: the player has it now
        if (ball->cp.Get() == this) {
            ball->cp = nullptr;
            ball->isSet = false;
        }
        dObj = nullptr;
        return;
    }
    ball->isMoving = true;
    // The target has to be set before MoveTo starts the ball towards it.
    ball->to = ball->startPoint;
    ball->isSet = false;
    ball->MoveTo();
    ball->cp = nullptr;
    dObj = nullptr;
}

void CheckPoint131::Bind(eng::ClassBuilder<CheckPoint131>& b) {
    b.Field("id", &CheckPoint131::id).Field("onWin", &CheckPoint131::onWin).Field("onLose", &CheckPoint131::onLose);
}

}  // namespace game
