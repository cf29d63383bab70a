#pragma once
// Particles: small sprites born by a rate and by bursts from a shape (a point, a circle, a box
// or the outline of a sprite renderer's picture), moved by their speed and gravity, and changed
// in colour and size over their life. Start values are constants or random ranges. A system
// runs for `duration` seconds (again and again when looping) and has finished once it emits no
// more and its last particle has died. Play, Stop and Clear reach the systems on child objects
// too (unless told not to), so an effect made of several systems acts as one.
//
// Each system draws its random numbers from its own generator, seeded from randomSeed (or from
// the game's random source when useAutoRandomSeed is set) at every Play from a stop, so a fixed
// seed gives the same particles every run.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T>
class ClassBuilder;

class SpriteRenderer;

/// A constant (min == max) or a value picked uniformly between min and max.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// A constant colour, or one picked between two colours.
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}
    constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0;  ///< seconds into each cycle of the system
    int count = 10;
    int cycles = 1;         ///< how many times it fires
    float interval = 0.1f;  ///< seconds between its cycles
};

// The numbers of a range and of a burst, for the ranges their fields declare.
template <class F>
void ForEachNumber(const FloatRange& r, F&& f) {
    f(r.min);
    f(r.max);
}
template <class F>
void ForEachNumber(const ParticleBurst& b, F&& f) {
    f(b.time);
    f(b.count);
    f(b.cycles);
    f(b.interval);
}

enum class ParticleShape { Point, Circle, Box, Sprite };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderer {
    ENG_CLASS(ParticleSystem)

public:
    struct Particle {
        Vec2 position, velocity;  ///< in the simulation space
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, angularVelocity = 0;
        Color color;
    };

    // --- main ---
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};    ///< degrees
    FloatRange angularVelocity{0};  ///< degrees per second
    ColorRange startColor;
    float gravityModifier = 0;  ///< times the world's gravity (9.81 down)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    // --- emission ---
    float rateOverTime = 10;  ///< particles per second
    std::vector<ParticleBurst> bursts;
    // --- shape ---
    ParticleShape shape = ParticleShape::Circle;
    float radius = 1;                 ///< circle
    bool emitFromEdge = false;        ///< circle: on the rim rather than inside
    Vec2 boxSize{1, 1};               ///< box
    Ref<SpriteRenderer> shapeSprite;  ///< sprite: born on this renderer's outline
    float randomizeDirection = 0;     ///< 0: along the shape's direction, 1: any direction
    // --- over the lifetime ---
    bool colorOverLifetime = false;
    Color colorStart = Color::White(), colorEnd = Color::White();  ///< multiplied with the start colour
    bool sizeOverLifetime = false;
    float sizeStart = 1, sizeEnd = 0;  ///< multiplied with the start size
    // --- look and randomness ---
    SpritePtr sprite;  ///< nullptr: a soft round dot
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    /// Starts (or restarts after a stop); children too when withChildren.
    void Play(bool withChildren = true);
    /// Stops emitting; the living particles play out unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every particle.
    void Clear(bool withChildren = true);
    /// Emits count particles now, playing or not.
    void Emit(int count);
    /// Playing: emitting, or particles still alive after a play.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    /// Whether it or a child system still has particles or is playing.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Advances the simulation by dt seconds (the frame does this through Update).
    void Simulate(float dt);

    void Update() override;
    void Draw(DrawContext& context) const override;
    /// Fields and methods that data may set and call.
    static void Bind(ClassBuilder<ParticleSystem>& b);

protected:
    void OnRendererEnable() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitOne();
    void FireBursts(float from, float to);
    float Random01();
    float Pick(const FloatRange& r) { return r.min == r.max ? r.min : Lerp(r.min, r.max, Random01()); }

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0, delayLeft_ = 0, rateCarry_ = 0;
    uint64_t rng_ = 1;
};

}  // namespace eng
