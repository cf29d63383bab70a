#pragma once
// Keeps the touching pairs of colliders and turns them into enter, stay and exit notifications
// after each step. Box2D's contact callbacks and the system's own overlap pass (for triggers
// between kinematic and static bodies, which Box2D never pairs) only record here; Deliver then
// calls the hooks, in the order the pairs first touched.
//
// Only pairs somebody listens to are kept: a pair of triggers when the object of either collider
// (or of its body) has a component with a trigger hook, a solid pair likewise with a collision
// hook. Box2D's own contacts answer IsTouching for the rest. An object that gains such a
// component while its colliders already touch is caught up by Adopt before the next step: its
// pairs are kept from then on as already entered, so it hears their stay and exit.
//
// A pair is one pair of colliders of one kind (trigger or collision), however many of their
// convex parts touch. A pair that stops touching and touches again before the next delivery
// (a body type change, a rebuilt shape) only stays. Disabling a collider, or deactivating or
// destroying its object, sends its exits at once, while both colliders still exist.
//
// Each notification goes to the enabled components of the collider's object and, when the
// collider's body is on another object, of that object too. Handlers may disable colliders,
// change bodies and destroy objects: every call first checks that both colliders still exist.
//
// Nothing here grows with the square of the contacts: pairs and fresh contacts are found by key,
// a collider's pairs by the collider.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

namespace eng {

class Collider2D;
class GameObject;

class ContactTracker {
public:
    /// Box2D's callbacks (during the step, or when fixtures or bodies go).
    void Begin(b2Contact* contact);
    void End(b2Contact* contact);
    /// The solver's impulses for a contact. Only contacts that began in this step are kept: the
    /// impact of a fast body is solved in Box2D's time-of-impact pass, whose impulses never
    /// reach the manifold. Later steps read the manifold.
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse);
    /// The system's own overlap pass: one part of a starts or stops overlapping one part of b.
    void BeginOverlap(Collider2D* a, Collider2D* b);
    void EndOverlap(Collider2D* a, Collider2D* b);
    /// Starts keeping the touching pairs among Box2D's contacts that have gained a listener
    /// since they began (cheap when none has: call it when GameObject::contactHookRevision moves).
    void Adopt(b2Contact* contactList);

    /// Sends the notifications of the step that just ended.
    void Deliver();
    /// Sends the exits of every pair the collider is in, now, and forgets them. Its fixtures
    /// must be gone already.
    void RemoveCollider(const Collider2D* collider, bool sendExits);

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool IsTouchingLayers(const Collider2D* collider, uint32_t layerMask) const;
    /// The pairs kept now, touching or not yet told of their end (for tests).
    size_t keptPairCount() const { return pairs_.size() - deadCount_; }

private:
    friend struct Collision2D;
    struct Key {
        uint64_t lo, hi;
        bool trigger;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi) ^ (k.trigger ? 0x55 : 0);
        }
    };
    struct Pair {
        uint64_t id = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        std::vector<b2Contact*> contacts;  // touching Box2D contacts
        int overlaps = 0;                  // parts touching by the own overlap pass
        bool live = false;                 // enter delivered, exit not yet
        bool begun = false;                // touched since the last delivery
        bool dead = false;                 // exit delivered or forgotten; removed at compaction
        Vec2 enterVelocity;                // b's velocity minus a's when they met
        int touching() const { return static_cast<int>(contacts.size()) + overlaps; }
    };
    enum class Kind : uint8_t { Enter, Stay, Exit };

    static Key MakeKey(const Collider2D* a, const Collider2D* b, bool trigger);
    /// Whether a component on the collider's object, or on its body's object, has one of the hooks.
    static bool Listens(const Collider2D* c, HookMask hooks);
    static bool Listened(const Collider2D* a, const Collider2D* b, bool trigger);
    Pair* Find(const Collider2D* a, const Collider2D* b, bool trigger);
    const Pair* Find(const Collider2D* a, const Collider2D* b, bool trigger) const;
    Pair& FindOrAdd(Collider2D* a, Collider2D* b, bool trigger);
    Pair& Add(Collider2D* a, Collider2D* b, bool trigger);
    void Send(size_t index, Kind kind);
    void SendTo(GameObject* receiver, Collider2D* self, Collider2D* other, bool trigger, Kind kind,
                const Collision2D* collision);
    void FillContacts(const Collision2D& collision) const;
    void Compact();

    struct Fresh {
        float normal[b2_maxManifoldPoints] = {};
        float tangent[b2_maxManifoldPoints] = {};
    };
    const Fresh* FindFresh(const b2Contact* contact) const;

    std::vector<Pair> pairs_;
    // The solver's impulses of the kept solid contacts that began since the last delivery.
    std::unordered_map<const b2Contact*, Fresh> fresh_;
    std::unordered_map<Key, size_t, KeyHash> index_;
    // The places in pairs_ of each collider's pairs (places only grow between compactions).
    std::unordered_map<const Collider2D*, std::vector<size_t>> byCollider_;
    uint64_t nextId_ = 1;
    int delivering_ = 0;
    size_t deadCount_ = 0;
};

}  // namespace eng
