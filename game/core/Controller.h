#pragma once
// The application controller of the main scene. When created it fixes the frame rate, applies
// the build switches, seeds the IQ score once, and after the scene has settled brings up the
// home screen (or, when a level was asked for on the command line, that level). It is the entry
// for starting a level from any menu (PlayChallenge), holds the table that decides when the
// challenge modes gain levels, and answers whether the pointer is over the interface.

#include <array>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameTypes.h"

namespace game {

/// The two build switches, as the build (EUREKA_TEST_BUILD, EUREKA_NO_ADS) or the command line
/// set them; a Controller authored with a switch on keeps it on.
struct BuildSwitches {
    static bool isTest;   ///< a test build: coins, free skips and hints, no locks
    static bool isNoAds;  ///< a build without advertisements
};

class Controller : public eng::Component {
    ENG_CLASS(Controller)

public:
    static inline eng::Ref<Controller> Instance;
    /// Display names of ReverOroz, emoji and question; re-read at a language change.
    static inline std::array<std::string, 3> MODE_NAMES{"REVER OROZ", "表情", "问题"};
    /// Row r: the ReverOroz levels at which mode r + 1 gains five levels; an even column is where
    /// the mode is announced. Row 2 (iqPack) is never reached.
    static constexpr std::array<std::array<int, 16>, 3> levelChallengeUnlock{{
        {15, 25, 55, 65, 95, 105, 135, 145, 175, 185, 215, 225, 265, 275, 305, 315},
        {35, 45, 75, 85, 115, 125, 155, 165, 195, 205, 245, 255, 285, 295, 325, 335},
        {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
    }};

    eng::Ref<eng::GameObject> mainCanvas;
    eng::Ref<eng::GameObject> pleaseWaitPanel;
    eng::Ref<eng::GameObject> loadingObj;
    eng::Ref<eng::SpriteRenderer> loadingImg;
    eng::Ref<eng::GameObject> fadeStageObj;
    bool isTest = false;
    bool isNoAds = false;

    /// Starts level of mode from a menu (after 0.5 s when delay); a level the mode does not have
    /// opens the end-of-content panel instead.
    void PlayChallenge(int level, GameMode mode, bool delay);
    void SetUpHome();
    void SetUp() { SetUpHome(); }
    /// The challenge row that lists currentLevel (isFirst: at an announcing column), or -1.
    static int IsAtUnlockLevel(int currentLevel, bool& isFirst);
    /// How many levels of a challenge mode are open: five per threshold the ReverOroz progress
    /// has passed, at most the mode's level count. 0 for ReverOroz and iqPack.
    static int GetMaxLevel(GameMode currentMode);
    /// Whether the pointer is over an interface element that takes raycasts.
    static bool IsPointerOverUIObject();
    void ActiveFadeUI();
    void OnLanguageChanged();

    /// The one-time IQ seeding: on the first start, IQ = 80 + the gains of levels 1 .. unlocked.
    static void SeedIQ();
    /// Asks the next Controller to start this level once the scene is up, in place of the home
    /// screen (the program's --play).
    static void RequestStartLevel(GameMode mode, int level);

    void Awake() override;
    static void Bind(eng::ClassBuilder<Controller>& b);

private:
    struct StartLevel {
        GameMode mode;
        int level;
    };
    static inline std::optional<StartLevel> startLevel_;
    eng::Routine DelayedSetUp();
    eng::Routine DelayedLevelSetUp(int level, GameMode mode, bool delay);
};

}  // namespace game
