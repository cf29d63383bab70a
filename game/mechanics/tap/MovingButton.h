#pragma once
// A button that must be hit numberOfTap times and jumps after each hit: TapButtonController takes
// presses while the level takes input (not over the user interface); a hit on the button shows
// trueObj there and sends the button to one of its remaining places (presses wait until it has
// landed), a miss shows falseObj. The last hit wins. ButtonTapObj is refused with a log line when
// it has fewer places than the jumps it must make.

#include <vector>

#include "engine/data/ActionList.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "engine/render/Sprite.h"
#include "game/core/IGame.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class ButtonTapObj;

class TapButtonController : public IGame {
    ENG_CLASS(TapButtonController)
public:
    int numberOfTap = 1;
    eng::LayerMask lay = 0xFFFFFFFBu;
    eng::Ref<ButtonTapObj> button;
    eng::Ref<eng::GameObject> trueObj, falseObj;
    eng::ActionList onTapTrue, onTapFalse, onWin;
    bool isActive = true;
    int counter = 0;

    void Update() override;
    void OnTapTrue();
    void OnTapFalse();
    void Active() { isActive = true; }
    static void Bind(eng::ClassBuilder<TapButtonController>& b);
};

class ButtonTapObj : public eng::Component {
    ENG_CLASS(ButtonTapObj)
public:
    eng::Ref<TapButtonController> controller;
    std::vector<eng::Ref<eng::Transform>> listPos;  ///< places it may jump to, each used once
    eng::Ref<eng::SpriteRenderer> sr;
    eng::AssetRef<eng::Sprite> activeSp, deactiveSp;
    float timeWaitPress = 0.2f, timeMove = 0.4f;
    bool refused = false;

    void Start() override;
    void Active();
    void Deactive();
    void NextPos();
    static void Bind(eng::ClassBuilder<ButtonTapObj>& b);

private:
    eng::Routine Jump();
};

}  // namespace game
