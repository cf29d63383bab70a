#pragma once
// Builds scene objects from one data file in four steps: create objects and components by type
// name (following includes), set the plain fields, resolve references once every object exists,
// and bind action lists by method name. The tree is built inactive under the world's template
// holder, so no creation hook runs until it is attached; the work can be spread over frames
// (Step with a budget) for background loads, with its progress reported.
//
//     eng::LoadJob job = eng::LoadJob::FromText(text, "inline.json", eng::LoadJob::Kind::Object);
//     job.RunToEnd();
//     eng::GameObject* root = job.AttachTo(parent);   // Awake / OnEnable run here
//
// Faults are collected as LoadErrors with their file and JSON pointer and the faulty part is
// skipped; only a file that cannot be read or parsed yields no tree.

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadError.h"

namespace eng {

/// Where a load looks for includes and which world it builds in.
struct LoadOptions {
    /// Where "use" paths start; empty means Resources::ContentDir().
    std::string contentDir;
    /// The world to build in; nullptr means World::Current().
    World* world = nullptr;
};

class LoadJob {
public:
    enum class Kind { Object, Scene };
    /// Bounds on what one file may make: includes nest at most this deep, and a file with its
    /// includes builds at most this many objects; past either the load stops with an error.
    static constexpr size_t MAX_INCLUDE_DEPTH = 64;
    static constexpr size_t MAX_OBJECTS = 100000;
    using Options = LoadOptions;

    /// A job for text already in memory; file names it in errors.
    static LoadJob FromText(std::string text, std::string file, Kind kind, Options options = {});
    /// A job for a file on disk; display is the name used in errors (the path when empty).
    static LoadJob FromFile(const std::string& path, Kind kind, Options options = {}, std::string display = {});
    /// A job for a document parsed before (templates keep theirs).
    static LoadJob FromDocument(std::shared_ptr<const JsonDocument> doc, std::string file, Kind kind,
                                Options options = {});

    LoadJob(LoadJob&&) noexcept;
    LoadJob& operator=(LoadJob&&) noexcept;
    ~LoadJob();  // destroys a tree that was neither attached nor released

    /// Does up to budget units of work (an object built or a field set); true once finished.
    bool Step(int budget);
    void RunToEnd() { Step(INT32_MAX); }
    bool finished() const { return phase_ == Phase::Done; }
    /// How far the building has come, 0..1 (1 once finished).
    float progress() const;
    const std::vector<LoadError>& errors() const { return errors_; }
    /// The file was read and parsed (there is a tree, maybe with skipped faults).
    bool hasTree() const { return root_.Get() != nullptr; }

    /// Object files: the built root, still inactive under the holder; nullptr when there is none.
    GameObject* root() const { return kind_ == Kind::Object ? root_.Get() : nullptr; }
    /// Moves the finished object under parent (a world root when nullptr), keeping its local
    /// pose; its creation hooks run then if it is active. Returns it.
    GameObject* AttachTo(GameObject* parent);
    /// Scene files: makes the finished roots world roots, in file order. Returns them.
    std::vector<GameObject*> AttachScene();
    /// Leaves the finished object where it is (inactive, under the holder) and forgets it.
    GameObject* Release();

    /// The inactive root that holds templates and trees being built; it survives scene loads.
    static GameObject* Holder(World* world);
    /// Parses JSON with comments; on failure adds an error at the line and column. The
    /// document keeps the text, so pass it moved when the caller is done with it.
    static std::shared_ptr<const JsonDocument> Parse(std::string text, const std::string& file,
                                                     std::vector<LoadError>& errors);

private:
    enum class Phase { Parse, Build, Plain, References, Actions, Done };
    struct Source {
        std::string file;     // as shown in errors
        std::string relPath;  // under the content folder, for include cycles ("" for inline text)
        std::shared_ptr<const JsonDocument> doc;
        Ref<GameObject> root;
    };
    struct Pending {
        const JsonValue* node;
        Source* src;
        std::string pointer;
        Ref<GameObject> parent;
        std::shared_ptr<const std::vector<std::string>> chain;  // files being included, outermost first
    };
    struct FieldJob {
        Ref<Component> component;
        const FieldInfo* field;
        const JsonValue* value;
        Source* src;
        std::string_view base;  // the component's pointer (kept in pointers_)
        std::string_view key;   // the field's key in the document
    };

    LoadJob() = default;
    void StepUnsafe(int& budget);
    void Begin();
    GameObject* BuildNode(const JsonValue& node, Source* src, const std::string& pointer, GameObject* parent,
                          const std::shared_ptr<const std::vector<std::string>>& chain);
    GameObject* BuildInclude(const JsonValue& node, Source* src, const std::string& pointer, GameObject* parent,
                             const std::shared_ptr<const std::vector<std::string>>& chain);
    void ApplyKeys(GameObject* obj, const JsonValue& node, Source* src, const std::string& pointer,
                   const std::shared_ptr<const std::vector<std::string>>& chain, bool isInclude);
    void AddComponent(GameObject* obj, const JsonValue& entry, Source* src, const std::string& pointer,
                      std::map<std::string, int>* mergeCounts);
    bool RunFields(std::vector<FieldJob>& jobs, int& budget);
    std::shared_ptr<const JsonDocument> LoadInclude(const std::string& relPath, const std::string& file,
                                                    ReadContext& ctx);
    std::string ContentDir() const;
    void Fail(std::string reason);

    Kind kind_ = Kind::Object;
    Options options_;
    World* world_ = nullptr;
    Phase phase_ = Phase::Parse;
    std::string text_;
    std::deque<Source> sources_;
    std::deque<Pending> pending_;
    std::vector<FieldJob> plain_, references_, actions_;
    size_t next_ = 0;  // next job of the current field phase
    std::map<std::string, std::shared_ptr<const JsonDocument>> includes_;
    std::deque<std::string> pointers_;  // pointers of components with fields, for their FieldJobs
    std::vector<LoadError> errors_;
    Ref<GameObject> root_;  // the object's root, or the scene's holder of roots
    Ref<GameObject> holder_;
    size_t work_ = 0, estimate_ = 1;
    size_t objects_ = 0;  // objects built so far, includes' too
    bool owned_ = true;   // the tree is destroyed with the job unless attached or released
};

/// What a one-shot load gives: the tree (nullptr when the file could not be read) and the faults.
struct LoadResult {
    GameObject* root = nullptr;
    std::vector<LoadError> errors;
    bool ok() const { return root && errors.empty(); }
};

}  // namespace eng
