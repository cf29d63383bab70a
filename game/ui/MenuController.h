#pragma once
// Links the application controller to the home screen: it prepares the home screen when it is
// created and sets it up and shows it on request.

#include "engine/core/GameObject.h"
#include "engine/data/ClassBuilder.h"
#include "game/ui/Home.h"

namespace game {

class MenuController : public eng::Component {
    ENG_CLASS(MenuController)

public:
    static inline eng::Ref<MenuController> Instance;
    eng::Ref<Home> home;

    /// Sets the home screen up and shows it.
    void SetUp();

    void Awake() override;
    static void Bind(eng::ClassBuilder<MenuController>& b) {
        b.Field("home", &MenuController::home).Method("SetUp", &MenuController::SetUp);
    }
};

}  // namespace game
