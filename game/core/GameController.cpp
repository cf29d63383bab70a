#include "game/core/GameController.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/core/Controller.h"
#include "game/core/Events.h"
#include "game/core/MixArray.h"
#include "game/core/PrefInfo.h"

namespace game {
void GameController::OpenEndOfContent() {
    eng::Log("END OF CONTENT");
    Announce(ContentEnded{});
}

void GameController::Awake() {
    if (Instance) return;
    Instance = this;
    Play::Current().Attach(this);
    Init();
}

void GameController::Init() {
    if (levelManager) levelManager->Init();
}

// Without a registry the count is 0, which sends NextLevel to the end-of-content panel.
int GameController::TotalLevels(GameMode mode) const {
    return levelManager ? levelManager->GetTotalLevel(mode) : 0;
}

// --- starting and leaving ---

void GameController::SetUp(int level, GameMode mode, bool, bool) {
    Announce(LevelStarting{level, mode});
    eng::Log("SET UP GAME " + std::to_string(level) + " " + std::string(ModeName(mode)));
    if (Play::Current().map()) Clear();
    Play::Current().OpenGate();
    if (!PrepareLevel(level, mode)) return;
    Announce(LevelStarted{level, mode});
}

bool GameController::PrepareLevel(int level, GameMode mode) {
    Clear();
    isLevelDone = false;
    Play& play = Play::Current();
    play.level = level;
    play.mode = mode;
    currentEarnedCoin = 0;
    if (!levelManager || !levelManager->SetUp(level, static_cast<int>(mode))) {
        // Nothing to play: the end-of-content panel opens, over the home screen.
        play.CloseGate();
        OpenEndOfContent();
        Close();
        return false;
    }
    return true;
}

void GameController::Clear() {
    // The big win fireworks end with it, whichever way the level is left (home, a list, the shop).
    Announce(LevelHidden{});
    if (LevelMap* map = Play::Current().map()) map->Deactive();
}

void GameController::Close() {
    Leave(LevelLeaving::Home);
}

void GameController::Leave(LevelLeaving::To to) {
    Play::Current().Thaw();
    Announce(LevelLeaving{to});
    Clear();
    Announce(LevelLeft{to});
}

void GameController::ToLevelMenu() {
    Leave(LevelLeaving::LevelList);
}

void GameController::ToIQPackMenu() {
    Leave(LevelLeaving::PackList);
}

void GameController::ActiveUI() {
    Announce(HudWanted{});
}

// --- winning ---

int GameController::RecordWin(bool addIQ) {
    // The win, its unlock and its coins are stored in one write the moment the rule is met:
    // whatever the player presses next, or whatever happens to the process, none is without the
    // others. The result screen's flying coins only show what is already stored.
    eng::Prefs::Batch win;
    int stars = PrefInfo::GetLevelStars(play().level, play().mode);
    int coins = 2;
    if (stars == 0) {
        PrefInfo::SetTotalUnlockedLevel(PrefInfo::GetTotalUnlockedLevel(play().mode) + 1, play().mode);
        coins = 30;
        if (addIQ && play().mode == GameMode::ReverOroz)
            PrefInfo::SetIQ(PrefInfo::GetIQ() + PrefInfo::IQGain(play().level));
    }
    PrefInfo::SetLevelStats(play().level, play().mode, std::max(stars, 3), true);
    int nextStars = PrefInfo::GetLevelStars(play().level + 1, play().mode);
    PrefInfo::SetLevelStats(play().level + 1, play().mode, std::max(nextStars, 0), true);
    PrefInfo::SetCoin(PrefInfo::GetCoin() + coins);
    return coins;
}

bool GameController::ChallengeInterrupts() {
    if (play().mode == GameMode::iqPack) return false;
    bool isFirst = false;
    int row = Controller::IsAtUnlockLevel(play().level, isFirst);
    if (isFirst && row != -1 && play().mode == GameMode::ReverOroz) {
        GameMode challenge = static_cast<GameMode>(row + 1);
        if (Controller::GetMaxLevel(challenge) <= TotalLevels(challenge)) {
            eng::Log("NEW CHALLENGE " + std::string(ModeName(challenge)));
            Announce(ModeUnlocked{challenge});
            return true;
        }
    }
    bool isChallenge = play().mode == GameMode::emoji || play().mode == GameMode::question;
    if (isChallenge && play().level >= Controller::GetMaxLevel(play().mode)) {
        eng::Log("FINISH CHALLENGE " + std::string(ModeName(play().mode)));
        Announce(ChallengeFinished{play().mode});
        return true;
    }
    return false;
}

void GameController::FinishLevel() {
    if (isLevelDone) return;
    isLevelDone = true;
    eng::Log("FINISH LEVEL " + std::to_string(play().level));
    currentEarnedCoin = RecordWin(true);
    Announce(LevelWon{play().level, play().mode, currentEarnedCoin});
    if (ChallengeInterrupts()) return;
    StartRoutine(WinSequence());
}

eng::Routine GameController::WinSequence() {
    co_await eng::Wait(timeWaitShowWin);
    eng::Log("SHOW RESULT " + std::to_string(play().level) + " coins " + std::to_string(currentEarnedCoin));
    Announce(ResultDue{play().level, currentEarnedCoin});
    co_await eng::Wait(1.2f);
    Announce(ResultSettled{});
}

void GameController::QuickSkip() {
    currentEarnedCoin = RecordWin(false);
    Announce(CoinsEarned{currentEarnedCoin});
    if (ChallengeInterrupts()) return;
    NextLevel();
}

// --- losing and restarting ---

void GameController::GameOver() {
    if (isLevelDone) return;
    isLevelDone = true;
    Announce(LevelLost{play().level, play().mode});
    Retry();
}

void GameController::Retry() {
    // Once a level's rule is met the win stands: it is reported in a moment.
    if (LevelMap* map = play().map(); map && map->winPending && !map->isFinished) return;
    SetUp(play().level, play().mode);
    currentEarnedCoin = 0;
    Announce(LevelRetried{});
}

void GameController::QuickContinue() {
    SetUp(play().level, play().mode);
    currentEarnedCoin = 0;
}

// --- moving on ---

void GameController::NextLevel() {
    eng::Log("NEXT LEVEL");
    currentEarnedCoin = 0;
    // After the last level made so far comes the end-of-content panel, as after the mode's last.
    bool random = play().mode == GameMode::ReverOroz && play().randomLevels;
    int next = random ? RandomLevelIndex() : play().level + 1;
    if (play().level < TotalLevels(play().mode) && (random || LevelManager::Exists(next, play().mode))) {
        SetUp(next, play().mode);
        return;
    }
    OpenEndOfContent();
    Close();
}

int GameController::RandomLevelIndex() {
    int total = TotalLevels(GameMode::ReverOroz);
    if (randomArray.empty() || randomListLevel.empty()) {
        // A stored count far above the mode's levels must not make a cycle of levels that do not exist.
        int unlocked = std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz), total + 1);
        // With 10 levels unlocked and randomIndex 1 the length is 8, which gives levels 1 to 8.
        // With 1 unlocked the difference is -1, and the lower bound of 0 keeps resize from getting
        // a negative length.
        int length = std::max(unlocked - randomIndex - 1, 0);
        randomArray.resize(length);
        for (int i = 0; i < length; ++i) randomArray[i] = randomIndex + i;
        MixArray::Shuffle(randomArray);
        // randomArray keeps the whole order while randomListLevel is used up from the front; once
        // that is empty, the next call shuffles a new cycle.
        randomListLevel = randomArray;
    }
    // The upper bound is at least 1 because std::clamp needs its bounds in order; with no levels
    // at all the answer is 1.
    if (randomListLevel.empty()) {
        // Too few levels unlocked for a cycle: hand out the highest playable one.
        return std::clamp(PrefInfo::GetTotalUnlockedLevel(GameMode::ReverOroz), 1, std::max(total, 1));
    }
    int level = randomListLevel.front();
    randomListLevel.erase(randomListLevel.begin());
    return level;
}

