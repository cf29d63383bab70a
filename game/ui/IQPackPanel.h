#pragma once
// (Old class names, still read: NoiHomeIQPack is IQPackBadge.)
// The list of IQ packs: ten levels each, opened one after another as the main series advances
// (thresholds from "unlock_iq_pack", checked when read), marked when completed. A pack always
// starts at its first level with three hearts.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "engine/core/Component.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

/// One pack of the list; idPack -1 is a placeholder for a pack to come.
class IQPackButton : public eng::Component {
    ENG_CLASS(IQPackButton)

public:
    int idPack = 0;
    int levelUnlock = 0;
    widgets::TextRef unlockText, completeText;
    widgets::ImageRef mainImg, completeImg;
    widgets::SpriteRef lockPackImg, unlockPackImg, normalSprite, completeSprite;
    float currentLevel = 0;
    eng::Ref<eng::GameObject> completeObj;

    void OnEnable() override { SetUp(); }
    void SetUp();
    void OnClickBtn();
    bool IsComplete() const;

    static void Bind(eng::ClassBuilder<IQPackButton>& b);
};

class IQPackPanel : public Panel {
    ENG_CLASS(IQPackPanel)

public:
    static inline eng::Ref<IQPackPanel> Instance;

    std::vector<eng::Ref<IQPackButton>> iQPackButtons;
    /// Packs that exist so far.
    int totalPackAvalble = 5;
    /// The unlock threshold of each pack, in main levels.
    std::vector<int> unlockPack;
    std::vector<int> unlock_iq_pack_list;
    std::string unlock_iq_pack;

    void PostInit() override;
    void OnClickExitBtn();

    static void Bind(eng::ClassBuilder<IQPackPanel>& b);
};

/// The IQ-pack button's badge on the home screen: shown while an open pack is not completed.
class IQPackBadge : public eng::Component {
    ENG_CLASS(IQPackBadge)

public:
    eng::Ref<eng::GameObject> iqPackBtn, notiObj;
    widgets::ButtonRef button;
    widgets::SpriteRef lockNormal, lockPress, unlockNormal, unlockPress;
    int levelUnlockIQPack = 30;

    void SetUp();
    /// Packs whose threshold the main series has reached.
    int TotalPackUnlocked() const;

    static void Bind(eng::ClassBuilder<IQPackBadge>& b);
};

}  // namespace game
