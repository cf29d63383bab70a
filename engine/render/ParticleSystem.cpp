/*
 * Simulates and draws a stream of short-lived particles. Play resets the clock, Update passes the
 * frame time to Simulate, which ages and moves the particles and then emits new ones by rate and
 * by bursts, and Draw turns the survivors into quads. emitting_ says whether new particles are
 * born, while playing_ stays set until the last one has died as well. Random values drawn through
 * Random01 come from rng_, so a fixed seed repeats them only as long as the order of the draws is
 * kept.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/data/ClassBuilder.h"
#include "engine/data/Enums.h"
#include "engine/render/RenderFields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {
constexpr float GRAVITY = 9.81f;
}

// The state must not be 0, or it would stay 0 for good; Play sees to that when it seeds.
float ParticleSystem::Random01() {
    // xorshift64*: small, and the same numbers on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The shift by 40 leaves the top 24 bits, which a float holds exactly, and the factor is 1 /
    // 2^24. The result runs from 0 up to 16777215 / 16777216 and never reaches 1.
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) * (1.0f / 16777216.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Children are left out, so each system follows its own playOnAwake.
void ParticleSystem::OnRendererEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        // Playing a system that already emits changes nothing. One that was stopped but still has
        // live particles starts a new run, keeping those particles and its random sequence.
        if (s->playing_ && s->emitting_) continue;
        if (!s->playing_) {
            uint64_t seed = s->useAutoRandomSeed ? Random::Bits() : s->randomSeed;
            s->rng_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
            if (s->rng_ == 0) s->rng_ = 1;
        }
        s->playing_ = s->emitting_ = true;
        s->time_ = 0;
        s->rateCarry_ = 0;
        s->delayLeft_ = s->startDelay;
        s->FireBursts(-1, 0);
    }
}

// Without clear the living particles finish their lives, and Simulate drops playing_ once the last
// is gone.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->emitting_ = false;
        if (clear) s->particles_.clear();
        if (s->particles_.empty()) s->playing_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->particles_.clear();
        // A system that still emits goes on playing and fills up again.
        if (!s->emitting_) s->playing_ = false;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // The cast is only there because Family hands out mutable pointers; nothing is changed. A
    // system waiting out its start delay counts as alive, since playing_ is already set.
    auto family = const_cast<ParticleSystem*>(this)->Family(withChildren);
    return std::any_of(family.begin(), family.end(),
                       [](ParticleSystem* s) { return s->playing_ || !s->particles_.empty(); });
}

// Works without Play too, as neither Simulate nor Draw asks for playing_ before handling
// particles.
void ParticleSystem::Emit(int count) {
    // Never more tries than there is room: a count of two billion costs nothing.
    int room = maxParticles - static_cast<int>(particles_.size());
    // When maxParticles was lowered below the number alive, room is negative and the loop does not
    // run.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // Up is the direction for a Box, and for a Sprite shape that has no picture or no edge points;
    // those particles start at the origin.
    Vec2 pos, dir{0, 1};
    switch (shape) {
        case ParticleShape::Point: {
            float a = Random01() * 2 * PI;
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case ParticleShape::Circle: {
            float a = Random01() * 2 * PI;
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the area: a draw of 0.25 gives half
            // the radius, and that inner disc is a quarter of the whole. Without it they would
            // crowd the centre.
            float r = emitFromEdge ? radius : radius * std::sqrt(Random01());
            pos = dir * r;
            break;
        }
        case ParticleShape::Box: pos = {(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y}; break;
        case ParticleShape::Sprite: {
            SpriteRenderer* sr = shapeSprite.Get();
            const SpritePtr& sp = sr ? sr->sprite() : nullptr;
            if (sp && !sp->EdgePoints().empty()) {
                const auto& edge = sp->EdgePoints();
                // With 10 edge points a draw of 0.37 picks index 3; the min keeps the index valid
                // however the product rounds.
                auto k = std::min(edge.size() - 1, static_cast<size_t>(Random01() * static_cast<float>(edge.size())));
                Vec2 local = edge[k];
                Vec2 world = sr->transform()->TransformPoint(local);
                // Outward from the picture's middle, in this system's space.
                Vec2 worldDir = sr->transform()->TransformVector(local).Normalized();
                Affine2 toLocal = transform()->WorldToLocal();
                pos = toLocal.Apply(world);
                dir = toLocal.ApplyVector(worldDir).Normalized();
                // A normalized direction has length 1, so less than half means there was none, as
                // for an edge point at the sprite's own origin.
                if (dir.SqrLength() < 0.5f) dir = {0, 1};
            }
            break;
        }
    }
    if (randomizeDirection > 0) {
        float a = Random01() * 2 * PI;
        // 0 keeps the shape's direction and 1 makes it fully random. Normalizing again keeps the
        // blend from slowing the particle.
        dir = Vec2::Lerp(dir, {std::cos(a), std::sin(a)}, Clamp01(randomizeDirection)).Normalized();
    }
    float speed = Pick(startSpeed);
    // startLifetime may be 0, and Draw divides by the lifetime.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    // One draw serves all channels, so the colour lies on the blend between the two ends.
    p.color =
        startColor.min == startColor.max ? startColor.min : Color::Lerp(startColor.min, startColor.max, Random01());
    p.position = pos;
    p.velocity = dir * speed;
    // In world space the transform is applied once, at birth, so particles stay behind when the
    // object moves. In local space Draw applies it each time and they move along.
    if (simulationSpace == SimulationSpace::World) {
        Affine2 m = transform()->LocalToWorld();
        p.position = m.Apply(pos);
        p.velocity = m.ApplyVector(p.velocity);
    }
    particles_.push_back(p);
}

// The window leaves out from and takes in to, so windows laid end to end fire no cycle twice. A
// burst at time 0 falls outside (0, to], which is why callers open a run or a lap with (-1, 0].
void ParticleSystem::FireBursts(float from, float to) {
    // Only the cycles that fall in (from, to] are visited, however many a burst has.
    for (const ParticleBurst& b : bursts) {
        int cycles = std::max(1, b.cycles);
        int first = 0, last = cycles - 1;
        if (b.interval > 0) {
            // For bursts at 1, 1.5, 2 and 2.5 and the window (1.2, 2.1], lo is 0 and hi is 2, so
            // cycles 0 to 3 are tested and only 1 and 2 fire. The spare cycle at each end covers
            // rounding. Clamping happens in double, before the cast, so a huge quotient cannot
            // overflow the int.
            double lo = std::floor((double(from) - b.time) / b.interval),
                   hi = std::floor((double(to) - b.time) / b.interval);
            first = static_cast<int>(std::clamp(lo, 0.0, double(cycles)));
            last = static_cast<int>(std::clamp(hi + 1, -1.0, double(cycles - 1)));
        } else {
            last = 0;  // every cycle fires at the same moment: once, with all their particles
        }
        for (int c = first; c <= last; ++c) {
            float at = b.time + static_cast<float>(c) * b.interval;
            // With no interval, count times cycles is taken in 64 bits, since 100000 * 100000 does
            // not fit an int; Emit then cuts it to the room left.
            if (at > from && at <= to)
                Emit(b.interval > 0 ? b.count
                                    : static_cast<int>(std::min<int64_t>(int64_t(b.count) * cycles, INT32_MAX)));
        }
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what lives, then add what is born this step.
    Vec2 gravity{0, -GRAVITY * gravityModifier};
    // Local velocities are turned and scaled again when drawn, so gravity is converted the other
    // way first. It then still pulls straight down in the world when the object is rotated.
    if (simulationSpace == SimulationSpace::Local) gravity = transform()->WorldToLocal().ApplyVector(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first, so the move already uses the new speed.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's
    // births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float step = dt;
        // A delay of 0.03 in a step of 0.05 leaves 0.02 for emission.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        // A looping system of a tiny duration laps at most a few hundred times a step.
        const float lap = loop ? std::max(duration, step / 256) : duration;
        // The step is cut where a lap ends. With a duration of 1, time_ at 0.9 and a step of 0.3,
        // the first pass takes 0.1 and closes the lap, and the second takes 0.2 from time 0.
        while (step > 0 && emitting_) {
            float room = loop ? lap - time_ : std::max(0.0f, duration - time_);
            float part = std::min(step, std::max(room, 0.0f));
            float from = time_;
            time_ += part;
            step -= part;
            // Held below the room left, so the count always fits an int.
            rateCarry_ = std::min(rateCarry_ + rateOverTime * part, static_cast<float>(maxParticles) + 1);
            // Whole particles are born and the fraction waits: at 10 per second and steps of 0.016
            // the carry grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
            // Births that find no room are dropped, not put off.
            int born = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(born);
            Emit(born);
            FireBursts(from, time_);
            if (time_ >= (loop ? lap : duration)) {
                if (loop && duration > 0) {
                    time_ = 0;
                    FireBursts(-1, 0);
                } else {
                    emitting_ = false;
                }
            }
            // A pass that used no time would repeat forever, so it ends the loop. A looping system
            // may go on, because its lap was just reset to 0; this happens when duration was cut
            // below time_.
            if (part <= 0 && !(loop && duration > 0)) break;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawContext& ctx) const {
    if (particles_.empty()) return;
    // Looked up once, at the first draw that has particles, and shared by all systems.
    static const SpritePtr DOT = SpriteLibrary::Get("shape:circle");
    const SpritePtr& s = sprite ? sprite : DOT;
    if (!s) return;
    Affine2 toWorld = simulationSpace == SimulationSpace::Local ? transform()->LocalToWorld() : Affine2{};
    // One factor for both axes, so particles keep their proportions: an object scaled 2 by 8 gives
    // sqrt(16) = 4. A mirrored object has a negative determinant, hence fabs.
    float scale = simulationSpace == SimulationSpace::Local ? std::sqrt(std::fabs(toWorld.Determinant())) : 1.0f;
    const SDL_Rect& r = s->rect();
    float iw = 1.0f / s->image()->width(), ih = 1.0f / s->image()->height();
    // Pixel rows count downwards, so the quad's lower edge takes the rect's bottom row: y 20 and
    // height 30 in an image 100 high give 0.5 for uv0 and 0.2 for uv1.
    Vec2 uv0{r.x * iw, (r.y + r.h) * ih}, uv1{(r.x + r.w) * iw, r.y * ih};
    float aspect = r.h > 0 ? static_cast<float>(r.w) / static_cast<float>(r.h) : 1;
    ctx.list.Begin(sortKey(), s->image());
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        Color c = p.color;
        if (colorOverLifetime) {
            Color k = Color::Lerp(colorStart, colorEnd, t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        float size = p.size * scale * (sizeOverLifetime ? Lerp(sizeStart, sizeEnd, t) : 1.0f);
        if (c.a <= 0 || size <= 0) continue;
        Vec2 centre = toWorld.Apply(p.position);
        // Only the centre goes through toWorld, so the object's rotation does not turn the
        // particle's picture.
        float a = p.rotation * DEG2RAD;
        // size is the height and the width follows the picture: a 64 by 32 rect at size 1 is drawn
        // 2 wide and 1 high.
        Vec2 ax = Vec2{std::cos(a), std::sin(a)} * (size * aspect * 0.5f);
        Vec2 ay = Vec2{-std::sin(a), std::cos(a)} * (size * 0.5f);
        DrawVertex q[4] = {{centre - ax - ay, c, uv0},
                           {centre + ax - ay, c, {uv1.x, uv0.y}},
                           {centre + ax + ay, c, uv1},
                           {centre - ax + ay, c, {uv0.x, uv1.y}}};
        ctx.list.AddQuad(q);
    }
}

// randomSeed passes through int, so seeds above 2147483647 read as negative and convert back
// unchanged. Play, Stop and Clear are wrapped in lambdas because a member pointer does not carry
// default arguments.
void ParticleSystem::Bind(ClassBuilder<ParticleSystem>& b) {
    Enums::Register<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                     {"Circle", ParticleShape::Circle},
                                                     {"Box", ParticleShape::Box},
                                                     {"Sprite", ParticleShape::Sprite}});
    Enums::Register<SimulationSpace>("SimulationSpace",
                                     {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    using P = ParticleSystem;
    b.Base<Renderer>()
        .Field("duration", &P::duration, Range(0.001, 1e5))
        .Field("loop", &P::loop)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startDelay", &P::startDelay, Range(0, 1e5))
        .Field("startLifetime", &P::startLifetime, Range(0, 1e5))
        .Field("startSpeed", &P::startSpeed, Range(-1e6, 1e6))
        .Field("startSize", &P::startSize, Extent())
        .Field("startRotation", &P::startRotation, Range(-1e6, 1e6))
        .Field("angularVelocity", &P::angularVelocity, Range(-1e7, 1e7))
        .Field("startColor", &P::startColor)
        .Field("gravityModifier", &P::gravityModifier, Range(-1e4, 1e4))
        .Field("simulationSpace", &P::simulationSpace)
        .Field("maxParticles", &P::maxParticles, Range(0, 100000))
        .Field("useUnscaledTime", &P::useUnscaledTime)
        .Field("rateOverTime", &P::rateOverTime, Range(0, 100000))
        .Field("bursts", &P::bursts, Range(0, 100000).AtMost(100))
        .Field("shape", &P::shape)
        .Field("radius", &P::radius, Extent())
        .Field("emitFromEdge", &P::emitFromEdge)
        .Field("boxSize", &P::boxSize, Extent())
        .Field("shapeSprite", &P::shapeSprite)
        .Field("randomizeDirection", &P::randomizeDirection)
        .Field("colorOverLifetime", &P::colorOverLifetime)
        .Field("colorStart", &P::colorStart)
        .Field("colorEnd", &P::colorEnd)
        .Field("sizeOverLifetime", &P::sizeOverLifetime)
        .Field("sizeStart", &P::sizeStart, Extent())
        .Field("sizeEnd", &P::sizeEnd, Extent())
        .Property(
            "sprite", [](const P& p) { return SpriteAsset(p.sprite); },
            [](P& p, AssetRef<Sprite> a) { p.sprite = FromAsset(a); })
        .Field("useAutoRandomSeed", &P::useAutoRandomSeed)
        .Property(
            "randomSeed", [](const P& p) { return static_cast<int>(p.randomSeed); },
            [](P& p, int seed) { p.randomSeed = static_cast<uint32_t>(seed); })
        .Method("Play", [](P& p) { p.Play(); })
        .Method("Stop", [](P& p) { p.Stop(); })
        .Method("Clear", [](P& p) { p.Clear(); })
        .Method("Emit", &P::Emit);
}

}  // namespace eng
