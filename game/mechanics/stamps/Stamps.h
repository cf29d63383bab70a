#pragma once
// Rubbing covers away. DragStampObj is the eraser (moved by a drag component): while the pointer
// is held it clears the erasable pictures on `Layers` along the way it is carried, in segments
// every `Delay` seconds. The controllers watch how much of their covers is left:
//   StampController  a cover (or, with isMulti, the sum of several) below percentToWin of its
//                    start finishes the level (with isAction only onWin runs); once.
//   StampManager     each cover that falls below percentToWin runs its ActionStamp (one a frame);
//                    when every one has run the level finishes, once.
//   CountDownObj     a radial fill that empties over `time` seconds, then runs `action`.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "game/core/IGame.h"

namespace eng {
class ErasableSprite;
class ParticleSystem;
namespace ui {
class Image;
}
}  // namespace eng

namespace game {

class DragStampObj : public eng::Component {
    ENG_CLASS(DragStampObj)
public:
    static inline eng::Ref<DragStampObj> Instance;
    eng::LayerMask Layers = 0xFFFFFFFFu;
    eng::Vec2 Size{1, 1};  ///< the stamp's width across the stroke and its least length
    float Stretch = 1;
    float Hardness = 1;
    float Delay = 0.25f;  ///< seconds between stamps while held
    bool down = false;
    eng::Vec2 lastMousePosition;

    void Awake() override { Instance = this; }
    void Update() override;
    /// Clears the stroke from one point to the other (a single stamp when they meet).
    void Stamp(eng::Vec2 from, eng::Vec2 to);
    static void Bind(eng::ClassBuilder<DragStampObj>& b);

private:
    float cooldown_ = 0;
};

/// The sound and the particles of rubbing, spaced out in time, shared by the controllers.
struct RubbingFeedback {
    float timeDelay = 0.5f, timeDelaySfx = 0.5f;
    float timer = 0, timerSfx = 0;
    void Tick(float dt) { timer += dt, timerSfx += dt; }
    void Rubbed(eng::ParticleSystem* par, bool followMouse, const std::string& clip);
};

class StampController : public IGame {
    ENG_CLASS(StampController)
public:
    float percentToWin = 0.05f;
    eng::Ref<eng::ErasableSprite> stampObj;
    std::vector<eng::Ref<eng::ErasableSprite>> listStampObjs;
    bool isMulti = false;
    bool isAction = false;
    eng::ActionList onWin;
    eng::Ref<eng::ParticleSystem> par;
    bool isFollowMouse = false;
    std::string stampClip;
    float timeDelay = 0.5f, timeDelaySfx = 0.5f;

    void Update() override;
    /// The share of the covers still there (1 when they had nothing to rub).
    float Left() const;
    static void Bind(eng::ClassBuilder<StampController>& b);

private:
    int prevCount_ = -1;
    bool done_ = false;
    RubbingFeedback feedback_;
};

class ActionStamp : public eng::Component {
    ENG_CLASS(ActionStamp)
public:
    eng::ActionList action;
    void OnAction() { action.Invoke(); }
    static void Bind(eng::ClassBuilder<ActionStamp>& b);
};

class StampManager : public IGame {
    ENG_CLASS(StampManager)
public:
    float percentToWin = 0.05f;
    eng::ActionList onWin;
    std::vector<eng::Ref<eng::ErasableSprite>> listStampObjs;
    std::vector<eng::Ref<ActionStamp>> listActionStamps;  ///< one for each cover, in the same order

    void Start() override;
    void Update() override;
    static void Bind(eng::ClassBuilder<StampManager>& b);

private:
    bool hadCovers_ = false;
};

class CountDownObj : public eng::Component {
    ENG_CLASS(CountDownObj)
public:
    eng::ActionList action;
    eng::Ref<eng::ui::Image> countingImg;
    float time = 2;  ///< seconds; 0 is refused when loaded

    void Start() override;
    void FinishCount();
    static void Bind(eng::ClassBuilder<CountDownObj>& b);

private:
    eng::Routine Count();
};

}  // namespace game
