#pragma once
// An animation clip: keyframed curves on an object or its named descendants, and events at clip
// times. Animator states and skeleton animations are both made of clips; a clip is read from data
// once, shared and never changed, and played through a ClipPlayer that knows the objects.
//
//     { "length": 0.3, "loop": false,
//       "curves": [ { "property": "localScale", "ease": "OutBack", "keys": [[0, 0.8], [0.3, 1]] },
//                   { "path": "Card", "property": "alpha", "keys": [[0, 0], [0.2, 1]] },
//                   { "path": "Eyes", "property": "sprite", "keys": [[0, "emoji:👀"], [0.5, "emoji:😑"]] } ],
//       "events": [ { "time": 0.3, "call": "SetActive", "arg": false } ] }
//
// Properties: localPosition ([x, y] or [x, y, z]), localPosition.x, localPosition.y, localRotation
// (degrees about z), localScale (a number for x and y, or a vector), localScale.x, localScale.y,
// color, alpha, fillAmount (of a UI image), active (true / false) and sprite (a sprite name; on a
// sprite renderer or a UI image). Values between keys are interpolated (through the curve's ease,
// linear by default); active and sprite hold each key's value until the next key.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"
#include "engine/data/ActionList.h"
#include "engine/render/Sprite.h"

namespace eng {

class JsonValue;
class ReadContext;
class GameObject;
class Component;

enum class ClipProperty {
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalRotation,
    LocalScale,
    LocalScaleX,
    LocalScaleY,
    Color,
    Alpha,
    FillAmount,
    Active,
    Sprite,
};

struct ClipKey {
    float time = 0;
    std::array<float, 4> value{};  // vectors, colours, numbers in [0], active as 0 or 1
    SpritePtr sprite;
};

struct ClipCurve {
    std::string path;       // "" for the animated object itself
    std::string component;  // the component to colour, by type name; the first coloured one when ""
    ClipProperty property = ClipProperty::LocalPosition;
    Ease ease = Ease::Linear;
    std::vector<ClipKey> keys;  // by time
    /// The curve's value at time t (the first key before it, the last after it).
    std::array<float, 4> ValueAt(float t) const;
    /// The key in force at time t, for stepped properties.
    const ClipKey& KeyAt(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;    // told to the player's listeners
    std::string target;  // path of the object whose method is called ("" the animated object)
    std::string call;    // the method, "" for a named event only
    ActionArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds; the last key or event when not given
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time

    /// Reads a clip; faults are errors at their pointers. Returns nullptr when there were any.
    static std::shared_ptr<AnimationClip> Read(const JsonValue& j, std::string name, ReadContext& ctx);
};

/// A clip bound to the objects of one animated tree: finds the curves' objects and components,
/// writes the clip's pose at a time and calls its events between two times.
class ClipPlayer {
public:
    using Listener = std::function<void(const ClipEvent&)>;

    /// Binds clip to the tree under root; curves and events whose objects are missing are logged
    /// once (with where) and skipped.
    void Bind(std::shared_ptr<const AnimationClip> clip, GameObject* root, const std::string& where);
    const AnimationClip* clip() const { return clip_.get(); }
    /// Plays the clip looping or not, whatever the clip says (skeleton tracks choose).
    void SetLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    /// Where a state time falls in the clip: wrapped when it loops, held at the end when not.
    float ClipTime(double stateTime) const;

    /// Writes every curve's value at the state time (seconds since the clip began).
    void Apply(double stateTime) const;
    /// Calls the events whose times fall after from and up to to (state times; from below 0
    /// includes the events at 0). Stops early, returning false, when keepGoing says so after an
    /// event (an event that deactivated the animated object ends the frame's events).
    bool FireEvents(double from, double to, const Listener& listener, const std::function<bool()>& keepGoing) const;

private:
    struct Target {
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::shared_ptr<const AnimationClip> clip_;
    bool loop_ = false;
    std::vector<Target> targets_;    // per curve
    std::vector<ActionList> calls_;  // per event
};

}  // namespace eng
