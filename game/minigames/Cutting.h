#pragma once
// Waiting stand-ins: the cut controller and the fair-share rule of the cutting levels (cutting
// issue). They hold only what the win sequences read: the pieces the cuts have made, and the
// class-wide notification of a fair share.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/ScreenEvent.h"

namespace game {

class CarvableController : public eng::Component {
    ENG_CLASS(CarvableController)

public:
    static inline eng::Ref<CarvableController> instance;
    std::vector<eng::Ref<eng::GameObject>> currentPieceList;  ///< pieces the cuts made that still exist

    void Awake() override { instance = this; }
    static void Bind(eng::ClassBuilder<CarvableController>& b) {}
};

class CutToShare : public eng::Component {
    ENG_CLASS(CutToShare)

public:
    /// Raised after a fair share.
    static inline ScreenEvent OnWin;
    static void Bind(eng::ClassBuilder<CutToShare>& b) {}
};

}  // namespace game
