/*
 * Runs a drag-and-match game in which groups are dropped on frames with the same id. Trigger
 * contacts link a group and a frame through egc and ego; the release glides the group to the frame
 * or home, and the frame judges it on arrival. A right match retires the frame and reports to
 * EmojiGroupDrag, which opens the next frame or finishes the level. A wrong one holds the group
 * briefly, then breaks the link and sends it home.
 */
#include "game/modes/EmojiGroups.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
constexpr float FADE_TIME = 0.4f;
constexpr float GIVE_BACK_TIME = 0.4f;
constexpr float ANSWER_VOLUME = 0.65f;

eng::Vec2 Xy(eng::Transform* t) {
    eng::Vec3 p = t->position();
    return {p.x, p.y};
}
}  // namespace

// Running tweens on each sprite and text are killed first, since an older one could keep changing
// the alpha against this fade.
void FadeTree(eng::GameObject* object, float time) {
    if (!object) return;
    for (auto* sr : object->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        eng::Tweens::Kill(sr);
        eng::Tweens::Fade(sr, 0, time);
    }
    for (auto* text : object->GetComponentsInChildren<eng::TextRenderer>(true)) {
        eng::Tweens::Kill(text);
        eng::Tweens::Fade(text, 0, time);
    }
}

// --- EmojiGroupObj ---

void EmojiGroupObj::Awake() {
    startPoint = transform()->position();
}

void EmojiGroupObj::EndDrag() {
    EmojiGroupCheck* frame = egc.Get();
    to = isSet && frame ? frame->transform()->position() : startPoint;
    // The group's own depth is kept, so gliding to a frame does not change its drawing order by z.
    to.z = transform()->position().z;
    StopMoving();
    // Has to follow StopMoving, which clears the flag.
    isAutoMoving = true;
    StartRoutine(Glide(true));
}

void EmojiGroupObj::MoveTo() {
    StopMoving();
    isAutoMoving = true;
    StartRoutine(Glide(false));
}

eng::Routine EmojiGroupObj::Glide(bool thenCheck) {
    eng::Tweens::Move(transform(), {to.x, to.y, transform()->position().z}, timeToMove);
    co_await eng::Wait(timeToMove);
    isAutoMoving = false;
    // isSet is read again after the glide, because a trigger exit on the way may have cleared it;
    // then no answer is judged.
    if (thenCheck && isSet)
        if (EmojiGroupCheck* frame = egc.Get()) frame->Check();
}

// Stops both halves of a glide: the routine that waits and the tween that moves. Stopping just the
// tween would still let the routine judge the group later.
void EmojiGroupObj::StopMoving() {
    StopAllRoutines();
    eng::Tweens::Kill(transform());
    isAutoMoving = false;
}

