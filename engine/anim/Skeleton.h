#pragma once
// Skeleton-style animation: a character made of child parts (its bones and slots, each a child
// object, the slots with a SpriteRenderer), named animations that key those parts, and skins
// that dress the slots. The data is a file in content/skeletons/ ("skeletons/hero"):
//
//     { "skins": { "default": { "Body": "emoji:🟡", "Body/Head": "emoji:🙂" },
//                  "cat":     { "Body/Head": "emoji:🐱" } },
//       "animations": {
//         "idle": { "loop": true, "curves": [ { "path": "Body", "property": "localPosition.y",
//                                              "ease": "InOutSine", "keys": [[0, 0], [0.5, 0.1], [1, 0]] } ] },
//         "win":  { "length": 0.6, "curves": [ ... ], "events": [ { "time": 0.3, "name": "clap" } ] } } }
//
// Animations are clips (AnimationClip.h): keys on the parts' poses, colours and sprites (sprite
// frames), and named events. A skin maps slot paths to sprites; slots a skin does not name wear
// the "default" skin's sprite. A slot is a child with a SpriteRenderer, or with a UI Image for a
// character drawn on a screen.
//
//     { "type": "SkeletonAnimation", "skeleton": "skeletons/hero", "animationName": "idle", "loop": true }
//
//     skeleton->SetAnimation(0, "win", false);       // at once on track 0
//     skeleton->AddAnimation(0, "win_loop", true, 0); // queued: after "win" ends
//     skeleton->SetSkin("cat");
//     skeleton->timeScale = 2;
//
// Tracks are played in their order, a higher track's keys over a lower one's. An animation queued
// with a delay above 0 starts that many seconds after the one before it started; with 0 or less,
// when the one before it ends (its length, for a looping one its first pass) plus the delay.
// Completion is told each time an animation reaches its end (each pass of a loop).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/data/AssetRef.h"

namespace eng {

template <class T>
class ClassBuilder;

class SkeletonData {
public:
    std::string path;
    std::string file;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> animations;
    std::map<std::string, std::map<std::string, SpritePtr>, std::less<>> skins;  // skin → slot path → sprite

    static std::shared_ptr<SkeletonData> Read(const JsonValue& root, const std::string& file, ReadContext& ctx);
    /// Loads content/<relPath>.json once and keeps it; nullptr with a reason when it cannot.
    static std::shared_ptr<SkeletonData> Load(const std::string& relPath, std::string& error);
    static void ClearCache();
};

/// One animation playing, or waiting, on a track.
struct TrackEntry {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    double time = 0;   // seconds since it started
    double delay = 0;  // queued: seconds after the start of the entry before it
    ClipPlayer player;
    bool fresh = true;  // its events at time 0 are still to come
};

class SkeletonAnimation : public AnimatedComponent {
    ENG_CLASS(SkeletonAnimation)

public:
    AssetRef<SkeletonData> skeleton;
    std::string animationName;  ///< played on track 0 when the object is created
    bool loop = true;
    std::string skin = "default";
    float timeScale = 1;
    bool unscaledTime = false;
    ActionList onComplete;  ///< each time an animation reaches its end, on any track

    /// Plays the animation on the track at once (the queue of the track is dropped). nullptr,
    /// logged once, when the skeleton has no such animation.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// Queues the animation after the track's last one (at once after delay on an empty track).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    /// The entry playing on the track, or nullptr.
    TrackEntry* GetCurrent(int track);
    /// The name of the animation playing on the track ("" when none is).
    std::string_view CurrentAnimation(int track = 0) const;

    /// Dresses the slots in the skin; false (logged once) when there is no such skin.
    bool SetSkin(std::string_view name);

    /// Told (track, animation name) each time an animation reaches its end.
    void AddCompleteListener(std::function<void(int, const std::string&)> fn) {
        completeListeners_.push_back(std::move(fn));
    }
    /// Told each named event of the animations, with the event's name.
    void AddEventListener(std::function<void(const std::string&)> fn) { eventListeners_.push_back(std::move(fn)); }

    void Advance(double dt) override;
    bool unscaled() const override { return unscaledTime; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Bind(ClassBuilder<SkeletonAnimation>& b);

private:
    struct Track {
        // Shared, so an entry being played stays alive when a listener replaces it.
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(std::string_view name, bool loop);
    Track* TrackAt(int track);
    /// Calls completions for the passes ended between from and to; false when the component
    /// stopped (deactivated or destroyed by what was called).
    bool Complete(int track, const TrackEntry& e, double from, double to);
    bool Alive() const;

    std::vector<Track> tracks_;
    std::vector<std::function<void(int, const std::string&)>> completeListeners_;
    std::vector<std::function<void(const std::string&)>> eventListeners_;
};

}  // namespace eng
