/*
 * Turns a JSON object or scene file into live game objects, in slices that a caller can spread
 * over frames. Step runs a small state machine: Begin parses and queues the top nodes, the Build
 * phase creates objects and components breadth first from pending_, and three field passes then
 * set plain values, references and actions in that order. Includes are expanded while building,
 * each use with its own Source. Queued work points into the sources' documents, so sources_ must
 * keep both the documents and its elements' addresses stable until the job ends. The finished tree
 * belongs to the job until AttachTo, AttachScene or Release hands it over.
 */
#include "engine/data/LoadJob.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/ObjectKeys.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
// The keys that give a file its shape; the object's own settings are ObjectKeys().
const std::vector<std::string> STRUCTURE_KEYS = {"components", "children", "use"};
// Keys a file's root may carry for tools (the content tests read "solution").
const std::vector<std::string> ROOT_ONLY_KEYS = {"solution", "notes"};

// Used only to suggest a spelling for an unknown key; ApplyKeys decides by itself which keys are
// accepted.
std::vector<std::string> KnownObjectKeys() {
    std::vector<std::string> keys;
    for (const ObjectKey& k : ObjectKeys()) keys.push_back(k.name);
    keys.insert(keys.end(), STRUCTURE_KEYS.begin(), STRUCTURE_KEYS.end());
    keys.insert(keys.end(), ROOT_ONLY_KEYS.begin(), ROOT_ONLY_KEYS.end());
    return keys;
}

// Counts the objects a document describes (not those of includes), for the progress estimate.
size_t CountObjects(const JsonValue& node) {
    // An explicit stack replaces recursion, so deeply nested files cannot exhaust the call stack.
    // An object with two components and one child that has one component gives 1 + 2 + 1 + 1 = 5.
    size_t n = 0;
    std::vector<const JsonValue*> stack = {&node};
    while (!stack.empty()) {
        const JsonValue* j = stack.back();
        stack.pop_back();
        if (!j->is_object()) continue;
        ++n;
        if (const JsonValue* c = j->Find("components"); c && c->is_array()) n += c->size();
        for (const char* key : {"children", "roots"})
            if (const JsonValue* ch = j->Find(key); ch && ch->is_array())
                for (const JsonValue& child : *ch) stack.push_back(&child);
    }
    return n;
}

// Joins the include path for a message: files a and b with last c give "a -> b -> c".
std::string Chain(const std::vector<std::string>& chain, const std::string& last) {
    std::string out;
    for (const std::string& f : chain) out += f + " -> ";
    return out + last;
}
}  // namespace

// Only stores the text; parsing waits for the first Step, so JSON errors show up there.
LoadJob LoadJob::FromText(std::string text, std::string file, Kind kind, Options options) {
    LoadJob job;
    job.kind_ = kind;
    job.options_ = std::move(options);
    job.text_ = std::move(text);
    job.sources_.push_back(Source{std::move(file), {}, nullptr, {}});
    return job;
}

LoadJob LoadJob::FromFile(const std::string& path, Kind kind, Options options, std::string display) {
    LoadJob job;
    job.kind_ = kind;
    job.options_ = std::move(options);
    std::string rel;
    std::error_code ec;
    std::filesystem::path relPath = std::filesystem::relative(path, job.ContentDir(), ec);
    // rel stays empty for a file outside the content folder, whose relative path starts with "..".
    // For one inside, it is the name an include would use, and it seeds the cycle check in
    // BuildInclude.
    if (!ec && !relPath.empty() && relPath.native().rfind("..", 0) != 0) rel = relPath.generic_string();
    job.sources_.push_back(Source{display.empty() ? path : std::move(display), rel, nullptr, {}});
    // A failed read leaves the job in the Done phase, so Step returns true at once and the error
    // is already in the list.
    if (std::string why; !ReadFile(path, job.text_, FileKind::Content, &why)) job.Fail("cannot read the file: " + why);
    return job;
}

// The document is parsed already, so Begin skips its parse step. The job shares ownership, which
// keeps the nodes it points at alive.
LoadJob LoadJob::FromDocument(std::shared_ptr<const JsonDocument> doc, std::string file, Kind kind, Options options) {
    LoadJob job;
    job.kind_ = kind;
    job.options_ = std::move(options);
    job.sources_.push_back(Source{std::move(file), {}, std::move(doc), {}});
    return job;
}

