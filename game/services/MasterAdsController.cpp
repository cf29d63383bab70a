/*
 * Decides when an interstitial may show and passes loads and shows to a chain of adapters. Init
 * loads the rules, and the adapters start once consent is answered. Requests for interstitials and
 * videos raise flags; Update acts on them when an adapter has put itself in the matching loaded
 * slot, holding interstitials back while a level is in play. The adapter's answer is likewise only
 * flagged by InterstitialCallback, and FixedUpdate then restarts the time and game budgets that
 * isAllowShowInter checks. Loads go to the first adapter, with the others linked behind it.
 */
#include "game/services/MasterAdsController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/panels/Panel.h"
#include "game/services/AdConsent.h"
#include "game/services/AdConsentPanel.h"
#include "game/services/AdPanel.h"
#include "game/services/MasterControl.h"
#include "game/ui/Home.h"

namespace game {

namespace {

// Reads comma-separated whole numbers, spaces around them allowed. One bad piece (empty, negative,
// too large for an int, followed by other characters) voids the whole list: "5, 20" gives 5 and
// 20, while "5,,20", "5," and an empty text give nothing.
std::vector<int> Pieces(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece(text.data() + start, end - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int value = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size() || value < 0) return {};
        out.push_back(value);
        start = end + 1;
    }
    return out;
}

}  // namespace

// A zero is a positive-enough boundary for the level list (every level in the top tier) but
// not for the budgets: zero games or seconds would allow an interstitial at every request.
std::vector<int> AdRuleLists::Parse(const std::string& text, const std::string& fallback, const char* key) {
    std::vector<int> list = Pieces(text);
    bool zeroAllowed = std::string_view(key) == prefkey::AdSettingLevel.key;
    // isAllowShowInter reads indexes 0 to 3 without a check, so a shorter list must not get
    // through.
    bool ok = list.size() >= static_cast<size_t>(MasterAdsController::TIERS);
    for (int v : list) ok = ok && (zeroAllowed || v > 0);
    if (ok) return list;
    eng::Log(std::string("ADS: stored ") + key + " \"" + text + "\" is not a list of " +
             std::to_string(MasterAdsController::TIERS) + " or more positive integers; using " + fallback);
    // The fallback skips these checks, so the default texts have to be valid themselves.
    return Pieces(fallback);
}

AdRuleLists AdRuleLists::Load() {
    AdRuleLists r;
    auto read = [](const PrefKey& key) {
        std::string text = PrefInfo::GetText(key);
        return Parse(text, std::string(key.textDefault), std::string(key.key).c_str());
    };
    std::string level = PrefInfo::GetText(prefkey::AdSettingLevel);
    eng::Log("ADADAD:" + level);
    r.level = read(prefkey::AdSettingLevel);
    r.play = read(prefkey::AdSettingPlay);
    r.timeNormal = read(prefkey::AdSettingTimeNormal);
    r.timeReward = PrefInfo::GetInt(prefkey::AdSettingTimeReward);
    if (r.timeReward < 0) {
        eng::Log("ADS: stored AdSetting_time_reward " + std::to_string(r.timeReward) + " is negative; using 15");
        r.timeReward = prefkey::AdSettingTimeReward.intDefault;
    }
    return r;
}

void MasterAdsController::Bind(eng::ClassBuilder<MasterAdsController>& b) {
    b.Field("countGame", &MasterAdsController::countGame);
}

// ---------------------------------------------------------------- start-up

void MasterAdsController::Init() {
    eng::Prefs::DeleteKey(prefkey::TimeToShowAds.key);
    // The interval starts again here, so time passed since an earlier session opens no
    // interstitial.
    PrefInfo::SetDate(prefkey::TimeToShowAds, eng::clock::Current().Now());
    eng::Log("INIT ADS CONTROLLER");
    initialised_ = true;
    LoadRule();
    // Without an answer no adapter starts yet; AskConsent, run from Update, brings up the
    // question.
    if (AdConsent::Answered()) StartAdapters();
}

