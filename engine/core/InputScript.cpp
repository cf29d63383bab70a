#include "engine/core/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"

namespace eng {
namespace {
bool ReadNumbers(std::istringstream& in, float* out, int count) {
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i])) return false;
    return true;
}
}  // namespace

void InputScript::Add(Step step) {
    auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                               [](int64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(at, std::move(step));
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        size_t hash = line.find('#');
        std::string body = line.substr(0, hash);
        std::istringstream in(body);
        std::string frameText, command;
        if (!(in >> frameText)) continue;  // blank or comment
        char* end = nullptr;
        long long frame = std::strtoll(frameText.c_str(), &end, 10);
        if (*end != '\0' || frame < 1) return fail("expected a frame number of 1 or more, got \"" + frameText + "\"");
        if (!(in >> command)) return fail("a command must follow the frame number");
        Step step;
        step.frame = frame;
        float v[5];
        if (command == "press" || command == "move" || command == "release") {
            if (!ReadNumbers(in, v, 2)) return fail(command + " needs x and y in screen pixels");
            step.kind = command == "press" ? Kind::Press : command == "move" ? Kind::Move : Kind::Release;
            step.point = {v[0], v[1]};
            script.Add(step);
        } else if (command == "drag") {
            if (!ReadNumbers(in, v, 5) || v[4] < 1)
                return fail("drag needs x1 y1 x2 y2 and a number of frames of 1 or more");
            int frames = static_cast<int>(v[4]);
            Vec2 from{v[0], v[1]}, to{v[2], v[3]};
            script.Add({frame, Kind::Press, from});
            for (int i = 1; i <= frames; ++i)
                script.Add({frame + i, Kind::Move, Vec2::Lerp(from, to, static_cast<float>(i) / frames)});
            script.Add({frame + frames, Kind::Release, to});
        } else if (command == "back" || command == "shake") {
            step.kind = command == "back" ? Kind::Back : Kind::Shake;
            script.Add(step);
        } else if (command == "text") {
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            step.kind = Kind::Text;
            step.text = rest;
            script.Add(step);
        } else if (command == "key") {
            std::string name;
            if (!(in >> name)) return fail("key needs a key name");
            SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key == SDLK_UNKNOWN) return fail("unknown key \"" + name + "\"");
            script.Add({frame, Kind::KeyDown, {}, {}, key});
            script.Add({frame + 1, Kind::KeyUp, {}, {}, key});
        } else {
            return fail("unknown command \"" + command + "\" (press, move, release, drag, back, shake, text, key)");
        }
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto script = Parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

void InputScript::Apply(int64_t frame) {
    while (next_ < steps_.size() && steps_[next_].frame < frame) ++next_;  // steps of skipped frames
    for (; next_ < steps_.size() && steps_[next_].frame == frame; ++next_) {
        const Step& s = steps_[next_];
        switch (s.kind) {
            case Kind::Press: Input::PointerDown(s.point); break;
            case Kind::Move: Input::PointerMove(s.point); break;
            case Kind::Release: Input::PointerUp(s.point); break;
            case Kind::Back: Input::Back(); break;
            case Kind::Shake: Input::Shake(); break;
            case Kind::Text: Input::Text(s.text); break;
            case Kind::KeyDown: Input::KeyDown(s.key); break;
            case Kind::KeyUp: Input::KeyUp(s.key); break;
        }
    }
}

}  // namespace eng
