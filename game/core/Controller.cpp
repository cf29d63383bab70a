/*
 * Brings the main scene up and opens levels for the menus. Awake applies the build switches, then
 * seeds the IQ, subscribes to language changes and starts DelayedSetUp, which ends in a requested
 * level or the home screen. PlayChallenge checks the level number, announces the choice and passes
 * a valid one to GameController::SetUp through a routine. The static unlock helpers work from the
 * threshold table, with GetMaxLevel adding the stored progress, so they need no instance.
 */
#include "game/core/Controller.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/physics/PointerOverUI.h"
#include "engine/store/Prefs.h"
#include "game/core/Events.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/PrefInfo.h"

namespace game {

bool BuildSwitches::isTest = EUREKA_TEST_BUILD;
bool BuildSwitches::isNoAds = EUREKA_NO_ADS;

namespace {
constexpr int TEST_BUILD_COINS = 50000;

// Asks the registered LevelManager first, then the one GameController holds, then the default
// table, so a count is available even before either exists. The range check guards the table
// index, and an unknown mode gives 0.
int TotalLevels(GameMode mode) {
    if (LevelManager* registry = LevelManager::Instance.Get()) return registry->GetTotalLevel(mode);
    if (GameController* flow = GameController::Instance.Get())
        if (flow->levelManager) return flow->levelManager->GetTotalLevel(mode);
    int i = static_cast<int>(mode);
    return IsMode(i) ? LevelManager::DEFAULT_TOTAL_LEVELS[i] : 0;
}
}  // namespace

void Controller::Awake() {
    eng::Time::SetTargetFrameRate(60);
    isTest = isTest || BuildSwitches::isTest;
    isNoAds = isNoAds || BuildSwitches::isNoAds;
    if (isNoAds) PrefInfo::SetInt(prefkey::AdEnabled, 0);
    if (loadingImg) loadingImg->sortingLayerName = "UI";
    // The settings above apply for each Controller; what follows must not run for a second one,
    // which would subscribe again and start another setup.
    if (Instance) return;
    Instance = this;
    SeedIQ();
    // Sets the amount instead of adding to it, so a test build starts with 50000 coins whatever
    // was stored.
    if (isTest) PrefInfo::SetCoin(TEST_BUILD_COINS);
    eng::Localization::Subscribe(this, [this] { OnLanguageChanged(); });
    StartRoutine(DelayedSetUp());
}

// The stored IQTest flag limits this to one run. RecordWin adds later gains to the score, and
// without the flag each start would replace that score with the sum computed here.
void Controller::SeedIQ() {
    if (PrefInfo::GetInt(prefkey::IQTest) != 0) return;
    PrefInfo::SetInt(prefkey::IQTest, 1);
    float iq = 80;
    int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz);
    for (int n = 1; n <= unlocked; ++n) iq += PrefInfo::IQGain(n);
    PrefInfo::SetIQ(iq);
}

void Controller::RequestStartLevel(GameMode mode, int level) {
    startLevel_ = StartLevel{mode, level};
}

eng::Routine Controller::DelayedSetUp() {
    if (loadingObj) loadingObj->SetActive(true);
    co_await eng::NextFrame();  // every root has registered itself by now
    if (startLevel_) {
        StartLevel start = *startLevel_;
        // Cleared before the level starts, so a Controller created later goes to the home screen
        // instead of repeating the request.
        startLevel_.reset();
        if (loadingObj) loadingObj->SetActive(false);
        PlayChallenge(start.level, start.mode, false);
        co_return;
    }
    co_await eng::Wait(1.5f);
    SetUpHome();
    co_await eng::NextFrame();
    if (loadingObj) loadingObj->SetActive(false);
}

void Controller::PlayChallenge(int level, GameMode mode, bool delay) {
    eng::Log("LEVEL: " + std::to_string(level) + " " + std::string(ModeName(mode)));
    if (level >= 1 && level <= TotalLevels(mode)) {
        // The home screen goes first: a level that fails to load brings it back at once.
        Announce(LevelChosen{level, mode, true});
        StartRoutine(DelayedLevelSetUp(level, mode, delay));
        return;
    }
    eng::LogError("LEVEL: no level " + LevelManager::TemplatePath(level, mode) + ": the mode has levels 1 to " +
                  std::to_string(TotalLevels(mode)));
    Announce(LevelChosen{level, mode, false});
    GameController::OpenEndOfContent();
}

eng::Routine Controller::DelayedLevelSetUp(int level, GameMode mode, bool delay) {
    if (delay) co_await eng::Wait(0.5f);
    // Looked up after the wait, so the pointer is not held across the half second.
    if (GameController* flow = GameController::Instance.Get()) flow->SetUp(level, mode, false, true);
}

void Controller::SetUpHome() {
    if (GameController* flow = GameController::Instance.Get()) flow->isLevelDone = false;
    Announce(HomeWanted{});
}

int Controller::IsAtUnlockLevel(int currentLevel, bool& isFirst) {
    // Only the first two rows are searched. Level 25 is row 0, column 1, so the result is 0 with
    // isFirst false; level 35 is row 1, column 0, so it is 1 with isFirst true.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 16; ++column)
            if (levelChallengeUnlock[row][column] == currentLevel) {
                isFirst = column % 2 == 0;
                return row;
            }
    isFirst = false;
    return -1;
}

int Controller::GetMaxLevel(GameMode currentMode) {
    int row = static_cast<int>(currentMode) - 1;
    if (row < 0 || row > 2) return 0;
    int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz);
    // The comparison is strict: 25 unlocked levels pass only the threshold 15 and open 5 challenge
    // levels, while 26 pass 15 and 25 and open 10. RecordWin raises the stored count before
    // ChallengeInterrupts asks, so a level just won for the first time is included.
    int count = static_cast<int>(std::count_if(levelChallengeUnlock[row].begin(), levelChallengeUnlock[row].end(),
                                               [unlocked](int threshold) { return threshold < unlocked; }));
    return std::min(5 * count, TotalLevels(currentMode));
}

bool Controller::IsPointerOverUIObject() {
    return eng::ui::PointerOverUI();
}

void Controller::ActiveFadeUI() {
    if (fadeStageObj) fadeStageObj->SetActive(true);
}

void Controller::OnLanguageChanged() {
    // The array index is also the key's suffix: entry 1 takes its text from /Common/Mode1.
    for (size_t i = 0; i < MODE_NAMES.size(); ++i)
        MODE_NAMES[i] = eng::Localization::Get("/Common/Mode" + std::to_string(i));
}

void Controller::Bind(eng::ClassBuilder<Controller>& b) {
    b.Field("mainCanvas", &Controller::mainCanvas)
        .Field("pleaseWaitPanel", &Controller::pleaseWaitPanel)
        .Field("loadingObj", &Controller::loadingObj)
        .Field("loadingImg", &Controller::loadingImg)
        .Field("fadeStageObj", &Controller::fadeStageObj)
        .Field("isTest", &Controller::isTest)
        .Field("isNoAds", &Controller::isNoAds)
        .Method("SetUpHome", &Controller::SetUpHome)
        .Method("SetUp", &Controller::SetUp)
        .Method("ActiveFadeUI", &Controller::ActiveFadeUI)
        .Method("OnLanguageChanged", &Controller::OnLanguageChanged);
}

}  // namespace game
