/*
 * Plays timed input from a text script into Input, so a run can be driven without a person at the
 * controls. Parse turns each line into one or more steps tied to a frame, spelling out drags and
 * pinches frame by frame, and leaves the list sorted by frame. Apply then walks that list once
 * with the cursor next_, feeding the steps of the given frame through the same Input calls a
 * window uses. Text writes the list back in the script's own language. Steps of one frame keep
 * their order throughout, because a press, a move and a release may share a frame.
 */
#include "engine/core/InputScript.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/ParseNumber.h"

namespace eng {
namespace {
// A script may reach about 46 hours into a run, a drag may last a minute, and points stay within
// a million pixels: beyond that a line is a mistake, not a plan.
constexpr int64_t MAX_FRAME = 10'000'000;
constexpr int64_t MAX_DRAG_FRAMES = 3600;
constexpr double MAX_COORDINATE = 1e6;
// No phone reports more than a few tens of g; a turn is written within one turn either way.
constexpr double MAX_ACCELERATION = 100;
constexpr double MAX_TILT_DEGREES = 360;
// The whole script's budget: a drag is a step for each of its frames, so many long drags would
// otherwise take gigabytes.
constexpr size_t MAX_STEPS = 200'000;

// Returns false in two ways that callers tell apart by why: it stays empty when a number is
// missing and holds the parser's reason when one is malformed or out of range. On failure out may
// be partly filled.
bool ReadNumbers(std::istringstream& in, float* out, int count, std::string& why) {
    for (int i = 0; i < count; ++i) {
        std::string token;
        if (!(in >> token)) return false;
        auto v = ParseDecimal(token, -MAX_COORDINATE, MAX_COORDINATE, why);
        if (!v) return false;
        out[i] = static_cast<float>(*v);
    }
    return true;
}
}  // namespace

// Inserts after the steps already at that frame, so steps added for one frame are played in the
// order they were added.
void InputScript::Add(Step step) {
    auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                               [](int64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(at, std::move(step));
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::vector<Step>& steps = script.steps_;  // gathered in file order, sorted once at the end
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // A "world" or "screen" line sets this for all lines after it until the next such line.
    // Scripts start in screen pixels.
    bool world = false;
    while (std::getline(lines, line)) {
        ++number;
        // Returns nullopt so that a bad line can be refused in a single return statement. The
        // first fault ends the parse, and no partial script is handed out.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // The comment is cut before anything else is read, so a "#" ends a text command's text as
        // well. Without one, find gives npos and substr keeps the whole line.
        size_t hash = line.find('#');
        std::string body = line.substr(0, hash);
        std::istringstream in(body);
        std::string frameText, command, why;
        if (!(in >> frameText)) continue;  // blank or comment
        if (frameText == "world" || frameText == "screen") {
            world = frameText == "world";
            continue;
        }
        // Frames count from 1, so a step at frame 0 is refused.
        auto frame = ParseInteger(frameText, 1, MAX_FRAME, why);
        if (!frame) return fail("frame number: " + why);
        if (!(in >> command)) return fail("a command must follow the frame number");
        Step step;
        step.frame = *frame;
        step.world = world;
        // Room for the longest command, pinch, with its four points.
        float v[8];
        if (command == "touch") {
            std::string fingerText, verb;
            if (!(in >> fingerText >> verb) || (verb != "press" && verb != "move" && verb != "release"))
                return fail("touch needs a finger number and press, move or release");
            auto finger = ParseInteger(fingerText, 0, 9, why);
            if (!finger) return fail("touch finger: " + why);
            if (!ReadNumbers(in, v, 2, why)) return fail("touch needs x and y" + (why.empty() ? "" : ": " + why));
            step.kind = verb == "press" ? Kind::Press : verb == "move" ? Kind::Move : Kind::Release;
            step.point = {v[0], v[1]};
            step.finger = static_cast<int>(*finger);
            steps.push_back(step);
        } else if (command == "pinch") {
            std::string framesText;
            if (!ReadNumbers(in, v, 8, why) || !(in >> framesText))
                return fail("pinch needs the two touches' start points, their end points and a number of frames" +
                            (why.empty() ? "" : ": " + why));
            auto frames = ParseInteger(framesText, 1, MAX_DRAG_FRAMES, why);
            if (!frames) return fail("pinch frames: " + why);
            // Checked before any step is stored, so an oversized gesture costs no memory. Each
            // finger takes a press, one move per frame and a release: 30 frames make 2 * 32 = 64
            // steps. A total of exactly one over the budget gets past this test and is refused by
            // the check at the end of the loop.
            if (steps.size() + 2 * (static_cast<size_t>(*frames) + 2) > MAX_STEPS + 1)
                return fail("the script goes over its budget of " + std::to_string(MAX_STEPS) +
                            " steps (each frame of a drag is a step)");
            // All of finger 1's steps are stored before finger 2's, so the frames run back here.
            // The sort at the end interleaves the two fingers frame by frame.
            for (int finger = 1; finger <= 2; ++finger) {
                Vec2 from = finger == 1 ? Vec2{v[0], v[1]} : Vec2{v[2], v[3]};
                Vec2 to = finger == 1 ? Vec2{v[4], v[5]} : Vec2{v[6], v[7]};
                Step touch = step;
                touch.finger = finger;
                touch.kind = Kind::Press;
                touch.point = from;
                steps.push_back(touch);
                touch.kind = Kind::Move;
                // Starts at 1 because the press already stands at the start point. At i equal to
                // the frame count the fraction is 1, so the last move lands on the end point.
                for (int64_t i = 1; i <= *frames; ++i) {
                    touch.frame = *frame + i;
                    touch.point = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(*frames));
                    steps.push_back(touch);
                }
                // The release shares its frame with the last move: a pinch of 2 frames from frame
                // 10 presses at 10, moves at 11 and 12 and releases at 12.
                touch.kind = Kind::Release;
                touch.point = to;
                steps.push_back(touch);
            }
        } else if (command == "press" || command == "move" || command == "release") {
            if (!ReadNumbers(in, v, 2, why))
                return fail(command + " needs x and y in screen pixels" + (why.empty() ? "" : ": " + why));
            step.kind = command == "press" ? Kind::Press : command == "move" ? Kind::Move : Kind::Release;
            step.point = {v[0], v[1]};
            steps.push_back(step);
        } else if (command == "drag") {
            std::string framesText;
            if (!ReadNumbers(in, v, 4, why) || !(in >> framesText))
                return fail("drag needs x1 y1 x2 y2 and a number of frames" + (why.empty() ? "" : ": " + why));
            auto frames = ParseInteger(framesText, 1, MAX_DRAG_FRAMES, why);
            if (!frames) return fail("drag frames: " + why);
            // The same early test as for a pinch, with one finger: a drag of the longest length,
            // 3600 frames, takes 3602 steps.
            if (steps.size() + static_cast<size_t>(*frames) + 2 > MAX_STEPS + 1)
                return fail("the script goes over its budget of " + std::to_string(MAX_STEPS) +
                            " steps (each frame of a drag is a step)");
            Vec2 from{v[0], v[1]}, to{v[2], v[3]};
            // A drag is a press on its own frame, a move on each following frame and a release on
            // the last one. From x 0 to 100 in 4 frames starting at frame 5, the moves are 25 at
            // 6, 50 at 7, 75 at 8 and 100 at 9, where the release follows.
            steps.push_back({*frame, Kind::Press, from, {}, SDLK_UNKNOWN, world});
            for (int64_t i = 1; i <= *frames; ++i)
                steps.push_back({*frame + i,
                                 Kind::Move,
                                 Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(*frames)),
                                 {},
                                 SDLK_UNKNOWN,
                                 world});
            steps.push_back({*frame + *frames, Kind::Release, to, {}, SDLK_UNKNOWN, world});
        } else if (command == "back" || command == "shake") {
            step.kind = command == "back" ? Kind::Back : Kind::Shake;
            steps.push_back(step);
        } else if (command == "tilt") {
            std::vector<std::string> tokens;
            // All remaining words are taken first because their number picks the form: one is an
            // angle, three are a reading, and any other count is refused.
            for (std::string t; in >> t;) tokens.push_back(t);
            const char* usage = "tilt needs degrees (0 upright, 180 upside down) or x y z in units of gravity";
            if (tokens.size() != 1 && tokens.size() != 3) return fail(usage);
            step.kind = Kind::Tilt;
            if (tokens.size() == 1) {
                auto degrees = ParseDecimal(tokens[0], -MAX_TILT_DEGREES, MAX_TILT_DEGREES, why);
                if (!degrees) return fail(std::string(usage) + ": " + why);
                // The angle is turned into a reading at once, so both forms are stored alike and
                // Apply need not tell them apart.
                step.acceleration = Input::TiltAcceleration(static_cast<float>(*degrees));
            } else {
                for (int i = 0; i < 3; ++i) {
                    auto a = ParseDecimal(tokens[i], -MAX_ACCELERATION, MAX_ACCELERATION, why);
                    if (!a) return fail(std::string(usage) + ": " + why);
                    v[i] = static_cast<float>(*a);
                }
                step.acceleration = {v[0], v[1], v[2]};
            }
            steps.push_back(step);
        } else if (command == "text") {
            std::string rest;
            std::getline(in, rest);
            // Only the one space that separates the command from its text is removed; further
            // spaces belong to the text and are typed.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            step.kind = Kind::Text;
            step.text = rest;
            steps.push_back(step);
            continue;  // the text is the rest of the line
        } else if (command == "key") {
            std::string name;
            if (!(in >> name)) return fail("key needs a key name");
            SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key == SDLK_UNKNOWN) return fail("unknown key \"" + name + "\"");
            // The key goes up one frame later. If both steps fell on one frame, the key would have
            // left the held set before game code could see it held.
            steps.push_back({*frame, Kind::KeyDown, {}, {}, key});
            steps.push_back({*frame + 1, Kind::KeyUp, {}, {}, key});
        } else {
            return fail("unknown command \"" + command +
                        "\" (press, move, release, drag, pinch, touch, back, shake, tilt, text, key; or a line world "
                        "or screen)");
        }
        // Leftover words are refused, so a line with one number too many fails instead of being
        // played in part.
        if (std::string extra; in >> extra) return fail("unexpected \"" + extra + "\" after " + command);
        if (steps.size() > MAX_STEPS)
            return fail("the script goes over its budget of " + std::to_string(MAX_STEPS) +
                        " steps (each frame of a drag is a step)");
    }
    // The sort has to be stable: a gesture's last move and its release have equal frames, and
    // swapping them would move a finger that is already up. Lines may stand in any frame order in
    // the script, and sorting once is cheaper than a sorted insert for each step.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!ReadFile(path, text, FileKind::Script, &why)) {
        error = path + ": " + why;
        return std::nullopt;
    }
    auto script = Parse(text, error);
    if (!script) error = path + ": " + error;
    return script;
}