LoadJob::LoadJob(LoadJob&&) noexcept = default;
LoadJob& LoadJob::operator=(LoadJob&&) noexcept = default;

// Objects nobody took over are destroyed with the job. The handle gives null if they are already
// gone, so nothing is destroyed twice.
LoadJob::~LoadJob() {
    if (owned_)
        if (GameObject* r = root_.Get()) r->world()->DestroyImmediate(r);
}

// For faults of the whole file: the error carries no pointer and the load ends. Faults in a single
// node or field are added to errors_ directly or through a ReadContext, and the load goes on.
void LoadJob::Fail(std::string reason) {
    errors_.push_back(LoadError{sources_.empty() ? "" : sources_.front().file, "", std::move(reason)});
    phase_ = Phase::Done;
}

// The folder in the options wins over the program-wide one, so a job can read from another folder.
std::string LoadJob::ContentDir() const {
    return options_.contentDir.empty() ? Resources::ContentDir() : options_.contentDir;
}

std::shared_ptr<const JsonDocument> LoadJob::Parse(std::string text, const std::string& file,
                                                   std::vector<LoadError>& errors) {
    std::string error;
    JsonDocument::Position where;
    auto doc = JsonDocument::Parse(std::move(text), error, &where);
    if (!doc) {
        // The parser's text up to its first ": " is dropped, since the error carries the place in
        // its own fields.
        errors.push_back(
            LoadError{file, "", "bad JSON: " + error.substr(error.find(": ") + 2), where.line, where.column});
        return doc;
    }
    // These faults do not stop the load: the document is usable and is returned along with them.
    // They get their line and column here because they have an offset but no pointer for Locate to
    // follow.
    for (const JsonDocument::Fault& fault : doc->faults()) {
        JsonDocument::Position at = doc->PositionOfOffset(fault.offset);
        errors.push_back(LoadError{file, "", fault.reason, at.line, at.column});
    }
    return doc;
}

// Finds or makes the inactive root object under which loads are built. The keep flag is part of
// the match, so a scene's own object that merely has the same name is not taken, and one already
// being destroyed is passed over.
GameObject* LoadJob::Holder(World* world) {
    for (auto& r : world->roots())
        if (r->name() == "[Templates]" && r->keepOnSceneLoad() && !r->destroying()) return r.get();
    GameObject* holder = world->CreateObject("[Templates]");
    holder->SetActive(false);
    holder->SetKeepOnSceneLoad(true);
    return holder;
}

float LoadJob::progress() const {
    if (phase_ == Phase::Done) return 1.0f;
    // The estimate can be too low, since fields are not counted one by one and includes add to it
    // only when reached. The cap at 0.99 keeps 1.0 for a job that is really done, and the max
    // avoids dividing by zero before Begin.
    return std::min(0.99f, static_cast<float>(work_) / static_cast<float>(std::max<size_t>(estimate_, 1)));
}

bool LoadJob::Step(int budget) {
    // Calling Step again after the end does nothing, so the placing of errors below runs once
    // only.
    if (phase_ == Phase::Done) return true;
    try {
        StepUnsafe(budget);
    } catch (const std::exception& e) {
        // Readers report faults instead of throwing; this is a last line so a bad file never
        // takes the program down.
        errors_.push_back(LoadError{sources_.front().file, "", std::string("internal load error: ") + e.what()});
        phase_ = Phase::Done;
    }
    // Errors get their lines only now, when all sources are known. Each source's document places
    // the errors that name its file.
    if (phase_ == Phase::Done)
        for (const Source& src : sources_)
            if (src.doc) Locate(errors_, 0, src.file, *src.doc);
    return phase_ == Phase::Done;
}

