/*
 * Turns JSON into checked animation clips and plays them on a tree of objects. Reading collects
 * errors in the ReadContext and yields a clip only when there were none, which lets the playing
 * code rely on sorted keys and events. A ClipPlayer must be bound first: Bind looks up each
 * curve's object and component and each event's method once. After that Apply writes the pose for
 * a state time, and FireEvents calls what lies between two state times. Both walk the clip's lists
 * by index alongside the player's own targets and calls.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonValue.h"
#include "engine/data/ReadContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace eng {

namespace {

struct PropertyName {
    const char* name;
    ClipProperty property;
};
// The spellings a curve's "property" may have. ReadCurve compares them exactly, capitals included,
// so a ClipProperty without a row here cannot be reached from data.
const PropertyName PROPERTIES[] = {
    {"localPosition", ClipProperty::LocalPosition},
    {"localPosition.x", ClipProperty::LocalPositionX},
    {"localPosition.y", ClipProperty::LocalPositionY},
    {"localRotation", ClipProperty::LocalRotation},
    {"localScale", ClipProperty::LocalScale},
    {"localScale.x", ClipProperty::LocalScaleX},
    {"localScale.y", ClipProperty::LocalScaleY},
    {"color", ClipProperty::Color},
    {"alpha", ClipProperty::Alpha},
    {"fillAmount", ClipProperty::FillAmount},
    {"active", ClipProperty::Active},
    {"sprite", ClipProperty::Sprite},
};

// Built from the table for error messages, so a property added there is listed in them without
// another edit.
std::string PropertyList() {
    std::string out;
    for (const PropertyName& p : PROPERTIES) out += (out.empty() ? "" : ", ") + std::string(p.name);
    return out;
}

// There is no halfway between two sprites or between on and off. Apply uses KeyAt for these and
// ValueAt for the rest, so a new property that must not blend has to be named here.
bool IsStepped(ClipProperty p) {
    return p == ClipProperty::Active || p == ClipProperty::Sprite;
}

// Reads one key's value for the curve's property.
constexpr float MAX_KEY_VALUE = 1e6f;

// Stores the value in the layout Apply expects for the property: vectors and colours fill value
// from [0] up, flags and single numbers use [0] alone, and a sprite goes into key.sprite. On false
// the key is not to be kept.
bool ReadKeyValue(const JsonValue& j, ClipProperty p, ClipKey& key, ReadContext& ctx) {
    switch (p) {
        case ClipProperty::LocalPosition: {
            Vec3 v;
            if (!fieldio::ReadVec3(j, v, ctx)) return false;
            key.value = {v.x, v.y, v.z, 0};
            return true;
        }
        case ClipProperty::LocalScale: {
            if (j.is_number()) {
                float s = j.AsFloat();
                // NAN in [2] marks a z that was not given, and Apply then keeps the object's own.
                // The number 0.8 becomes {0.8, 0.8, NAN, 0}.
                key.value = {s, s, NAN, 0};  // z is left as it is
                return true;
            }
            Vec3 v(1, 1, 1);
            if (!fieldio::ReadVec3(j, v, ctx)) return false;
            // A list of two numbers gets the same mark: [1, 2] stores z as NAN, [1, 2, 3] stores
            // it as 3.
            key.value = {v.x, v.y, j.size() == 2 ? NAN : v.z, 0};
            return true;
        }
        case ClipProperty::Color: {
            Color c;
            if (!fieldio::ReadColor(j, c, ctx)) return false;
            key.value = {c.r, c.g, c.b, c.a};
            return true;
        }
        case ClipProperty::Active: {
            bool b = false;
            if (!fieldio::ReadBool(j, b, ctx)) return false;
            key.value[0] = b ? 1.0f : 0.0f;
            return true;
        }
        case ClipProperty::Sprite: {
            std::string name;
            if (!fieldio::ReadText(j, name, ctx)) return false;
            std::string error;
            key.sprite = Assets::Resolve<Sprite>(name, error);
            if (!key.sprite) {
                ctx.Error(error.empty() ? "no such sprite" : error);
                return false;
            }
            return true;
        }
        // What remains is one number in value[0]: a single axis of position or scale, the
        // rotation, alpha or fill amount.
        default: return fieldio::ReadFloat(j, key.value[0], ctx);
    }
}

// Works in two rounds, first the other members and then the keys, because a key's value can be
// parsed only once the property is known and the members may come in any order. Most faults do not
// end the reading, so one run can report several.
bool ReadCurve(const JsonValue& j, ClipCurve& curve, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a curve {\"path\", \"property\", \"keys\"}, got " + ReadContext::Describe(j));
        return false;
    }
    // The context may already hold errors from elsewhere; comparing counts shows whether this
    // curve added its own.
    size_t before = ctx.errorCount();
    const JsonValue* property = j.Find("property");
    const JsonValue* keys = j.Find("keys");
    if (!property) ctx.Error("a curve needs a \"property\" (" + PropertyList() + ")");
    if (!keys) ctx.Error("a curve needs \"keys\": [[time, value], ...]");
    for (const JsonMember& m : Members(j)) {
        // Push and Pop keep the context's position in step with the value being read, so that
        // errors point at it. Whatever is pushed must be popped on the way out, early returns
        // included.
        ctx.Push(m.key);
        if (m.key == "path") {
            fieldio::ReadText(m.value, curve.path, ctx);
        } else if (m.key == "component") {
            fieldio::ReadText(m.value, curve.component, ctx);
        } else if (m.key == "property") {
            std::string_view name = m.value.AsString();
            auto it = std::find_if(std::begin(PROPERTIES), std::end(PROPERTIES),
                                   [&](const PropertyName& p) { return name == p.name; });
            if (it == std::end(PROPERTIES))
                ctx.Error("unknown property " + ReadContext::Describe(m.value) + " (" + PropertyList() + ")");
            else
                curve.property = it->property;
        } else if (m.key == "ease") {
            int64_t e = 0;
            if (fieldio::ReadEnum(m.value, typeid(Ease), e, ctx)) curve.ease = static_cast<Ease>(e);
        } else if (m.key != "keys") {
            ctx.Error("unknown curve key \"" + std::string(m.key) + "\" (path, component, property, ease, keys)");
        }
        ctx.Pop();
    }
    // With a bad property the keys would be read as the default LocalPosition and give misleading
    // errors, so stop before them.
    if (ctx.errorCount() != before || !keys) return false;
    ctx.Push("keys");
    if (!keys->is_array() || keys->size() == 0) {
        ctx.Error("expected a list of [time, value] keys");
        ctx.Pop();
        return false;
    }
    float last = -1;
    for (size_t i = 0; i < keys->size(); ++i) {
        const JsonValue& k = (*keys)[i];
        ctx.Push(i);
        ClipKey key;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            ctx.Error("expected [time, value], got " + ReadContext::Describe(k));
        } else if (float t = k[0].AsFloat(); !(t >= 0 && t <= 3600)) {
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused as well.
            ctx.Error("a key's time must be from 0 to 3600 seconds, got " + ReadContext::Describe(k[0]));
        } else if (t < last) {
            // Equal times are allowed and make a jump: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4
            // fails at the third key. KeyAt and ValueAt search by halves and would give wrong keys
            // in an unsorted list.
            ctx.Error("keys must be in time order");
        } else {
            key.time = last = t;
            // The value is entry 1 of the pair, so errors from here on point at it and not at the
            // whole key.
            ctx.Push(size_t{1});
            if (ReadKeyValue(k[1], curve.property, key, ctx)) {
                // As for an object's own pose: a key of 1e308 would put what it moves out of reach.
                bool within = true;
                // NAN has to pass, as it stands for a scale's missing z. An infinity fails the
                // comparison, and entries the property does not use are 0 and pass.
                for (float v : key.value) within = within && (std::isnan(v) || std::fabs(v) <= MAX_KEY_VALUE);
                if (within)
                    curve.keys.push_back(std::move(key));
                else
                    ctx.Error("expected numbers from -1e+06 to 1e+06, got " + k[1].Dump());
            }
            ctx.Pop();
        }
        ctx.Pop();
    }
    ctx.Pop();
    // KeyAt, ValueAt and the length worked out in AnimationClip::Read take front() or back() of
    // the keys, so an accepted curve must not be empty. An empty list was turned away above, and
    // one faulty key fails the whole curve.
    return ctx.errorCount() == before;
}

bool ReadEvent(const JsonValue& j, ClipEvent& event, ReadContext& ctx) {
    if (!j.is_object() || !j.Contains("time")) {
        ctx.Error("expected an event {\"time\", \"call\" or \"name\"}, got " + ReadContext::Describe(j));
        return false;
    }
    size_t before = ctx.errorCount();
    for (const JsonMember& m : Members(j)) {
        ctx.Push(m.key);
        if (m.key == "time") {
            // The range is tested only after the number could be read, so an unreadable time is
            // not reported twice.
            if (fieldio::ReadFloat(m.value, event.time, ctx) && !(event.time >= 0 && event.time <= 3600))
                ctx.Error("an event's time must be from 0 to 3600 seconds");
        } else if (m.key == "name") {
            fieldio::ReadText(m.value, event.name, ctx);
        } else if (m.key == "target") {
            fieldio::ReadText(m.value, event.target, ctx);
        } else if (m.key == "call") {
            fieldio::ReadText(m.value, event.call, ctx);
        } else if (m.key == "arg") {
            const JsonValue& v = m.value;
            if (v.is_boolean())
                event.arg = v.AsBool();
            else if (v.is_number_integer())
                event.arg = static_cast<int>(v.AsInt());
            else if (v.is_number())
                event.arg = v.AsFloat();
            else if (v.is_string())
                event.arg = v.AsStdString();
            else
                ctx.Error("an event's argument is a bool, a number or a text, got " + ReadContext::Describe(v));
        } else {
            ctx.Error("unknown event key \"" + std::string(m.key) + "\" (time, name, target, call, arg)");
        }
        ctx.Pop();
    }
    // Asked only when nothing else failed, so a call or name that could not be read is not also
    // reported as missing.
    if (ctx.errorCount() == before && event.call.empty() && event.name.empty())
        ctx.Error("an event needs a \"call\" (a method of the object) or a \"name\"");
    return ctx.errorCount() == before;
}

}  // namespace

// Fills a new clip and hands it out only if no error was added, so the caller gets a complete clip
// or nullptr. A faulty curve or event does not stop the loop; the ones after it are still checked.
std::shared_ptr<AnimationClip> AnimationClip::Read(const JsonValue& j, std::string name, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a clip {\"length\", \"loop\", \"curves\", \"events\"}, got " + ReadContext::Describe(j));
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    size_t before = ctx.errorCount();
    bool hasLength = false;
    for (const JsonMember& m : Members(j)) {
        ctx.Push(m.key);
        if (m.key == "length") {
            hasLength = fieldio::ReadFloat(m.value, clip->length, ctx);
            if (hasLength && !(clip->length >= 0 && clip->length <= 3600))
                ctx.Error("a clip's length must be from 0 to 3600 seconds");
        } else if (m.key == "loop") {
            fieldio::ReadBool(m.value, clip->loop, ctx);
        } else if (m.key == "curves" || m.key == "events") {
            if (!m.value.is_array()) ctx.Error("expected a list");
            // The list test is part of the loop condition so that a value of another type is never
            // indexed: its error is reported and the loop runs zero times.
            for (size_t i = 0; m.value.is_array() && i < m.value.size(); ++i) {
                ctx.Push(i);
                if (m.key == "curves") {
                    ClipCurve curve;
                    if (ReadCurve(m.value[i], curve, ctx)) clip->curves.push_back(std::move(curve));
                } else {
                    ClipEvent event;
                    if (ReadEvent(m.value[i], event, ctx)) clip->events.push_back(std::move(event));
                }
                ctx.Pop();
            }
        } else {
            ctx.Error("unknown clip key \"" + std::string(m.key) + "\" (length, loop, curves, events)");
        }
        ctx.Pop();
    }
    if (ctx.errorCount() != before) return nullptr;
    // Events, unlike keys, may be written in any order. A stable sort keeps those with equal times
    // as written, which is the order FireEvents calls them in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // Without a length the clip lasts until its latest key or event: curves that end at 0.2 and
    // 0.3 with an event at 0.5 give 0.5. A length that was given stands, even if keys lie beyond
    // it.
    if (!hasLength) {
        for (const ClipCurve& c : clip->curves) clip->length = std::max(clip->length, c.keys.back().time);
        for (const ClipEvent& e : clip->events) clip->length = std::max(clip->length, e.time);
    }
    return clip;
}

// State time keeps growing while a state plays, so the wrapping is done in double and only the
// small result becomes a float. For a length of 2, state time 5 gives 1 in a loop and 2 otherwise.
// In a loop a time of exactly 2 gives 0, the start of the next pass.
float ClipPlayer::ClipTime(double stateTime) const {
    if (!clip_) return 0;
    const double length = clip_->length;
    if (length <= 0) return 0;
    // Only the end is clamped. A negative time passes through, and the curves answer it with their
    // first key.
    if (!loop_) return static_cast<float>(std::min<double>(stateTime, length));
    return static_cast<float>(std::fmod(std::max(0.0, stateTime), length));
}

// The search finds the first key later than t, and the one before it is in force. With keys at 0
// and 0.5, t = 0.49 gives the first and t = 0.5 the second. The keys must not be empty.
const ClipKey& ClipCurve::KeyAt(float t) const {
    // The last key at or before t.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    return it == keys.begin() ? keys.front() : *(it - 1);
}

// Blends the keys on either side of t and holds the end keys outside their range. With 0 at 0
// seconds and 10 at 2 seconds, t = 0.5 is a fraction of 0.25, so a linear curve gives 2.5.
std::array<float, 4> ClipCurve::ValueAt(float t) const {
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const ClipKey& a = *(next - 1);
    const ClipKey& b = *next;
    float span = b.time - a.time;
    // Here a.time <= t < b.time, so the fraction starts at 0 and stays below 1. An ease that
    // overshoots, such as OutBack, can still take e past 1 and the result beyond both keys.
    float e = Evaluate(ease, span > 0 ? (t - a.time) / span : 1);
    std::array<float, 4> v;
    // All four entries are blended whatever the property. NAN in either key makes the result NAN,
    // so between a scale key with z and one without it the object keeps its own z.
    for (size_t i = 0; i < 4; ++i) v[i] = a.value[i] + (b.value[i] - a.value[i]) * e;
    return v;
}

// ---------------------------------------------------------------- playing

void ClipPlayer::Bind(std::shared_ptr<const AnimationClip> clip, GameObject* root, const std::string& where) {
    // Searching here spares Apply a search of the tree each time. The loop setting is taken from
    // the clip again, so SetLoop has to be called after Bind to have an effect.
    clip_ = std::move(clip);
    loop_ = clip_ && clip_->loop;
    targets_.clear();
    calls_.clear();
    if (!clip_ || !root) return;
    auto find = [&](const std::string& path) -> GameObject* {
        GameObject* o = path.empty() ? root : root->Find(path);
        if (!o)
            LogErrorOnce(where + ": clip \"" + clip_->name + "\" animates \"" + path + "\", which is not under " +
                         root->Path());
        return o;
    };
    targets_.reserve(clip_->curves.size());
    for (const ClipCurve& c : clip_->curves) {
        // Every curve adds a target, even an empty one when its object was not found, because
        // Apply pairs targets_[i] with curves[i].
        Target t;
        GameObject* o = find(c.path);
        t.object = Ref<GameObject>(o);
        Component* comp = nullptr;
        if (o) {
            switch (c.property) {
                case ClipProperty::Color:
                case ClipProperty::Alpha: {
                    // Only whether GetTargetColor succeeds matters here. A component of the right
                    // type name but without a colour is not taken.
                    Color ignored;
                    if (c.component.empty()) {
                        comp = FindColorTarget(o);
                    } else {
                        for (auto& each : o->components())
                            if (each->TypeName() == c.component && GetTargetColor(each.get(), ignored))
                                comp = each.get();
                    }
                    break;
                }
                case ClipProperty::FillAmount: comp = o->GetComponent<ui::Image>(); break;
                case ClipProperty::Sprite:
                    // An object with both a sprite renderer and a UI image has the renderer
                    // animated.
                    comp = o->GetComponent<SpriteRenderer>();
                    if (!comp) comp = o->GetComponent<ui::Image>();
                    break;
                default: break;
            }
            // The other properties act on the object or its transform, so for them an empty
            // component is normal and not worth an error.
            bool needsComponent = c.property == ClipProperty::Color || c.property == ClipProperty::Alpha ||
                                  c.property == ClipProperty::FillAmount || c.property == ClipProperty::Sprite;
            if (needsComponent && !comp)
                LogErrorOnce(where + ": clip \"" + clip_->name + "\": " + o->Path() + " has nothing to " +
                             (c.property == ClipProperty::Sprite ? "show a sprite" : "colour or fill"));
        }
        t.component = Ref<Component>(comp);
        targets_.push_back(std::move(t));
    }
    // One list per event, so that calls_[i] belongs to events[i]. An event without a call, or
    // whose target is missing, keeps an empty list and is still told to the listener.
    calls_.resize(clip_->events.size());
    for (size_t i = 0; i < clip_->events.size(); ++i) {
        const ClipEvent& e = clip_->events[i];
        if (e.call.empty()) continue;
        GameObject* o = find(e.target);
        if (!o) continue;
        std::string error = calls_[i].Add(o, e.call, e.arg);
        if (!error.empty()) LogErrorOnce(where + ": clip \"" + clip_->name + "\" event \"" + e.call + "\": " + error);
    }
}

// Works from the given time alone and remembers nothing between calls, so times may repeat or go
// back. Curves are written in the clip's order: a localPosition.x curve listed after a
// localPosition curve replaces its x.
void ClipPlayer::Apply(double stateTime) const {
    if (!clip_) return;
    float t = ClipTime(stateTime);
    for (size_t i = 0; i < clip_->curves.size(); ++i) {
        const ClipCurve& c = clip_->curves[i];
        GameObject* o = targets_[i].object.Get();
        // Passes over objects that Bind did not find or whose reference has become empty since.
        if (!o || c.keys.empty()) continue;
        Transform* tr = o->transform();
        if (IsStepped(c.property)) {
            const ClipKey& k = c.KeyAt(t);
            if (c.property == ClipProperty::Active) {
                bool active = k.value[0] > 0.5f;
                // Compared first so that a key held over many frames does not call SetActive in
                // each of them.
                if (o->activeSelf() != active) o->SetActive(active);
            } else if (Component* comp = targets_[i].component.Get()) {
                if (auto* sr = dynamic_cast<SpriteRenderer*>(comp))
                    sr->SetSprite(k.sprite);
                else if (auto* image = dynamic_cast<ui::Image*>(comp))
                    image->SetSprite(k.sprite);
            }
            continue;
        }
        std::array<float, 4> v = c.ValueAt(t);
        switch (c.property) {
            case ClipProperty::LocalPosition: tr->SetLocalPosition({v[0], v[1], v[2]}); break;
            case ClipProperty::LocalPositionX: {
                // Single-axis curves read the vector back and change one part, so the other axes
                // keep what another curve or other code gave them.
                Vec3 p = tr->localPosition();
                p.x = v[0];
                tr->SetLocalPosition(p);
                break;
            }
            case ClipProperty::LocalPositionY: {
                Vec3 p = tr->localPosition();
                p.y = v[0];
                tr->SetLocalPosition(p);
                break;
            }
            case ClipProperty::LocalRotation: {
                // Only the turn about z is animated; the x and y angles are written back as read.
                Vec3 e = tr->localEulerAngles();
                e.z = v[0];
                tr->SetLocalEulerAngles(e);
                break;
            }
            case ClipProperty::LocalScale: {
                Vec3 s = tr->localScale();
                // NAN says that the keys gave no z, so the present one is kept.
                tr->SetLocalScale({v[0], v[1], std::isnan(v[2]) ? s.z : v[2]});
                break;
            }
            case ClipProperty::LocalScaleX: {
                Vec3 s = tr->localScale();
                s.x = v[0];
                tr->SetLocalScale(s);
                break;
            }
            case ClipProperty::LocalScaleY: {
                Vec3 s = tr->localScale();
                s.y = v[0];
                tr->SetLocalScale(s);
                break;
            }
            case ClipProperty::Color: SetTargetColor(targets_[i].component.Get(), {v[0], v[1], v[2], v[3]}); break;
            case ClipProperty::Alpha: {
                Component* comp = targets_[i].component.Get();
                // The colour is read first because setting it takes all four parts; red, green and
                // blue go back unchanged.
                Color now;
                if (GetTargetColor(comp, now)) {
                    now.a = v[0];
                    SetTargetColor(comp, now);
                }
                break;
            }
            case ClipProperty::FillAmount: SetTargetFill(targets_[i].component.Get(), v[0]); break;
            default: break;
        }
    }
}

// Compares in state time, which counts on through the passes of a loop, by adding pass * length to
// each event's time. With length 1, an event at 0.25 and a step from 0.9 to 2.3, passes 0 to 2 are
// looked at and the event fires at 1.25 and 2.25.
bool ClipPlayer::FireEvents(double from, double to, const Listener& listener,
                            const std::function<bool()>& keepGoing) const {
    // A step that does not move forward fires nothing, so a stopped clock does not repeat events.
    if (!clip_ || clip_->events.empty() || to <= from) return true;
    const double length = clip_->length;
    // The clip's passes that the interval touches: one for a clip that does not loop.
    int64_t firstPass = 0, lastPass = 0;
    if (loop_ && length > 0) {
        firstPass = from < 0 ? 0 : static_cast<int64_t>(std::floor(from / length));
        lastPass = static_cast<int64_t>(std::floor(to / length));
        // With length 0.5 and a step from 0 to 1000, lastPass is 2000 and firstPass rises from 0
        // to 1000; events of the passes before that are dropped.
        if (lastPass - firstPass > 1000) firstPass = lastPass - 1000;  // a huge step fires a bounded number
    }
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        double base = static_cast<double>(pass) * length;
        for (size_t i = 0; i < clip_->events.size(); ++i) {
            double at = base + clip_->events[i].time;
            // The start is excluded and the end included, so steps that each begin where the last
            // one ended fire an event once. A negative start lets in events at 0, which no earlier
            // step could have covered.
            bool inside = (from < 0 ? at >= 0 : at > from) && at <= to;
            // In a loop an event at the clip's end is the next pass's start: fire it once.
            if (loop_ && length > 0 && clip_->events[i].time >= length) continue;
            if (!inside) continue;
            // The bound method runs before the listener hears of the event. keepGoing is asked
            // after both, since either may have changed the object.
            calls_[i].Invoke();
            if (listener) listener(clip_->events[i]);
            if (keepGoing && !keepGoing()) return false;
        }
    }
    return true;
}

}  // namespace eng