// Frames have to be passed in rising order, since next_ does not go back and passed steps are not
// played again. Call it after Input::NewFrame, which would otherwise wipe the presses and text
// before they are read.
void InputScript::Apply(int64_t frame, const WorldToScreen& toScreen) {
    while (next_ < steps_.size() && steps_[next_].frame < frame) ++next_;  // steps of skipped frames
    for (; next_ < steps_.size() && steps_[next_].frame == frame; ++next_) {
        const Step& s = steps_[next_];
        // World points are converted when the step is played and not when it is parsed, so they
        // follow the view of that frame. Without a converter they are used unchanged.
        Vec2 point = s.world && toScreen ? toScreen(s.point) : s.point;
        switch (s.kind) {
            case Kind::Press: Input::PointerDown(point, s.finger); break;
            case Kind::Move: Input::PointerMove(point, s.finger); break;
            case Kind::Release: Input::PointerUp(point, s.finger); break;
            case Kind::Back: Input::Back(); break;
            case Kind::Shake: Input::Shake(); break;
            case Kind::Tilt: Input::SetAcceleration(s.acceleration); break;
            case Kind::Text: Input::Text(s.text); break;
            case Kind::KeyDown: Input::KeyDown(s.key); break;
            case Kind::KeyUp: Input::KeyUp(s.key); break;
        }
    }
}

