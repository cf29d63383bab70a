#include "game/core/GameLoader.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"

namespace game {

void GameLoader::Start() {
    startTime_ = eng::Time::time();
    SetFill(0);
    StartRoutine(AnimateCaption());
    StartRoutine(Load());
}

eng::Routine GameLoader::AnimateCaption() {
    for (size_t frame = 0;; frame = (frame + 1) % std::size(CAPTION_DOTS)) {
        SetCaption(eng::Localization::Get("/Loader/Caption") + std::string(CAPTION_DOTS[frame], '.'));
        co_await eng::Wait(CAPTION_STEP);
    }
}

eng::Routine GameLoader::Load() {
    co_await eng::Wait(0.1f);
    // The main scene grows with every screen; this many units a frame keep its load inside the
    // hold of the loader, so the main scene comes in at the same moment however much it holds.
    eng::SceneManager::SetStepBudget(LOAD_UNITS_PER_FRAME);
    load_ = eng::SceneManager::LoadSceneAsync(scene, gameObject()->world());
    load_->SetAllowActivation(false);
    SetFill(0);
    float elapsed = 0;
    while (load_->progress() < 0.9f) {
        SetFill(load_->progress());
        co_await eng::NextFrame();
        elapsed += eng::Time::deltaTime();
    }
    if (!load_->errors().empty())
        eng::LogError("LOADER: the scene \"" + scene + "\" loaded with faults (logged above)");
    // Whatever the load took, the bar fills over the rest of the hold.
    float rest = HOLD - elapsed;
    float clock = 0;
    while (clock < rest) {
        SetFill(0.45f + 0.55f * clock / rest);
        co_await eng::NextFrame();
        clock += eng::Time::deltaTime();
    }
    SetFill(1);
    co_await eng::Wait(FULL_HOLD);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", eng::Time::time() - startTime_);
    eng::Log("LOADER: " + scene + " after " + shown + " s");
    load_->SetAllowActivation(true);
}

void GameLoader::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (text) text->text = caption;
}

void GameLoader::SetFill(float fill) {
    fill_ = fill;
    if (loadingBar) loadingBar->fillAmount = fill;
}

void GameLoader::Bind(eng::ClassBuilder<GameLoader>& b) {
    b.Field("text", &GameLoader::text).Field("loadingBar", &GameLoader::loadingBar).Field("scene", &GameLoader::scene);
}

}  // namespace game
