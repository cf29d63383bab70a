/*
 * Routes back presses to one screen at a time. Register() pushes a screen and closes canBack,
 * Update() reopens it when the deadline passes and turns an accepted key press into Back(), and
 * Back() picks the receiver. The stack is never popped by Back() itself: a screen that closes must
 * call UnRegister(). Entries are references that can die, so readers of the stack skip or drop the
 * dead ones.
 */
#include "game/panels/BackButtonController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/panels/Panel.h"

namespace game {
namespace {
// IBack is not a component, so the object's name is reached by a cast across to eng::Component; a
// screen that is not one gets a fixed word.
std::string Describe(IBack* panel) {
    if (auto* c = dynamic_cast<eng::Component*>(panel)) return c->gameObject()->name();
    return "screen";
}
}  // namespace

void BackButtonController::Awake() {
    Instance = this;
}

void BackButtonController::Start() {
    canBack = true;
}

void BackButtonController::Update() {
    // Checked before the key, so a press in the very frame the lock runs out is accepted.
    if (!canBack && unlockPending_ && eng::Time::realtimeAsDouble() >= unlockAt_) SetBack();
    if (canBack && timer <= 0 && eng::Input::BackPressed()) {
        Back();
        timer = timeBetweenBack;
        return;
    }
    if (timer > 0) timer -= eng::Time::unscaledDeltaTime();
}

void BackButtonController::Register(IBack* panel, bool setBackManually) {
    if (!panel || Contains(panel)) return;
    eng::Log("REG: " + Describe(panel));
    stack_.emplace_back(panel);
    canBack = false;
    if (setBackManually) {
        // Cancels a timed unlock left by an earlier screen, which would otherwise open the key
        // before SetBack() is called.
        unlockPending_ = false;
    } else {
        unlockPending_ = true;
        // Each opening moves the deadline on: screens opened at 10.0 and 10.4 unlock the key at
        // 11.4, not 11.0.
        unlockAt_ = std::max(unlockAt_, eng::Time::realtimeAsDouble() + OPEN_LOCK_SECONDS);
    }
}

void BackButtonController::UnRegister(IBack* panel) {
    std::erase_if(stack_, [&](const eng::Ref<IBack>& r) { return !r || r.Get() == panel; });
}

void BackButtonController::SetBack() {
    canBack = true;
    unlockPending_ = false;
}

// Neither lock is tested here, only in Update(), so a direct call always goes through.
void BackButtonController::Back() {
    // Must run first: afterwards the last entry is known to be alive, and top needs no null test.
    DropDead();
    if (stack_.empty()) {
        if (IBack* under = fallback_.Get()) {
            under->OnBack();
            return;
        }
        Announce(BackUnanswered{});  // over the home screen, the screens ask whether to leave
        return;
    }
    IBack* top = stack_.back().Get();
    // A Panel goes through HandleBack() so that its returnOnBack is honoured; other screens have
    // no such step.
    if (auto* panel = dynamic_cast<Panel*>(top)) {
        panel->HandleBack();
    } else {
        top->OnBack();
    }
}

bool BackButtonController::Contains(IBack* panel) const {
    return std::any_of(stack_.begin(), stack_.end(), [&](const eng::Ref<IBack>& r) { return r.Get() == panel; });
}

IBack* BackButtonController::Top() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (IBack* p = it->Get()) return p;
    return nullptr;
}

size_t BackButtonController::StackSize() const {
    return static_cast<size_t>(
        std::count_if(stack_.begin(), stack_.end(), [](const eng::Ref<IBack>& r) { return static_cast<bool>(r); }));
}

void BackButtonController::DropDead() {
    std::erase_if(stack_, [](const eng::Ref<IBack>& r) { return !r; });
}

void BackButtonController::Bind(eng::ClassBuilder<BackButtonController>& b) {
    b.Field("timeBetweenBack", &BackButtonController::timeBetweenBack)
        .Method("SetBack", &BackButtonController::SetBack)
        .Method("Back", &BackButtonController::Back);
}

}  // namespace game