void MasterAdsController::StartAdapters() {
    // Does nothing before Init or on a second call, so no adapter is attached twice.
    if (adaptersStarted_ || !initialised_) return;
    adaptersStarted_ = true;
    adsControllers.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        eng::GameObject* child = gameObject()->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        IAdsController* adapter = child->GetComponent<IAdsController>();
        if (!adapter) continue;
        // The children's order is the priority order. An adapter's successor is linked one round
        // later, after its own Init has been called, so Init cannot rely on it.
        if (!adsControllers.empty()) adsControllers.back()->SetNext(adapter);
        adsControllers.emplace_back(adapter);
        eng::Ref<MasterAdsController> self = this;
        // The network may report after this component has gone, so the callback tests a Ref rather
        // than using a bare pointer.
        adapter->Init(this, [self] {
            if (self) self->OnInitComnpleted();
        });
    }
}

void MasterAdsController::AskConsent() {
    if (adaptersStarted_ || consentAsked_ || !initialised_ || AdConsent::Answered()) return;
    Home* home = Home::Instance.Get();
    AdConsentPanel* panel = AdConsentPanel::Instance.Get();
    if (!panel || !home || !home->gameObject()->activeInHierarchy()) return;
    // Set only once the panel and an active Home exist; until then each frame tries again.
    consentAsked_ = true;
    panel->SetUp();
}

void MasterAdsController::LoadRule() {
    rules = AdRuleLists::Load();
}

IAdsController* MasterAdsController::First() const {
    return adsControllers.empty() ? nullptr : adsControllers.front().Get();
}

// ---------------------------------------------------------------- the rule

std::optional<eng::DateTime> MasterAdsController::IntervalStart() {
    if (!eng::Prefs::HasKey(prefkey::TimeToShowAds.key))
        return PrefInfo::ParseDate(std::string(prefkey::TimeToShowAds.textDefault));
    return PrefInfo::ParseDate(PrefInfo::GetText(prefkey::TimeToShowAds));
}

bool MasterAdsController::isAllowShowInter(bool force) {
    if (!PrefInfo::IsUsingAd()) return false;
    // Force skips the level, game and time rules, but not the IsUsingAd test above.
    if (force) return true;
    int level = PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz) - 1;
    std::optional<eng::DateTime> start = IntervalStart();
    if (!start) {
        eng::Log("Error: the stored TimeToShowAds \"" + PrefInfo::GetText(prefkey::TimeToShowAds) +
                 "\" cannot be read");
        return false;
    }
    // Between an allowed request and the network's answer the interval is being replaced: the
    // time budget is not met, so a network that never answers does not open every request.
    double elapsed = awaitingCallback_ ? 0 : double(eng::clock::Current().Now().ToSeconds() - start->ToSeconds());
    eng::Log("<><><><>LEVEL :" + std::to_string(level) + " || TIME AD :" + std::to_string(elapsed));
    const std::vector<int>& L = rules.level;
    if (level < L[0]) return false;
    // With level bounds 5, 20, 50 and 100: level 3 gets no interstitial, 5 to 19 is tier 0, 20 to
    // 49 tier 1, 50 to 99 tier 2, and 100 upwards tier 3.
    int tier = level < L[1] ? 0 : level < L[2] ? 1 : level < L[3] ? 2 : 3;
    double threshold = rules.timeNormal[tier] + (isReward ? rules.timeReward : 0);
    eng::Log("CHECK TIME : count: " + std::to_string(countGame) + " \ttime: " + std::to_string(threshold));
    // Either budget is enough: a full count of games opens the rule whatever the clock says.
    if (countGame >= rules.play[tier]) return true;
    return !awaitingCallback_ && elapsed >= threshold;
}

