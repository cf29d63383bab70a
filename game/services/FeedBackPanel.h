#pragma once
// The feedback form: a line of text sent by mail to the makers (the mail program opens with it),
// then a thank-you message.

#include <string>

#include "engine/data/ClassBuilder.h"
#include "engine/ui/InputField.h"
#include "game/panels/Panel.h"

namespace game {

class FeedBackPanel : public Panel {
    ENG_CLASS(FeedBackPanel)

public:
    static inline eng::Ref<FeedBackPanel> Instance;

    eng::Ref<eng::ui::InputField> feedback;
    std::string targetMail;

    void PostInit() override { Instance = this; }
    void SetUp();
    void OnClickSendBtn();
    /// Opens the mail to mailTo with the game's name and version as subject; false when refused.
    static bool SendMail(const std::string& mailTo, const std::string& body);

    static void Bind(eng::ClassBuilder<FeedBackPanel>& b);
};

}  // namespace game
