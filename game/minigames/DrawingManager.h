#pragma once
// Waiting stand-in: the line-drawing manager of the drawing levels (line-drawing issue). It holds
// only the flag the spots read, `drawing` (true while the player draws a line).

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class DrawingManager : public eng::Component {
    ENG_CLASS(DrawingManager)

public:
    static inline eng::Ref<DrawingManager> Instance;
    bool drawing = false;

    void Awake() override { Instance = this; }
    static void Bind(eng::ClassBuilder<DrawingManager>& b) { b.Field("drawing", &DrawingManager::drawing); }
};

}  // namespace game
