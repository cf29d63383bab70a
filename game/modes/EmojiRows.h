#pragma once
// Emoji rows: the emojis of a list come one at a time; every press carries the current one, and
// the row whose id it has takes it into its next free slot (the row's children, in order). Any
// other row, and a row that is already full, shows its cross and sends it home. The level is won
// when the list is used up (DragToMoveEmoji) or when every row holds its quota (EmojiHorizontal).

#include <vector>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/ActionList.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "engine/render/Sprite.h"
#include "game/core/IGame.h"

namespace eng {
class Animator;
}

namespace game {

class EmojiObj;

class DragToMoveEmoji : public IGame {
    ENG_CLASS(DragToMoveEmoji)
public:
    static inline eng::Ref<DragToMoveEmoji> Instance;
    bool isDragging = false;
    eng::Ref<eng::Transform> dragTrans;
    std::vector<eng::Ref<EmojiObj>> dragObjs;  ///< entry 0 is the emoji on show
    eng::Vec2 dir{1, 1};
    eng::Vec2 offSet;
    bool isActive = true;           ///< false while an emoji glides into its row
    eng::LayerMask lay = 1u << 13;  // "IsSet": presses over these are not drags
    eng::ActionList onWin;

    void Awake() override;
    void Start() override;
    void Update() override;
    void ResetDrag(eng::Transform* emoji);
    void EndDrag();
    void SetActive(bool active) { isActive = active; }
    /// The list used up wins; otherwise the next emoji is shown.
    void Check();
    static void Bind(eng::ClassBuilder<DragToMoveEmoji>& b);

private:
    void ShowCurrent();
    int64_t madeFrame_ = eng::Time::frameCount();
};

class EmojiObj : public eng::Component {
    ENG_CLASS(EmojiObj)
public:
    int id = 0;  ///< the row it belongs to
    int startLayer = 0;
    bool isSetLayer = false;
    bool isSetLayerMask = false;  ///< once placed, the emoji moves to the "IsSet" layer
    bool isSetted = false;        ///< a row has taken it
    bool notAutoMove = false;
    bool autoMove = false;  ///< gliding: rows ignore it meanwhile
    eng::Vec3 startPoint;
    eng::Color toCl = eng::Color::White();
    eng::Ref<eng::Animator> anim;
    eng::ActionList onSet;

    void Awake() override;
    void Dragging();
    void EndDrag();
    void EndDrag2() {}
    /// Placed: off the list, the next one shown, input back on, the idle animation off.
    void OnSet();
    void MoveToStart();
    void MoveToTruePos(eng::Vec2 pos);
    /// Stops a glide the player has taken over (a re-pick on the way home).
    void StopGlide();
    void FadeColor(float time);
    void TurnOffAnim(eng::Animator* a);
    static void Bind(eng::ClassBuilder<EmojiObj>& b);

private:
    eng::Routine Glide(eng::Vec2 to, bool intoRow);
};

class EmojiRow : public eng::Component {
    ENG_CLASS(EmojiRow)
public:
    int id = 0;
    int count = 0;                   ///< emojis taken; also the next free slot
    int countToWin = 0;              ///< the quota, for EmojiHorizontal
    eng::Ref<eng::Transform> trans;  ///< the last emoji taken
    eng::Ref<eng::GameObject> falseObj;
    eng::ActionList onAction, onWin, onLose;

    void OnTriggerStay2D(eng::Collider2D* other) override;
    bool Check() const { return count == countToWin; }
    void OnTrueAction(EmojiObj* emoji);
    void OnFalseAction(eng::Transform* emoji);
    static void Bind(eng::ClassBuilder<EmojiRow>& b);
};

class EmojiHorizontal : public IGame {
    ENG_CLASS(EmojiHorizontal)
public:
    static inline eng::Ref<EmojiHorizontal> Instance;
    std::vector<eng::Ref<EmojiRow>> listRows;
    void Awake() override { Instance = this; }
    /// Every row at its quota wins.
    void Check();
    static void Bind(eng::ClassBuilder<EmojiHorizontal>& b);
};

/// A marker templates carry; it does nothing.
class AutoCreateEmojiPuzzle : public eng::Component {
    ENG_CLASS(AutoCreateEmojiPuzzle)
public:
    static void Bind(eng::ClassBuilder<AutoCreateEmojiPuzzle>&) {}
};

/// A set of emoji faces, kept by the levels that deal them out.
class Emotion : public eng::Component {
    ENG_CLASS(Emotion)
public:
    std::vector<eng::AssetRef<eng::Sprite>> sprites;
    static void Bind(eng::ClassBuilder<Emotion>& b);
};

}  // namespace game
