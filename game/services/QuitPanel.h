#pragma once
// Asks before the game ends; the back key on the home screen opens it.

#include "engine/data/ClassBuilder.h"
#include "game/panels/Panel.h"

namespace game {

class QuitPanel : public Panel {
    ENG_CLASS(QuitPanel)

public:
    static inline eng::Ref<QuitPanel> Instance;

    void PostInit() override { Instance = this; }
    void SetUp();
    /// Ends the program (exit code 0) after this frame.
    void Quit();
    void Close() override;

    static void Bind(eng::ClassBuilder<QuitPanel>& b);
};

}  // namespace game
