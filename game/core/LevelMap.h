#pragma once
// The root component of every level template. It keeps the level's content (the root's first
// child, "tempMap") as a hidden pristine copy and, for every play, attaches a fresh clone of it
// named "map" + t, so a retry starts from exactly the authored state without loading the
// template again. The level's own controllers report to it; the first report of a play wins
// (isFinished) and later ones are ignored.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class IHintCheckPoint;

class LevelMap : public eng::Component {
    ENG_CLASS(LevelMap)

public:
    int level = -1;                             ///< level number given to the base SetUp
    eng::Ref<eng::GameObject> tempMap;          ///< the hidden pristine content
    eng::Ref<eng::GameObject> content;          ///< the clone being played
    eng::Ref<eng::GameObject> cloneMap;         ///< spare snapshot of the played clone (MakeClone)
    eng::Ref<eng::GameObject> dynamicObj;       ///< the "Dynamic" child of tempMap
    eng::Ref<eng::GameObject> dynamicContent;   ///< first child of content
    eng::Ref<eng::GameObject> staticContent;    ///< second child of content
    eng::Ref<eng::GameObject> cloneDynamicObj;  ///< spare snapshot of dynamicContent
    bool isAttached = false;
    std::string hintStr, finishStr;  ///< text hooks of the template
    bool isWater = false;            ///< the level needs the camera that renders liquid
    bool canPlaySFX = true;
    int t = 0;  ///< clones attached so far; the next is named "map" + t
    bool isInit = false;
    bool isFinished = false;  ///< a win or a loss has been reported for this play
    /// The level's rule is met and its win is on its way (a controller's delayed finish): a
    /// retry in that moment would throw the win away, so it is refused.
    bool winPending = false;

    virtual void OnDrag(IHintCheckPoint* p) {}
    virtual void ShowHint() {}
    virtual void Init();
    /// Finishes when the level's condition holds; the base does nothing.
    virtual void Check() {}
    /// The win report: the first report of a play wins.
    virtual void Finish();
    /// The loss report.
    virtual void Lose();
    virtual void SetUp(int level);
    virtual void Show();

    void ResetPlaySFX() { canPlaySFX = true; }
    /// Attaches a fresh clone of tempMap (the argument is not used) as "map" + t.
    void Attach(eng::GameObject* unused = nullptr);
    /// Keeps a hidden copy of the played clone; nothing in the game's flow uses it.
    void MakeClone();
    void Active();
    /// Hides the map (the template and its clone stay loaded) and switches the water camera off.
    void Deactive();

    static void Bind(eng::ClassBuilder<LevelMap>& b);

protected:
    /// Takes the root's first child as tempMap, hidden; false when the root has no child.
    bool TakeTemplateContent();
    /// The first report of a play: false when one came already.
    bool Decide();
};

}  // namespace game
