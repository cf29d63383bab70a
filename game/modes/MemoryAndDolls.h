#pragma once
// Two small tap puzzles of the challenge modes.
//   Level3   memory pairs: the cards (each with an Index) are dealt totalTwins faces from the
//            shuffled fullList, two cards a face. A tap opens a card; a tap on the open card
//            closes it; a second card of another pair shows both for 0.3 s and turns both back
//            (taps blocked meanwhile); a pair stays open. The last pair wins 1 s later.
//   DollTap  nested dolls: each tap (0.25 s apart) hides the current stage and shows the next;
//            at the last one the collider goes off and, for a set marked isTrue, the
//            pick-the-match level is finished.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "engine/render/Sprite.h"
#include "game/core/BaseLevel.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Level3;
class Level91;

/// A card of the memory pairs: its pair (twins) and its place (index).
class Index : public eng::Component {
    ENG_CLASS(Index)
public:
    int twins = -1;
    int index = 0;
    eng::Ref<Level3> level;
    eng::Ref<eng::SpriteRenderer> face;  ///< hidden at scale 0, shown at the level's targetScale
    bool matched = false;

    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<Index>& b);
};

class Level3 : public BaseLevel {
    ENG_CLASS(Level3)
public:
    int totalTwins = 4;
    std::vector<eng::AssetRef<eng::Sprite>> fullList;
    std::vector<eng::Ref<Index>> cards;
    float targetScale = 1;
    int currentCorrect = 0;

    void Awake() override;
    void Click(Index* card);
    static void Bind(eng::ClassBuilder<Level3>& b);

private:
    void Deal();
    void Show(Index* card, bool open);
    eng::Routine TurnBack(eng::Ref<Index> a, eng::Ref<Index> b);
    eng::Ref<Index> open_;
    bool blocked_ = false;
};

class DollTap : public eng::Component {
    ENG_CLASS(DollTap)
public:
    std::vector<eng::Ref<eng::GameObject>> dolls;  ///< the stages, in order; the first is on show
    bool isCheesee = false;                        ///< the eat sound instead of the drop sound
    bool isTrue = false;                           ///< the last stage finishes the pick-the-match level
    eng::Ref<Level91> controller;
    eng::ActionList onOpen;

    void OnMouseDown() override;
    static void Bind(eng::ClassBuilder<DollTap>& b);

private:
    int current_ = 0;
    bool blocked_ = false;
};

}  // namespace game
