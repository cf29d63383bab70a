#pragma once
// Initialises every panel once, on its first frame: the panels listed in the scene first, then
// every child of its object in order, so that each panel has its class-wide Instance before any
// screen is opened. A child without a panel, or one whose initialisation fails, is logged and
// skipped; the others are still initialised.

#include <vector>
#include "engine/data/ClassBuilder.h"
#include "game/panels/Widgets.h"

#include "engine/core/Component.h"
#include "game/panels/Panel.h"

namespace game {

class PanelManager : public eng::Component {
    ENG_CLASS(PanelManager)

public:
    static inline eng::Ref<PanelManager> Instance;

    /// Authored entries first, then the children found at start.
    std::vector<eng::Ref<Panel>> panels;

    void Start() override { Init(); }
    void Init();
    /// The entry at index, or nullptr when there is none.
    Panel* GetPanel(int index) const;

    static void Bind(eng::ClassBuilder<PanelManager>& b);

private:
    bool initialised_ = false;
};

}  // namespace game
