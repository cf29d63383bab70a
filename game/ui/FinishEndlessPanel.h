#pragma once
// The end of the content of a mode: a message that stands in for the home screen until it is
// closed, then the home screen again.

#include <string>
#include "engine/data/ClassBuilder.h"

#include "game/panels/Panel.h"
#include "game/panels/Widgets.h"

namespace game {

class FinishEndlessPanel : public Panel {
    ENG_CLASS(FinishEndlessPanel)

public:
    static inline eng::Ref<FinishEndlessPanel> Instance;

    widgets::TextRef messageText;

    void PostInit() override { Instance = this; }
    void SetUp(const std::string& message);
    void Close() override;

    static void Bind(eng::ClassBuilder<FinishEndlessPanel>& b);
};

}  // namespace game
