#pragma once
// Clearing points: a CheckOverlapPoint counts the "Block" colliders inside its trigger area, and
// OverLapGame wins, once its start delay has passed, as soon as none of its points is covered.

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace game {

class CheckOverlapPoint : public eng::Component {
    ENG_CLASS(CheckOverlapPoint)
public:
    int count = 0;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    bool IsOverlap() const { return count > 0; }
    static void Bind(eng::ClassBuilder<CheckOverlapPoint>& b) {}
};

class OverLapGame : public IGame {
    ENG_CLASS(OverLapGame)
public:
    static inline eng::Ref<OverLapGame> Instance;
    float startDelay = 0.5f;
    std::vector<eng::Ref<CheckOverlapPoint>> listPoints;
    eng::ActionList onWin;

    void Awake() override { Instance = this; }
    void Update() override;
    void OnFinish() override;
    static void Bind(eng::ClassBuilder<OverLapGame>& b);

private:
    float elapsed_ = 0;
};

}  // namespace game
