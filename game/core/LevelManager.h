#pragma once
// The level registry: how many levels each mode has, and the one loaded level. SetUp loads the
// template of a (mode, level) pair from content/levels/<mode name>/Level <n>.json when it is not
// the loaded one (the previous template is destroyed first, so one template and its clone are in
// memory at most), then sets the map up for a fresh play, shows it and makes it the play's map. Replays of the loaded
// level reuse the template and only clone its content again.

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/GameTypes.h"
#include "game/core/LevelMap.h"

namespace game {

class LevelManager : public eng::Component {
    ENG_CLASS(LevelManager)

public:
    static inline eng::Ref<LevelManager> Instance;

    /// Levels per GameMode value: ReverOroz, emoji, question, iqPack (the fifth is unused).
    static constexpr int DEFAULT_TOTAL_LEVELS[] = {275, 70, 70, 60, 60};
    std::vector<int> totalLevels{std::begin(DEFAULT_TOTAL_LEVELS), std::end(DEFAULT_TOTAL_LEVELS)};
    bool isInit = false;
    int templatesLoaded = 0;  ///< templates read from content since the start (for tests and logs)

    /// The number of levels of a mode; 0 for a number that is no mode.
    int GetTotalLevel(int mode) const;
    int GetTotalLevel(GameMode mode) const { return GetTotalLevel(static_cast<int>(mode)); }
    /// Loads (when needed), sets up and shows the level. False, with a log line naming the
    /// template, when the number is outside 1..GetTotalLevel(mode) or the template does not load;
    /// nothing is loaded then.
    bool SetUp(int level, int mode);
    void Init() { isInit = true; }
    /// The (level, mode) whose template is in memory (its map is the play's map); mode -1: none.
    int loadedLevel() const { return loadedLevel_; }
    int loadedMode() const { return loadedMode_; }
    /// "ReverOroz/Level 12": the resource path of a level's template.
    static std::string TemplatePath(int level, GameMode mode);
    /// The level's template is there (the mode's count is its capacity; not every level of it
    /// has been made yet).
    static bool Exists(int level, GameMode mode);
    /// The highest level of the mode made so far, up to `capacity`; 0 when none is.
    static int LastMade(GameMode mode, int capacity);

    void Start() override;
    static void Bind(eng::ClassBuilder<LevelManager>& b);

private:
    int loadedLevel_ = 0;
    int loadedMode_ = -1;
    void Unload();
    bool Load(int level, GameMode mode);
};

}  // namespace game
