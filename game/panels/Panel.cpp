/*
 * Drives a panel between shown, closing and inactive. Active() registers it for the back key,
 * switches the object on and starts the opening; Hide() unregisters it and starts the closing,
 * whose last step is Deactive(). The closing_ flag marks the stretch in which the object is still
 * active but already counts as closed. StopMotion() clears that flag and resets the look, so each
 * motion starts from a known pose.
 */
#include "game/panels/Panel.h"

#include "engine/anim/AnimTargets.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "game/core/Play.h"
#include "game/panels/BackButtonController.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {
// Card scales in x and y: opening grows from 0.85 to 1, closing shrinks from 1 to 0.9.
constexpr float OPEN_FROM_SCALE = 0.85f;
constexpr float CLOSE_TO_SCALE = 0.9f;
}  // namespace

void Panel::Init() {
    _transform = transform();
    PostInit();
}

void Panel::Show() {
    PlaySfx(SFX::popUpOpen, 0.5f);
    Active();
}

void Panel::Active() {
    if (auto* back = BackButtonController::Instance.Get()) back->Register(this, overrideBack);
    // Worked out before StopMotion() clears closing_ and SetActive() changes activeSelf, since it
    // depends on both. A panel caught while closing plays its opening again; one already open does
    // not.
    bool opening = !gameObject()->activeSelf() || closing_;
    StopMotion();
    gameObject()->SetActive(true);
    // Cleared only after Register() has read it, so it applies to a single opening.
    overrideBack = false;
    if (opening) PlayOpenMotion();
}

void Panel::Hide() {
    PlaySfx(SFX::popUpClose, 0.5f);
    if (auto* back = BackButtonController::Instance.Get()) back->UnRegister(this);
    PlayCloseMotion();
}

void Panel::Deactive() {
    returnOnBack = nullptr;
    StopMotion();
    gameObject()->SetActive(false);
}

void Panel::Close() {
    Hide();
}

void Panel::OnBack() {
    Close();
}

void Panel::HandleBack() {
    // Taken out before OnBack(), because Deactive() and OnDisable() clear returnOnBack and the
    // callback would be lost when the panel closes at once.
    std::function<void()> back = std::move(returnOnBack);
    returnOnBack = nullptr;
    OnBack();
    // A panel in its closing motion is already not open, so the callback runs as that motion
    // starts, not when it ends.
    if (IsOpen()) {
        returnOnBack = std::move(back);  // it did not close: the way back is still owed
        return;
    }
    if (back) back();
}

bool Panel::IsOpen() const {
    return gameObject()->activeInHierarchy() && !closing_;
}

void Panel::OnEnable() {
    if (coversLevel) Play::Current().Cover(this);
}

// Catches a panel switched off without Hide(); after a normal close the UnRegister() finds nothing
// left to remove.
void Panel::OnDisable() {
    returnOnBack = nullptr;
    if (coversLevel) Play::Current().Uncover(this);
    StopMotion();
    if (auto* back = BackButtonController::Instance.Get()) back->UnRegister(this);
}

void Panel::SetDimAlpha(float alpha) {
    eng::Component* d = dim.Get();
    eng::Color c;
    if (d && eng::GetTargetColor(d, c)) {
        c.a = alpha;
        eng::SetTargetColor(d, c);
    }
}

void Panel::PlayOpenMotion() {
    if (eng::Transform* c = card.Get()) {
        c->SetLocalScale({OPEN_FROM_SCALE, OPEN_FROM_SCALE, 1});
        eng::Tweens::Scale(c, eng::Vec3{1, 1, 1}, OPEN_SECONDS).SetEase(eng::Ease::OutBack).SetUnscaled();
    }
    if (eng::Component* d = dim.Get()) {
        SetDimAlpha(0);
        eng::Tweens::Fade(d, DIM_ALPHA, DIM_SECONDS).SetUnscaled();
    }
}

void Panel::PlayCloseMotion() {
    if (!gameObject()->activeInHierarchy()) return;
    // Has to come before closing_ is set, as it clears the flag.
    StopMotion();
    closing_ = true;
    if (eng::Component* d = dim.Get()) eng::Tweens::Fade(d, 0, CLOSE_SECONDS).SetUnscaled();
    eng::Ref<Panel> self(this);
    auto finish = [self] {
        // The panel may have been destroyed or reopened in the meantime; only one that is still
        // closing is deactivated.
        if (Panel* p = self.Get(); p && p->closing_) p->Deactive();
    };
    if (eng::Transform* c = card.Get()) {
        eng::Tweens::Scale(c, eng::Vec3{CLOSE_TO_SCALE, CLOSE_TO_SCALE, 1}, CLOSE_SECONDS)
            .SetUnscaled()
            .OnComplete(finish);
    } else {
        // With no card to animate, an empty tween serves as the timer; it is tied to this, so
        // StopMotion() can cancel it.
        eng::Tweens::Float(
            0, 1, CLOSE_SECONDS, [](float) {}, this)
            .SetUnscaled()
            .OnComplete(finish);
    }
}

// Leaves the panel in its resting look, card at scale 1 and dim at DIM_ALPHA, so a motion cut
// short does not leave it half scaled or half faded.
void Panel::StopMotion() {
    closing_ = false;
    eng::Tweens::Kill(static_cast<eng::Component*>(this));
    if (eng::Transform* c = card.Get()) {
        eng::Tweens::Kill(static_cast<eng::Component*>(c));
        c->SetLocalScale({1, 1, 1});
    }
    if (eng::Component* d = dim.Get()) {
        eng::Tweens::Kill(d);
        SetDimAlpha(DIM_ALPHA);
    }
}

void Panel::Bind(eng::ClassBuilder<Panel>& b) {
    b.Field("card", &Panel::card)
        .Field("dim", &Panel::dim)
        .Field("overrideBack", &Panel::overrideBack)
        .Method("Show", &Panel::Show)
        .Method("Hide", &Panel::Hide)
        .Method("Active", &Panel::Active)
        .Method("Deactive", &Panel::Deactive)
        .Method("Close", &Panel::Close)
        .Method("HandleBack", &Panel::HandleBack)
        .Method("OnBack", &Panel::OnBack);
}

}  // namespace game
