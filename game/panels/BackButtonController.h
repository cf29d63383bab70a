#pragma once
// The device's back key. Keeps a stack of the open screens, topmost last, and on a back press
// hands the press to the screen on top. The key is locked for a second after each screen opens
// (or until SetBack() for screens that unlock it themselves) and for timeBetweenBack after each
// press. Both locks run on real time, so they also expire while a panel has frozen the game.

#include <vector>
#include "engine/data/ClassBuilder.h"
#include "game/panels/Widgets.h"

#include "engine/core/Component.h"
#include "game/panels/IBack.h"

namespace game {

class BackButtonController : public eng::Component {
    ENG_CLASS(BackButtonController)

public:
    /// Real seconds the back key stays locked after a screen is opened.
    static constexpr float OPEN_LOCK_SECONDS = 1.0f;

    static inline eng::Ref<BackButtonController> Instance;

    /// The back key is accepted.
    bool canBack = true;
    /// Real seconds during which the back key is ignored after a press.
    float timeBetweenBack = 0.5f;
    /// Real seconds left of that lock-out.
    float timer = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Pushes a screen that is not yet on the stack and locks the key: for a second, or, with
    /// setBackManually, until SetBack(). A screen already on the stack changes nothing.
    void Register(IBack* panel, bool setBackManually);
    /// Takes the screen off the stack, wherever it stands.
    void UnRegister(IBack* panel);
    /// Unlocks the back key.
    void SetBack();
    /// Hands a back press to the screen on top; with no screen open, to the fallback (nothing
    /// when there is none).
    void Back();
    /// What back does while no screen is open: the level's HUD stands here while a level is
    /// played, so back pauses it. Cleared only by the screen that set it.
    void SetFallback(IBack* screen) { fallback_ = screen; }
    void ClearFallback(IBack* screen) {
        if (fallback_.Get() == screen) fallback_ = nullptr;
    }

    bool Contains(IBack* panel) const;
    /// The screen on top, or nullptr.
    IBack* Top() const;
    size_t StackSize() const;

    static void Bind(eng::ClassBuilder<BackButtonController>& b);

private:
    void DropDead();
    std::vector<eng::Ref<IBack>> stack_;
    eng::Ref<IBack> fallback_;
    bool unlockPending_ = false;
    double unlockAt_ = 0;  // real time at which a pending unlock happens
};

/// The back key found nothing to answer it: no panel open and no fallback.
struct BackUnanswered {};

}  // namespace game
