#pragma once
// Waiting stand-in: the screens issue replaces it. The home screen.
// It offers only what the game core calls, and each call only writes a log line.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ClassBuilder.h"

namespace game {

class Home : public eng::Component {
    ENG_CLASS(Home)

public:
    static inline eng::Ref<Home> Instance;

    bool isHome = false;     ///< the home screen is showing (or about to)
    bool isRandom = false;   ///< every ReverOroz level is unlocked: levels are handed out at random
    bool isStarted = false;  ///< a level has been started from this visit
    void PostInit() { eng::Log("Home.PostInit"); }
    void SetUp() { eng::Log("Home.SetUp"); }
    void Show() { eng::Log("Home.Show"); isStarted = false; }
    void Hide() { eng::Log("Home.Hide"); }
    void Deactive() { eng::Log("Home.Deactive"); isStarted = false; }

    void Awake() override {
        if (!Instance) Instance = this;
    }
    static void Bind(eng::ClassBuilder<Home>& b) {
        b.Field("isHome", &Home::isHome).Field("isRandom", &Home::isRandom);
    }
};

}  // namespace game
