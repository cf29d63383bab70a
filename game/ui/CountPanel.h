#pragma once
// Level-side pieces that belong to the HUD: the numeric answer box of counting levels, and the
// marker of a level's top panel.

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/TextRenderer.h"
#include "game/panels/Widgets.h"

namespace game {

/// The answer box: plus and minus change the number, submit wins when it is the target.
class CountPanel : public eng::Component {
    ENG_CLASS(CountPanel)

public:
    int current = 0;
    int target = 0;
    eng::Ref<eng::TextRenderer> countText;

    /// Adds dir (1 or -1 from the level's plus and minus controls).
    void UpdateText(int dir);
    /// Checks the map when the number is the target, else loses the level.
    void Submit();

    static void Bind(eng::ClassBuilder<CountPanel>& b);
};

/// Marks a level's top panel; it has no behaviour.
class TopPanel : public eng::Component {
    ENG_CLASS(TopPanel)
};

}  // namespace game
