/*
 * Turns a level number and a mode into a map on screen: SetUp checks the range, swaps the loaded
 * template if another one is wanted, then has the map prepare and show itself. The map is held by
 * the current Play, while the level and mode that identify it are kept here, so Unload resets both
 * sides together.
 */
#include "game/core/LevelManager.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/core/Play.h"

namespace game {

int LevelManager::GetTotalLevel(int mode) const {
    // totalLevels can be set from data, so a valid mode may still lie beyond a shorter list; it
    // then counts as having no levels.
    if (!IsMode(mode) || mode >= static_cast<int>(totalLevels.size())) return 0;
    return totalLevels[mode];
}

bool LevelManager::Exists(int level, GameMode mode) {
    return level >= 1 && eng::IsReadableFile(eng::Resources::TemplateFile(TemplatePath(level, mode)));
}

// Searches downwards, so gaps below the result go unnoticed: with capacity 70 and only levels 1 to
// 40 and 42 present it returns 42. A negative capacity gives 0.
int LevelManager::LastMade(GameMode mode, int capacity) {
    int level = capacity;
    while (level >= 1 && !Exists(level, mode)) --level;
    return std::max(level, 0);
}

std::string LevelManager::TemplatePath(int level, GameMode mode) {
    return std::string(ModeName(mode)) + "/Level " + std::to_string(level);
}

void LevelManager::Start() {
    if (!Instance) Instance = this;
}

void LevelManager::Unload() {
    Play& play = Play::Current();
    if (LevelMap* map = play.map()) {
        eng::GameObject* root = map->gameObject();
        root->SetActive(false);
        root->world()->Destroy(root);
    }
    play.SetMap(nullptr);
    loadedMode_ = -1;
    loadedLevel_ = 0;
}

bool LevelManager::Load(int level, GameMode mode) {
    std::string path = TemplatePath(level, mode);
    std::string file = eng::Resources::DisplayName(eng::Resources::TemplateFile(path));
    eng::GameObject* root = eng::Resources::LoadTemplate(path);
    if (!root) {
        eng::LogError("LEVEL MANAGER: cannot load the level template " + file);
        return false;
    }
    ++templatesLoaded;
    LevelMap* map = root->GetComponent<LevelMap>();
    // Both conditions are checked before the template is parented or handed to the play, so a
    // rejected one can be destroyed at once with nothing here referring to it.
    if (!map || root->childCount() == 0) {
        eng::LogError("LEVEL MANAGER: " + file +
                      (map ? " has no level content (its root needs a first child)" : " has no LevelMap on its root"));
        root->world()->DestroyImmediate(root);
        return false;
    }
    // The content stays pristine: hidden before the template joins the scene, so none of its
    // hooks ever run; each play runs on a clone of it.
    root->GetChild(0)->SetActive(false);
    root->SetName("Level " + std::to_string(level));
    root->SetParent(gameObject(), false);
    Play::Current().SetMap(map);
    map->Init();
    return true;
}

bool LevelManager::SetUp(int level, int mode) {
    eng::Log("LEVEL MANAGER: " + std::to_string(level) + " mode " + std::to_string(mode));
    // This also guards the casts to GameMode below: for a number that is no mode GetTotalLevel
    // returns 0, so no level passes.
    if (level < 1 || level > GetTotalLevel(mode)) {
        std::string path =
            IsMode(mode) ? TemplatePath(level, static_cast<GameMode>(mode)) : "mode " + std::to_string(mode);
        eng::LogError("LEVEL MANAGER: no level " + path + ": the mode has levels 1 to " +
                      std::to_string(GetTotalLevel(mode)));
        return false;
    }
    Play& play = Play::Current();
    // Playing level 12 of mode 0 again matches both numbers and keeps the template; level 13
    // replaces it. If Load fails, the return comes before the two assignments below, so the values
    // reset by Unload stand and the next SetUp tries to load again.
    if (mode != loadedMode_ || level != loadedLevel_ || !play.map()) {
        Unload();
        if (!Load(level, static_cast<GameMode>(mode))) return false;
    }
    loadedLevel_ = level;
    loadedMode_ = mode;
    play.map()->SetUp(level);
    play.map()->Show();
    return true;
}

void LevelManager::Bind(eng::ClassBuilder<LevelManager>& b) {
    b.Field("totalLevels", &LevelManager::totalLevels).Method("Init", &LevelManager::Init);
}

}  // namespace game
