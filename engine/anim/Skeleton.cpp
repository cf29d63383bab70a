/*
 * Reads skeleton data from JSON into a shared cache, plays its clips on numbered tracks and
 * dresses child objects in skins. SetAnimation and AddAnimation put entries on a track; Advance
 * then applies poses, fires events and reports completions, going from the lowest track to the
 * highest. Those callbacks run in the middle of Advance and may change tracks or disable or
 * destroy the component, so its state is checked again after them. Entries are held by shared
 * pointers for the same reason.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/DataFile.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldRange.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace eng {

namespace {

// Tracks are few (a body and a face, say); a higher number is a mistake, not a wish.
constexpr int MAX_TRACKS = 16;
// Completions told for one frame of a looping animation at most (a tiny loop in a long frame).
constexpr int64_t MAX_PASSES_PER_FRAME = 100;

// Keyed by the full path with the content folder. Only successful loads are stored, so a failed
// file is read again at the next Load.
std::map<std::string, std::shared_ptr<SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> cache;
    return cache;
}

}  // namespace

// ---------------------------------------------------------------- data

std::shared_ptr<SkeletonData> SkeletonData::Read(const JsonValue& root, const std::string& file, ReadContext& ctx) {
    // The context may already hold errors, so success is judged by whether the count grew during
    // this call. Reading goes on after a bad member, so one pass can report several mistakes.
    size_t before = ctx.errorCount();
    if (!root.is_object()) {
        ctx.Error("expected a skeleton {\"skins\", \"animations\"}");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->file = file;
    for (const JsonMember& m : Members(root)) {
        ctx.Push(m.key);
        if (m.key == "animations") {
            if (!m.value.is_object()) ctx.Error("expected an object of named animations");
            for (const JsonMember& a : Members(m.value)) {
                ctx.Push(a.key);
                if (auto clip = AnimationClip::Read(a.value, std::string(a.key), ctx))
                    data->animations[std::string(a.key)] = clip;
                ctx.Pop();
            }
        } else if (m.key == "skins") {
            if (!m.value.is_object()) ctx.Error("expected an object of named skins");
            for (const JsonMember& s : Members(m.value)) {
                ctx.Push(s.key);
                auto& skin = data->skins[std::string(s.key)];
                if (!s.value.is_object()) ctx.Error("expected a skin {\"slot path\": \"sprite\", ...}");
                for (const JsonMember& slot : Members(s.value)) {
                    ctx.Push(slot.key);
                    std::string name, error;
                    if (fieldio::ReadText(slot.value, name, ctx)) {
                        SpritePtr sprite = Assets::Resolve<Sprite>(name, error);
                        if (sprite)
                            skin[std::string(slot.key)] = sprite;
                        else
                            ctx.Error(error.empty() ? "no such sprite" : error);
                    }
                    ctx.Pop();
                }
                ctx.Pop();
            }
        } else {
            ctx.Error("unknown skeleton key (skins, animations)");
        }
        ctx.Pop();
    }
    // Reported only when nothing else went wrong: a clip that failed with its own error needs no
    // second message.
    if (data->animations.empty() && ctx.errorCount() == before) ctx.Error("a skeleton needs \"animations\"");
    return ctx.errorCount() == before ? data : nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& relPath, std::string& error) {
    std::string rel = Resources::WithJsonExtension(relPath);
    std::string key = Resources::ContentDir() + "/" + rel;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::vector<LoadError> errors;
    std::shared_ptr<SkeletonData> data;
    std::string shown = Resources::DisplayName(key);
    if (!DataFile::Read(
            key, shown, [&](const JsonValue& root, ReadContext& ctx) { data = Read(root, shown, ctx); }, errors)) {
        error = "no skeleton \"" + rel + "\" under the content folder";
        return nullptr;
    }
    if (!data || !errors.empty()) {
        error = errors.empty() ? "cannot read " + rel : errors.front().Text();
        return nullptr;
    }
    // Set by the load that read the file; later cache hits return the same shared object with this
    // path unchanged.
    data->path = relPath;
    Cache()[key] = data;
    return data;
}

void SkeletonData::ClearCache() {
    Cache().clear();
}

// ---------------------------------------------------------------- tracks

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) {
    if (track < 0 || track >= MAX_TRACKS) {
        LogErrorOnce(gameObject()->Path() + ": a skeleton's tracks are 0 to " + std::to_string(MAX_TRACKS - 1) +
                     ", not " + std::to_string(track));
        return nullptr;
    }
    // Tracks are made on demand: asking for track 3 on an empty list makes four. Growing may move
    // the list, so the returned pointer holds only until the next resize or clear.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return &tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Make(std::string_view name, bool looping) {
    const SkeletonData* data = skeleton.get();
    // Without data the iterator is only a default value; the next test checks data first, so it is
    // never compared.
    auto it = data ? data->animations.find(name) : decltype(data->animations.end()){};
    if (!data || it == data->animations.end()) {
        LogErrorOnce(gameObject()->Path() + ": the skeleton has no animation \"" + std::string(name) + "\"" +
                     (data ? " in " + data->file : std::string(" (no skeleton)")));
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->name = std::string(name);
    e->clip = it->second;
    e->loop = looping;
    return e;
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool looping) {
    Track* t = TrackAt(track);
    // Everything that can fail comes first: with a bad track or an unknown name, the old animation
    // and its queue stay as they are.
    auto e = t ? Make(name, looping) : nullptr;
    if (!e) return nullptr;
    e->player.Bind(e->clip, gameObject(), skeleton->file);
    e->player.SetLoop(looping);
    t->queue.clear();
    // The replaced entry gets no completion call. The returned pointer is owned by the track and
    // lasts only as long as the entry does.
    t->current = std::move(e);
    return t->current.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, std::string_view name, bool looping, float delay) {
    Track* t = TrackAt(track);
    auto e = t ? Make(name, looping) : nullptr;
    if (!e) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    e->player.Bind(e->clip, gameObject(), skeleton->file);
    e->player.SetLoop(looping);
    const TrackEntry* last = !t->queue.empty() ? t->queue.back().get() : t->current.get();
    if (!last) {
        e->time = -std::max(0.0f, delay);  // waits out its delay on the empty track
        t->current = std::move(e);
        return t->current.get();
    }
    // Both forms become seconds after the previous entry's start. After a clip of 0.6 s, delay
    // 0.25 gives 0.25, delay 0 gives 0.6, delay -0.2 gives 0.4, and delay -1 is held at 0.
    double after = delay > 0 ? delay : last->clip->length + delay;
    e->delay = std::max(0.0, after);
    t->queue.push_back(std::move(e));
    return t->queue.back().get();
}

void SkeletonAnimation::ClearTrack(int track) {
    // Emptied in place rather than erased, so higher tracks keep their numbers.
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

std::string_view SkeletonAnimation::CurrentAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
    const auto& e = tracks_[static_cast<size_t>(track)].current;
    // An entry waiting out its delay has a negative time and gives "", though GetCurrent does
    // return it. A finished one-shot stays on the track and is still named. The view points into
    // the entry, so copy it before changing the track.
    return e && e->time >= 0 ? std::string_view(e->name) : std::string_view();
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    const SkeletonData* data = skeleton.get();
    auto it = data ? data->skins.find(name) : decltype(data->skins.end()){};
    if (!data || it == data->skins.end()) {
        if (data && name == "default") return true;  // a skeleton without skins wears its own sprites
        LogErrorOnce(gameObject()->Path() + ": the skeleton has no skin \"" + std::string(name) + "\"" +
                     (data ? " in " + data->file : std::string(" (no skeleton)")));
        return false;
    }
    auto dress = [&](const std::map<std::string, SpritePtr>& slots) {
        for (const auto& [path, sprite] : slots) {
            GameObject* o = gameObject()->Find(path);
            // A slot is a world sprite, or an interface picture (a character drawn on a screen).
            if (auto* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr)
                sr->SetSprite(sprite);
            else if (auto* image = o ? o->GetComponent<ui::Image>() : nullptr)
                image->SetSprite(sprite);
            else
                LogErrorOnce(gameObject()->Path() + ": skin slot \"" + path +
                             "\" is not a child with a SpriteRenderer or an Image");
        }
    };
    auto base = data->skins.find("default");
    // The default goes on first and the chosen skin over it. If "cat" names only "Body/Head",
    // "Body" returns to its default sprite. A slot named by neither keeps what it wears.
    if (base != data->skins.end() && base != it) dress(base->second);
    dress(it->second);
    // Awake passes this very field as the name, so the text is copied into a new string before the
    // field is overwritten.
    skin = std::string(name);
    return true;
}

// ---------------------------------------------------------------- playing

bool SkeletonAnimation::Alive() const {
    return isActiveAndEnabled();
}

bool SkeletonAnimation::Complete(int track, const TrackEntry& e, double from, double to) {
    const double length = e.clip->length;
    int64_t passes = 0;
    if (e.loop && length > 0) {
        // Counts the ends crossed in this step. With length 0.5, from 0.4 and to 1.1 that is 2 - 0
        // = 2 passes. The -1 of a first step counts as 0, since rounding it down would add passes
        // that were not played.
        passes = static_cast<int64_t>(std::floor(to / length)) -
                 (from < 0 ? 0 : static_cast<int64_t>(std::floor(from / length)));
        passes = std::min(passes, MAX_PASSES_PER_FRAME);
    } else {
        // One-shots, and loops of zero length, complete once, in the step that reaches the end. A
        // clip of length 0 does so on its first step, where from is -1.
        passes = from < length && to >= length ? 1 : 0;
    }
    Ref<SkeletonAnimation> self(this);
    std::string name = e.name;
    for (int64_t i = 0; i < passes; ++i) {
        onComplete.Invoke();
        if (!self || !Alive()) return false;
        auto listeners = completeListeners_;  // a listener may add listeners
        for (auto& l : listeners) {
            l(track, name);
            if (!self || !Alive()) return false;
        }
    }
    return true;
}

void SkeletonAnimation::Advance(double dt) {
    if (!skeleton || !Alive()) return;
    // Entry times run in scaled seconds, so delays scale too: at timeScale 2, a delay of 1 is over
    // in 0.5 s.
    dt *= timeScale;
    Ref<SkeletonAnimation> self(this);
    auto keepGoing = [&] { return self && Alive(); };
    auto onEvent = [&](const ClipEvent& ev) {
        if (ev.name.empty()) return;
        auto listeners = eventListeners_;
        for (auto& l : listeners) {
            l(ev.name);
            if (!self) return;
        }
    };
    // Tracks are looked up by index each time, because a listener can add a track and so move the
    // list, or clear it. A track added that way is advanced in this same call.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        int track = static_cast<int>(i);
        std::shared_ptr<TrackEntry> hold = tracks_[i].current;
        TrackEntry* e = hold.get();
        if (!e) continue;
        // A first step begins at -1 rather than 0, so events at time 0 count as crossed. A waiting
        // entry stays fresh, so this holds after a delay as well.
        double from = e->fresh ? -1 : e->time;
        e->time += dt;
        // The queued animations whose start has come: the current one runs up to that start.
        while (!tracks_[i].queue.empty() && e->time >= tracks_[i].queue.front()->delay && e->time >= 0) {
            double start = tracks_[i].queue.front()->delay;
            e->player.Apply(start);  // its pose where it ends, so keys at its end count
            if (!e->player.FireEvents(from, start, onEvent, keepGoing) || !Complete(track, *e, from, start)) return;
            if (i >= tracks_.size() || tracks_[i].current.get() != e || tracks_[i].queue.empty()) break;
            std::shared_ptr<TrackEntry> next = std::move(tracks_[i].queue.front());
            tracks_[i].queue.pop_front();
            // The time past the start carries over, so none is lost between clips: with start 0.6
            // and the old entry at 0.7, the next one begins at 0.1. One long step can pass through
            // several queued entries.
            next->time = e->time - start;
            tracks_[i].current = next;
            hold = std::move(next);
            e = hold.get();
            from = -1;
        }
        if (i >= tracks_.size() || tracks_[i].current != hold) continue;  // a listener changed the track
        if (e->time < 0) continue;                                        // still waiting for its delay
        e->fresh = false;
        e->player.Apply(e->time);
        if (!e->player.FireEvents(from, e->time, onEvent, keepGoing)) return;
        if (i >= tracks_.size() || tracks_[i].current.get() != e) continue;  // a listener changed the track
        // Comes after the events, so an event at the very end is told before the completion.
        if (!Complete(track, *e, from, e->time)) return;
    }
}

void SkeletonAnimation::Awake() {
    if (!skeleton) return;
    // Worn before Advance applies a clip, so sprites keyed by the animation go over the skin's. An
    // unknown skin is logged and the animation is still set.
    SetSkin(skin);
    if (!animationName.empty()) SetAnimation(0, animationName, loop);
}

void SkeletonAnimation::OnEnable() {
    // Without a skeleton the component is not added here; one given later is noticed at the next
    // OnEnable.
    if (skeleton) AnimatorSystem::Of(world())->Add(this);
}

void SkeletonAnimation::OnDisable() {
    if (auto* s = world() ? world()->GetSystem<AnimatorSystem>() : nullptr) s->Remove(this);
}

// The methods open to data take one argument, so they use track 0 and the component's own loop
// flag. AddAnimation passes delay 0, which queues after the last entry's end. SetTimeScale clamps
// to the same 0 to 100 as the field.
void SkeletonAnimation::Bind(ClassBuilder<SkeletonAnimation>& b) {
    b.Field("skeleton", &SkeletonAnimation::skeleton)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("skin", &SkeletonAnimation::skin)
        .Field("timeScale", &SkeletonAnimation::timeScale, Range(0, 100))
        .Field("unscaledTime", &SkeletonAnimation::unscaledTime)
        .Field("onComplete", &SkeletonAnimation::onComplete)
        .Method("SetAnimation", [](SkeletonAnimation& s, std::string name) { s.SetAnimation(0, name, s.loop); })
        .Method("AddAnimation", [](SkeletonAnimation& s, std::string name) { s.AddAnimation(0, name, s.loop, 0); })
        .Method("SetSkin", [](SkeletonAnimation& s, std::string name) { s.SetSkin(name); })
        .Method("SetTimeScale",
                [](SkeletonAnimation& s, float scale) { s.timeScale = std::clamp(scale, 0.0f, 100.0f); });
}

}  // namespace eng
