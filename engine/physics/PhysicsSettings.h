#pragma once
// Process-wide physics settings: gravity, solver iterations, query options and the collision
// matrix of the 32 layers. They are read from content/physics.json at start-up; every physics
// world picks up a change before its next step or query (the revision tells it something moved).
//
// content/physics.json (JSON with comments):
//     { "gravity": [0, -9.81],
//       "velocityIterations": 8, "positionIterations": 3,
//       "queriesHitTriggers": true, "queriesStartInColliders": true,
//       "ignore": [ ["Rope", "Rope"], ["Ball", 9] ] }   // layer pairs that never touch
// Layers are given by name or number. Pairs not listed collide.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/data/JsonValue.h"
#include "engine/data/ReadContext.h"

namespace eng {

class PhysicsSettings {
public:
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;       ///< queries and pointer picking see trigger colliders
    bool queriesStartInColliders = true;  ///< a ray that starts inside a collider hits it at distance 0

    /// The settings every physics world reads.
    static PhysicsSettings& Get();

    /// Whether colliders on layers a and b touch (both ways).
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    /// The layers that layer collides with, as a mask.
    uint32_t CollisionMask(int layer) const;

    /// Applies a settings file as read; each fault is reported through ctx and its setting
    /// keeps its value. Returns false when anything was skipped.
    bool Apply(const JsonValue& doc, ReadContext& ctx);
    /// Reads and applies a settings file, logging each fault with its file, line, column and
    /// pointer. A missing file quietly keeps the defaults (false).
    bool Load(const std::string& path);
    /// The linter's check of content/physics.json: the faults Apply would report.
    static void Check(const JsonValue& doc, ReadContext& ctx);
    /// Back to the defaults: everything collides.
    void Reset();

    /// Grows with every change, so worlds know to refilter their contacts.
    uint64_t revision() const { return revision_; }
    /// Call after changing a public field directly.
    void Touch() { ++revision_; }

private:
    std::array<uint32_t, Layers::COUNT> matrix_ = DefaultMatrix();
    uint64_t revision_ = 1;
    static std::array<uint32_t, Layers::COUNT> DefaultMatrix();
};

}  // namespace eng
