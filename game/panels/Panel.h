#pragma once
// The base of every full-screen or pop-up screen. A panel is a scene object under the UI canvas
// that is opened with Show() (with the opening sound) or Active() (silent), which puts it on the
// back stack, and closed with Close() / Hide(), which takes it off and plays the closing motion;
// the panel deactivates itself at the end of that motion. Deactivating a panel in any other way
// also takes it off the back stack, so the stack never holds a screen that is not shown.
//
// The opening motion (the dim fades in, the card scales up with a little overshoot) and the
// closing motion (the card shrinks and the dim fades out) run on unscaled time, so a panel
// opened or closed while the game is frozen (time scale 0) still finishes them.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ClassBuilder.h"
#include "game/panels/IBack.h"
#include "game/panels/Widgets.h"

namespace game {

class Panel : public eng::Component, public IBack {
    ENG_CLASS(Panel)

public:
    /// Seconds of the opening and of the closing motion (unscaled time).
    static constexpr float OPEN_SECONDS = 0.25f;
    static constexpr float DIM_SECONDS = 0.15f;
    static constexpr float CLOSE_SECONDS = 0.15f;
    /// The alpha of the dim behind a pop-up.
    static constexpr float DIM_ALPHA = 0.55f;

    /// The part that scales in and out (a pop-up's card); none: the panel just appears.
    eng::Ref<eng::Transform> card;
    /// The darkening behind a pop-up (a picture whose alpha fades); optional.
    eng::Ref<eng::Component> dim;
    /// Set before activating: the back key stays locked after the opening until the panel or its
    /// caller calls BackButtonController::SetBack(). Cleared by every activation.
    bool overrideBack = false;
    /// Set by whoever hid its own screen to open this panel (the home screen, the pause panel):
    /// when the back key closes the panel, this brings that screen back. Closing the panel any
    /// other way drops it.
    std::function<void()> returnOnBack;

    eng::Ref<eng::Transform> _transform;

    /// Caches the panel's own parts and calls PostInit(). Run once by the panel manager at start.
    void Init();
    /// Stores the concrete panel in its class-wide Instance.
    virtual void PostInit() = 0;

    /// Opening sound, then Active().
    virtual void Show();
    /// Closing sound, off the back stack, closing motion; the panel deactivates at its end.
    virtual void Hide();
    /// Deactivates the panel's object (which also takes it off the back stack).
    virtual void Deactive();
    /// Onto the back stack (locking the back key for a moment) and activates the object.
    virtual void Active();
    /// What the panel does after an interstitial closed; nothing by default.
    virtual void ShowAfterAd() {}
    virtual void Close();
    void OnBack() override;

    /// The back key chose this panel (or its close button was pressed): OnBack(), then, when that
    /// closed a panel the home screen had hidden itself for, the home screen again.
    void HandleBack();
    /// Shown and not on its way out.
    bool IsOpen() const;
    bool IsClosing() const { return closing_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(eng::ClassBuilder<Panel>& b);

protected:
    /// A panel over the level itself (pause): while shown, the play takes no input.
    bool coversLevel = false;
    /// Starts the opening motion (called by Active() when the panel was not shown).
    void PlayOpenMotion();
    /// Starts the closing motion, which ends with Deactive().
    void PlayCloseMotion();

private:
    void StopMotion();
    void SetDimAlpha(float alpha);
    bool closing_ = false;
};

}  // namespace game
