/*
 * Four independent components that set or reset a level object's text, visibility, scale or
 * position. The text component fills itself on Awake and again from a language subscription, which
 * it holds until OnDestroy. The two that hide themselves use a named delayed call and cancel it
 * before scheduling it again, so the latest showing decides when they disappear. The sliding one
 * records its position on Awake and tweens back there on request.
 */
#include "game/mechanics/LevelTexts.h"

#include "engine/ui/Text.h"
#include "game/panels/Widgets.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Localization.h"
#include "engine/render/TextRenderer.h"
#include "game/mechanics/Pointer.h"

namespace game {

void LocalizedText::Awake() {
    Refresh();
    subscription_ = eng::Localization::Subscribe(this, [this] { Refresh(); });
}

// The subscribed callback captures `this`, so it must be removed before the component is gone; 0
// means nothing is subscribed.
void LocalizedText::OnDestroy() {
    if (subscription_) eng::Localization::Unsubscribe(subscription_);
    subscription_ = 0;
}

void LocalizedText::Refresh() {
    if (key.empty()) return;
    eng::Component* text = gameObject()->GetComponent<eng::ui::Text>();
    if (!text) text = gameObject()->GetComponent<eng::TextRenderer>();
    widgets::SetLocalizedText(text, eng::Localization::Get(key));
}

void LocalizedText::Bind(eng::ClassBuilder<LocalizedText>& b) {
    b.Field("key", &LocalizedText::key);
}

void FalseMark::ShowAtPointer() {
    eng::Vec2 p = PointerWorldPoint();
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    Show();
}

void FalseMark::Show() {
    AnswerWrongMove(0.65f);
    gameObject()->SetActive(false);  // a second wrong move shows it afresh
    gameObject()->SetActive(true);
    // The size is read on the first show only. A later show may interrupt the pop: with a size of
    // 1 it could read 0.6 and make that the new full size.
    if (!hasScale_) scale_ = transform()->localScale();
    hasScale_ = true;
    transform()->SetLocalScale(scale_ * 0.6f);
    eng::Tweens::Scale(transform(), scale_, 0.15f).SetEase(eng::Ease::OutBack);
    CancelInvoke("Hide");
    Invoke(
        "Hide", [this] { gameObject()->SetActive(false); }, showTime);
}

void FalseMark::Bind(eng::ClassBuilder<FalseMark>& b) {
    b.Field("showTime", &FalseMark::showTime)
        .Method("ShowAtPointer", &FalseMark::ShowAtPointer)
        .Method("Show", &FalseMark::Show);
}

void AutoHide::OnEnable() {
    CancelInvoke("Hide");
    Invoke(
        "Hide", [this] { gameObject()->SetActive(false); }, delay);
}

void AutoHide::Bind(eng::ClassBuilder<AutoHide>& b) {
    b.Field("delay", &AutoHide::delay);
}

void ReturnHome::Awake() {
    home_ = transform()->position();
}

void ReturnHome::Return() {
    eng::Tweens::Move(transform(), home_, time).SetEase(eng::Ease::OutQuad);
}

void ReturnHome::Bind(eng::ClassBuilder<ReturnHome>& b) {
    b.Field("time", &ReturnHome::time).Method("Return", &ReturnHome::Return);
}

}  // namespace game
