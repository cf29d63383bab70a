/*
 * Fills and shows the shared message, closing the input gate until Deactive opens it again and
 * announces MessageClosed to whoever listens.
 */
#include "game/services/MessagePanel.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Localization.h"
#include "game/services/ScreenServices.h"

namespace game {

void MessagePanel::SetUp(const std::string& message, const std::string& title, bool back) {
    widgets::SetLocalizedText(messageText, message);
    widgets::SetText(titleText, title);
    overrideBack = back;
    Show();
    SetCanTap(false);
}

void MessagePanel::ShowMessage(const std::string& text) {
    if (auto* message = Instance.Get()) message->SetUp(text, eng::Localization::Get("/Common/MessageText"), false);
}

void MessagePanel::Deactive() {
    // Remembered before the base call, so that only a message really on screen opens the gate,
    // clicks and announces its closing.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    if (!wasShown) return;
    SetCanTap(true);
    PlaySfx(SFX::clickSFX, 1);
    Announce(MessageClosed{});
}

void MessagePanel::Bind(eng::ClassBuilder<MessagePanel>& b) {
    b.Base<Panel>().Field("messageText", &MessagePanel::messageText).Field("titleText", &MessagePanel::titleText);
}

}  // namespace game
