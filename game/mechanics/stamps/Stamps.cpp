/*
 * Erases covers along a held stroke and reacts to how many opaque pixels remain. The eraser and
 * the controllers don't call each other: DragStampObj stamps whatever erasable sprites lie on its
 * layers, and the controllers poll the sprites' pixel counts in their own Update. StampController
 * treats its covers as one total, while StampManager takes them off its list one by one and
 * finishes when the list has run empty. CountDownObj stands apart and runs its action by time
 * alone.
 */
#include "game/mechanics/stamps/Stamps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRange.h"
#include "engine/render/ErasableSprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"

namespace game {

// --- the eraser ---

void DragStampObj::Update() {
    // A level that isn't live counts as a lifted pointer, so the next stroke starts afresh.
    if (!eng::Input::GetMouseButton() || !LevelLive(SelectedLevelMap())) {
        down = false;
        return;
    }
    eng::Vec2 here = transform()->position().xy();
    // The first frame of a press makes a single stamp and sets the start point. Without this, the
    // first segment would run from where the previous press ended.
    if (!down) {
        down = true;
        cooldown_ = Delay;
        Stamp(here, here);
        lastMousePosition = here;
        return;
    }
    cooldown_ -= eng::Time::deltaTime();
    if (cooldown_ > 0) return;
    cooldown_ = Delay;
    // The segment begins at the last stamp, not at last frame's position, so the ground covered
    // during the cooldown is wiped too, as a straight line.
    Stamp(lastMousePosition, here);
    lastMousePosition = here;
}

void DragStampObj::Stamp(eng::Vec2 from, eng::Vec2 to) {
    eng::Vec2 d = to - from;
    float length = d.Length();
    // Turned along the stroke, so a sideways wipe clears as much as an upward one.
    float angle = length > 1e-4f ? std::atan2(d.y, d.x) * eng::RAD2DEG - 90 : 0;
    // Adding Size.y lets the stamp reach half of it past both ends, so successive segments
    // overlap. With Size (1, 1) and Stretch 1, a stroke from (0, 0) to (3, 0) is a 1 by 4 stamp
    // centred on (1.5, 0) and turned by -90 degrees, covering x from -0.5 to 3.5.
    eng::Vec2 size{Size.x, std::max(length * Stretch + Size.y, Size.y)};
    eng::ErasableSprite::StampAll(world(), (from + to) * 0.5f, size, angle, Hardness, Layers);
}

void DragStampObj::Bind(eng::ClassBuilder<DragStampObj>& b) {
    b.Field("Layers", &DragStampObj::Layers)
        .Field("Size", &DragStampObj::Size, eng::Range(0.01, 20))
        .Field("Stretch", &DragStampObj::Stretch, eng::Range(0, 10))
        .Field("Hardness", &DragStampObj::Hardness, eng::Range(0, 1))
        .Field("Delay", &DragStampObj::Delay, eng::Range(0, 5));
}

// --- feedback ---

void RubbingFeedback::Rubbed(eng::ParticleSystem* par, bool followMouse, const std::string& clip) {
    // This gate holds back the sound as well as the particles, so the clip needs both timers to be
    // due: with timeDelay 0.5 and timeDelaySfx 1.2, steady rubbing sounds about every 1.5 seconds.
    if (timer < timeDelay) return;
    timer = 0;
    if (timerSfx >= timeDelaySfx && !clip.empty()) {
        timerSfx = 0;
        PlayClip(clip, 1);
    }
    if (!par) return;
    if (followMouse) {
        eng::Vec2 p = PointerWorldPoint();
        par->transform()->SetPosition({p.x, p.y, 0});
    }
    par->Play();
}

// --- one cover, or several summed ---

float StampController::Left() const {
    // Pixels are summed before dividing, so a large cover weighs more than a small one: 100 left
    // of 1000 and 50 left of 100 make 150 / 1100, about 0.14, not the mean of 0.3.
    int left = 0, start = 0;
    auto add = [&](const eng::ErasableSprite* e) {
        if (e) left += e->opaquePixels(), start += e->initialOpaquePixels();
    };
    if (isMulti)
        for (auto& e : listStampObjs) add(e.Get());
    else
        add(stampObj.Get());
    // Covers with no pixels to start with count as untouched, so the level can't be won before
    // there is something to rub.
    return start > 0 ? static_cast<float>(left) / start : 1;
}

void StampController::Update() {
    if (done_ || (map && map->isFinished)) return;
    feedback_.timeDelay = timeDelay;
    // With isMulti the sound spacing is fixed and the timeDelaySfx field has no effect.
    feedback_.timeDelaySfx = isMulti ? 0.5f : timeDelaySfx;
    feedback_.Tick(eng::Time::deltaTime());
    int left = 0;
    if (isMulti) {
        for (auto& e : listStampObjs)
            if (e) left += e->opaquePixels();
    } else if (stampObj) {
        left = stampObj->opaquePixels();
    }
    // A pixel count lower than last frame's is the sign of rubbing. The first frame, with
    // prevCount_ still at -1, only records the count.
    if (prevCount_ >= 0 && left < prevCount_) feedback_.Rubbed(par.Get(), isFollowMouse, stampClip);
    prevCount_ = left;
    if (Left() >= percentToWin) return;
    done_ = true;
    // isAction matters only together with isMulti; a single cover finishes the level either way.
    if (isMulti && isAction)
        onWin.Invoke();
    else
        FinishOnce(onWin);
}

void StampController::Bind(eng::ClassBuilder<StampController>& b) {
    b.Base<IGame>()
        .Field("percentToWin", &StampController::percentToWin, eng::Range(0, 1))
        .Field("stampObj", &StampController::stampObj)
        .Field("listStampObjs", &StampController::listStampObjs)
        .Field("isMulti", &StampController::isMulti)
        .Field("isAction", &StampController::isAction)
        .Field("onWin", &StampController::onWin)
        .Field("par", &StampController::par)
        .Field("isFollowMouse", &StampController::isFollowMouse)
        .Field("stampClip", &StampController::stampClip)
        .Field("timeDelay", &StampController::timeDelay, eng::AtLeast(0))
        .Field("timeDelaySfx", &StampController::timeDelaySfx, eng::AtLeast(0));
}

// --- a cover each, with its own action ---

void ActionStamp::Bind(eng::ClassBuilder<ActionStamp>& b) {
    b.Field("action", &ActionStamp::action).Method("OnAction", &ActionStamp::OnAction);
}

void StampManager::Start() {
    // Update empties the list as covers are cleared, so this is what tells "all done" from "none
    // were assigned", which must not finish the level.
    hadCovers_ = !listStampObjs.empty();
}

void StampManager::Update() {
    if (finishing() || (map && map->isFinished)) return;
    for (size_t i = 0; i < listStampObjs.size(); ++i) {
        eng::ErasableSprite* e = listStampObjs[i].Get();
        // An empty reference counts as a cleared cover, while a cover that had no opaque pixels at
        // the start is kept waiting.
        if (e && (e->initialOpaquePixels() == 0 || e->FractionLeft() >= percentToWin)) continue;
        ActionStamp* a = i < listActionStamps.size() ? listActionStamps[i].Get() : nullptr;
        // Both lists lose the same index, which keeps each remaining cover paired with its action.
        // Erasing inside the loop is fine because the function returns before i is used again.
        listStampObjs.erase(listStampObjs.begin() + static_cast<long>(i));
        if (i < listActionStamps.size()) listActionStamps.erase(listActionStamps.begin() + static_cast<long>(i));
        if (a) a->OnAction();
        return;  // one a frame
    }
    // The frame that clears the last cover returns above, so the finish comes a frame after the
    // last action.
    if (hadCovers_ && listStampObjs.empty()) FinishOnce(onWin);
}

void StampManager::Bind(eng::ClassBuilder<StampManager>& b) {
    b.Base<IGame>()
        .Field("percentToWin", &StampManager::percentToWin, eng::Range(0, 1))
        .Field("onWin", &StampManager::onWin)
        .Field("listStampObjs", &StampManager::listStampObjs)
        .Field("listActionStamps", &StampManager::listActionStamps);
}

// --- a countdown ---

void CountDownObj::Start() {
    if (countingImg) countingImg->fillAmount = 1;
    StartRoutine(Count());
}

eng::Routine CountDownObj::Count() {
    float left = time;
    while (left > 0) {
        co_await eng::NextFrame();
        left -= eng::Time::deltaTime();
        // With time 2, the fill is 0.75 after half a second. The last frame usually overshoots,
        // and the max stops the fill at 0. A time of 0 skips the loop, so this division isn't
        // reached.
        if (countingImg) countingImg->fillAmount = std::max(left, 0.0f) / time;
    }
    FinishCount();
}

void CountDownObj::FinishCount() {
    action.Invoke();
    gameObject()->SetActive(false);
}

void CountDownObj::Bind(eng::ClassBuilder<CountDownObj>& b) {
    b.Field("action", &CountDownObj::action)
        .Field("countingImg", &CountDownObj::countingImg)
        .Field("time", &CountDownObj::time, eng::Range(0.01, 3600))
        .Method("FinishCount", &CountDownObj::FinishCount);
}

}  // namespace game