bool MasterAdsController::ShowInterstitial(Panel* panel) {
    eng::Log("-------------------------SHOW INTERSTITIAL AD: !!!!--------------------");
    if (!isAllowShowInter(false)) {
        eng::Log("-<<<<<<<<<<<<<<<<<<<<NOT ALLOW SHOW INTERSTITIAL AD: !!!!");
        return false;
    }
    if (!PrefInfo::IsUsingAd()) return false;
    awaitingCallback_ = true;
    eng::Log("->>>>>>>>>>>>>>>>>>>>>>>>>>>>ALLOW SHOW INTERSTITIAL AD: !!!!");
    showInterstitial = true;
    currentPanel = panel;
    if (!currentLoadedInterstitialCtr) LoadInterstitial();
    // True means accepted, not shown: Update shows it once one is loaded and no level is in play.
    return true;
}

void MasterAdsController::InterstitialCallback(bool result) {
    eng::Log(std::string("CALL BACK ") + (result ? "True" : "False"));
    if (currentPanel) canShow = true;
    (result ? chk : chk2) = true;
    // The extra wait that follows a rewarded video ends with the next interstitial's answer, shown
    // or failed.
    isReward = false;
}

void MasterAdsController::ResetCountGame() {
    countGame = 0;
    PrefInfo::SetInt(prefkey::CountGameToShowAds, 0);
}

void MasterAdsController::FixedUpdate() {
    if (!chk && !chk2) return;
    // A failed interstitial restarts both budgets just as a shown one does, so a network without
    // advertisements isn't asked at every request.
    chk = chk2 = false;
    PrefInfo::SetDate(prefkey::TimeToShowAds, eng::clock::Current().Now());
    awaitingCallback_ = false;
    ResetCountGame();
}

