/*
 * Parses prefab files once and builds objects from them as often as needed. Load fills a
 * process-wide cache of parsed documents; a failed load is not cached, so the next call tries the
 * file again. Instantiate runs a fresh LoadJob over the shared document and attaches the result
 * only when it is complete.
 */
#include "engine/data/Template.h"

#include <map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
std::map<std::string, std::shared_ptr<Template>>& Cache() {
    static std::map<std::string, std::shared_ptr<Template>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Template> Template::Load(const std::string& relPath, std::string& error) {
    std::string rel = Resources::WithJsonExtension(relPath);
    // The extension is settled first, so "prefabs/ball" and "prefabs/ball.json" share one entry,
    // whose path_ keeps the spelling that loaded it.
    std::string key = Resources::ContentDir() + "/" + rel;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::string text;
    if (std::string why; !ReadFile(key, text, FileKind::Content, &why)) {
        error = why == NO_SUCH_FILE ? "no template file \"" + rel + "\" under the content folder"
                                    : "cannot read the template \"" + rel + "\": " + why;
        return nullptr;
    }
    std::vector<LoadError> errors;
    auto doc = LoadJob::Parse(std::move(text), Resources::DisplayName(key), errors);
    if (!doc) {
        error = errors.empty() ? "cannot parse " + rel : errors.front().reason + " in " + rel;
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path_ = relPath;
    t->file_ = Resources::DisplayName(key);
    t->doc_ = std::move(doc);
    Cache()[key] = t;
    return t;
}

// Templates still held elsewhere live on through their shared pointers.
void Template::ClearCache() {
    Cache().clear();
}

GameObject* Template::Instantiate(GameObject* parent) const {
    LoadJob job = LoadJob::FromDocument(doc_, file_, LoadJob::Kind::Object);
    job.RunToEnd();
    ReportLoadErrors(job.errors(), true);
    return job.AttachTo(parent);
}

}  // namespace eng
