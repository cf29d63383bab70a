/*
 * Decides whether the promotion may open, then pauses the game around it. SetUp saves the music
 * volume, time scale and coin counters before changing them, and Close puts them back, so the two
 * belong together as a pair.
 */
#include "game/services/AdInterPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/core/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

int64_t Now() {
    return eng::clock::Current().Now().ToSeconds();
}

}  // namespace

void AdInterPanel::PostInit() {
    Instance = this;
    // Set ahead of the present to lengthen the first wait: started at second 1000, lastTime is
    // 1180, and SetUp first passes the time test at 1361.
    lastTime = eng::DateTime::FromSeconds(Now() + SPACING_SECONDS);
}

bool AdInterPanel::SetUp() {
    MasterControl* root = MasterControl::Instance.Get();
    bool installed = root ? root->CheckAppInstallation(packageId) : eng::Device::packages().IsInstalled(packageId);
    if (installed || Now() - lastTime.ToSeconds() <= SPACING_SECONDS ||
        PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz) <= MORE_THAN_UNLOCKED)
        return false;
    lastTime = eng::clock::Current().Now();
    Show();
    if (auto* sound = SoundManager::Instance.Get()) current = sound->ChangeVolumn(MUSIC_VOLUME);
    timeScaleBefore_ = eng::Time::timeScale();
    eng::Time::SetTimeScale(0);
    coinPanelsShown_.clear();
    if (auto* coins = CoinManager::Instance.Get()) {
        // Stores an entry even for an empty reference, as false, so that the indexes still match
        // coinPanels when Close walks both lists.
        for (auto& panel : coins->coinPanels) coinPanelsShown_.push_back(panel && panel->gameObject()->activeSelf());
        coins->Hide(-1);
    }
    return true;
}

void AdInterPanel::Close() {
    eng::Time::SetTimeScale(timeScaleBefore_);
    PrefInfo::SetDate(prefkey::TimeToShowAds, eng::clock::Current().Now());
    if (auto* sound = SoundManager::Instance.Get()) sound->ChangeVolumn(current);
    // Resets the game count that the advertising rules keep, so this panel counts like one of
    // their own advertisements.
    if (auto* rules = MasterAdsController::Instance.Get()) rules->ResetCountGame();
    if (auto* coins = CoinManager::Instance.Get())
        for (size_t i = 0; i < coins->coinPanels.size() && i < coinPanelsShown_.size(); ++i)
            if (auto* panel = coins->coinPanels[i].Get(); panel && coinPanelsShown_[i]) panel->Show();
    coinPanelsShown_.clear();
    Panel::Close();
}

void AdInterPanel::OpenURL() {
    eng::Device::links().Open(eng::links::StorePage(packageId));
    Close();
}

void AdInterPanel::Bind(eng::ClassBuilder<AdInterPanel>& b) {
    b.Base<Panel>()
        .Field("packageId", &AdInterPanel::packageId)
        .Method("Close", &AdInterPanel::Close)
        .Method("OpenURL", &AdInterPanel::OpenURL);
}

}  // namespace game
