#pragma once
// Scenes: a scene file (content/scenes/<name>.json, {"roots": [...]}) becomes the running scene
// of a world. Loading destroys the previous scene's roots except those that keep on scene loads
// (the services root, the template holder). A background load builds the scene over frames,
// reports its progress and holds its activation back until it is allowed:
//
//     auto load = eng::SceneManager::LoadSceneAsync("Main");
//     load->SetAllowActivation(false);
//     ... each frame: bar = load->progress();   // stops at 0.9 while held
//     load->SetAllowActivation(true);            // activates at the end of that frame

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/LoadError.h"
#include "engine/data/LoadJob.h"

namespace eng {

/// A scene being loaded in the background.
class SceneLoad {
public:
    /// 0 to 0.9 while building, 0.9 while activation is held, 1 once the scene is active (or
    /// once a load that could not read its file has given up, with errors()).
    float progress() const;
    bool isDone() const { return done_; }
    void SetAllowActivation(bool allow) { allow_ = allow; }
    bool allowActivation() const { return allow_; }
    const std::vector<LoadError>& errors() const { return errors_; }
    const std::string& scene() const { return scene_; }

private:
    friend class SceneManager;
    friend class SceneLoadSystem;
    std::string scene_;
    std::unique_ptr<LoadJob> job_;
    std::vector<LoadError> errors_;
    bool allow_ = true;
    bool done_ = false;
};

class SceneManager {
public:
    /// The file of a scene name ("Main" → content/scenes/Main.json); a name ending in .json is a path.
    static std::string SceneFile(std::string_view scene);
    /// Loads a scene now. The previous scene's roots are destroyed at the end of the frame; the
    /// new roots are live at once. Faults are logged; false when the file could not be read.
    static bool LoadScene(std::string_view scene, World* world = nullptr);
    /// The same from text (tests, tools); file names it in errors.
    static bool LoadSceneText(const std::string& text, const std::string& file, World* world = nullptr);
    /// Starts a background load, advanced at the end of every frame of the world.
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view scene, World* world = nullptr);
    /// The name of the scene loaded last ("" before any).
    static const std::string& CurrentScene();
    /// Units of loading work a background load does per frame (an object or a field each).
    static void SetStepBudget(int units);

private:
    friend class SceneLoadSystem;
    static void Replace(World* world, LoadJob& job, const std::string& scene, bool destroyNow);
    // Finishes a load started now, logs its faults and, when it built a tree, swaps it in.
    static bool LoadNow(World* world, LoadJob job, const std::string& scene);
};

}  // namespace eng
