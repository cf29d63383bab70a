/*
 * Carries the front emoji of dragObjs with the pointer and leaves the verdict to the rows once it
 * is dropped. The next contact report makes a row either start a glide into a slot or send the
 * emoji home. A glide into a slot ends in OnSet, which takes the emoji off the list, turns input
 * back on through isActive and has the controller show the next one or finish. Rows and emojis
 * reach the controller through the static Instance, set in Awake.
 */
#include "game/modes/EmojiRows.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Pointer.h"

namespace game {

namespace {
constexpr float GLIDE_TIME = 0.3f;
constexpr float SETTLE_TIME = 0.31f;  // a hair past the glide, so the tween has landed
constexpr float ANSWER_VOLUME = 0.65f;
// Bit 13 is also the default of DragToMoveEmoji::lay, so with that mask a placed emoji moved to
// this layer blocks presses that land on it.
constexpr int IS_SET_LAYER = 13;
}  // namespace

// --- DragToMoveEmoji ---

void DragToMoveEmoji::Awake() {
    Instance = this;
}

void DragToMoveEmoji::Start() {
    ShowCurrent();
}

void DragToMoveEmoji::ShowCurrent() {
    // Nothing here hides the others, so later emojis have to start inactive to come one at a time.
    if (!dragObjs.empty() && dragObjs.front()) dragObjs.front()->gameObject()->SetActive(true);
}

void DragToMoveEmoji::Update() {
    if (!isActive || !LevelLive(map.Get()) || finishing() || dragObjs.empty()) return;
    if (eng::Input::GetMouseButtonDown() && !isDragging) {
        // The press that set the level up, presses over the interface and over "IsSet" are no drags.
        if (eng::Time::frameCount() == madeFrame_ || PointerOverUI() || HitUnderPointer(lay)) return;
        EmojiObj* current = dragObjs.front().Get();
        if (!current) return;
        current->Dragging();  // also takes it over from a glide home
        isDragging = true;
        dragTrans = current->transform();
        eng::Vec3 p = dragTrans->position();
        // Keeps the grab distance: with the emoji at (2, 1) and a press at (5, 1) offSet is (-3,
        // 0), so a pointer moved to (6, 2) puts it at (3, 2) when dir is (1, 1).
        offSet = eng::Vec2{p.x, p.y} - PointerWorldPoint();
    }
    if (!isDragging) return;
    eng::Transform* carried = dragTrans.Get();
    if (!carried) {
        isDragging = false;
        return;
    }
    if (eng::Input::GetMouseButtonUp()) {
        // Cleared before the nudge, since the rows skip contacts while this flag is set.
        isDragging = false;
        // A small z nudge makes the physics report again the rows the emoji already touches.
        eng::Vec3 p = carried->position();
        carried->SetPosition({p.x, p.y, p.z + 0.001f});
        if (EmojiObj* emoji = carried->gameObject()->GetComponent<EmojiObj>()) {
            emoji->EndDrag();
            emoji->EndDrag2();
        }
        return;
    }
    eng::Vec2 pointer = PointerWorldPoint();
    eng::Vec3 p = carried->position();
    // An axis with a factor of 0 stays where it is.
    float x = dir.x != 0 ? pointer.x * dir.x + offSet.x * dir.x : p.x;
    float y = dir.y != 0 ? pointer.y * dir.y + offSet.y * dir.y : p.y;
    carried->SetPosition({x, y, 0});
}

void DragToMoveEmoji::ResetDrag(eng::Transform*) {
    dragTrans = nullptr;
    isDragging = false;
}

void DragToMoveEmoji::EndDrag() {
    ResetDrag(nullptr);
}

void DragToMoveEmoji::Check() {
    std::erase_if(dragObjs, [](const eng::Ref<EmojiObj>& e) { return !e; });
    if (dragObjs.empty()) {
        FinishOnce(onWin);
        return;
    }
    ShowCurrent();
}

void DragToMoveEmoji::Bind(eng::ClassBuilder<DragToMoveEmoji>& b) {
    b.Base<IGame>()
        .Field("dragObjs", &DragToMoveEmoji::dragObjs)
        .Field("dir", &DragToMoveEmoji::dir)
        .Field("isActive", &DragToMoveEmoji::isActive)
        .Field("lay", &DragToMoveEmoji::lay)
        .Field("onWin", &DragToMoveEmoji::onWin)
        .Method("Check", &DragToMoveEmoji::Check)
        .Method("EndDrag", &DragToMoveEmoji::EndDrag)
        .Method("SetActive", &DragToMoveEmoji::SetActive);
}

// --- EmojiObj ---

void EmojiObj::Awake() {
    startLayer = SortingOrder(gameObject());
    startPoint = transform()->position();
}

void EmojiObj::Dragging() {
    StopGlide();
    SetSortingOrder(gameObject(), startLayer + 1);
}

void EmojiObj::StopGlide() {
    // The waiting Glide has to end too, or it would still run OnSet or clear autoMove in the
    // middle of a later move.
    StopAllRoutines();
    eng::Tweens::Kill(gameObject());
    autoMove = false;
}

void EmojiObj::EndDrag() {
    // With startLayer 5 the emoji is drawn at 6 while carried, then at 4 if isSetLayer is on,
    // otherwise at 5. Its position is left alone, so a drop that touches no row stays put.
    SetSortingOrder(gameObject(), isSetLayer ? startLayer - 1 : startLayer);
}

void EmojiObj::OnSet() {
    DragToMoveEmoji* controller = DragToMoveEmoji::Instance.Get();
    // Has to leave the list before Check, which would otherwise show this same emoji again and
    // never find the list empty.
    if (controller)
        std::erase_if(controller->dragObjs, [this](const eng::Ref<EmojiObj>& e) { return e.Get() == this; });
    onSet.Invoke();
    if (controller) {
        controller->isActive = true;
        controller->Check();
    }
    if (anim) TurnOffAnim(anim.Get());
    autoMove = false;
    if (isSetLayerMask) gameObject()->SetLayer(IS_SET_LAYER);
}

void EmojiObj::MoveToStart() {
    StopGlide();
    // Set after StopGlide, which clears it. Input stays on during the way home, so the emoji can
    // be picked again mid-glide.
    autoMove = true;
    StartRoutine(Glide({startPoint.x, startPoint.y}, false));
}

void EmojiObj::MoveToTruePos(eng::Vec2 pos) {
    // The emoji stays at the front of the list until OnSet, so input goes off to keep a press from
    // picking it out of its glide.
    if (DragToMoveEmoji* controller = DragToMoveEmoji::Instance.Get()) controller->isActive = false;
    StopGlide();
    autoMove = true;
    StartRoutine(Glide(pos, true));
}

eng::Routine EmojiObj::Glide(eng::Vec2 to, bool intoRow) {
    eng::Tweens::Move(transform(), {to.x, to.y, transform()->position().z}, GLIDE_TIME);
    co_await eng::Wait(SETTLE_TIME);
    if (intoRow)
        OnSet();
    else
        autoMove = false;
}

void EmojiObj::FadeColor(float time) {
    if (auto* sr = gameObject()->GetComponent<eng::SpriteRenderer>()) eng::Tweens::Color(sr, toCl, time);
}

void EmojiObj::TurnOffAnim(eng::Animator* a) {
    if (!a) return;
    a->SetEnabled(false);
    a->transform()->SetLocalScale({1, 1, 1});
}

void EmojiObj::Bind(eng::ClassBuilder<EmojiObj>& b) {
    b.Field("id", &EmojiObj::id)
        .Field("isSetLayer", &EmojiObj::isSetLayer)
        .Field("isSetLayerMask", &EmojiObj::isSetLayerMask)
        .Field("notAutoMove", &EmojiObj::notAutoMove)
        .Field("toCl", &EmojiObj::toCl)
        .Field("anim", &EmojiObj::anim)
        .Field("onSet", &EmojiObj::onSet)
        .Method("FadeColor", &EmojiObj::FadeColor)
        .Method("MoveToStart", &EmojiObj::MoveToStart);
}

// --- EmojiRow ---

void EmojiRow::OnTriggerStay2D(eng::Collider2D* other) {
    // Runs repeatedly while the two touch, so the guards below keep an emoji from being judged
    // again once it is taken or gliding. With two rows under it, the first to report decides.
    DragToMoveEmoji* controller = DragToMoveEmoji::Instance.Get();
    if (controller && controller->isDragging) return;
    EmojiObj* emoji = other->gameObject()->GetComponent<EmojiObj>();
    if (!emoji || emoji->isSetted || emoji->autoMove) return;
    emoji->StopGlide();
    // A full row has no slot left: the emoji is turned away like one of another row.
    if (emoji->id == id && count < transform()->childCount()) {
        trans = emoji->transform();
        OnTrueAction(emoji);
    } else {
        if (controller) controller->ResetDrag(emoji->transform());
        OnFalseAction(emoji->transform());
    }
}

void EmojiRow::OnTrueAction(EmojiObj* emoji) {
    PlaySfx(SFX::trueAnswer, ANSWER_VOLUME);
    emoji->isSetted = true;
    eng::Vec3 slot = transform()->GetChild(count)->position();
    emoji->MoveToTruePos({slot.x, slot.y});
    // Counted as the glide starts, not when it lands, so onAction and onWin come about 0.31 s
    // before the emoji's onSet.
    ++count;
    onAction.Invoke();
    // Equality makes this fire once, as count only rises; a quota of 0 never fires, since count is
    // at least 1 here.
    if (count == countToWin) onWin.Invoke();
}

void EmojiRow::OnFalseAction(eng::Transform* emoji) {
    AnswerWrongMove(ANSWER_VOLUME);
    eng::Vec3 at = emoji->position();
    RestartMarker(falseObj.Get(), {at.x, at.y});
    onLose.Invoke();
    if (EmojiObj* e = emoji->gameObject()->GetComponent<EmojiObj>()) e->MoveToStart();
}

void EmojiRow::Bind(eng::ClassBuilder<EmojiRow>& b) {
    b.Field("id", &EmojiRow::id)
        .Field("countToWin", &EmojiRow::countToWin)
        .Field("falseObj", &EmojiRow::falseObj)
        .Field("onAction", &EmojiRow::onAction)
        .Field("onWin", &EmojiRow::onWin)
        .Field("onLose", &EmojiRow::onLose);
}

// --- EmojiHorizontal ---

void EmojiHorizontal::Check() {
    // A row past its quota fails like one short of it, and a missing row blocks the win; an empty
    // list passes.
    for (auto& row : listRows)
        if (!row || !row->Check()) return;
    FinishOnce({});
}

void EmojiHorizontal::Bind(eng::ClassBuilder<EmojiHorizontal>& b) {
    b.Base<IGame>().Field("listRows", &EmojiHorizontal::listRows).Method("Check", &EmojiHorizontal::Check);
}

void Emotion::Bind(eng::ClassBuilder<Emotion>& b) {
    b.Field("sprites", &Emotion::sprites);
}

}  // namespace game
