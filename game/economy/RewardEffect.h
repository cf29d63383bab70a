#pragma once
// The fly-in of granted coins and hints: a burst of icons pops up at a source point and flies on
// curved paths to a counter, which pulses as each icon lands. Icons come from a pool (the
// children of the first child); a burst asked for while one is running is dropped. Everything
// runs on real time, so it also plays while the game is frozen.

#include <vector>
#include "engine/data/ClassBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/panels/Widgets.h"

namespace game {

class RewardEffect : public eng::Component {
    ENG_CLASS(RewardEffect)

public:
    static inline eng::Ref<RewardEffect> Instance;
    /// Canvas units per world unit on the reference screen (1920 units over a 10-unit camera).
    static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 192;

    eng::Ref<eng::Transform> holderCoin, holderGem;
    /// The counters icons fly to.
    std::vector<eng::Ref<eng::Transform>> targets;
    std::vector<widgets::ImageRef> listImg;
    std::vector<eng::Ref<eng::Transform>> listCoinTransform, listGemTransform;
    /// The pictures an icon can show.
    std::vector<widgets::SpriteRef> sprites;
    bool isActive = false;

    void Start() override;
    /// Flies amount icons (at most the pool) from `from` to targets[target], after delay real
    /// seconds, over about 0.3 s (quick) or 0.9 s, showing sprites[sprite]. The icons carry
    /// `coins` between them, counted in by the coin counter as each lands. False when dropped.
    bool SetUp(int amount, eng::Transform* from, bool quick, int target, float delay, int sprite, int coins = 0);
    /// Stops every flight and hides every icon; coins still in the air reach the counter at once.
    void Clean();
    void OnDestroy() override { ReleaseCarried(); }
    eng::Transform* Get(int i) const;
    /// The point at t of the quadratic curve from a through control o to b.
    static eng::Vec3 CalculatePoint(float t, eng::Vec3 a, eng::Vec3 b, eng::Vec3 o);
    /// Icons that have landed since the start (for tests and logs).
    int landed() const { return landed_; }

    static void Bind(eng::ClassBuilder<RewardEffect>& b);

private:
    void CollectPool();
    /// A point of t where the icons fly: the pool's local units for interface widgets.
    eng::Vec3 PoolPoint(eng::Transform* t) const;
    void Place(eng::Transform* icon, eng::Vec3 p) const;
    /// The pool lies under a canvas (and has been laid out).
    bool InCanvas() const;
    eng::Routine Burst(int amount, eng::Vec3 from, bool quick, eng::Ref<eng::Transform> target, float delay,
                       int sprite);
    eng::Routine Fly(int i, eng::Vec3 from, eng::Ref<eng::Transform> target, int coins);
    /// An icon's coins reach the counter.
    void Deliver(int coins);
    /// Hands the coins of icons that will not land to the counter.
    void ReleaseCarried();
    int landed_ = 0;
    int carried_ = 0;  // coins aboard icons that have not landed
};

}  // namespace game
