#pragma once
// The rewind after a refused continue offer: the pack position counts back up to three levels,
// then the run starts again there with three hearts.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class ScrollBackPanel : public Panel {
    ENG_CLASS(ScrollBackPanel)

public:
    static inline eng::Ref<ScrollBackPanel> Instance;

    /// The particle effect of the rewind; stopped (deactivated) at its end.
    eng::Ref<eng::GameObject> scrollEffect;
    widgets::TextRef currentLevelText;
    int currentLevel = 0, targetLevel = 0;  ///< positions 1..10 inside the pack
    std::vector<widgets::ImageRef> levelList;
    widgets::SpriteRef lockSpr, currentSpr, completeSpr;

    void PostInit() override;
    void SetUp();
    /// Marks before the position complete, the position current, the rest locked.
    void UpdateUI(int position);

    static void Bind(eng::ClassBuilder<ScrollBackPanel>& b);

private:
    eng::Routine Rewind();
    eng::Routine Pulse(eng::Transform* t, float to);
};

}  // namespace game
