#pragma once
// An animator controller: the state machine an Animator runs, read from a file in content/anim/
// ("anim/panel" is content/anim/panel.json) and shared by every animator that names it.
//
//     { "parameters": [ { "name": "Close", "type": "Trigger" }, { "name": "Open", "type": "Bool" } ],
//       "unscaled": true,
//       "states": [
//         { "name": "Opening", "clip": "open",
//           "transitions": [ { "to": "Closing", "conditions": [ { "parameter": "Close" } ] } ] },
//         { "name": "Closing", "clip": "close" } ],
//       "anyState": [],
//       "clips": { "open": { ... }, "close": { ... } } }
//
// The first state is the default one unless "defaultState" names another. A state's "clip" names
// one of "clips" or is a clip itself (AnimationClip.h); "speed" multiplies its time. A transition
// goes to "to" when all its conditions hold and, with "exitTime", once the state's normalised time
// has reached it; one without conditions leaves at exitTime 1 by default. Conditions: a trigger
// (it is used up by the transition), a bool ("is": true by default), or an int or float compared
// by "greater", "less", "equals" or "notEquals". "anyState" transitions are tried first, from
// every state but their own target. "unscaled" runs every animator of the controller on real time.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/LoadError.h"

namespace eng {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bools and triggers as 0 or 1
};

struct AnimatorCondition {
    enum class Test { IsSet, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
    int parameter = 0;  // index into the controller's parameters
    Test test = Test::IsSet;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = 0;  // state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // never null: a state without a clip holds an empty one
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string path;  // as named in data ("anim/panel")
    std::string file;  // for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;
    bool unscaled = false;

    /// Reads a controller from file text; nullptr when it has faults (each added to errors).
    static std::shared_ptr<AnimatorController> Parse(std::string text, const std::string& file,
                                                     std::vector<LoadError>& errors);
    /// The same for a parsed file, faults reported through ctx.
    static std::shared_ptr<AnimatorController> Read(const JsonValue& root, const std::string& file, ReadContext& ctx);
    /// Loads content/<relPath>.json once and keeps it; nullptr with a reason when it cannot.
    static std::shared_ptr<AnimatorController> Load(const std::string& relPath, std::string& error);
    static void ClearCache();

    /// Appends a state or a parameter and indexes it by name (the first of a name is found).
    void AddState(AnimatorState state);
    void AddParameter(AnimatorParameter parameter);
    /// Index by name, or -1; by map, so a controller of many states reads in n log n.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> stateIndex_, parameterIndex_;
};

}  // namespace eng