void LoadJob::Begin() {
    world_ = options_.world ? options_.world : World::Current();
    Source& top = sources_.front();
    if (!world_) {
        Fail("no world to load into");
        return;
    }
    // Only a job made from a document already has one here.
    if (!top.doc) top.doc = Parse(std::move(text_), top.file, errors_);
    text_.clear();
    if (!top.doc) {
        phase_ = Phase::Done;
        return;
    }
    const JsonValue& doc = top.doc->root();
    // Two units of work per counted entry, one for building and one for fields, plus one for this
    // step: 5 entries give 11.
    estimate_ = CountObjects(doc) * 2 + 1;
    GameObject* holder = Holder(world_);
    holder_ = holder;
    if (kind_ == Kind::Scene) {
        const JsonValue* roots = doc.Find("roots");
        if (!roots || !roots->is_array()) {
            Fail("a scene file is {\"roots\": [objects]}");
            return;
        }
        // An unknown key beside "roots" is reported, but the scene still loads.
        for (const JsonMember& m : Members(doc))
            if (m.key != "roots")
                errors_.push_back(
                    LoadError{top.file, "/" + PointerToken(m.key), "unknown scene key \"" + std::string(m.key) + "\""});
        GameObject* sceneRoot = world_->CreateObject("[scene]", holder);
        root_ = sceneRoot;
        // Set before any root is built; otherwise BuildNode would make the first object in "roots"
        // the root of the whole source.
        top.root = sceneRoot;
        for (size_t i = 0; i < roots->size(); ++i)
            pending_.push_back(Pending{&(*roots)[i], &top, "/roots/" + std::to_string(i), sceneRoot, nullptr});
    } else {
        // Catches a scene passed as an object. A "name" or "components" key marks it as an object
        // after all, and "roots" is then reported by ApplyKeys as an unknown key.
        if (doc.Contains("roots") && !doc.Contains("name") && !doc.Contains("components")) {
            Fail("this is a scene file ({\"roots\": [...]}), not an object");
            return;
        }
        pending_.push_back(Pending{&doc, &top, "", holder, nullptr});
    }
    phase_ = Phase::Build;
}

void LoadJob::StepUnsafe(int& budget) {
    while (budget > 0 && phase_ != Phase::Done) {
        switch (phase_) {
            case Phase::Parse:
                Begin();
                --budget;
                break;
            case Phase::Build:
                while (budget > 0 && !pending_.empty()) {
                    // Taken from the front while children are added at the back, so siblings are
                    // created in file order and a parent exists before its children.
                    Pending p = std::move(pending_.front());
                    pending_.pop_front();
                    GameObject* parent = p.parent.Get();
                    if (!parent) continue;  // its parent went away (a destroyed holder)
                    GameObject* obj = BuildNode(*p.node, p.src, p.pointer, parent, p.chain);
                    // The first object built directly under the holder is the result; children
                    // have other parents and cannot replace it.
                    if (obj && kind_ == Kind::Object && !root_ && parent == holder_.Get()) root_ = obj;
                    // Checked after each node, because BuildNode only returns null at the limit
                    // and leaves it to this loop to stop the load.
                    if (objects_ > MAX_OBJECTS) {
                        // Nothing of a load this large is kept: includes that multiply (each file
                        // using the next twice) would otherwise grow without bound.
                        if (GameObject* r = root_.Get()) r->world()->DestroyImmediate(r);
                        root_ = nullptr;
                        pending_.clear();
                        Fail("the file makes more than " + std::to_string(MAX_OBJECTS) +
                             " objects (counting those of its includes); the load stops");
                        return;
                    }
                    --budget;
                    ++work_;
                }
                if (pending_.empty()) {
                    // Reached when the document's root is not a JSON object: BuildNode has
                    // reported that and returned null.
                    if (kind_ == Kind::Object && !root_) {
                        Fail("the file describes no object");
                        return;
                    }
                    phase_ = Phase::Plain;
                    next_ = 0;
                }
                break;
            case Phase::Plain:
                // No field is read until the whole tree exists, so a reference can name an object
                // that comes later in the file. References also find the plain values in place,
                // and actions find both.
                if (RunFields(plain_, budget)) phase_ = Phase::References;
                break;
            case Phase::References:
                if (RunFields(references_, budget)) phase_ = Phase::Actions;
                break;
            case Phase::Actions:
                if (RunFields(actions_, budget)) {
                    phase_ = Phase::Done;
                    // One prefab used many times reports each of its faults once.
                    std::vector<LoadError> unique;
                    // Compared by file, pointer and reason, since Locate has not run yet for most
                    // errors. The first of each set is kept, so the order stays.
                    for (LoadError& e : errors_) {
                        bool seen = std::any_of(unique.begin(), unique.end(), [&](const LoadError& u) {
                            return u.file == e.file && u.pointer == e.pointer && u.reason == e.reason;
                        });
                        if (!seen) unique.push_back(std::move(e));
                    }
                    errors_ = std::move(unique);
                }
                break;
            case Phase::Done: break;
        }
    }
}

