/*
 * Plays levels with made-up input and reports how often they are won and how many error lines
 * appear. For each run of a level, RandomPlays seeds a generator, opens a fresh LevelPlay, reads
 * where the HUD buttons sit, lets RandomInput write the whole input script in advance, and then
 * steps the play through it frame by frame. Error lines reach one shared vector through the log's
 * capture callback; it is emptied when a level begins, so counts and printed samples belong to
 * that level.
 */
#include "app/RandomPlays.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/LevelRuns.h"
#include "app/Options.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Play.h"

namespace app {
namespace {

constexpr int64_t DEFAULT_FRAMES = 1200;
// The HUD's buttons a player may press mid-level. Skip wins by design and Home leaves: a
// random player that found them would say nothing about the level.
constexpr const char* HUD_BUTTONS[] = {"Canvas/Panels/GameUI/Top/Pause", "Canvas/Panels/GameUI/Top/Retry",
                                       "Canvas/Panels/GameUI/Top/Hint"};

// Gives the middle of a UI object in screen coordinates. A missing object or one without a
// RectTransform leaves found false, which tells that case apart from a real point at the origin.
eng::Vec2 ScreenCentre(eng::World& world, const char* path, bool& found) {
    found = false;
    eng::GameObject* o = world.Find(path);
    auto* rect = o ? o->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect) return {};
    eng::Vec2 c[4];
    rect->GetScreenCorners(c);
    found = true;
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A player's input over `frames` frames: a gesture every 10 to 50 frames, mostly on the
// playfield (below the HUD's bar), sometimes a HUD button, the back key or a shake.
eng::InputScript RandomInput(std::mt19937& rng, int64_t frames, int width, int height,
                             const std::vector<eng::Vec2>& hud) {
    using Kind = eng::InputScript::Kind;
    eng::InputScript script;
    std::uniform_real_distribution<float> x(0, static_cast<float>(width));
    // Leaves out the strip with the largest y: at a height of 960, presses stay below about 845.
    std::uniform_real_distribution<float> y(0, static_cast<float>(height) * 0.88f);
    std::uniform_int_distribution<int> gap(10, 50), length(6, 40), pick(0, 99);
    auto step = [&](int64_t frame, Kind kind, eng::Vec2 p) {
        script.Add({frame, kind, p, {}, SDLK_UNKNOWN, false, {}});
    };
    // Only a gesture's start is checked against frames. With 1200 frames, a drag of 40 moves
    // starting at 1190 has its release at 1231, which the play never reaches.
    for (int64_t frame = 20; frame < frames;) {
        // Out of 100: 50 taps, 35 drags, 8 HUD buttons, 5 back keys and 2 shakes. With an empty
        // hud the button share falls through to the back key, making that 13.
        int what = pick(rng);
        if (what < 50) {  // a tap
            // Braces fix the order of the draws, x before y. Function arguments have no such
            // order, so the same seed could then give other points.
            eng::Vec2 p{x(rng), y(rng)};
            step(frame, Kind::Press, p);
            step(frame + 2, Kind::Release, p);
            frame += 3;
        } else if (what < 85) {  // a drag
            eng::Vec2 from{x(rng), y(rng)}, to{x(rng), y(rng)};
            int n = length(rng);
            step(frame, Kind::Press, from);
            // One move a frame, the last landing exactly on to. With frame 100 and n 10: press at
            // 100, moves at 101 to 110, release at 111, and frame goes on to 112.
            for (int i = 1; i <= n; ++i)
                step(frame + i, Kind::Move, eng::Vec2::Lerp(from, to, static_cast<float>(i) / n));
            step(frame + n + 1, Kind::Release, to);
            frame += n + 2;
        } else if (what < 93 && !hud.empty()) {  // a HUD button
            eng::Vec2 p = hud[static_cast<size_t>(pick(rng)) % hud.size()];
            step(frame, Kind::Press, p);
            step(frame + 2, Kind::Release, p);
            frame += 3;
        } else if (what < 98) {
            step(frame, Kind::Back, {});
            frame += 1;
        } else {
            step(frame, Kind::Shake, {});
            frame += 12;
        }
        // The gap counts from the gesture's end, so gestures never overlap: a tap at 20 moves
        // frame to 23, and the next gesture starts between 33 and 73.
        frame += gap(rng);
    }
    return script;
}

}  // namespace

int RandomPlays(const Options& options) {
    std::vector<LevelId> levels;
    std::string error;
    if (!ListLevels(options.randomPlaysTarget, levels, error)) {
        std::fprintf(stderr, "eureka: --random-plays: %s\n", error.c_str());
        return 2;
    }
    const int64_t frames = options.frames > 0 ? options.frames : DEFAULT_FRAMES;
    const uint64_t seed = options.seed ? *options.seed : 1;
    std::vector<std::string> errors;
    eng::log::SetEcho(false);
    // The callback holds errors by reference, so it must be taken out again before this function
    // returns.
    eng::log::SetCapture([&errors](std::string_view line, bool isError) {
        if (isError) errors.emplace_back(line);
    });
    int totalWins = 0, totalErrors = 0, plays = 0;
    for (const LevelId& id : levels) {
        int wins = 0;
        errors.clear();
        for (int run = 0; run < options.runs; ++run) {
            // Each play has a seed of its own, so one level's plays can be repeated alone.
            std::seed_seq mix{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                              static_cast<uint32_t>(id.mode), static_cast<uint32_t>(id.level),
                              static_cast<uint32_t>(run)};
            std::mt19937 rng(mix);
            LevelPlay play;
            if (!play.Open(id, options.width, options.height, seed + static_cast<uint64_t>(run), nullptr)) {
                // Counts as an error line, so the exit code becomes 1; the level's remaining runs
                // are dropped.
                errors.push_back("the level did not come up");
                break;
            }
            // Centres are read once, before the first step, and do not follow a button that moves
            // later.
            std::vector<eng::Vec2> hud;
            for (const char* path : HUD_BUTTONS) {
                bool found = false;
                eng::Vec2 p = ScreenCentre(play.world(), path, found);
                if (found) hud.push_back(p);
            }
            eng::InputScript input = RandomInput(rng, frames, options.width, options.height, hud);
            // Stays true once set, so a run adds at most one win even if play moves on to another
            // level.
            bool won = false;
            for (int64_t frame = 1; frame <= frames; ++frame) {
                play.Step(input, frame);
                // A win of this level: a random press elsewhere may have started another one.
                const game::Play& now = game::Play::Current();
                if (play.watch().state() == LevelWatch::State::Won && now.level == id.level && now.mode == id.mode)
                    won = true;
            }
            wins += won;
            ++plays;
        }
        totalWins += wins;
        totalErrors += static_cast<int>(errors.size());
        std::printf("%s: %d of %d random plays won, %zu error lines\n", id.Name().c_str(), wins, options.runs,
                    errors.size());
        for (size_t i = 0; i < errors.size() && i < 3; ++i) std::printf("  %s\n", errors[i].c_str());
        // Output to a pipe or file is buffered; flushing here keeps the finished levels' lines if
        // a later level crashes.
        std::fflush(stdout);
    }
    eng::log::SetCapture(nullptr);
    eng::log::SetEcho(true);
    std::printf("random plays: %zu levels, %d plays of %lld frames (seed %llu), %d won, %d error lines\n",
                levels.size(), plays, static_cast<long long>(frames), static_cast<unsigned long long>(seed), totalWins,
                totalErrors);
    return totalErrors > 0 ? 1 : 0;
}

}  // namespace app
