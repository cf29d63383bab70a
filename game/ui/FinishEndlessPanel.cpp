/*
 * Sets isHome on the home screen while the message is up and clears it again on closing.
 */
#include "game/ui/FinishEndlessPanel.h"

#include "engine/data/ClassBuilder.h"
#include "game/ui/Home.h"

namespace game {

void FinishEndlessPanel::SetUp(const std::string& message) {
    if (auto* home = Home::Instance.Get()) home->isHome = true;
    widgets::SetLocalizedText(messageText, message);
    Show();
}

void FinishEndlessPanel::Close() {
    if (auto* home = Home::Instance.Get()) {
        // The home screen is refreshed and made active before this panel closes; without a Home
        // the panel still closes.
        home->SetUp();
        home->Active();
        home->isHome = false;
    }
    Panel::Close();
}

void FinishEndlessPanel::Bind(eng::ClassBuilder<FinishEndlessPanel>& b) {
    b.Base<Panel>().Field("messageText", &FinishEndlessPanel::messageText).Method("SetUp", &FinishEndlessPanel::SetUp);
}

}  // namespace game