// Runs queued fields until the budget or the list is used up; true means the list is finished.
// next_ is one cursor shared by the three passes, so it survives between Steps and must return to
// 0 before the next pass. An empty list finishes without using budget.
bool LoadJob::RunFields(std::vector<FieldJob>& jobs, int& budget) {
    while (budget > 0 && next_ < jobs.size()) {
        FieldJob& job = jobs[next_++];
        --budget;
        ++work_;
        Component* c = job.component.Get();
        // The component may have been destroyed since it was queued, as a load can span many
        // Steps; its fields are then skipped.
        if (!c) continue;
        ReadContext ctx(job.src->file, job.base, job.src->root.Get(), &errors_);
        ctx.Push(job.key);
        job.field->Read(c, *job.value, ctx);
    }
    if (next_ < jobs.size()) return false;
    next_ = 0;
    return true;
}

// Creates one object and applies its keys. Children are only queued, so the recursion runs through
// nested includes alone and is bounded by MAX_INCLUDE_DEPTH.
GameObject* LoadJob::BuildNode(const JsonValue& node, Source* src, const std::string& pointer, GameObject* parent,
                               const std::shared_ptr<const std::vector<std::string>>& chain) {
    if (!node.is_object()) {
        errors_.push_back(LoadError{src->file, pointer, "expected an object, got " + ReadContext::Describe(node)});
        return nullptr;
    }
    if (++objects_ > MAX_OBJECTS) return nullptr;
    GameObject* obj = nullptr;
    if (node.Contains("use")) {
        // The include's own keys are applied inside this call and the using node's after it.
        // Fields are queued in the same order, so if the file sets a field to 1 and the node that
        // uses it sets 2, the component ends with 2.
        obj = BuildInclude(node, src, pointer, parent, chain);
        if (!obj) obj = world_->CreateObject("", parent);  // so the overrides are still checked
        if (!src->root) src->root = obj;
        ApplyKeys(obj, node, src, pointer, chain, true);
    } else {
        obj = world_->CreateObject("", parent);
        // The first object built from a source becomes its root. This comes before ApplyKeys,
        // whose ReadContext takes that root.
        if (!src->root) src->root = obj;
        ApplyKeys(obj, node, src, pointer, chain, false);
    }
    return obj;
}

std::shared_ptr<const JsonDocument> LoadJob::LoadInclude(const std::string& relPath, const std::string& file,
                                                         ReadContext& ctx) {
    // A null entry counts as found too, so a file that is missing or does not parse is read and
    // reported once, however often it is used.
    auto cached = includes_.find(relPath);
    if (cached != includes_.end()) return cached->second;
    std::string text;
    std::shared_ptr<const JsonDocument> doc;
    if (std::string why; !ReadFile(ContentDir() + "/" + relPath, text, FileKind::Content, &why)) {
        if (why == NO_SUCH_FILE)
            ctx.Error("missing include \"" + relPath + "\": no such file under the content folder" +
                      SuggestName(relPath, Resources::ContentFiles(ContentDir())));
        else
            ctx.Error("cannot read the include \"" + relPath + "\": " + why);
    } else {
        doc = Parse(std::move(text), file, errors_);
    }
    includes_[relPath] = doc;
    return doc;
}

