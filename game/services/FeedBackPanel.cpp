/*
 * Clears and shows the feedback form; on the send button it closes the form, opens a mail link to
 * the panel's target address with the typed text as body, then shows a thank-you message.
 */
#include "game/services/FeedBackPanel.h"

#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "game/services/MessagePanel.h"

namespace game {

void FeedBackPanel::SetUp() {
    // Removes text left from an earlier opening; a form with no field assigned still opens.
    if (auto* field = feedback.Get()) field->SetText("");
    Show();
}

void FeedBackPanel::OnClickSendBtn() {
    Close();
    // With no field assigned the mail opens with an empty body.
    SendMail(targetMail, feedback ? feedback->text : "");
    MessagePanel::ShowMessage(eng::Localization::Get("/FeedbackPanel/FeedbackSuccess"));
}

// links::Mail encodes the subject and the body alike, so no text can add fields to the mail.
bool FeedBackPanel::SendMail(const std::string& mailTo, const std::string& body) {
    eng::SystemInfo& system = eng::Device::system();
    bool opened = eng::Device::links().Open(
        eng::links::Mail(mailTo, "Feedback to " + system.DisplayName() + " " + system.AppVersion(), body));
    eng::Log(opened ? "success" : "FEEDBACK: the mail link was refused");
    return opened;
}

void FeedBackPanel::Bind(eng::ClassBuilder<FeedBackPanel>& b) {
    b.Base<Panel>()
        .Field("feedback", &FeedBackPanel::feedback)
        .Field("targetMail", &FeedBackPanel::targetMail)
        .Method("OnClickSendBtn", &FeedBackPanel::OnClickSendBtn);
}

}  // namespace game
