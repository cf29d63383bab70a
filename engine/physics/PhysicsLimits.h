#pragma once
// The bounds of every number the physics area hands to Box2D. Box2D asserts (and so aborts the
// program) on values no level needs: negative damping or friction, a degenerate polygon, a
// position of 1e300, a body whose turning inertia vanishes in float arithmetic. The same ranges
// are declared on the fields in Bind, so the loader and the linter refuse such content, and the
// setters and the shape builders hold values from code inside them, so nothing reaches Box2D
// that could fire an assertion.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldRange.h"

struct b2Vec2;
class b2Shape;
class b2Body;

namespace eng::physics_limits {

inline constexpr FieldRange FRICTION = Range(0, 1e4);
inline constexpr FieldRange BOUNCINESS = Range(0, 1e4);
inline constexpr FieldRange DENSITY = Range(0, 1e6);
inline constexpr FieldRange MASS = Range(0, 1e9);
inline constexpr FieldRange DRAG = Range(0, 1e6);
inline constexpr FieldRange GRAVITY_SCALE = Range(-1e4, 1e4);
inline constexpr FieldRange SPEED = Range(-1e6, 1e6);          ///< world units a second
inline constexpr FieldRange ANGULAR_SPEED = Range(-1e7, 1e7);  ///< degrees a second
inline constexpr FieldRange FORCE = AtLeast(0);                ///< break forces; the largest float never breaks
inline constexpr FieldRange MOTOR_STRENGTH = Range(0, 1e9);
inline constexpr FieldRange SPRING_FREQUENCY = Range(0, 1e4);  ///< hertz
inline constexpr FieldRange DAMPING_RATIO = Range(0, 1e4);
inline constexpr FieldRange ANGLE = Range(-1e6, 1e6);    ///< degrees
inline constexpr FieldRange GRAVITY = Range(-1e4, 1e4);  ///< world units a second squared
inline constexpr FieldRange ITERATIONS = Range(1, 100);
inline constexpr size_t MAX_PATH_POINTS = 1000;
inline constexpr size_t MAX_PATHS = 100;
inline constexpr size_t MAX_EDGE_POINTS = 10000;

/// v inside the range; NaN becomes fallback.
float Clamp(float v, const FieldRange& range, float fallback = 0);
Vec2 Clamp(Vec2 v, const FieldRange& range);
/// Finite, and within ±MAX_COORDINATE on both axes.
bool IsSafe(Vec2 p);

/// Why a polygon outline cannot be a collider ("" when it can): fewer than three points, an
/// area too small for the physics engine, or edges that cross.
std::string PolygonProblem(const std::vector<Vec2>& outline);
/// The same for each outline of a multi-path polygon.
std::string PathsProblem(const std::vector<std::vector<Vec2>>& paths);

/// Whether a built shape lies within bounds: finite coordinates within twice MAX_COORDINATE of
/// its body, a radius of at most MAX_COORDINATE.
bool ShapeFitsBox2D(const b2Shape& shape);
/// Whether the body, with one more shape of the given density, keeps a turning inertia that
/// float arithmetic can tell from zero. Box2D subtracts the mass times the squared distance of
/// the centre from the inertia about the origin and asserts when nothing is left: a small shape
/// far from its body's origin would abort the program.
bool InertiaResolvable(const b2Body* body, const b2Shape& extra, float density);

/// Whether Box2D's b2PolygonShape::Set takes these points without asserting: it welds close
/// points, wraps the rest in a hull of at least three corners and needs the hull's area above
/// its epsilon. Checked the way Box2D computes it, with a margin.
bool PolygonFitsBox2D(const b2Vec2* points, int count);

}  // namespace eng::physics_limits