// Returns the root object of the used file, or null after reporting why there is none; BuildNode
// then puts an empty object in its place.
GameObject* LoadJob::BuildInclude(const JsonValue& node, Source* src, const std::string& pointer, GameObject* parent,
                                  const std::shared_ptr<const std::vector<std::string>>& chain) {
    std::string usePointer = pointer + "/use";
    ReadContext ctx(src->file, usePointer, src->root.Get(), &errors_);
    const JsonValue& use = *node.Find("use");
    if (!use.is_string() || use.AsString().empty()) {
        ctx.Error("expected the path of a file under the content folder, got " + ReadContext::Describe(use));
        return nullptr;
    }
    std::string rel = use.AsStdString();
    if (!Resources::StaysInside(rel)) {
        ctx.Error("an include names a file inside the content folder, not \"" + rel + "\"");
        return nullptr;
    }
    // Done before the cycle check and the cache lookup, so both compare paths in the same form.
    rel = Resources::WithJsonExtension(std::move(rel));
    std::vector<std::string> outer = chain ? *chain : std::vector<std::string>{};
    // The top file is not in any chain yet, so it is added here. If A uses B and B uses A, the
    // chain is A, then A and B, and the second use of A is reported as "A -> B -> A".
    if (outer.empty() && !src->relPath.empty()) outer.push_back(src->relPath);
    if (std::find(outer.begin(), outer.end(), rel) != outer.end()) {
        ctx.Error("include cycle: " + Chain(outer, rel));
        return nullptr;
    }
    if (outer.size() >= MAX_INCLUDE_DEPTH) {
        ctx.Error("includes nest more than " + std::to_string(MAX_INCLUDE_DEPTH) + " files deep (" + outer.front() +
                  " → … → " + outer.back() + " → " + rel + ")");
        return nullptr;
    }
    std::filesystem::path shown = std::filesystem::path(ContentDir()).filename() / rel;
    // Shown with the content folder's name in front, such as "content/prefabs/a.json" for
    // "prefabs/a.json".
    std::string file = shown.generic_string();
    std::shared_ptr<const JsonDocument> doc = LoadInclude(rel, file, ctx);
    if (!doc) return nullptr;
    // Each use gets its own Source even when the document comes from the cache, because each has a
    // different root object. src must still be valid after this call, so growing sources_ may not
    // move its elements.
    sources_.push_back(Source{file, rel, doc, {}});
    Source* inner = &sources_.back();
    outer.push_back(rel);
    auto innerChain = std::make_shared<const std::vector<std::string>>(std::move(outer));
    estimate_ += CountObjects(doc->root()) * 2;
    return BuildNode(doc->root(), inner, "", parent, innerChain);
}

void LoadJob::ApplyKeys(GameObject* obj, const JsonValue& node, Source* src, const std::string& pointer,
                        const std::shared_ptr<const std::vector<std::string>>& chain, bool isInclude) {
    ReadContext ctx(src->file, pointer, src->root.Get(), &errors_);
    // True for the top of a document and for the direct entries of a scene's "roots". The 7 is the
    // length of "/roots/": "/roots/3" has no slash after it, while "/roots/3/children/0" does and
    // is not a root.
    bool isFileRoot =
        pointer.empty() || (kind_ == Kind::Scene && src == &sources_.front() && pointer.rfind("/roots/", 0) == 0 &&
                            pointer.find('/', 7) == std::string::npos);
    // Counts, per component type, the entries seen so far in this one node; it must start empty
    // for each node that overrides an include.
    std::map<std::string, int> mergeCounts;
    for (const JsonMember& member : Members(node)) {
        std::string_view key = member.key;
        const JsonValue& value = member.value;
        ctx.Push(key);
        // Nothing to do: BuildNode has already expanded the include.
        if (key == "use") {
        } else if (const ObjectKey* setting = FindObjectKey(key)) {
            // Object settings are applied at once, unlike component fields, which wait for the
            // later passes.
            setting->read(value, obj, ctx);
        } else if (key == "components") {
            if (!value.is_array()) {
                ctx.Error("expected a list of components, got " + ReadContext::Describe(value));
            } else {
                for (size_t i = 0; i < value.size(); ++i)
                    AddComponent(obj, value[i], src, pointer + "/components/" + std::to_string(i),
                                 isInclude ? &mergeCounts : nullptr);
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                ctx.Error("expected a list of objects, got " + ReadContext::Describe(value));
            } else {
                // These go behind the nodes already queued. As an include is expanded before the
                // keys of the node using it, the include's children come before those the node
                // adds. The chain goes along so that a cycle through a child is found too.
                for (size_t i = 0; i < value.size(); ++i)
                    pending_.push_back(Pending{&value[i], src, pointer + "/children/" + std::to_string(i), obj, chain});
            }
        } else if (isFileRoot && std::find(ROOT_ONLY_KEYS.begin(), ROOT_ONLY_KEYS.end(), key) != ROOT_ONLY_KEYS.end()) {
        } else {
            ctx.Error("unknown object key \"" + std::string(key) + "\"" + SuggestName(key, KnownObjectKeys()));
        }
        ctx.Pop();
    }
}

