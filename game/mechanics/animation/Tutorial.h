#pragma once
// Teaching hands:
//   HandMove       a pointing hand that grows in at `a`, slides to `b`, waits, shrinks away and
//                  starts again: a drag shown over and over.
//   HandTut        a hand shown at a point on request (SetUp) and hidden again (Hide).
//   TutController  a tutorial shown once: on its first shown frame it is recorded under nameTut
//                  (unset: a key naming the level), and a later level with the same key hides it at
//                  once, unless isAlwayActive. A press (not over the user interface) hides it.

#include <string>

#include "engine/core/Component.h"
#include "engine/data/ClassBuilder.h"

namespace eng {
class Transform;
}

namespace game {

class HandMove : public eng::Component {
    ENG_CLASS(HandMove)
public:
    eng::Ref<eng::Transform> a, b;
    float delay = 0.5f;
    float delay2 = 0.5f;

    void Awake() override;
    void Update() override;
    static void Bind(eng::ClassBuilder<HandMove>& b);
};

class HandTut : public eng::Component {
    ENG_CLASS(HandTut)
public:
    static inline eng::Ref<HandTut> Instance;
    void Awake() override;
    void SetUp(eng::Vec3 position);
    void Hide();
    static void Bind(eng::ClassBuilder<HandTut>& b);
};

class TutController : public eng::Component {
    ENG_CLASS(TutController)
public:
    std::string nameTut;
    bool isAlwayActive = false;

    void Awake() override;
    void Update() override;
    /// The preferences key it is recorded under.
    std::string Key() const;
    static void Bind(eng::ClassBuilder<TutController>& b);

private:
    bool recorded_ = false;
};

}  // namespace game