// --- hearts ---

void GameController::DecreaseHeart() {
    if (currentHeart <= 0) return;  // the continue offer is open already
    currentHeart -= 1;
    Announce(HeartsChanged{currentHeart, true});
    if (currentHeart == 0) OpenContinueOffer();
}

void GameController::OpenContinueOffer() {
    eng::Log("CONTINUE OFFER");
    Announce(ContinueOffered{});
}

void GameController::CheckHeart() {
    eng::DateTime now = eng::clock::Current().Now();
    eng::DateTime last = PrefInfo::GetLastDieTime();
    int64_t minutes = (now.ToSeconds() - last.ToSeconds()) / 60;
    int64_t periods = minutes / REFILLTIME;
    if (periods <= 0) return;
    int most = PrefInfo::TotalExtraLife();
    int have = PrefInfo::GetHeart();
    if (have >= most) {  // nothing to refill (a stock above the maximum stays as it is)
        PrefInfo::SetLastDieTime(now);
        return;
    }
    int hearts = static_cast<int>(std::min<int64_t>(have + periods, most));
    PrefInfo::SetHeart(hearts);
    // The periods credited are used up; at full hearts the clock starts again from now.
    if (hearts >= most)
        PrefInfo::SetLastDieTime(now);
    else
        PrefInfo::SetLastDieTime(eng::DateTime::FromSeconds(last.ToSeconds() + periods * REFILLTIME * 60));
}

void GameController::Bind(eng::ClassBuilder<GameController>& b) {
    // Each string is separate from the member beside it, so renaming a member in C++ leaves its
    // registered name as it was.
    b.Field("levelManager", &GameController::levelManager)
        .Field("timeMovePerUnit", &GameController::timeMovePerUnit)
        .Field("timeWaitShowWin", &GameController::timeWaitShowWin)
        .Method("Retry", &GameController::Retry)
        .Method("QuickContinue", &GameController::QuickContinue)
        .Method("QuickSkip", &GameController::QuickSkip)
        .Method("NextLevel", &GameController::NextLevel)
        .Method("Close", &GameController::Close)
        .Method("ToLevelMenu", &GameController::ToLevelMenu)
        .Method("ToIQPackMenu", &GameController::ToIQPackMenu)
        .Method("GameOver", &GameController::GameOver)
        .Method("DecreaseHeart", &GameController::DecreaseHeart)
        .Method("CheckHeart", &GameController::CheckHeart)
        .Method("ActiveUI", &GameController::ActiveUI)
        .Method("Init", &GameController::Init);
}

}  // namespace game
