/*
 * Runs a supply of reusable drops and a trigger that counts them. A drop waits inactive in
 * listWaters until Update's timer has getWater take it out, place it and switch it on; the next
 * FixedUpdate gives it its push. When it enters a CountingController set to isRemove, it goes back
 * through the static Instance into listWaters, closing the loop; otherwise it stays in play and is
 * remembered, so that it isn't counted again. Reaching the goal starts a finish in two stages,
 * onWin at once and the rest after a delay.
 */
#include "game/mechanics/pour/Drops.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/Pointer.h"

namespace game {

// --- the dispenser ---

void PoolingObj::Awake() {
    // CountingController finds the dispenser through this, so with several dispensers the last to
    // wake receives the returned drops.
    Instance = this;
    timer_ = 1;
    // maxCount is used up in template order: three templates with count 50 and maxCount 120 get
    // 50, 50 and 20 drops. An empty template yields none and uses up nothing.
    for (size_t t = 0; t < objPools.size(); ++t)
        for (int i = 0; i < count && countDrop < maxCount; ++i)
            if (eng::GameObject* d = MakeDrop(t)) listWaters.push_back(d);
}

eng::GameObject* PoolingObj::MakeDrop(size_t templateIndex) {
    eng::GameObject* original = objPools[templateIndex].Get();
    if (!original) return nullptr;
    eng::GameObject* d = eng::Instantiate(original, _tranform ? _tranform->gameObject() : nullptr);
    d->SetActive(false);
    ++countDrop;
    return d;
}

void PoolingObj::Update() {
    sinceSfx_ += eng::Time::deltaTime();
    if (!isDrop) return;
    // The countdown and the release fall in different frames, so even a tiny delayTime gives at
    // most one drop every second frame. The timer restarts even when getWater finds nothing, and
    // it stands still while isDrop is off.
    if (timer_ < 0) {
        timer_ = delayTime;
        getWater();
    } else {
        timer_ -= eng::Time::deltaTime();
    }
}

eng::GameObject* PoolingObj::getWater() {
    eng::GameObject* drop = nullptr;
    // Empty references go first, so the random pick below can't land on one and release nothing
    // while other drops are ready.
    std::erase_if(listWaters, [](const eng::Ref<eng::GameObject>& d) { return !d; });
    // Waiting drops are used before new ones are made. A drop leaves the list while it is out, so
    // it can't be picked twice.
    if (!listWaters.empty()) {
        size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(listWaters.size())));
        drop = listWaters[i].Get();
        listWaters.erase(listWaters.begin() + static_cast<long>(i));
    } else if (countDrop < maxCount && !objPools.empty()) {
        drop = MakeDrop(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(objPools.size()))));
    }
    if (!drop) return nullptr;  // all in use: nothing released, nothing pushed
    // Closely spaced drops share a sound: the clip plays at most once in 0.2 seconds, whatever
    // delayTime is.
    if (sinceSfx_ >= 0.2f && !dropClip.empty()) {
        sinceSfx_ = 0;
        PlayClip(dropClip, 0.7f);
    }
    eng::Transform* from = initPoint ? initPoint.Get() : transform();
    drop->transform()->SetPosition(from->position());
    drop->transform()->SetLocalEulerAngles({0, 0, 0});
    drop->SetActive(true);
    // A reused drop may still carry the speed of its last fall, so its body is put at the start
    // and stopped as well.
    if (auto* body = drop->GetComponent<eng::Rigidbody2D>()) {
        body->SetPosition(from->position().xy());
        body->SetVelocity({0, 0});
    }
    if (force != 0 && tar) pending_.push_back(drop);  // pushed at the next physics step, once its body is in the world
    return drop;
}

void PoolingObj::FixedUpdate() {
    // A drop handed back before this step is inactive by now and gets no push.
    for (auto& drop : pending_)
        if (drop && drop->activeInHierarchy()) Shoot(drop.Get());
    pending_.clear();
}

// Adds force / mass to the drop's speed in the direction of tar, keeping the velocity it already
// has. With force 6, mass 2 and tar at (3, 4) from the drop, the factor is 6 / 5 / 2 = 0.6, which
// adds (1.8, 2.4), a speed of 3. A drop lying on tar has no direction and is left alone, and a
// mass near zero is taken as 1.
void PoolingObj::Shoot(eng::GameObject* drop) {
    if (force == 0 || !tar) return;
    auto* body = drop->GetComponent<eng::Rigidbody2D>();
    if (!body) return;
    eng::Vec2 d = tar->position().xy() - drop->transform()->position().xy();
    float length = d.Length();
    if (length < 1e-5f) return;
    float mass = body->mass();
    body->SetVelocity(body->velocity() + d * (force / length / (mass > 1e-6f ? mass : 1)));
}