// Finds or creates the component for one entry, sets "enabled" at once and queues the other fields
// by stage. An unknown field is reported and skipped; the component and its other fields remain.
void LoadJob::AddComponent(GameObject* obj, const JsonValue& entry, Source* src, const std::string& pointer,
                           std::map<std::string, int>* mergeCounts) {
    ReadContext ctx(src->file, pointer, src->root.Get(), &errors_);
    if (!entry.is_object()) {
        ctx.Error("expected a component {\"type\": ...}, got " + ReadContext::Describe(entry));
        return;
    }
    const JsonValue* typeValue = entry.Find("type");
    if (!typeValue || !typeValue->is_string()) {
        ctx.Error("a component needs \"type\", the name of a registered class");
        return;
    }
    std::string type = typeValue->AsStdString();
    const ClassInfo* info = Registry::Find(type);
    if (!info) {
        ctx.ErrorAt("type", "unknown component type \"" + type + "\"" + SuggestName(type, Registry::Names()));
        return;
    }
    Component* c = nullptr;
    if (mergeCounts) {
        // An include's override: the n-th entry of a type sets the n-th such component.
        int wanted = (*mergeCounts)[type]++;
        for (auto& existing : obj->components()) {
            const ClassInfo* own = Registry::Of(existing.get());
            // wanted drops only on a component of the same class, as && skips the right side
            // otherwise. The second entry of a type has wanted 1: it passes the first match and
            // takes the next one, and if the include has just one, a new component is added below.
            if (own == info && wanted-- == 0) {
                c = existing.get();
                break;
            }
        }
    }
    if (!c) {
        if (!info->creatable()) {
            ctx.ErrorAt("type", type == "Transform"
                                    ? "every object has its Transform; set position, rotation and scale on the object"
                                    : "\"" + type + "\" is abstract and cannot be added");
            return;
        }
        c = obj->AddComponent(info->Create());
    }
    const std::string* base = nullptr;
    for (const JsonMember& member : Members(entry)) {
        std::string_view key = member.key;
        const JsonValue& value = member.value;
        if (key == "type") continue;
        if (key == "enabled") {
            bool enabled = true;
            ctx.Push(key);
            if (fieldio::ReadBool(value, enabled, ctx)) c->SetEnabled(enabled);
            ctx.Pop();
            continue;
        }
        const FieldInfo* field = info->FindField(key);
        if (!field) {
            std::vector<std::string> names = info->FieldNames();
            names.push_back("enabled");
            ctx.ErrorAt(key, "unknown field \"" + std::string(key) + "\" of " + type + SuggestName(key, names));
            continue;
        }
        // The entry's pointer text is stored once, when its first field is queued, and serves all
        // its fields.
        if (!base) base = &pointers_.emplace_back(pointer);
        FieldJob job{c, field, &value, src, *base, key};
        // The stage decides which pass reads the field; within a pass, fields keep the order in
        // which they were queued.
        switch (field->Stage()) {
            case FieldStage::Plain: plain_.push_back(std::move(job)); break;
            case FieldStage::References: references_.push_back(std::move(job)); break;
            case FieldStage::Actions: actions_.push_back(std::move(job)); break;
        }
    }
}

// Finishes the load in this call, whatever work is left, and moves the object under parent.
// Clearing owned_ stops the destructor from destroying it. Returns null, with the reasons in the
// errors, when the load made no object.
GameObject* LoadJob::AttachTo(GameObject* parent) {
    RunToEnd();
    GameObject* r = root();
    if (!r) return nullptr;
    owned_ = false;
    r->SetParent(parent, false);
    return r;
}

// Moves the scene's objects out to the top level of the world in file order, then destroys the
// temporary "[scene]" object. An object job or a failed load gives an empty list.
std::vector<GameObject*> LoadJob::AttachScene() {
    RunToEnd();
    std::vector<GameObject*> out;
    GameObject* holder = kind_ == Kind::Scene ? root_.Get() : nullptr;
    if (!holder) return out;
    while (holder->childCount() > 0) {
        // Index 0 each time, because giving the child a null parent takes it out of the holder's
        // list and the next one moves up.
        GameObject* r = holder->GetChild(0);
        r->SetParent(nullptr, false);
        out.push_back(r);
    }
    owned_ = false;
    // The handle is cleared before the holder is destroyed, so the job no longer refers to it.
    root_.Reset();
    holder->world()->DestroyImmediate(holder);
    return out;
}

// Gives the object up without moving it: it stays under the "[Templates]" holder, and the caller
// is now responsible for it. The result is null when the load failed.
GameObject* LoadJob::Release() {
    RunToEnd();
    owned_ = false;
    return root();
}

}  // namespace eng
