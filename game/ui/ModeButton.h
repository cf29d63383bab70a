#pragma once
// A home button of a challenge mode: its progress ("04/10"), a badge for new levels, and its
// locked look until the mode has an open level; "coming soon" while the mode has no level made. Pressing it starts the mode's next level, offers
// a random level once every open level is finished, or says how to open the mode.

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/GameTypes.h"
#include "game/panels/Widgets.h"

namespace game {

class ModeButton : public eng::Component {
    ENG_CLASS(ModeButton)

public:
    GameMode mode = GameMode::emoji;
    widgets::TextRef text;
    eng::Ref<eng::GameObject> notiObj;
    /// Main levels that must be open before the mode opens.
    int levelToUnlockMode = 15;
    widgets::ButtonRef button;
    widgets::SpriteRef lockNormal, lockPress, unlockNormal, unlockPress;

    void OnEnable() override;
    void OnSelected();
    /// The mode has an open level: the main series passed its first threshold and the level is made.
    bool IsOpen() const;
    /// The mode's levels the main series has opened, among those made.
    int OpenLevels() const;

    static void Bind(eng::ClassBuilder<ModeButton>& b);
};

/// Starts a challenge mode by number (for buttons authored without a ModeButton).
class ModeButtonManager : public eng::Component {
    ENG_CLASS(ModeButtonManager)

public:
    eng::Ref<eng::Transform> holder;
    std::vector<eng::Ref<ModeButton>> buttons;

    void OnSelected(int mode);

    static void Bind(eng::ClassBuilder<ModeButtonManager>& b);
};

}  // namespace game
