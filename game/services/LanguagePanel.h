#pragma once
// The language list: every language the game ships, each by its own name, the chosen one
// highlighted. Choosing one switches every text at once (each open panel redraws). On the first
// start the device's language is taken when the game has it, English otherwise.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class LanguagePanel : public Panel {
    ENG_CLASS(LanguagePanel)

public:
    static inline eng::Ref<LanguagePanel> Instance;
    /// The languages, in the list's order, by the codes of their text tables.
    static constexpr std::array<const char*, 6> CODES = {"en", "zh", "es", "pt", "fr", "de"};

    /// The rows' parent: row i shows language i.
    eng::Ref<eng::GameObject> holder;
    eng::Color defC{135 / 255.0f, 135 / 255.0f, 135 / 255.0f, 1};
    eng::Color pickC{1, 121 / 255.0f, 50 / 255.0f, 1};
    bool first = false;

    void PostInit() override;
    void SetUp(bool isFirst);
    void UpdateSelected();
    void Select(std::string code);
    void Close() override;
    void Deactive() override;

    /// The first start's language: the device's when the game has it, else English.
    static std::string StartLanguage(const std::string& device);
    /// Switches to the stored language (choosing it first on the first start).
    static void ApplyStored();

    static void Bind(eng::ClassBuilder<LanguagePanel>& b);

private:
    std::map<std::string, widgets::TextRef> dict_;
};

}  // namespace game
