/*
 * Turns the state of the physics world into flat coloured quads. DrawScreen builds a Painter
 * around the draw list, the main camera and the pixel scale, then walks colliders, joints and
 * Box2D's contacts in that order, so contacts are added last. Positions pass through ToPixels
 * before any width is applied, so line widths and dot sizes stay in pixels at any camera zoom.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

namespace eng {

namespace {
constexpr Color DYNAMIC{0.3f, 0.95f, 0.4f, 1}, ASLEEP{0.6f, 0.6f, 0.6f, 1}, KINEMATIC{0.35f, 0.6f, 1, 1};
constexpr Color STATIC{0.75f, 0.95f, 0.7f, 1}, TRIGGER{1, 0.65f, 0.15f, 1}, JOINT{0.2f, 0.9f, 0.95f, 1};
constexpr Color CONTACT{1, 0.2f, 0.2f, 1};

// Made for one DrawScreen call; it holds references to the list and the camera and must not
// outlive them.
struct Painter {
    DrawList& list;
    const Camera& camera;
    float sx, sy;
    int height;

    Vec2 ToPixels(b2Vec2 w) const {
        Vec2 s = camera.WorldToScreenPoint({w.x, w.y});
        // The y axis is flipped here: with height 600, sy 1 and s.y 100 the result is 500.
        return {s.x * sx, static_cast<float>(height) - s.y * sy};
    }
    void Line(b2Vec2 a, b2Vec2 b, Color c, float width = 1.5f) const {
        Vec2 p = ToPixels(a), q = ToPixels(b);
        Vec2 d = q - p;
        float len = d.Length();
        // Guards the division by len below; a segment shorter than a thousandth of a pixel draws
        // nothing.
        if (len < 1e-3f) return;
        // The normal is scaled to half the width, because the quad extends to both sides of the
        // line: for d = (10, 0) and width 2, n is (0, 1).
        Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
        DrawVertex quad[4] = {{p - n, c, {}}, {q - n, c, {}}, {q + n, c, {}}, {p + n, c, {}}};
        list.AddQuad(quad);
    }
    void Dot(b2Vec2 w, Color c, float r = 3) const {
        Vec2 p = ToPixels(w);
        DrawVertex quad[4] = {
            {p + Vec2{-r, -r}, c, {}}, {p + Vec2{r, -r}, c, {}}, {p + Vec2{r, r}, c, {}}, {p + Vec2{-r, r}, c, {}}};
        list.AddQuad(quad);
    }
    void Shape(const b2Fixture* f, Color c) const {
        const b2Transform& xf = f->GetBody()->GetTransform();
        switch (f->GetType()) {
            case b2Shape::e_circle: {
                auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                b2Vec2 centre = b2Mul(xf, s->m_p);
                const int n = 24;
                for (int i = 0; i < n; ++i) {
                    // Each of the 24 chords spans 15 degrees; the last one ends at 2 * PI and so
                    // closes the circle.
                    float a0 = 2 * PI * i / n, a1 = 2 * PI * (i + 1) / n;
                    Line(centre + s->m_radius * b2Vec2(std::cos(a0), std::sin(a0)),
                         centre + s->m_radius * b2Vec2(std::cos(a1), std::sin(a1)), c);
                }
                Line(centre, centre + s->m_radius * b2Mul(xf.q, b2Vec2(1, 0)), c);  // shows the turn
                break;
            }
            case b2Shape::e_polygon: {
                auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < s->m_count; ++i)
                    Line(b2Mul(xf, s->m_vertices[i]), b2Mul(xf, s->m_vertices[(i + 1) % s->m_count]), c);
                break;
            }
            case b2Shape::e_edge: {
                auto* s = static_cast<const b2EdgeShape*>(f->GetShape());
                Line(b2Mul(xf, s->m_vertex1), b2Mul(xf, s->m_vertex2), c);
                break;
            }
            // Other shape types, such as chains, are left undrawn.
            default: break;
        }
    }
};
}  // namespace

void PhysicsDebugDraw::DrawScreen(DrawList& list, int width, int height) {
    Camera* camera = Camera::main();
    // The screen size is a divisor below, so a zero size has to leave before the scale is
    // computed.
    if (!camera || Input::screenWidth() <= 0 || Input::screenHeight() <= 0) return;
    // The scale is target pixels per screen unit: a target 1600 wide over a screen 800 wide gives
    // sx = 2.
    Painter paint{list, *camera, static_cast<float>(width) / static_cast<float>(Input::screenWidth()),
                  static_cast<float>(height) / static_cast<float>(Input::screenHeight()), height};
    list.Begin(SortKey{}, nullptr);
    for (const Collider2D* c : physics_.colliders()) {
        for (const b2Fixture* f : c->fixtures()) {
            const b2Body* body = f->GetBody();
            Color color = STATIC;
            if (!body->IsEnabled()) continue;
            // The sensor test comes first, so a trigger keeps its own colour whatever its body
            // type; a solid fixture on a static body matches no branch and keeps STATIC.
            if (f->IsSensor())
                color = TRIGGER;
            else if (body->GetType() == b2_kinematicBody)
                color = KINEMATIC;
            else if (body->GetType() == b2_dynamicBody)
                color = body->IsAwake() ? DYNAMIC : ASLEEP;
            paint.Shape(f, color);
        }
    }
    for (const Joint2D* j : physics_.joints()) {
        // A Joint2D may have no live Box2D joint, and then there are no anchors to ask for.
        if (b2Joint* joint = j->joint()) {
            paint.Line(joint->GetAnchorA(), joint->GetAnchorB(), JOINT, 2);
            paint.Dot(joint->GetAnchorA(), JOINT, 2.5f);
            paint.Dot(joint->GetAnchorB(), JOINT, 2.5f);
        }
    }
    for (b2Contact* contact = physics_.box2d().GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D also lists pairs whose bounding boxes merely overlap, so IsTouching is needed to
        // leave out shapes that do not meet.
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Only the first pointCount entries of wm.points are filled in. The normal is 0.3 world
        // units long, so unlike the dot it grows and shrinks with the zoom.
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            paint.Dot(wm.points[i], CONTACT);
            paint.Line(wm.points[i], wm.points[i] + 0.3f * wm.normal, CONTACT, 1.5f);
        }
    }
}

}  // namespace eng
