#pragma once
// The level-play flow, the owner of the play (game/core/Play.h: level, mode, map, input gate). SetUp starts a level (the
// registry loads and shows its map, the HUD is set up, the level music starts); FinishLevel
// records a win in the player record and plays the win sequence that ends on the result
// screen, unless a challenge announcement interrupts it; GameOver and Retry restart a level;
// NextLevel moves on, to random levels once every ReverOroz level is done, or to the end of
// the mode. The first report of a play wins (isLevelDone) until the next SetUp.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"
#include "game/core/GameTypes.h"
#include "game/core/LevelManager.h"
#include "game/core/Play.h"

namespace game {

class GameController : public eng::Component {
    ENG_CLASS(GameController)

public:
    static inline eng::Ref<GameController> Instance;
    static constexpr int REFILLTIME = 30;  ///< minutes per persisted heart

    eng::Ref<LevelManager> levelManager;
    int currentEarnedCoin = 0;         ///< coins of the level just finished, paid by the result screen
    float timeMovePerUnit = 0.5f;      ///< seconds per world unit for the movement components
    int currentIQPack = 0;             ///< pack p holds the iqPack levels 10p+1 .. 10p+10
    int currentHeart = 0;              ///< hearts left in the current IQ-pack run
    int randomIndex = 1;               ///< lowest level number of the random cycle
    std::vector<int> randomArray;      ///< the last shuffled order
    std::vector<int> randomListLevel;  ///< what is left of it to hand out, in order
    bool isLevelDone = false;          ///< the play has been finished or lost
    float timeWaitShowWin = 0.5f;

    /// Starts level of mode; the two flags have no effect.
    void SetUp(int level, GameMode mode, bool isFromMenu = false, bool delay = false);
    /// Loads and shows the level and the HUD. False when the level could not be loaded: then the
    /// end-of-content panel opens over the home screen.
    bool PrepareLevel(int level, GameMode mode);
    /// Hides the HUD and the level map (which stays loaded) and ends the big win fireworks.
    void Clear();
    /// Leaves the level for the home screen.
    void Close();
    void ToLevelMenu();
    void ToIQPackMenu();
    /// Records the win and runs the win sequence (or opens a challenge panel instead).
    void FinishLevel();
    /// Restarts the level after a loss (once per play).
    void GameOver();
    /// Restarts the level and asks for an interstitial.
    void Retry();
    /// Restarts the level without an advertisement.
    void QuickContinue();
    void NextLevel();
    /// The next ReverOroz level of the random cycle: every level 1 .. u-2 once per cycle, where u
    /// is the unlocked count bounded by the mode's level count + 1.
    int RandomLevelIndex();
    /// Records the level as won, pays at once and moves on.
    void QuickSkip();
    /// Spends one IQ-pack heart (never below 0); at 0 the continue offer opens.
    void DecreaseHeart();
    /// Opens the continue offer of an IQ-pack run whose hearts are spent.
    void OpenContinueOffer();
    /// Credits the persisted hearts for the whole refill periods since "LastDieTime" and moves
    /// that time on by them, so no period counts twice.
    void CheckHeart();
    void ActiveUI();
    /// Opens the end-of-content panel ("available in the next update").
    static void OpenEndOfContent();
    void Init();

    void Awake() override;
    static void Bind(eng::ClassBuilder<GameController>& b);

private:
    static Play& play() { return Play::Current(); }
    /// Out of the level towards `to`: time runs, the HUD closes, the level hides, the screen opens.
    void Leave(LevelLeaving::To to);
    /// Writes the stats of a win (the level finished, the next one unlocked); returns the coins.
    int RecordWin(bool addIQ);
    /// The challenge announcements of a finish; true when one of them opened a panel.
    bool ChallengeInterrupts();
    int TotalLevels(GameMode mode) const;
    eng::Routine WinSequence();
};

}  // namespace game
