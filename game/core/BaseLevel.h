#pragma once
// The base of the controllers that own a whole level's rule. It reports through the level's map
// and adds the standard feedback of a wrong move (a mark and a sound), a delayed win, a restart
// after a wrong move, and the heart-spending wrong move of IQ-pack levels. Its delayed steps run
// on the controller itself, so they are dropped with the play's clone.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/data/ActionList.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "game/core/ReverOrozLevelMap.h"

namespace game {

class BaseLevel : public eng::Component {
    ENG_CLASS(BaseLevel)

public:
    eng::Ref<ReverOrozLevelMap> levelMap;
    eng::Ref<eng::GameObject> falseObject;    ///< the mark of a wrong move
    eng::AssetRef<eng::AudioClip> falseClip;  ///< the sound of a wrong move
    eng::AssetRef<eng::AudioClip> trueClip;   ///< the sound of a right move, for subclasses
    eng::ActionList onWin;
    eng::ActionList onLose;
    eng::Ref<eng::GameObject> hintObj;

    /// onWin, then the win report.
    virtual void FinishLevel();
    /// onWin at once, the win report timeDelay seconds later.
    virtual void FinishLevel(float timeDelay);
    /// The mark and the sound of a wrong move; the level goes on.
    virtual void ShowFalse();
    /// onLose, the mark and the sound, and a restart timeDelay seconds later unless the level
    /// has been decided by then.
    virtual void ShowFalseAndReplay(float timeDelay);
    /// The wrong move of an IQ-pack level: onLose and one heart (never below 0); at 0 hearts the
    /// continue offer opens; otherwise, when isRetry, a restart timeDelay seconds later unless
    /// the level has been decided by then.
    virtual void ShowFalseIQ(bool isRetry, float timeDelay);
    /// Restarts the level from a fresh clone.
    void ReplayLevel();
    /// The level's own right and wrong sounds, at full volume.
    void PlayTrueClip();
    void PlayFalseClip();

    static void Bind(eng::ClassBuilder<BaseLevel>& b);

private:
    eng::Routine DelayedFinish(float timeDelay);
    eng::Routine DelayedReplay(float timeDelay);
};

}  // namespace game
