/*
 * Runs the catching game with two cooperating components. CollectControl spawns, pools and counts,
 * while MoveCollect turns the pointer into sideways movement and trigger contacts into count
 * changes. The first press on the catcher calls StartGame, which starts the spawn routines; these
 * loop until isDone. Catches and bombs go through SetCurrentCollected, which redraws the progress
 * and ends the level at the target. An object's active flag doubles as its pool state: inactive
 * means free to drop again.
 */
#include "game/mechanics/collect/Catching.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/mechanics/Pointer.h"
#include "game/mechanics/animation/TweenObj.h"

namespace game {

float CatchStripHalfWidth(float aspect) {
    if (aspect <= 0.451f) return 2.1f;   // 9:20
    if (aspect <= 0.474f) return 2.15f;  // 9:19
    if (aspect <= 0.5f) return 2.05f;    // 9:18
    if (aspect <= 0.563f) return 2;      // 9:16
    return 3.7f;                         // 3:4
}

// Without a main camera the strip keeps the half-width from the field. The pools must be filled
// before StartGame, which looks at bombList to decide whether bombs fall.
void CollectControl::Awake() {
    if (eng::Camera* camera = eng::Camera::main()) targetWith = CatchStripHalfWidth(camera->aspect());
    CreatePool();
}

void CollectControl::CreatePool() {
    auto fill = [](std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* original, eng::Transform* parent,
                   int count) {
        // A kind without an original simply gets an empty pool.
        if (!original) return;
        for (int i = 0; i < count; ++i) {
            eng::GameObject* o = eng::Instantiate(original, parent ? parent->gameObject() : nullptr);
            // TakePool treats inactive objects as free, so copies must start switched off.
            o->SetActive(false);
            list.push_back(o);
        }
    };
    fill(canCollectList, canCollectObj.Get(), poolCanCollectObj.Get(), totalStartSpawnCollectObj);
    fill(bombList, bomObj.Get(), poolBomObj.Get(), totalStartSpawnBombObj);
}

// Returns the object still inactive, so the caller can place it before it appears. The result is
// null only when the pool has nothing free and there is no original to copy.
eng::GameObject* CollectControl::TakePool(CollectType kind) {
    bool bomb = kind == CollectType::Bomb;
    auto& list = bomb ? bombList : canCollectList;
    for (auto& o : list)
        if (o && !o->activeSelf()) return o.Get();
    eng::GameObject* original = (bomb ? bomObj : canCollectObj).Get();
    if (!original) return nullptr;
    eng::Transform* parent = (bomb ? poolBomObj : poolCanCollectObj).Get();
    eng::GameObject* o = eng::Instantiate(original, parent ? parent->gameObject() : nullptr);
    o->SetActive(false);
    list.push_back(o);
    eng::Log(std::string("every ") + (bomb ? "bomb" : "item") + " is falling: the pool grows to " +
             std::to_string(list.size()));
    return o;
}

// Compares identity, not tags, so a tagged object placed in the scene by hand does not count as
// pooled.
bool CollectControl::Pooled(const eng::GameObject* o) const {
    auto in = [o](const std::vector<eng::Ref<eng::GameObject>>& list) {
        return std::any_of(list.begin(), list.end(), [o](const eng::Ref<eng::GameObject>& r) { return r.Get() == o; });
    };
    return in(canCollectList) || in(bombList);
}

// MoveCollect calls this on every press on the catcher; the isStart guard stops a second set of
// spawn loops from running beside the first.
void CollectControl::StartGame() {
    if (isStart) return;
    isStart = true;
    canDrag = true;
    if (questionObj) questionObj->SetActive(false);
    if (currentObj) currentObj->SetActive(true);
    StartRoutine(Spawn(CollectType::CanCollect));
    // An initial bomb count of 0 means no bombs at all, even if bomObj is set, because the pool
    // grows only from inside this routine.
    if (!bombList.empty()) StartRoutine(Spawn(CollectType::Bomb));
}

// The first object drops at once and the random wait follows it. isDone is tested once per round,
// so after the win the routine ends when its current wait runs out.
eng::Routine CollectControl::Spawn(CollectType kind) {
    bool bomb = kind == CollectType::Bomb;
    while (!isDone) {
        if (eng::GameObject* o = TakePool(kind)) {
            o->transform()->SetPosition({eng::Random::Range(-targetWith, targetWith), spawnY, 0});
            o->SetActive(true);
            // A reused body could still carry the speed of its last fall, so each drop starts from
            // rest.
            if (auto* body = o->GetComponent<eng::Rigidbody2D>()) body->SetVelocity({0, 0});
        }
        co_await eng::Wait(bomb ? eng::Random::Range(timeSpawnBombMin, timeSpawnBombMax)
                                : eng::Random::Range(timeSpawnCollectMin, timeSpawnCollectMax));
    }
}

void CollectControl::HideTut() {
    if (tutObj && tutObj->activeSelf()) tutObj->SetActive(false);
}

// Negative counts become 0, and calls after the win are ignored, so the level is finished from
// here once. The progress is redrawn before the target test, so the winning item shows too.
void CollectControl::SetCurrentCollected(int count) {
    if (isDone) return;
    int previous = current_;
    current_ = std::max(count, 0);
    ChangeProgress(previous);
    if (current_ < targetSpawnCollectObj) return;
    isDone = true;
    canDrag = false;
    // Objects still in flight shrink away if they carry ChangeSprite; others are left as they are.
    // The item that brought the win is already inactive and is passed over.
    for (auto* list : {&canCollectList, &bombList})
        for (auto& o : *list)
            if (o && o->activeSelf())
                if (auto* shrink = o->GetComponent<ChangeSprite>()) shrink->ChangeScale();
    FinishLevel();
}

void CollectControl::ChangeProgress(int previous) {
    if (hpProgress) {
        // With 3 of 5 collected the bar goes to 0.6 of full x scale; the cap holds it at 1 if the
        // count passes the target.
        float f = targetSpawnCollectObj > 0 ? std::min(float(current_) / targetSpawnCollectObj, 1.0f) : 1;
        eng::Vec3 s = hpProgress->localScale();
        eng::Tweens::Scale(hpProgress.Get(), eng::Vec3{f, s.y, s.z}, 0.15f);
        return;
    }
    // Icons of the items lost go, icons up to the count show.
    int shown = static_cast<int>(showList.size());
    // Going from 4 to 2, icons 0 and 1 are shown, 2 and 3 are hidden, and those from 4 on are not
    // touched, so they keep the state the scene gave them.
    for (int i = 0; i < shown; ++i)
        if (showList[i] && (i < current_ || i < previous)) showList[i]->SetActive(i < current_);
}

void CollectControl::OnTriggerEnter2D(eng::Collider2D* other) {
    eng::GameObject* o = other->gameObject();
    if (Pooled(o)) o->SetActive(false);  // only what fell; scenery passing the strip stays
}

// isStart, isDone, targetWith and the two pool lists are left out because they are set at run
// time.
void CollectControl::Bind(eng::ClassBuilder<CollectControl>& b) {
    b.Base<BaseLevel>()
        .Field("canDrag", &CollectControl::canDrag)
        .Field("tutObj", &CollectControl::tutObj)
        .Field("spawnY", &CollectControl::spawnY)
        .Field("poolCanCollectObj", &CollectControl::poolCanCollectObj)
        .Field("poolBomObj", &CollectControl::poolBomObj)
        .Field("canCollectObj", &CollectControl::canCollectObj)
        .Field("bomObj", &CollectControl::bomObj)
        .Field("totalStartSpawnCollectObj", &CollectControl::totalStartSpawnCollectObj, eng::Range(0, 200))
        .Field("totalStartSpawnBombObj", &CollectControl::totalStartSpawnBombObj, eng::Range(0, 200))
        .Field("timeSpawnCollectMin", &CollectControl::timeSpawnCollectMin, eng::Range(0.05, 60))
        .Field("timeSpawnCollectMax", &CollectControl::timeSpawnCollectMax, eng::Range(0.05, 60))
        .Field("timeSpawnBombMin", &CollectControl::timeSpawnBombMin, eng::Range(0.05, 60))
        .Field("timeSpawnBombMax", &CollectControl::timeSpawnBombMax, eng::Range(0.05, 60))
        .Field("targetSpawnCollectObj", &CollectControl::targetSpawnCollectObj, eng::Range(1, 1000))
        .Field("questionObj", &CollectControl::questionObj)
        .Field("currentObj", &CollectControl::currentObj)
        .Field("showList", &CollectControl::showList)
        .Field("hpProgress", &CollectControl::hpProgress)
        .Method("StartGame", &CollectControl::StartGame)
        .Method("HideTut", &CollectControl::HideTut);
}

namespace {
// The walk starts at t itself, so a collider on the root matches as well as one on a descendant. A
// null t gives false.
bool Within(const eng::Transform* t, const eng::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}
}  // namespace

void MoveCollect::Awake() {
    if (!dragTrans) dragTrans = transform();
}

void MoveCollect::Update() {
    CollectControl* c = control.Get();
    if (!c || !dragTrans) return;
    // This comes before the canDrag test so that a release ends the drag even while dragging is
    // switched off.
    if (!eng::Input::GetMouseButton()) isDragging = false;
    if (!c->canDrag || !LevelLive(SelectedLevelMap())) return;
    if (eng::Input::GetMouseButtonDown() && !PointerOverUI()) {
        eng::Collider2D* hit = HitUnderPointer(0xFFFFFFFFu);
        if (!hit || !Within(hit->transform(), transform())) return;  // a press on the catcher
        c->StartGame();
        c->HideTut();
        isDragging = true;
        // Keeping the grab distance stops the catcher from jumping to the pointer. With the
        // catcher at 1.0 and a press at 1.3 the offset is -0.3; moving the pointer to 2.0 puts the
        // catcher at 1.7.
        offSet = dragTrans->position().x - PointerWorldPoint().x;
    }
    if (!isDragging) return;
    eng::Vec3 p = dragTrans->position();
    // The clamp uses the same half-width as the spawn positions, so the catcher's centre can reach
    // every x at which objects fall.
    float x = std::clamp(PointerWorldPoint().x + offSet, -c->targetWith, c->targetWith);
    dragTrans->SetPosition({x, p.y, 0});
}

void MoveCollect::OnTriggerEnter2D(eng::Collider2D* other) {
    CollectControl* c = control.Get();
    eng::GameObject* o = other->gameObject();
    if (!c || c->isDone) return;
    if (o->CompareTag("CanCollect")) {
        PlayClip("appear", 1);
        // Switching the object off before counting frees it for the pool and keeps it out of the
        // closing shrink. onCatch runs before the count changes, so its actions still see the old
        // number.
        o->SetActive(false);
        onCatch.Invoke();
        c->SetCurrentCollected(c->CurrentCollected() + 1);
    } else if (o->CompareTag("Bomb")) {
        if (bombParticle) bombParticle->Play();
        if (!bombClip.empty()) PlayClip(bombClip, 1);
        o->SetActive(false);
        onBomb.Invoke();
        // A count of 3 drops to 1, while 1 and 0 both end at 0.
        c->SetCurrentCollected(c->CurrentCollected() > 1 ? c->CurrentCollected() - 2 : 0);
    }
}

void MoveCollect::Bind(eng::ClassBuilder<MoveCollect>& b) {
    b.Field("control", &MoveCollect::control)
        .Field("dragTrans", &MoveCollect::dragTrans)
        .Field("bombParticle", &MoveCollect::bombParticle)
        .Field("bombClip", &MoveCollect::bombClip)
        .Field("onCatch", &MoveCollect::onCatch)
        .Field("onBomb", &MoveCollect::onBomb);
}

}  // namespace game
