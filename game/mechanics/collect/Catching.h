#pragma once
// The catching game: items and bombs fall from spawnY at random x within the play strip, and the
// player slides a catcher (MoveCollect) under them. An item counts one, a bomb takes two away
// (never below 0); at targetSpawnCollectObj the level is won. The falling objects come from two
// pools that grow by one (with a log line) when every object is in flight, so the game can
// always be won. The controller's own trigger area (the floor strip) puts back the pooled
// objects that reach it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/BaseLevel.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

enum class CollectType { CanCollect = 0, Bomb = 1 };

class CollectControl : public BaseLevel {
    ENG_CLASS(CollectControl)
public:
    bool canDrag = true;
    eng::Ref<eng::GameObject> tutObj;
    bool isStart = false;
    float targetWith = 2;  ///< half-width of the play strip, set from the screen's shape
    float spawnY = 7;      ///< height the objects fall from
    eng::Ref<eng::Transform> poolCanCollectObj, poolBomObj;
    eng::Ref<eng::GameObject> canCollectObj, bomObj;
    int totalStartSpawnCollectObj = 5, totalStartSpawnBombObj = 0;
    float timeSpawnCollectMin = 0.6f, timeSpawnCollectMax = 1.1f;
    float timeSpawnBombMin = 2.5f, timeSpawnBombMax = 4;
    std::vector<eng::Ref<eng::GameObject>> canCollectList, bombList;
    int targetSpawnCollectObj = 5;
    eng::Ref<eng::GameObject> questionObj, currentObj;
    std::vector<eng::Ref<eng::GameObject>> showList;  ///< one icon per counted item
    eng::Ref<eng::Transform> hpProgress;              ///< a bar scaled in x, instead of the icons
    bool isDone = false;

    void Awake() override;
    void StartGame();
    void HideTut();
    void CreatePool();
    /// An object of the kind that is not in flight, the pool grown by one when there is none.
    eng::GameObject* TakePool(CollectType kind);
    int CurrentCollected() const { return current_; }
    void SetCurrentCollected(int count);
    /// The object belongs to one of the pools.
    bool Pooled(const eng::GameObject* o) const;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<CollectControl>& b);

private:
    eng::Routine Spawn(CollectType kind);
    void ChangeProgress(int previous);
    int current_ = 0;
};

/// The half-width of the catching strip for a screen of that aspect (width / height).
float CatchStripHalfWidth(float aspect);

class MoveCollect : public eng::Component {
    ENG_CLASS(MoveCollect)
public:
    eng::Ref<CollectControl> control;
    bool isDragging = false;
    eng::Ref<eng::Transform> dragTrans;  ///< unset: the catcher itself
    float offSet = 0;
    eng::Ref<eng::ParticleSystem> bombParticle;
    std::string bombClip;
    eng::ActionList onCatch, onBomb;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<MoveCollect>& b);
};

}  // namespace game
