#pragma once
// Emoji groups: one frame is on show at a time; the player drags a group card onto it. The group
// that names the frame gets a tick, and the frame's art and the group fade while the next frame
// appears; the last frame solved wins at once (its group stays). A wrong group gets a cross and
// glides home after 0.4 s.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/ActionList.h"
#include "engine/data/ClassBuilder.h"
#include "game/mechanics/PickDragController.h"

namespace game {

class EmojiGroupCheck;

/// Fades every sprite and text under `object` to transparent over `time` (colours kept: no flash).
void FadeTree(eng::GameObject* object, float time);

class EmojiGroupObj : public eng::Component {
    ENG_CLASS(EmojiGroupObj)
public:
    int id = 0;
    bool isDeactive = false;  ///< solved or hidden: cannot be picked
    bool isSet = false;       ///< over a frame
    bool isAutoMoving = false;
    float timeToMove = 0.4f;
    eng::Vec3 startPoint;
    eng::Vec3 to;
    eng::ActionList onTrueAction;
    eng::Ref<EmojiGroupCheck> egc;  ///< the frame in contact

    void Awake() override;
    /// Dropped: onto the frame it is over (then the frame judges it), else home.
    void EndDrag();
    /// Glides to `to` over timeToMove.
    void MoveTo();
    /// Disappears: no collider, no picking, faded, then inactive.
    void OnTrue();
    void OnTrueAction(eng::Vec3 target);
    /// Stops a glide the player has taken over.
    void StopMoving();
    static void Bind(eng::ClassBuilder<EmojiGroupObj>& b);

private:
    eng::Routine Glide(bool thenCheck);
};

class EmojiGroupCheck : public eng::Component {
    ENG_CLASS(EmojiGroupCheck)
public:
    eng::Ref<EmojiGroupObj> ego;  ///< the group in contact
    int id = 0;
    std::string contactTag;
    bool isContact = false;
    bool isDeactive = false;
    eng::ActionList onTrue, onFalse;
    std::vector<eng::Ref<eng::GameObject>> listArt;

    void OnTriggerEnter2D(eng::Collider2D* other) override;
    void OnTriggerExit2D(eng::Collider2D* other) override;
    /// Judges the group in contact.
    void Check();
    /// Solved: the controller moves on, and the frame takes no more groups.
    void Deactive();
    void DelayRemoveDragObj(float time);
    void RemoveDragObj();
    void FadeGroup();
    void Active() { gameObject()->SetActive(true); }
    static void Bind(eng::ClassBuilder<EmojiGroupCheck>& b);
};

class EmojiGroupDrag : public PickDragOf<EmojiGroupObj> {
    ENG_CLASS(EmojiGroupDrag)
public:
    static inline eng::Ref<EmojiGroupDrag> Instance;
    eng::Ref<eng::GameObject> trueObj, falseObj;
    std::vector<eng::Ref<EmojiGroupCheck>> listCheck;  ///< entry 0 is the frame on show

    void Awake() override { Instance = this; }
    void ShowTrue(eng::Vec2 at);
    void ShowFalse(eng::Vec2 at);
    /// A frame solved: the last one wins, otherwise its group and art go and the next is shown.
    void Check(EmojiGroupCheck* frame);
    static void Bind(eng::ClassBuilder<EmojiGroupDrag>& b);

protected:
    bool Refuses(EmojiGroupObj* group) const override { return group->isDeactive; }
    void Begin(EmojiGroupObj* group) override { group->StopMoving(); }
    void End(EmojiGroupObj* group) override { group->EndDrag(); }
    bool AddsOffsetY() const override { return true; }
    WinOrder winOrder() const override { return WinOrder::FinishThenOnWin; }
};

}  // namespace game
