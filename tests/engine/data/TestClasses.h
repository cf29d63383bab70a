#pragma once
// Small registered components for the data tests: one field of every field type, a base class
// with an inherited field and method, and methods of every argument kind that note their calls.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ActionList.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/LayerMask.h"
#include "engine/data/Template.h"

namespace test {

enum class Mode { Easy = 0, Hard = 3 };

/// An asset kind for the tests: any name resolves except those starting with "missing".
struct FakeAsset {
    std::string name;
};

class BaseThing : public eng::Component {
    ENG_CLASS(BaseThing)

public:
    float timeDelayFinish = 0;
    std::vector<std::string>* calls = nullptr;  // where methods note their calls
    virtual void OnFinish() { Note("BaseThing.OnFinish"); }
    void Note(std::string s) const {
        if (calls) calls->push_back(std::move(s));
    }
    static void Bind(eng::ClassBuilder<BaseThing>& b) {
        b.Field("timeDelayFinish", &BaseThing::timeDelayFinish).Method("OnFinish", &BaseThing::OnFinish);
    }
};

class AllFields : public BaseThing {
    ENG_CLASS(AllFields)

public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    eng::Vec2 dir{1, 1};
    eng::Vec3 offset;
    eng::Color tint;
    Mode mode = Mode::Easy;
    eng::LayerMask lay;
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Transform> target;
    eng::Ref<BaseThing> peer;
    eng::AssetRef<FakeAsset> sprite;
    eng::ActionList onSet;
    std::vector<int> ids;
    std::vector<eng::Ref<eng::Transform>> points;
    std::vector<bool> flags;
    std::vector<eng::ActionList> steps;
    eng::AssetRef<eng::Template> prefab;

    // Awake sees configured fields; the tests count how often it runs.
    static inline int awakeCount = 0;
    int awakeSawCount = -1;
    void Awake() override {
        ++awakeCount;
        awakeSawCount = count;
    }

    void OnFinish() override { Note("AllFields.OnFinish"); }
    void Ping() { Note("Ping"); }
    void SetFlag(bool v) { Note(std::string("SetFlag ") + (v ? "true" : "false")); }
    void SetCount(int v) { Note("SetCount " + std::to_string(v)); }
    void SetSpeed(float v) { Note("SetSpeed " + std::to_string(v)); }
    void Say(const std::string& s) { Note("Say " + s); }
    void Show(eng::GameObject* o) { Note("Show " + std::string(o ? o->name() : "null")); }
    void Follow(BaseThing* t) { Note("Follow " + std::string(t ? t->gameObject()->name() : "null")); }
    bool Check() {
        Note("Check");
        return true;
    }
    void Grow(int by) { Note("Grow int " + std::to_string(by)); }
    void Grow(float by) { Note("Grow float " + std::to_string(by)); }

    static void Bind(eng::ClassBuilder<AllFields>& b) {
        b.Base<BaseThing>()
            .Field("flag", &AllFields::flag)
            .Field("count", &AllFields::count)
            .Field("speed", &AllFields::speed)
            .Field("label", &AllFields::label)
            .Field("dir", &AllFields::dir)
            .Field("offset", &AllFields::offset)
            .Field("tint", &AllFields::tint)
            .Field("mode", &AllFields::mode)
            .Field("lay", &AllFields::lay)
            .Field("object", &AllFields::object)
            .Field("target", &AllFields::target)
            .Field("peer", &AllFields::peer)
            .Field("sprite", &AllFields::sprite)
            .Field("onSet", &AllFields::onSet)
            .Field("ids", &AllFields::ids)
            .Field("points", &AllFields::points)
            .Field("flags", &AllFields::flags)
            .Field("steps", &AllFields::steps)
            .Field("prefab", &AllFields::prefab)
            .Method("OnFinish", &AllFields::OnFinish)
            .Method("Ping", &AllFields::Ping)
            .Method("SetFlag", &AllFields::SetFlag)
            .Method("SetCount", &AllFields::SetCount)
            .Method("SetSpeed", &AllFields::SetSpeed)
            .Method("Say", &AllFields::Say)
            .Method("Show", &AllFields::Show)
            .Method("Follow", &AllFields::Follow)
            .Method("Check", &AllFields::Check)
            .Method("Grow", eng::Overload<void(int)>(&AllFields::Grow))
            .Method("Grow", eng::Overload<void(float)>(&AllFields::Grow))
            .Method("Twice", [](AllFields& self) { self.Note("Twice"); });
    }
};

/// A component with run-time state that is a field: clones must copy the current value.
class Counter : public eng::Component {
    ENG_CLASS(Counter)

public:
    int hits = 0;
    void Hit() { ++hits; }
    static void Bind(eng::ClassBuilder<Counter>& b) { b.Field("hits", &Counter::hits).Method("Hit", &Counter::Hit); }
};

/// Registers the classes above, the Mode names and the fake asset kind.
void RegisterTestClasses();

}  // namespace test
