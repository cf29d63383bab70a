/*
 * Sets up a world that a test steps by hand and reads back. The constructor clears state shared
 * between tests; a test then makes objects, adds shapes and logs, moves them and runs Frames, and
 * what the handlers heard waits in the logs. The notification handlers meet in Note, which records
 * first and then passes the event to an optional callback. Physics settings are global and outlive
 * a test's world, so the destructor resets them as well.
 */
#pragma once
// A world with physics and no gravity, one fixed step per frame, and helpers that make bodies
// and colliders in one line. ContactLog counts every notification its object hears.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace test {

// Static and None differ: Static adds a Rigidbody2D of that type, None leaves the object without a
// body.
enum class Body { Dynamic, Kinematic, Static, None };

inline const char* BodyName(Body b) {
    switch (b) {
        case Body::Dynamic: return "dynamic";
        case Body::Kinematic: return "kinematic";
        case Body::Static: return "static body";
        default: return "no body";
    }
}

/// Counts notifications as "TriggerEnter", "CollisionStay", ... and keeps the journal in order.
class ContactLog : public eng::Component {
public:
    std::map<std::string, int> counts;
    std::vector<std::string> journal;
    std::function<void(const std::string&, eng::Collider2D*)> onEvent;
    std::vector<eng::Collision2D> enters;  // copies with their contacts read during the call
    // Entry i belongs to enters[i], since the two grow together.
    std::vector<std::vector<eng::ContactPoint2D>> enterContacts;

    int Count(const std::string& kind) const {
        // find, unlike [], adds no entry and works in a const method; a kind never heard counts as
        // 0.
        auto it = counts.find(kind);
        return it == counts.end() ? 0 : it->second;
    }
    void OnTriggerEnter2D(eng::Collider2D* o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(eng::Collider2D* o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(eng::Collider2D* o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const eng::Collision2D& c) override {
        enterContacts.push_back(c.contacts());
        enters.push_back(c);
        // The two lists are filled before Note, so a callback already finds them.
        Note("CollisionEnter", c.collider);
    }
    void OnCollisionStay2D(const eng::Collision2D& c) override { Note("CollisionStay", c.collider); }
    void OnCollisionExit2D(const eng::Collision2D& c) override { Note("CollisionExit", c.collider); }

private:
    void Note(const std::string& kind, eng::Collider2D* other) {
        counts[kind]++;
        journal.push_back(kind + ":" + other->gameObject()->name());
        // Comes last, because the callback may destroy the object whose name was just read.
        if (onEvent) onEvent(kind, other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;  // one fixed step per frame

    PhysicsTest() {
        // world, being a member, is already built here; physics is fetched only after gravity is
        // off.
        eng::Time::Reset();
        eng::Input::Reset();
        eng::PhysicsSettings::Get().Reset();
        eng::PhysicsSettings::Get().gravity = {0, 0};
        eng::PhysicsSettings::Get().Touch();
        physics = eng::PhysicsSystem::Of(&world);
    }
    ~PhysicsTest() override { eng::PhysicsSettings::Get().Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(STEP);
    }

    /// An object at p with a body of the given kind (none: a bare collider).
    eng::GameObject* Make(const std::string& name, eng::Vec2 p, Body body, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = world.CreateObject(name, parent);
        // The position is set before the body is added, so the body starts out here instead of
        // being moved here.
        o->transform()->SetPosition({p.x, p.y, 0});
        if (body != Body::None) {
            auto* rb = o->AddComponent<eng::Rigidbody2D>();
            rb->SetBodyType(body == Body::Dynamic     ? eng::RigidbodyType2D::Dynamic
                            : body == Body::Kinematic ? eng::RigidbodyType2D::Kinematic
                                                      : eng::RigidbodyType2D::Static);
        }
        return o;
    }
    eng::BoxCollider2D* Box(eng::GameObject* o, eng::Vec2 size = {1, 1}, bool trigger = false) {
        auto* c = o->AddComponent<eng::BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    eng::CircleCollider2D* Circle(eng::GameObject* o, float radius = 0.5f, bool trigger = false) {
        auto* c = o->AddComponent<eng::CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // Writes the transform and leaves velocity alone, so the object jumps without passing the
    // places between.
    static void MoveTo(eng::GameObject* o, eng::Vec2 p) { o->transform()->SetPosition({p.x, p.y, 0}); }
    static eng::Vec2 Pos(eng::GameObject* o) { return o->transform()->position().xy(); }

    eng::World world;
    eng::PhysicsSystem* physics = nullptr;
};

}  // namespace test
