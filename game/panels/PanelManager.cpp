/*
 * Builds one list of panels and runs Init() on each entry a single time, guarded by initialised_,
 * so a repeated call only sets Instance again.
 */
#include "game/panels/PanelManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {
namespace {
// Catches per panel, so one failure does not stop the loop; the failed panel keeps its place in
// the list.
void InitOne(Panel* panel) {
    try {
        panel->Init();
    } catch (const std::exception& e) {
        eng::LogError("PanelManager: " + panel->gameObject()->Path() + ": initialisation failed: " + e.what());
    }
}
}  // namespace

void PanelManager::Init() {
    Instance = this;
    if (initialised_) return;
    initialised_ = true;
    // Dead entries go before anything is dereferenced, which also shifts the later ones down:
    // GetPanel() counts in the shortened list.
    std::erase_if(panels, [](const eng::Ref<Panel>& p) { return !p; });
    for (auto& p : panels) InitOne(p.Get());
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        eng::GameObject* child = gameObject()->GetChild(i);
        Panel* panel = child->GetComponent<Panel>();
        if (!panel) {
            eng::LogError("PanelManager: " + child->Path() + " has no panel; skipped");
            continue;
        }
        if (std::any_of(panels.begin(), panels.end(), [&](const eng::Ref<Panel>& p) { return p.Get() == panel; }))
            continue;  // listed in the scene and initialised above
        panels.emplace_back(panel);
        InitOne(panel);
    }
}

Panel* PanelManager::GetPanel(int index) const {
    // The sign is tested before the cast to size_t, where -1 would become a huge index.
    if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
    return panels[static_cast<size_t>(index)].Get();
}

void PanelManager::Bind(eng::ClassBuilder<PanelManager>& b) {
    b.Field("panels", &PanelManager::panels);
}

}  // namespace game
