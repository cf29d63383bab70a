#pragma once
// The shared one-button message: a title and a text over the screen, closing the input gate
// while it is shown. Closing a message that stands in for the home screen brings the home screen
// back.

#include <string>
#include "engine/data/ClassBuilder.h"
#include "game/core/Events.h"

#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class MessagePanel : public Panel {
    ENG_CLASS(MessagePanel)

public:
    static inline eng::Ref<MessagePanel> Instance;

    widgets::TextRef messageText, titleText;

    void PostInit() override { Instance = this; }
    /// Shows the message; with overrideBack the back key stays locked until SetBack().
    void SetUp(const std::string& message, const std::string& title, bool overrideBack);
    void Deactive() override;
    /// Shows text under the common message title, the back key free; nothing without the panel.
    static void ShowMessage(const std::string& text);

    static void Bind(eng::ClassBuilder<MessagePanel>& b);
};

/// A shown message was closed: the home screen it stood in for comes back.
struct MessageClosed {};

}  // namespace game
