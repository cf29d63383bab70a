/*
 * Turns the JSON text of a controller into a state machine whose names have been resolved to
 * indices, and keeps loaded ones for sharing. Load looks in the cache, then reads the file and
 * hands its text to Parse, which runs Read on the parsed root. Read goes in dependency order:
 * clips, parameters, state names, then each state's body and the root's other keys, since
 * conditions and transitions are resolved on the spot. Most faults are reported through the
 * ReadContext and reading goes on, so one run can list many of them. The controller is then
 * dropped as a whole, so half-built pieces never reach a caller.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/core/Files.h"
#include "engine/data/DataFile.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {

// Keyed by the full content path with its extension. The map is built on the first call, so it is
// ready however early that comes.
std::map<std::string, std::shared_ptr<AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>> cache;
    return cache;
}

// A false return means only that the value was not a list. Faults inside entries show up in ctx
// alone, and Read goes by that error count rather than by this result.
bool ReadParameters(const JsonValue& j, AnimatorController& c, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of parameters {\"name\", \"type\"}");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.Push(i);
        const JsonValue& p = j[i];
        const JsonValue* name = p.Find("name");
        const JsonValue* type = p.Find("type");
        AnimatorParameter param;
        if (!p.is_object() || !name || !name->is_string() || name->AsString().empty()) {
            ctx.Error("expected a parameter {\"name\", \"type\", \"default\"}, got " + ReadContext::Describe(p));
        } else {
            param.name = name->AsStdString();
            // A missing type becomes an empty string, which matches no branch and so gets the same
            // error as a misspelt one.
            std::string_view t = type ? type->AsString() : "";
            if (t == "Trigger")
                param.type = AnimatorParameterType::Trigger;
            else if (t == "Bool")
                param.type = AnimatorParameterType::Bool;
            else if (t == "Int")
                param.type = AnimatorParameterType::Int;
            else if (t == "Float")
                param.type = AnimatorParameterType::Float;
            else
                ctx.ErrorAt("type", "a parameter's type is Trigger, Bool, Int or Float");
            // Must come before AddParameter, or each parameter would find itself and count as its
            // own duplicate.
            if (c.FindParameter(param.name) >= 0) ctx.ErrorAt("name", "a second parameter \"" + param.name + "\"");
            for (const JsonMember& m : Members(p)) {
                if (m.key == "default") {
                    ctx.Push(m.key);
                    // A boolean default becomes 1 or 0, because values of every type are held as
                    // floats; anything else goes through the float reader.
                    if (m.value.is_boolean())
                        param.defaultValue = m.value.AsBool() ? 1.0f : 0.0f;
                    else
                        fieldio::ReadFloat(m.value, param.defaultValue, ctx);
                    ctx.Pop();
                } else if (m.key != "name" && m.key != "type") {
                    ctx.ErrorAt(m.key, "unknown parameter key (name, type, default)");
                }
            }
            c.AddParameter(param);
        }
        ctx.Pop();
    }
    return true;
}

// Needs the parameter list complete, as the name is turned into an index here and the parameter's
// type decides which tests are allowed. For a Float "Speed", {"parameter": "Speed", "greater":
// 0.5} gives Test::Greater with threshold 0.5. Returns false only when there is no parameter to
// refer to; a wrong test is reported but still returns true.
bool ReadCondition(const JsonValue& j, const AnimatorController& c, AnimatorCondition& out, ReadContext& ctx) {
    using Test = AnimatorCondition::Test;
    const JsonValue* name = j.Find("parameter");
    if (!j.is_object() || !name) {
        ctx.Error("expected a condition {\"parameter\", ...}, got " + ReadContext::Describe(j));
        return false;
    }
    out.parameter = c.FindParameter(name->AsString());
    if (out.parameter < 0) {
        ctx.ErrorAt("parameter", "no parameter " + ReadContext::Describe(*name) + " in \"parameters\"");
        return false;
    }
    const AnimatorParameter& p = c.parameters[static_cast<size_t>(out.parameter)];
    bool numeric = p.type == AnimatorParameterType::Int || p.type == AnimatorParameterType::Float;
    int tests = 0;
    for (const JsonMember& m : Members(j)) {
        if (m.key == "parameter") continue;
        ctx.Push(m.key);
        // Counts unsuitable keys too, so a condition with one wrong test gets that error alone and
        // not also the one for having no test.
        ++tests;
        if (m.key == "is" && p.type == AnimatorParameterType::Bool) {
            bool b = true;
            fieldio::ReadBool(m.value, b, ctx);
            out.test = b ? Test::IsTrue : Test::IsFalse;
        } else if (numeric && (m.key == "greater" || m.key == "less" || m.key == "equals" || m.key == "notEquals")) {
            fieldio::ReadFloat(m.value, out.threshold, ctx);
            out.test = m.key == "greater"  ? Test::Greater
                       : m.key == "less"   ? Test::Less
                       : m.key == "equals" ? Test::Equals
                                           : Test::NotEquals;
        } else {
            ctx.Error(p.type == AnimatorParameterType::Trigger ? "a trigger condition has only \"parameter\""
                      : numeric ? "a number is tested by \"greater\", \"less\", \"equals\" or \"notEquals\""
                                : "a bool is tested by \"is\"");
        }
        ctx.Pop();
    }
    if (tests > 1) ctx.Error("a condition tests one thing");
    // With no test given, a trigger asks for IsSet and a bool for IsTrue. A number has no natural
    // default, so it is an error, and the IsTrue stored for it goes away with the rejected
    // controller.
    if (tests == 0) {
        if (numeric) ctx.Error("a number condition needs \"greater\", \"less\", \"equals\" or \"notEquals\"");
        out.test = p.type == AnimatorParameterType::Trigger ? Test::IsSet : Test::IsTrue;
    }
    return true;
}

// Serves both a state's own transitions and "anyState". Every state name must be indexed before it
// runs, because targets may lie later in the list. List order is kept in out.
bool ReadTransitions(const JsonValue& j, AnimatorController& c, std::vector<AnimatorTransition>& out,
                     ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of transitions {\"to\", \"conditions\", \"exitTime\"}");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.Push(i);
        const JsonValue& t = j[i];
        const JsonValue* to = t.Find("to");
        AnimatorTransition tr;
        if (!t.is_object() || !to) {
            ctx.Error("expected a transition {\"to\", \"conditions\", \"exitTime\"}, got " + ReadContext::Describe(t));
            ctx.Pop();
            continue;
        }
        tr.to = c.FindState(to->AsString());
        // The transition is still appended with a target of -1; the error recorded here makes Read
        // return nullptr, so that index is never handed out.
        if (tr.to < 0) ctx.ErrorAt("to", "no state " + ReadContext::Describe(*to));
        for (const JsonMember& m : Members(t)) {
            ctx.Push(m.key);
            if (m.key == "conditions") {
                if (!m.value.is_array()) ctx.Error("expected a list of conditions");
                for (size_t k = 0; m.value.is_array() && k < m.value.size(); ++k) {
                    ctx.Push(k);
                    AnimatorCondition cond;
                    if (ReadCondition(m.value[k], c, cond, ctx)) tr.conditions.push_back(cond);
                    ctx.Pop();
                }
            } else if (m.key == "exitTime") {
                tr.hasExitTime = fieldio::ReadFloat(m.value, tr.exitTime, ctx);
                // Written as a negated range so that NaN, which fails both comparisons, is
                // rejected as well.
                if (tr.hasExitTime && !(tr.exitTime >= 0 && tr.exitTime <= 1000))
                    ctx.Error("an exit time is a normalised time from 0 to 1000");
            } else if (m.key != "to") {
                ctx.Error("unknown transition key (to, conditions, exitTime)");
            }
            ctx.Pop();
        }
        // Without this, a transition with no conditions and no exit time would have nothing to
        // hold it back. exitTime still has its initial 1 here.
        if (tr.conditions.empty() && !tr.hasExitTime) tr.hasExitTime = true;  // at the clip's end
        out.push_back(std::move(tr));
        ctx.Pop();
    }
    return true;
}

}  // namespace

// The index entry is made first: size() is then the position the state is about to take, and the
// name has not yet been moved away. emplace leaves an existing entry alone, which is why the first
// of two equal names wins.
void AnimatorController::AddState(AnimatorState state) {
    stateIndex_.emplace(state.name, static_cast<int>(states.size()));
    states.push_back(std::move(state));
}

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameterIndex_.emplace(parameter.name, static_cast<int>(parameters.size()));
    parameters.push_back(std::move(parameter));
}

int AnimatorController::FindState(std::string_view name) const {
    // The map's std::less<> comparator allows lookup by string_view without building a
    // std::string.
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string text, const std::string& file,
                                                              std::vector<LoadError>& errors) {
    // The caller's list may already hold errors from other files, so success is judged by growth,
    // not by emptiness.
    size_t before = errors.size();
    std::shared_ptr<AnimatorController> c;
    // c stays null if the callback is not run. The count is checked again afterwards, so an error
    // added outside Read also rejects the controller.
    DataFile::ReadText(
        std::move(text), file, [&](const JsonValue& root, ReadContext& ctx) { c = Read(root, file, ctx); }, errors);
    return errors.size() == before ? c : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Read(const JsonValue& root, const std::string& file,
                                                             ReadContext& ctx) {
    size_t before = ctx.errorCount();
    if (!root.is_object()) {
        ctx.Error("expected a controller {\"parameters\", \"states\", \"clips\"}");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    const JsonValue* states = root.Find("states");
    // At least one state is required so that the initial defaultState of 0 is a valid index.
    if (!states || !states->is_array() || states->size() == 0) {
        ctx.Error("a controller needs \"states\": a list with at least one state");
        return nullptr;
    }
    // Clips first, then parameters and the state names, so transitions can name any of them.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    if (const JsonValue* list = root.Find("clips")) {
        ctx.Push("clips");
        if (!list->is_object()) ctx.Error("expected an object of named clips");
        for (const JsonMember& m : Members(*list)) {
            ctx.Push(m.key);
            // A clip that reads as null is not entered, so a state naming it adds a "no clip"
            // error of its own.
            if (auto clip = AnimationClip::Read(m.value, std::string(m.key), ctx)) clips[std::string(m.key)] = clip;
            ctx.Pop();
        }
        ctx.Pop();
    }
    if (const JsonValue* params = root.Find("parameters")) {
        ctx.Push("parameters");
        ReadParameters(*params, *c, ctx);
        ctx.Pop();
    }
    ctx.Push("states");
    // First pass: names only, so that a transition in state 0 can point at state 5.
    for (size_t i = 0; i < states->size(); ++i) {
        const JsonValue& s = (*states)[i];
        ctx.Push(i);
        AnimatorState state;
        const JsonValue* name = s.Find("name");
        if (!s.is_object() || !name || !name->is_string() || name->AsString().empty()) {
            ctx.Error("expected a state {\"name\", \"clip\", \"speed\", \"transitions\"}, got " +
                      ReadContext::Describe(s));
        } else {
            state.name = name->AsStdString();
            if (c->FindState(state.name) >= 0) ctx.ErrorAt("name", "a second state \"" + state.name + "\"");
        }
        // A malformed entry is added too, without a name, to keep c->states[i] lined up with entry
        // i of the JSON list for the second pass.
        c->AddState(std::move(state));
        ctx.Pop();
    }
    for (size_t i = 0; i < states->size(); ++i) {
        const JsonValue& s = (*states)[i];
        if (!s.is_object()) continue;
        // The reference stays valid through the loop because no state is added after the first
        // pass.
        AnimatorState& state = c->states[i];
        ctx.Push(i);
        for (const JsonMember& m : Members(s)) {
            ctx.Push(m.key);
            if (m.key == "clip") {
                if (m.value.is_string()) {
                    auto it = clips.find(m.value.AsString());
                    if (it == clips.end())
                        ctx.Error("no clip " + ReadContext::Describe(m.value) + " in \"clips\"");
                    else
                        state.clip = it->second;
                } else {
                    // An inline clip belongs to this state and takes its name, while a named one
                    // is shared by each state that refers to it.
                    state.clip = AnimationClip::Read(m.value, state.name, ctx);
                }
            } else if (m.key == "speed") {
                // The range is checked only after a successful read, so a value of the wrong kind
                // gives one error, not two. Zero is allowed.
                if (fieldio::ReadFloat(m.value, state.speed, ctx) && !(state.speed >= 0 && state.speed <= 1000))
                    ctx.Error("a state's speed is from 0 to 1000");
            } else if (m.key == "transitions") {
                ReadTransitions(m.value, *c, state.transitions, ctx);
            } else if (m.key != "name") {
                ctx.Error("unknown state key (name, clip, speed, transitions)");
            }
            ctx.Pop();
        }
        // Covers both a state without a clip and an inline clip that failed to read, so users of a
        // state need no null check.
        if (!state.clip) {
            auto empty = std::make_shared<AnimationClip>();
            empty->name = state.name;
            state.clip = empty;
        }
        ctx.Pop();
    }
    ctx.Pop();
    // Comes after the states because "anyState" and "defaultState" refer to them by name, wherever
    // the keys stand in the file.
    for (const JsonMember& m : Members(root)) {
        ctx.Push(m.key);
        if (m.key == "anyState") {
            ReadTransitions(m.value, *c, c->anyState, ctx);
        } else if (m.key == "defaultState") {
            c->defaultState = c->FindState(m.value.AsString());
            if (c->defaultState < 0) {
                ctx.Error("no state " + ReadContext::Describe(m.value));
                c->defaultState = 0;
            }
        } else if (m.key == "unscaled") {
            fieldio::ReadBool(m.value, c->unscaled, ctx);
        } else if (m.key != "states" && m.key != "clips" && m.key != "parameters") {
            ctx.Error("unknown controller key (parameters, states, anyState, defaultState, unscaled, clips)");
        }
        ctx.Pop();
    }
    // Compared with the count on entry, so errors the context already held do not reject this
    // controller.
    if (ctx.errorCount() != before) return nullptr;
    return c;
}

// Callers share one object, so a change made through the result is seen by every holder. error is
// written only on failure. Failures are not cached, so a later call tries the file again.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& relPath, std::string& error) {
    std::string rel = Resources::WithJsonExtension(relPath);
    std::string key = Resources::ContentDir() + "/" + rel;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string text;
    if (std::string why; !ReadFile(key, text, FileKind::Content, &why)) {
        error = why == NO_SUCH_FILE ? "no animator controller \"" + rel + "\" under the content folder"
                                    : "cannot read the animator controller \"" + rel + "\": " + why;
        return nullptr;
    }
    std::vector<LoadError> errors;
    auto c = Parse(std::move(text), Resources::DisplayName(key), errors);
    if (!c) {
        // Only the first error fits in the single string; the rest of the list is dropped.
        error = errors.empty() ? "cannot read " + rel : errors.front().Text();
        return nullptr;
    }
    c->path = relPath;
    Cache()[key] = c;
    return c;
}

// Drops only the cache's own references: controllers still held elsewhere live on, and the next
// Load of the same path builds a separate object.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace eng
