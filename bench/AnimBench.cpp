// The cost of animation in a frame: 230 sprites, of which 200 run looping tweens (moves, turns,
// scales and fades) and 30 run animators (a looping clip keying a position, a scale, a colour and
// a child's turn), against the same frame with nothing animating. Run both in one go and compare
// their times; the frame is measured with and without drawing (offscreen at 540 x 960).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/LoadError.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {

// Nothing here sets the Stop trigger, so an animator stays in Bounce for the whole measurement.
// The Arm curve needs a child of that name, which the objects from index 200 on are given.
const char* const BOUNCE = R"({ "parameters": [ { "name": "Stop", "type": "Trigger" } ],
  "states": [ { "name": "Bounce", "clip": { "length": 1, "loop": true, "curves": [
      { "property": "localPosition", "ease": "InOutSine", "keys": [[0, [0, 0]], [0.5, [0, 0.5]], [1, [0, 0]]] },
      { "property": "localScale", "keys": [[0, 1], [0.5, 1.2], [1, 1]] },
      { "property": "color", "keys": [[0, "#FFFFFF"], [1, "#FFD166"]] },
      { "path": "Arm", "property": "localRotation", "keys": [[0, 0], [0.5, 40], [1, 0]] } ] },
    "transitions": [ { "to": "Still", "conditions": [ { "parameter": "Stop" } ] } ] },
    { "name": "Still" } ] })";

// The first argument switches the animation on, the second the drawing. Objects are built the same
// way in either case, so the difference between two runs with equal drawing is the cost of
// animating.
void BM_AnimationFrame(benchmark::State& state) {
    const bool animate = state.range(0) != 0;
    const bool draw = state.range(1) != 0;
    // Time, Input and Random are shared by all runs in the process. Resetting them, with a fixed
    // seed, gives each variant the same scattered positions.
    Time::Reset();
    Input::Reset();
    Random::Seed(1);
    World world;
    if (draw) {
        std::string error;
        auto device = RenderDevice::CreateOffscreen(540, 960, error);
        if (!device) {
            state.SkipWithError(error.c_str());
            return;
        }
        RenderSystem::Install(world, std::move(device));
    }
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    std::vector<LoadError> errors;
    auto controller = AnimatorController::Parse(BOUNCE, "bench.json", errors);
    for (int i = 0; i < 230; ++i) {
        GameObject* o = world.CreateObject("thing " + std::to_string(i));
        o->transform()->SetLocalPosition({Random::Range(-2.5f, 2.5f), Random::Range(-4.5f, 4.5f), 0});
        o->transform()->SetLocalScale({0.5f, 0.5f, 1});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(i % 2 ? "shape:circle" : "shape:star");
        // The child is made before the animate check, so the still scene also has 260 sprites to
        // draw.
        if (i >= 200) world.CreateObject("Arm", o)->AddComponent<SpriteRenderer>()->SetSprite("shape:rect");
        if (!animate) continue;
        if (i < 200) {
            // Indices 0 to 199 give 50 tweens of each kind. They loop without end because the
            // number of measured frames is not known beforehand, and a finished tween would make
            // later frames cheaper.
            switch (i % 4) {
                case 0: Tweens::MoveY(o->transform(), 0.5f, 1).SetRelative().SetLoops(-1, LoopType::Yoyo); break;
                case 1: Tweens::Rotate(o->transform(), {0, 0, 360}, 2).SetLoops(-1); break;
                case 2:
                    Tweens::Scale(o->transform(), 0.8f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                    break;
                default: Tweens::Fade(sr, 0.2f, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
            }
        } else {
            // The object is inactive while the animator is added, so the controller is already set
            // when it becomes active again.
            o->SetActive(false);
            o->AddComponent<Animator>()->controller = AssetRef<AnimatorController>("bench", controller);
            o->SetActive(true);
        }
    }
    // Ten frames outside the timing loop keep first-frame work out of the result.
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.SetLabel(std::string(animate ? "200 tweens + 30 animators" : "nothing animating") + (draw ? ", drawn" : ""));
}
// Makes four runs, one for each pairing of still or animated with undrawn or drawn.
BENCHMARK(BM_AnimationFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