void PoolingObj::GiveBack(eng::GameObject* drop) {
    if (!drop) return;
    drop->SetActive(false);
    // A drop listed twice could be released again while it is still out, so a repeated return only
    // switches it off.
    for (auto& d : listWaters)
        if (d.Get() == drop) return;
    listWaters.push_back(drop);
}

void PoolingObj::Bind(eng::ClassBuilder<PoolingObj>& b) {
    b.Field("objPools", &PoolingObj::objPools)
        .Field("_tranform", &PoolingObj::_tranform)
        .Field("initPoint", &PoolingObj::initPoint)
        .Field("count", &PoolingObj::count, eng::Range(0, 1000))
        .Field("maxCount", &PoolingObj::maxCount, eng::Range(0, 2000))
        .Field("delayTime", &PoolingObj::delayTime, eng::Range(0.005, 60))
        .Field("force", &PoolingObj::force)
        .Field("tar", &PoolingObj::tar)
        .Field("dropClip", &PoolingObj::dropClip)
        .Field("isDrop", &PoolingObj::isDrop)
        .Method("StartDrop", &PoolingObj::StartDrop)
        .Method("StopDrop", &PoolingObj::StopDrop);
}

// --- the container ---

void CountingController::OnTriggerEnter2D(eng::Collider2D* other) {
    eng::GameObject* drop = other->gameObject();
    if (!drop->CompareTag("Metaball_liquid")) return;
    // The two modes count differently: with isRemove each entry adds one, since the drop is
    // recycled, while otherwise only an object's first entry does.
    if (isRemove) {
        // Back to the dispenser: when it comes again it is a new drop.
        if (PoolingObj* pool = PoolingObj::Instance.Get())
            pool->GiveBack(drop);
        else
            drop->SetActive(false);
    } else if (!counted_.insert(drop).second) {
        return;  // sloshed out and back in
    }
    ++count;
    if (trans || !listFires.empty()) HPBar(isR);
    if (setPar && countPar) drop->transform()->SetParent(countPar.Get(), true);
    // Later drops still raise count and update the bar, but isEnd lets the finish start only once.
    if (count >= countToWin && !isEnd) {
        isEnd = true;
        if (o) eng::Tweens::Scale(o.Get(), eng::Vec3{0, 0, 0}, 0.5f);
        OnFinish();
    }
}

void CountingController::HPBar(bool isReverse) {
    float goal = static_cast<float>(std::max(countToWin, 1));
    if (!isReverse) {
        // The floor keeps the bar visible from the start: with a goal of 20, one drop gives 0.05
        // and shows as 0.1, while ten show as 0.5.
        float f = std::clamp(count / goal, 0.1f, 1.0f);
        if (trans) trans->SetLocalScale({f, 1, 1});
        return;
    }
    float f = (countToWin - count) / goal;
    // Drops beyond the goal make f negative, and this cut also turns that into 0, so bar and
    // flames don't flip over.
    if (f <= 0.05f) f = 0;  // the last drop of 20 puts it out
    if (trans) trans->SetLocalScale({std::min(f, 1.0f), 1, 1});
    for (auto& fire : listFires)
        if (fire) fire->SetLocalScale({f, f, 1});
}

void CountingController::OnFinish() {
    if (!BeginFinish()) return;
    onWin.Invoke();
    StartRoutine(DelayWin());
}

eng::Routine CountingController::DelayWin() {
    co_await eng::Wait(timeDelayWin);
    delayWin.Invoke();
    // The base is named on purpose: a plain OnFinish() would call the override above and go
    // through BeginFinish again.
    IGame::OnFinish();
}

void CountingController::Bind(eng::ClassBuilder<CountingController>& b) {
    b.Base<IGame>()
        .Field("countToWin", &CountingController::countToWin, eng::Range(1, 100000))
        .Field("onWin", &CountingController::onWin)
        .Field("delayWin", &CountingController::delayWin)
        .Field("timeDelayWin", &CountingController::timeDelayWin, eng::AtLeast(0))
        .Field("isRemove", &CountingController::isRemove)
        .Field("trans", &CountingController::trans)
        .Field("o", &CountingController::o)
        .Field("setPar", &CountingController::setPar)
        .Field("countPar", &CountingController::countPar)
        .Field("isR", &CountingController::isR)
        .Field("listFires", &CountingController::listFires);
}

}  // namespace game