void EmojiGroupObj::OnTrue() {
    if (auto* col = gameObject()->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
    isDeactive = true;
    FadeTree(gameObject(), FADE_TIME);
    // The object is hidden 0.01 s after the 0.4 s fade, at 0.41 s, so the fade can be seen to its
    // end.
    Invoke(
        "Hide", [this] { gameObject()->SetActive(false); }, FADE_TIME + 0.01f);
}

// Stores the target and runs the action list, but starts no movement itself; the list can read or
// use the new target.
void EmojiGroupObj::OnTrueAction(eng::Vec3 target) {
    isDeactive = true;
    to = target;
    onTrueAction.Invoke();
}

void EmojiGroupObj::Bind(eng::ClassBuilder<EmojiGroupObj>& b) {
    b.Field("id", &EmojiGroupObj::id)
        .Field("isDeactive", &EmojiGroupObj::isDeactive)
        .Field("timeToMove", &EmojiGroupObj::timeToMove)
        .Field("onTrueAction", &EmojiGroupObj::onTrueAction)
        .Method("OnTrue", &EmojiGroupObj::OnTrue);
}

// --- EmojiGroupCheck ---

void EmojiGroupCheck::OnTriggerEnter2D(eng::Collider2D* other) {
    if (isDeactive) return;
    if (!contactTag.empty() && !other->gameObject()->CompareTag(contactTag)) return;
    EmojiGroupObj* group = other->gameObject()->GetComponent<EmojiGroupObj>();
    if (!group || group->isDeactive) return;
    if (isContact && ego && ego.Get() != group) return;  // one group at a time
    ego = group;
    group->isSet = true;
    group->egc = this;
    isContact = true;
}

void EmojiGroupCheck::OnTriggerExit2D(eng::Collider2D* other) {
    // A solved frame ignores exits, so ego still names its group when the controller fades it out.
    if (isDeactive || !isContact) return;
    EmojiGroupObj* group = other->gameObject()->GetComponent<EmojiGroupObj>();
    if (!group || group != ego.Get()) return;
    group->isSet = false;
    if (group->egc.Get() == this) group->egc = nullptr;
    isContact = false;
    ego = nullptr;
}

// Called by the group once its glide ends. onTrue runs before Deactive, so its actions come before
// the controller removes this frame and possibly finishes the level.
void EmojiGroupCheck::Check() {
    EmojiGroupObj* group = ego.Get();
    if (!group || isDeactive) return;
    EmojiGroupDrag* controller = EmojiGroupDrag::Instance.Get();
    eng::Vec2 at = Xy(group->transform());
    if (group->id == id) {
        if (controller) controller->ShowTrue(at);
        onTrue.Invoke();
        Deactive();
        PlaySfx(SFX::trueAnswer, ANSWER_VOLUME);
    } else {
        if (controller) controller->ShowFalse(at);
        onFalse.Invoke();
        DelayRemoveDragObj(GIVE_BACK_TIME);
        AnswerWrongMove(ANSWER_VOLUME);
    }
}

void EmojiGroupCheck::Deactive() {
    // Set before the collider goes off, so an exit that causes is ignored and the group stays
    // linked.
    isDeactive = true;
    if (EmojiGroupDrag* controller = EmojiGroupDrag::Instance.Get()) controller->Check(this);
    if (auto* col = gameObject()->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
}

void EmojiGroupCheck::DelayRemoveDragObj(float time) {
    // With isContact cleared, OnTriggerExit2D leaves the link alone, so ego lasts until
    // RemoveDragObj needs it.
    isContact = false;
    if (EmojiGroupObj* group = ego.Get()) group->isAutoMoving = true;
    Invoke(
        "RemoveDragObj", [this] { RemoveDragObj(); }, time);
}

void EmojiGroupCheck::RemoveDragObj() {
    EmojiGroupObj* group = ego.Get();
    ego = nullptr;
    if (!group) return;
    group->isSet = false;
    if (group->egc.Get() == this) group->egc = nullptr;
    EmojiGroupDrag* controller = EmojiGroupDrag::Instance.Get();
    if (controller && controller->isDragging && controller->d.Get() == group) return;  // the player has it again
    // MoveTo glides without a check at the end, so the trip home is not judged as another answer.
    group->to = group->startPoint;
    group->MoveTo();
}

void EmojiGroupCheck::FadeGroup() {
    for (auto& art : listArt) FadeTree(art.Get(), FADE_TIME);
}

void EmojiGroupCheck::Bind(eng::ClassBuilder<EmojiGroupCheck>& b) {
    b.Field("id", &EmojiGroupCheck::id)
        .Field("contactTag", &EmojiGroupCheck::contactTag)
        .Field("isDeactive", &EmojiGroupCheck::isDeactive)
        .Field("onTrue", &EmojiGroupCheck::onTrue)
        .Field("onFalse", &EmojiGroupCheck::onFalse)
        .Field("listArt", &EmojiGroupCheck::listArt)
        .Method("Active", &EmojiGroupCheck::Active)
        .Method("FadeGroup", &EmojiGroupCheck::FadeGroup);
}

// --- EmojiGroupDrag ---

void EmojiGroupDrag::ShowTrue(eng::Vec2 at) {
    RestartMarker(trueObj.Get(), at);
}

void EmojiGroupDrag::ShowFalse(eng::Vec2 at) {
    RestartMarker(falseObj.Get(), at);
}

// With frames A, B and C listed, solving A fades its group and art and opens B. Solving the last
// one left empties the list and finishes instead, skipping the fade.
void EmojiGroupDrag::Check(EmojiGroupCheck* frame) {
    // Frames that no longer exist are dropped too; left in, they would keep the list from emptying
    // and could be called as the front entry below.
    std::erase_if(listCheck, [frame](const eng::Ref<EmojiGroupCheck>& f) { return !f || f.Get() == frame; });
    if (listCheck.empty()) {
        OnFinish();  // once; the last group stays in its frame
        return;
    }
    if (EmojiGroupObj* group = frame->ego.Get()) group->OnTrue();
    frame->FadeGroup();
    listCheck.front()->Active();
}

void EmojiGroupDrag::Bind(eng::ClassBuilder<EmojiGroupDrag>& b) {
    b.Base<PickDragController>()
        .Field("trueObj", &EmojiGroupDrag::trueObj)
        .Field("falseObj", &EmojiGroupDrag::falseObj)
        .Field("listCheck", &EmojiGroupDrag::listCheck);
}

}  // namespace game
