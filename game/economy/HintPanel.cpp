/*
 * Decides what a press of the hint button gives, and runs the panel of text and picture hints and
 * the video offer. The request only asks the map to show its hint; the map comes back through
 * showHintPanel, which HintPanel::PostInit installs, so that must have run before a text or
 * picture can appear. Both panels freeze play and close the taps when they open, and share
 * UnfreezeAfterClose, so that play resumes only when neither is open.
 */
#include "game/economy/HintPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "game/core/Play.h"
#include "game/core/ReverOrozLevelMap.h"
#include "game/services/MessagePanel.h"
#include "game/services/ScreenServices.h"

namespace game {
namespace {
// Null when no map is loaded or the map is of another class; RequestHint treats both as a level
// with nothing to show.
ReverOrozLevelMap* PlayedMap() {
    return dynamic_cast<ReverOrozLevelMap*>(Play::Current().map());
}
int PlayedLevel() {
    return Play::Current().HasFlow() ? Play::Current().level : 0;
}
void ShowPlayedHint() {
    if (LevelMap* map = Play::Current().map()) map->ShowHint();
}
bool HintPaidFor(int level) {
    return PrefInfo::GetInt(prefkey::LevelHint, std::to_string(level)) == 1;
}
void MarkHintPaid(int level) {
    PrefInfo::SetInt(prefkey::LevelHint, 1, std::to_string(level));
}

// Closing either panel gives the time back at once and the taps a moment later, unless the
// other panel still covers the level.
void UnfreezeAfterClose(eng::Component* owner, const Panel* other) {
    PlaySfx(SFX::clickSFX, 1);
    if (other && other->IsOpen()) return;
    Play::Current().Thaw();
    owner->Invoke(
        "CanTap", [] { SetCanTap(true); }, HintPanel::TAP_DELAY_SECONDS);
}
}  // namespace

void RequestHint() {
    // The free paths announce the hint as not charged; the charged path at the end sends its own
    // announcement.
    auto stopAttention = [] { Announce(HintShown{false}); };
    if (IsTestBuild() || IsNoAdsBuild()) {
        ShowPlayedHint();
        stopAttention();
        return;
    }
    int level = PlayedLevel();
    if (HintPaidFor(level)) {
        eng::Log("Show Hint");
        ShowPlayedHint();
        stopAttention();
        return;
    }
    // Nothing is charged for a hint the level cannot show.
    ReverOrozLevelMap* map = PlayedMap();
    if (!map || map->CurrentHint().kind == HintView::Kind::Nothing) {
        eng::Log("HINT: nothing to show for level " + std::to_string(level) + "; nothing spent");
        MessagePanel::ShowMessage(eng::Localization::Get("/Hint/NoHintHere"));
        return;
    }
    // Tested after the level's content, so an empty stock on a level without a hint brings the
    // message and not a video offer.
    if (PrefInfo::TotalHint() <= 0) {
        if (auto* offer = OverHintPanel::Instance.Get()) offer->SetUp(false);
        return;
    }
    Announce(HintShown{true});
    PrefInfo::SetHint(-1);
    // The mark sends the next request for this level into the paid branch above: with 3 hints in
    // stock, the first press leaves 2 and a second press still leaves 2.
    MarkHintPaid(level);
    ShowPlayedHint();
}

// --- the hint ---

void HintPanel::PostInit() {
    Instance = this;
    // The level maps show their text and picture hints here.
    ReverOrozLevelMap::showHintPanel = [](const HintView& view, const widgets::SpriteRef& sprite) {
        // Looked up on each call instead of captured, so a hint shown while there is no panel does
        // nothing.
        HintPanel* panel = Instance.Get();
        if (!panel) return;
        if (view.kind == HintView::Kind::Picture)
            panel->SetUp(sprite, false);
        else
            panel->SetUp(eng::Localization::Get(view.textKey), false);
    };
}

void HintPanel::Freeze(bool back) {
    SetCanTap(false);
    Play::Current().Freeze(this);
    overrideBack = back;
    Show();
}

void HintPanel::SetUp(const std::string& message, bool back) {
    // Text and picture share one panel, so each SetUp hides the other's widget; otherwise the
    // previous hint would stay visible beside the new one.
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(messageText)), true);
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(hintImg)), false);
    widgets::SetLocalizedText(messageText, message);
    Freeze(back);
}

void HintPanel::SetUp(const widgets::SpriteRef& hintSprite, bool back) {
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(messageText)), false);
    widgets::SetVisible(eng::Ref<eng::GameObject>(widgets::ObjectOf(hintImg)), true);
    widgets::SetSprite(hintImg, hintSprite, true);
    Freeze(back);
}

void HintPanel::Deactive() {
    // Read before the base class closes the panel. Closing a panel that is already hidden must
    // neither click nor thaw a freeze that something else asked for.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    if (wasShown) UnfreezeAfterClose(this, OverHintPanel::Instance.Get());
}

void HintPanel::ChangeCanTap() {
    SetCanTap(true);
}

void HintPanel::Bind(eng::ClassBuilder<HintPanel>& b) {
    b.Base<Panel>()
        .Field("messageText", &HintPanel::messageText)
        .Field("hintImg", &HintPanel::hintImg)
        .Method("ChangeCanTap", &HintPanel::ChangeCanTap);
}

// --- the offer ---

void OverHintPanel::SetUp(bool back) {
    Play::Current().Freeze(this);
    overrideBack = back;
    Show();
    SetCanTap(false);
}

void OverHintPanel::WatchAds() {
    PlaySfx(SFX::clickSFX, 1);
    // Marked as paid without touching the stock, so later requests for this level show the hint
    // without another video.
    MarkHintPaid(PlayedLevel());
    // The hint panel opens before the offer goes, so the level stays frozen behind it and the
    // offer leaves the back stack.
    ShowPlayedHint();
    Deactive();
    if (!IsNoAdsBuild()) ShowVideoIgnoringResult("1 hint");
}

void OverHintPanel::Deactive() {
    // After WatchAds the hint panel may already be open; then this close only plays the click, and
    // closing the hint panel later thaws the level.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    if (wasShown) UnfreezeAfterClose(this, HintPanel::Instance.Get());
}

void OverHintPanel::DelayCanTap() {
    SetCanTap(true);
}

void OverHintPanel::Bind(eng::ClassBuilder<OverHintPanel>& b) {
    b.Base<Panel>()
        .Method("SetUp", &OverHintPanel::SetUp)
        .Method("WatchAds", &OverHintPanel::WatchAds)
        .Method("DelayCanTap", &OverHintPanel::DelayCanTap);
}

}  // namespace game
