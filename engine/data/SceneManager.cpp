/*
 * Turns scene files into the running scene of a world, at once or spread over frames. Both ways
 * build the new tree in a LoadJob and meet in Replace, which removes the old roots, attaches the
 * new ones and records the name. A background load is shared by its caller and the world's
 * SceneLoadSystem, which steps it at frame ends until it is done. The current name and the step
 * budget are statics, common to all worlds.
 */
#include "engine/data/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
std::string& Current() {
    static std::string scene;
    return scene;
}
int& Budget() {
    static int budget = 64;
    return budget;
}
LoadOptions InWorld(World* world) {
    LoadOptions options;
    options.world = world;
    return options;
}
}  // namespace

/// Advances the world's background loads at the end of each frame, when nothing is traversing
/// the scene, so the old scene can be freed at once.
class SceneLoadSystem final : public System {
public:
    std::vector<std::shared_ptr<SceneLoad>> loads;
    void OnFrameEnd(World& world) override {
        // A copy, so the loop stays valid if Replace sets off code that starts another load and
        // grows the list.
        std::vector<std::shared_ptr<SceneLoad>> now = loads;
        for (auto& load : now) {
            if (load->done_) continue;
            if (!load->job_->finished()) {
                // Each unfinished load gets the whole budget, so two at once may do 128 units a
                // frame by default.
                load->job_->Step(Budget());
                continue;
            }
            load->errors_ = load->job_->errors();
            bool readable = load->job_->hasTree();
            // A held load comes back here at every frame end; one without a tree has nothing to
            // hold and goes on to be reported.
            if (!load->allow_ && readable) continue;
            ReportLoadErrors(load->errors_);
            // A file that cannot be read leaves the running scene alone.
            if (readable) SceneManager::Replace(&world, *load->job_, load->scene_, true);
            load->job_.reset();
            load->done_ = true;
        }
        std::erase_if(loads, [](auto& l) { return l->done_; });
    }
};

float SceneLoad::progress() const {
    if (done_) return 1.0f;
    return job_ ? 0.9f * job_->progress() : 0.0f;
}

std::string SceneManager::SceneFile(std::string_view scene) {
    std::string s(scene);
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) return s;
    return Resources::ContentDir() + "/scenes/" + s + ".json";
}

const std::string& SceneManager::CurrentScene() {
    return Current();
}
void SceneManager::SetStepBudget(int units) {
    // Zero or less becomes one unit, so a load still moves on.
    Budget() = units > 0 ? units : 1;
}

void SceneManager::Replace(World* world, LoadJob& job, const std::string& scene, bool destroyNow) {
    // Gathered before AttachScene, so the new roots are not among them, and before any destroying,
    // so roots() does not change under the loop.
    std::vector<GameObject*> old;
    for (auto& r : world->roots())
        if (!r->keepOnSceneLoad()) old.push_back(r.get());
    for (GameObject* o : old) {
        if (destroyNow) {
            world->DestroyImmediate(o);
        } else {
            world->Destroy(o);
        }
    }
    job.AttachScene();
    Current() = scene;
}

bool SceneManager::LoadNow(World* world, LoadJob job, const std::string& scene) {
    job.RunToEnd();
    ReportLoadErrors(job.errors());
    // Leaving before Replace keeps the old scene and its name.
    if (!job.hasTree()) return false;
    Replace(world, job, scene, false);
    return true;
}

bool SceneManager::LoadScene(std::string_view scene, World* world) {
    world = world ? world : World::Current();
    std::string file = SceneFile(scene);
    return LoadNow(world, LoadJob::FromFile(file, LoadJob::Kind::Scene, InWorld(world), Resources::DisplayName(file)),
                   std::string(scene));
}

bool SceneManager::LoadSceneText(const std::string& text, const std::string& file, World* world) {
    world = world ? world : World::Current();
    return LoadNow(world, LoadJob::FromText(text, file, LoadJob::Kind::Scene, InWorld(world)), file);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view scene, World* world) {
    world = world ? world : World::Current();
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = std::string(scene);
    std::string file = SceneFile(scene);
    load->job_ = std::make_unique<LoadJob>(
        LoadJob::FromFile(file, LoadJob::Kind::Scene, InWorld(world), Resources::DisplayName(file)));
    SceneLoadSystem* system = world->GetSystem<SceneLoadSystem>();
    if (!system) system = world->AddSystem<SceneLoadSystem>();
    system->loads.push_back(load);
    return load;
}

}  // namespace eng
