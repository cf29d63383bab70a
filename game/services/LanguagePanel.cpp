/*
 * Keeps the stored language code, the active text tables and the highlighted row in step. PostInit
 * applies the stored code before it fills the rows, then remembers each row's text by its code so
 * that UpdateSelected can colour it. Select changes the choice, and SetUp and Deactive close and
 * reopen the tap gate around the time the panel is shown.
 */
#include "game/services/LanguagePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefInfo.h"
#include "game/services/ScreenServices.h"
#include "game/services/SettingPanel.h"

namespace game {

std::string LanguagePanel::StartLanguage(const std::string& device) {
    // The whole code must match: "pt" stays "pt", while "pt-BR" or an unlisted "it" gives "en".
    bool known = std::find_if(CODES.begin(), CODES.end(), [&](const char* c) { return device == c; }) != CODES.end();
    return known ? device : "en";
}

void LanguagePanel::ApplyStored() {
    // The device's language is asked once; after that the flag keeps a later change on the device
    // from overriding the player's choice.
    if (PrefInfo::GetInt(prefkey::FirstLang) == 0) {
        eng::Prefs::SetString(prefkey::Language.key, StartLanguage(eng::Device::system().Language()));
        PrefInfo::SetInt(prefkey::FirstLang, 1);
    }
    std::string code = PrefInfo::GetText(prefkey::Language);
    if (!eng::Localization::SetLanguage(code)) {
        // A stored code the game no longer ships: back to English, and remember that.
        eng::Prefs::SetString(prefkey::Language.key, "en");
        eng::Localization::SetLanguage("en");
    }
}

void LanguagePanel::PostInit() {
    Instance = this;
    ApplyStored();
    dict_.clear();
    eng::GameObject* rows = holder.Get();
    // Stops at the shorter of rows and codes, so spare rows keep their text and a missing holder
    // leaves dict_ empty.
    for (int i = 0; rows && i < rows->childCount() && i < static_cast<int>(CODES.size()); ++i) {
        auto* text = rows->GetChild(i)->GetComponentInChildren<eng::ui::Text>(true);
        if (!text) continue;
        // Each language by its own name, in its own table's words: the same in every language.
        text->text = eng::Localization::DisplayName(CODES[i]);
        dict_[CODES[i]] = text;
    }
}

void LanguagePanel::SetUp(bool isFirst) {
    SetCanTap(false);
    first = isFirst;
    UpdateSelected();
    Show();
}

void LanguagePanel::UpdateSelected() {
    std::string chosen = PrefInfo::GetText(prefkey::Language);
    for (auto& [code, text] : dict_)
        if (auto* t = dynamic_cast<eng::ui::Text*>(text.Get())) t->color = code == chosen ? pickC : defC;
}

void LanguagePanel::Select(std::string code) {
    // Stored first: the panels that redraw at the change read the choice.
    std::string before = PrefInfo::GetText(prefkey::Language);
    eng::Prefs::SetString(prefkey::Language.key, code);
    if (!eng::Localization::SetLanguage(code)) {
        // A refused code puts the old choice back and leaves highlight and sound alone.
        eng::Prefs::SetString(prefkey::Language.key, before);
        return;
    }
    eng::Log("LANGUAGE: " + code);
    UpdateSelected();
    PlaySfx(SFX::clickSFX, 1);
}

void LanguagePanel::Close() {
    Panel::Close();
    PlaySfx(SFX::clickSFX, 1);
}

void LanguagePanel::Deactive() {
    // Read before the base call: a panel that was already hidden must not reopen the tap gate.
    bool wasShown = gameObject()->activeSelf();
    Panel::Deactive();
    // Opened over the settings: their gate stays closed until they close.
    if (wasShown && !(SettingPanel::Instance && SettingPanel::Instance->IsOpen())) SetCanTap(true);
}

void LanguagePanel::Bind(eng::ClassBuilder<LanguagePanel>& b) {
    b.Base<Panel>()
        .Field("holder", &LanguagePanel::holder)
        .Field("defC", &LanguagePanel::defC)
        .Field("pickC", &LanguagePanel::pickC)
        .Method("Select", &LanguagePanel::Select)
        .Method("Close", &LanguagePanel::Close);
}

}  // namespace game
