#pragma once
// The pause panel: freezes the level (time scale 0, input gate closed) while it is open and
// offers resume, retry, home, the level list, the shop and the sound, music and vibration
// switches.

#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class PausePanel : public Panel {
    ENG_CLASS(PausePanel)

public:
    static inline eng::Ref<PausePanel> Instance;

    PausePanel() { coversLevel = true; }

    eng::Ref<eng::GameObject> muteObj, unmuteObj, muteMusicObj, unmuteMusicObj, vibrationObj, unVibrationObj;
    bool isSFXEnabled = true;

    void PostInit() override;
    void SetUp();
    /// Shows each switch's icons from the stored settings.
    void Check();
    void Close() override;
    void Resume();
    void Retry();
    void BackHome();
    void SelectLevel();
    void Setting();
    void GoToShop();
    /// When `opened` (shown instead of the level) is closed by back, the level comes back with
    /// this panel over it: back returns where the player was.
    void ReturnHereOnBack(eng::Component* opened);
    void Sound();
    void Music();
    void Vibration();

    static void Bind(eng::ClassBuilder<PausePanel>& b);
};

}  // namespace game