// Writes one line per step, so a drag comes out as its single press, moves and release, not as a
// drag line. Points are rounded to three decimals.
std::string InputScript::Text() const {
    std::ostringstream out;
    bool world = false;
    for (const Step& s : steps_) {
        // Parsing the "key" line again makes the key-up at the following frame, whatever frame
        // this step had.
        if (s.kind == Kind::KeyUp) continue;  // "key" writes both
        // A mode line is written only where the mode changes, starting from screen as Parse does.
        if (s.world != world) {
            world = s.world;
            out << (world ? "world\n" : "screen\n");
        }
        out << s.frame << ' ';
        // Finger 0 uses the plain commands. Other fingers get the longer form, such as "12 touch 2
        // press 100.000 200.000".
        if (s.finger != 0) out << "touch " << s.finger << ' ';
        char point[64];
        std::snprintf(point, sizeof point, "%.3f %.3f", s.point.x, s.point.y);
        switch (s.kind) {
            case Kind::Press: out << "press " << point; break;
            case Kind::Move: out << "move " << point; break;
            case Kind::Release: out << "release " << point; break;
            case Kind::Back: out << "back"; break;
            case Kind::Shake: out << "shake"; break;
            case Kind::Tilt: {
                char a[96];
                // Written as three numbers even if the script gave an angle, since the angle
                // itself is not kept: "tilt 90" comes back as "tilt 1 0 0".
                std::snprintf(a, sizeof a, "%.6g %.6g %.6g", s.acceleration.x, s.acceleration.y, s.acceleration.z);
                out << "tilt " << a;
                break;
            }
            case Kind::Text: out << "text " << s.text; break;
            case Kind::KeyDown: out << "key " << SDL_GetKeyName(s.key); break;
            case Kind::KeyUp: break;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace eng
