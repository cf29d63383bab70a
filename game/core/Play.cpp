#include "game/core/Play.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Events.h"
#include "game/core/LevelMap.h"

namespace game {

Play& Play::Current() {
    static Play play;
    return play;
}

void Play::Attach(eng::Component* flow) {
    // A new flow starts from nothing: what an earlier flow left (a closed gate, a freeze) is gone.
    // Covering panels stay: they tell for themselves whether they are still shown.
    std::vector<eng::Ref<eng::Component>> covers = std::move(covers_);
    *this = Play();
    covers_ = std::move(covers);
    flow_ = flow;
}

bool Play::HasFlow() const {
    return flow_.Get() != nullptr;
}

LevelMap* Play::map() const {
    return map_.Get();
}
void Play::SetMap(LevelMap* map) {
    map_ = map;
}

void Play::Cover(eng::Component* panel) {
    if (!panel) return;
    for (const auto& c : covers_)
        if (c.Get() == panel) return;
    covers_.emplace_back(panel);
}

void Play::Uncover(eng::Component* panel) {
    covers_.erase(std::remove_if(covers_.begin(), covers_.end(),
                                 [panel](const eng::Ref<eng::Component>& c) { return !c || c.Get() == panel; }),
                  covers_.end());
}

bool Play::Covered() const {
    // A destroyed or hidden panel covers nothing, however it went.
    return std::any_of(covers_.begin(), covers_.end(), [](const eng::Ref<eng::Component>& c) {
        eng::Component* panel = c.Get();
        return panel && panel->gameObject()->activeInHierarchy();
    });
}

bool Play::TakesInput() const {
    double now = eng::Time::timeAsDouble();
    bool held = now >= inputHeldFrom_ && now < inputHeldUntil_;
    return (!HasFlow() || (gateOpen_ && !held)) && !Covered();
}

void Play::AnswerWrongMove() {
    inputHeldFrom_ = eng::Time::timeAsDouble();
    inputHeldUntil_ = inputHeldFrom_ + WRONG_MOVE_BLOCK;
    Announce(WrongMove{});
}

void Play::Freeze(eng::Component* who) {
    frozen_ = true;
    frozenBy_ = who;
    eng::Time::SetTimeScale(0);
}

void Play::Thaw() {
    frozen_ = false;
    frozenBy_ = nullptr;
    eng::Time::SetTimeScale(1);
}

}  // namespace game