bool MasterAdsController::LevelInPlay() {
    GameController* flow = GameController::Instance.Get();
    // A finished level counts as not in play even while its map is still active, which lets a
    // waiting interstitial through.
    if (!flow || flow->isLevelDone || !flow->levelManager) return false;
    LevelMap* map = Play::Current().map();
    return map && map->gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------- every frame

void MasterAdsController::Update() {
    AskConsent();
    IAdsController* first = First();
    if (isInit) {
        eng::Log("ADMOB ON COMPLETED");
        if (first) {
            first->LoadInterstitial();
            first->LoadRewardedVideo();
            first->LoadBanner();
        }
        ShowBanner();
        isInit = false;
    }
    float dt = eng::Time::deltaTime();
    if (interstitialTimer > 0) interstitialTimer -= dt;
    if (showInterstitial && !LevelInPlay())
        if (IAdsController* loaded = currentLoadedInterstitialCtr.Get()) {
            // Request and slot are cleared before the call, so an adapter that reports or loads
            // from inside it finds them free.
            showInterstitial = false;
            currentLoadedInterstitialCtr.Reset();
            loaded->ShowInterstitial();
        }
    if (delayRewardTimer > 0) delayRewardTimer -= dt;
    if (!showReward) return;
    if (IAdsController* loaded = currentLoadedRewardCtr.Get()) {
        showReward = false;
        currentLoadedRewardCtr.Reset();
        // Believed loaded but not ready after all: given up on as a video that never loaded.
        if (!loaded->ShowRewardedVideo())
            GiveUpOnReward();
        else {
            delayRewardTimer = DELAY_REWARD_SECONDS;
            SetRewardUser();
        }
        return;
    }
    // Real time: the panels that ask for videos freeze the game.
    rewardedAdWaitTime += eng::Time::unscaledDeltaTime();
    if (rewardedAdWaitTime <= REWARD_WAIT_SECONDS) return;
    showReward = false;
    GiveUpOnReward();
}

void MasterAdsController::GiveUpOnReward() {
    rewardedAdWaitTime = 0;
    if (MasterControl* root = masterControl.Get()) {
        eng::Ref<MasterControl> rootRef = root;
        root->CheckInternet(
            [rootRef](bool) {
                if (rootRef && !rootRef->isConnected) rootRef->ShowNoInternet();
            },
            false);
        // Called outside the callback, so the failure is reported whatever the connection check
        // finds.
        root->OnFail();
    }
    LoadRewardedVideo();
}

// ---------------------------------------------------------------- forwarding

void MasterAdsController::LoadInterstitial() {
    eng::Log("LOAD INTER MAC");
    if (IAdsController* first = First(); first && !currentLoadedInterstitialCtr) first->LoadInterstitial();
}

bool MasterAdsController::IsInterstitialReady() {
    IAdsController* first = First();
    return first && first->IsInterstitialReady();
}

void MasterAdsController::LoadInterstitialEvents() {
    if (IAdsController* first = First()) first->LoadInterstitialEvents();
}

void MasterAdsController::LoadBanner() {
    eng::Log("LOAD BANNER MAC");
    if (IAdsController* first = First()) first->LoadBanner();
}

bool MasterAdsController::ShowBanner() {
    if (!PrefInfo::IsUsingAd()) return false;
    eng::Log("SHOW BANNER MAC");
    showBanner = true;
    if (!currentLoadedBannerCtr) LoadBanner();
    return true;
}

void MasterAdsController::HideBanner() {
    eng::Log("HIDE BANNER MAC");
    if (IAdsController* first = First()) first->HideBanner();
    // The place kept for the banner is hidden too, even with no adapter started.
    if (AdPanel* place = AdPanel::Instance.Get()) place->gameObject()->SetActive(false);
}

void MasterAdsController::LoadRewardedVideo() {
    if (currentLoadedRewardCtr) return;
    eng::Log("LOAD REWARD MAC");
    if (IAdsController* first = First()) first->LoadRewardedVideo();
    currentNetworkForReward = 0;
}

void MasterAdsController::ShowRewardedVideo() {
    eng::Log("SHOW REWARD MAC");
    // Only a request: Update shows the loaded video, or gives up when the wait passes
    // REWARD_WAIT_SECONDS.
    showReward = true;
    if (currentLoadedRewardCtr)
        SetRewardUser();
    else
        LoadRewardedVideo();
}

void MasterAdsController::SetRewardUser() {
    isReward = true;
    // The interval starts in the future, and isAllowShowInter adds timeReward to the threshold as
    // well. With timeNormal 60 and timeReward 15, a video at second 0 sets the start to 15 and the
    // threshold to 75, so time alone allows an interstitial from second 90.
    PrefInfo::SetDate(prefkey::TimeToShowAds,
                      eng::DateTime::FromSeconds(eng::clock::Current().Now().ToSeconds() + rules.timeReward));
}

void MasterAdsController::OnRewarded() {
    eng::Log("ON REWARD MAC");
    if (MasterControl* root = masterControl.Get()) root->OnRewardedAd();
    LoadRewardedVideo();
}

void MasterAdsController::SetOnTop(const std::string& name) {
    std::vector<eng::Ref<IAdsController>> old = adsControllers;
    eng::Log("TOTAL LIST: " + std::to_string(old.size()));
    adsControllers.clear();
    // A part of the name is enough, and only the first match moves to the front; the rest keep
    // their order. With no match the order stays.
    for (auto it = old.begin(); it != old.end(); ++it)
        if (*it && (*it)->AdapterName().find(name) != std::string::npos) {
            adsControllers.push_back(*it);
            old.erase(it);
            // The erase has made the iterator invalid, so the loop must end here.
            break;
        }
    for (auto& adapter : old)
        if (adapter) adsControllers.push_back(adapter);
    for (size_t i = 0; i + 1 < adsControllers.size(); ++i) {
        adsControllers[i]->SetNext(adsControllers[i + 1].Get());
        eng::Log("NEW" + std::to_string(i) + " " + adsControllers[i]->AdapterName());
    }
}

void MasterAdsController::SetInterstitialTimer(float seconds) {
    eng::Log("SET TIMER:" + std::to_string(seconds));
    interstitialTimer = seconds;
}

}  // namespace game
