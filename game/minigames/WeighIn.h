#pragma once
// Weigh-in: ScaleLv22 carries the ObjectLv22 item under the pointer. Released in a BowlLv22 (a
// trigger that takes items tagged `contactTag`) the item fades out and counts; released anywhere
// else it flies home in 0.4 s. Once `numberOfObj` items are in, the scale's arm turns back to 0°
// over 0.4 s and the level finishes.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class BowlLv22;

class ObjectLv22 : public eng::Component {
    ENG_CLASS(ObjectLv22)
public:
    eng::Vec2 startPoint;
    eng::Ref<BowlLv22> bowl;  ///< the bowl it lies in now
    bool isSet = false;       ///< counted; not picked again

    void Awake() override;
    static void Bind(eng::ClassBuilder<ObjectLv22>& b) {}
};

class BowlLv22 : public eng::Component {
    ENG_CLASS(BowlLv22)
public:
    std::string contactTag = "Player";
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    static void Bind(eng::ClassBuilder<BowlLv22>& b);
};

class ScaleLv22 : public PickDragOf<ObjectLv22> {
    ENG_CLASS(ScaleLv22)
public:
    static inline eng::Ref<ScaleLv22> Instance;
    int numberOfObj = 1;
    int count = 0;
    eng::Ref<eng::Transform> arm;

    void Awake() override { Instance = this; }
    /// One more item in a bowl; the last one levels the arm and finishes.
    void Check();
    static void Bind(eng::ClassBuilder<ScaleLv22>& b);

protected:
    bool Refuses(ObjectLv22* item) const override { return item->isSet; }  // counted
    void Begin(ObjectLv22* item) override;
    void End(ObjectLv22* item) override;
    bool AddsOffsetY() const override { return true; }
};

}  // namespace game
