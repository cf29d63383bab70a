#pragma once
// The loader scene: an animated caption and a progress bar (a UI text and a filled UI image)
// while the main scene loads in the background. The main scene is held back until about 2 s have
// passed (the bar then fills over what is left of them), then the bar is full for 0.3 s and the
// main scene takes over.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class GameLoader : public eng::Component {
    ENG_CLASS(GameLoader)

public:
    /// Work units of the background load done each frame.
    static constexpr int LOAD_UNITS_PER_FRAME = 160;
    /// The caption's frames: the text table's "/Loader/Caption" with this many dots, each frame
    /// shown for CAPTION_STEP seconds, in a loop.
    static constexpr int CAPTION_DOTS[] = {0, 1, 2, 3, 2, 1};
    static constexpr float CAPTION_STEP = 0.15f;
    static constexpr float HOLD = 2.0f;       ///< the least time the loader shows before the bar is full
    static constexpr float FULL_HOLD = 0.3f;  ///< the full bar stays this long

    eng::Ref<eng::ui::Text> text;         ///< the loading caption
    eng::Ref<eng::ui::Image> loadingBar;  ///< the bar's fill: a filled image whose amount is the progress
    std::string scene = "main";           ///< the scene to load

    /// The bar's fill, 0 to 1.
    float fill() const { return fill_; }
    const std::string& caption() const { return caption_; }

    void Start() override;
    static void Bind(eng::ClassBuilder<GameLoader>& b);

private:
    eng::Routine AnimateCaption();
    eng::Routine Load();
    void SetCaption(const std::string& caption);
    void SetFill(float fill);

    std::shared_ptr<eng::SceneLoad> load_;
    std::string caption_;
    float fill_ = 0;
    float startTime_ = 0;
};

}  // namespace game
