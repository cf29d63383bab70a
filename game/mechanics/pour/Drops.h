#pragma once
// Counted drops: PoolingObj releases drops (objects tagged "Metaball_liquid") from initPoint, one
// every delayTime seconds while dispensing, each pushed toward `tar` when force is set; it reuses
// drops handed back and makes new ones up to maxCount. CountingController counts the drops that
// enter its trigger area, each once however often it sloshes out and in, shows the count on a bar
// (or empties it, with the flames of listFires), and finishes at countToWin, once.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/IGame.h"

namespace eng {
class Transform;
}

namespace game {

class PoolingObj : public eng::Component {
    ENG_CLASS(PoolingObj)
public:
    static inline eng::Ref<PoolingObj> Instance;
    std::vector<eng::Ref<eng::GameObject>> objPools;    ///< drop templates
    eng::Ref<eng::Transform> _tranform;                 ///< parent of the drops
    eng::Ref<eng::Transform> initPoint;                 ///< unset: the dispenser itself
    std::vector<eng::Ref<eng::GameObject>> listWaters;  ///< drops ready to go
    int count = 20;                                     ///< drops made for each template at the start
    int maxCount = 120;                                 ///< drops that may exist in all
    float delayTime = 0.5f;
    int countDrop = 0;  ///< drops made so far
    float force = 0;
    eng::Ref<eng::Transform> tar;
    std::string dropClip;
    bool isDrop = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void StartDrop() { isDrop = true; }
    void StopDrop() { isDrop = false; }
    /// Releases one drop at initPoint (pushed toward tar); nullptr when none is free and no more
    /// may be made.
    eng::GameObject* getWater();
    /// Hands a drop back for reuse.
    void GiveBack(eng::GameObject* drop);
    static void Bind(eng::ClassBuilder<PoolingObj>& b);

private:
    eng::GameObject* MakeDrop(size_t templateIndex);
    void Shoot(eng::GameObject* drop);
    float timer_ = 1;
    float sinceSfx_ = 1;
    std::vector<eng::Ref<eng::GameObject>> pending_;  ///< released, to be pushed
};

class CountingController : public IGame {
    ENG_CLASS(CountingController)
public:
    int count = 0;
    int countToWin = 20;
    eng::ActionList onWin, delayWin;
    float timeDelayWin = 1;
    bool isRemove = false;  ///< counted drops go back to the dispenser
    bool isEnd = false;
    eng::Ref<eng::Transform> trans;  ///< the bar, scaled in x
    eng::Ref<eng::Transform> o;      ///< shrunk away on the win
    bool setPar = false;
    eng::Ref<eng::Transform> countPar;
    bool isR = false;  ///< the bar empties (a fire put out)
    std::vector<eng::Ref<eng::Transform>> listFires;

    void OnTriggerEnter2D(eng::Collider2D* other) override;
    /// The bar for the count: filling (0.1 ... 1), or emptying with the fires.
    void HPBar(bool isReverse);
    void OnFinish() override;
    static void Bind(eng::ClassBuilder<CountingController>& b);

private:
    eng::Routine DelayWin();
    std::set<const eng::GameObject*> counted_;
};

}  // namespace game
