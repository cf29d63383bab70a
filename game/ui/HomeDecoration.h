#pragma once
// The home screen's decoration: the character's idle animation picked at random, the background
// picture by mode, and a slowly scrolling tiled background.

#include <string>
#include <vector>
#include "engine/data/ClassBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameTypes.h"
#include "game/panels/Widgets.h"

namespace game {

/// Plays, looping, one animation of animList chosen at random each time it is enabled.
class ChangeAnimHome : public eng::Component {
    ENG_CLASS(ChangeAnimHome)

public:
    /// The animated character (any animator that plays named states).
    eng::Ref<eng::Component> animHome;
    std::vector<std::string> animList;

    void OnEnable() override;

    static void Bind(eng::ClassBuilder<ChangeAnimHome>& b);

private:
    eng::Routine PlayAtFrameEnd();
};

class BackGroundManager : public eng::Component {
    ENG_CLASS(BackGroundManager)

public:
    static inline eng::Ref<BackGroundManager> Instance;

    eng::Ref<eng::SpriteRenderer> backGroundImg;
    std::vector<widgets::SpriteRef> bgSprites, modeSprites;

    void Start() override { Instance = this; }
    void Set(int id);
    void Set(GameMode mode);
    void Clear() {}

    static void Bind(eng::ClassBuilder<BackGroundManager>& b);
};

/// Grows the tiled sprite's size each frame, so its repeated pattern scrolls.
class ScrollBackground : public eng::Component {
    ENG_CLASS(ScrollBackground)

public:
    eng::Ref<eng::SpriteRenderer> spr;
    eng::Vec2 scrollSpeed{0, 0};

    void Update() override;

    static void Bind(eng::ClassBuilder<ScrollBackground>& b);
};

}  // namespace game
