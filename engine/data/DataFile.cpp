/*
 * Parses a content file's text, hands the root value to the caller's reader and then passes the
 * errors it reported to Locate together with the document. It also holds the shared list of data
 * file kinds, which is searched in the order of adding, so the first kind that covers a path wins.
 */
#include "engine/data/DataFile.h"

#include "engine/core/Files.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/LoadJob.h"

namespace eng {

namespace {
std::vector<DataFile::Kind>& Kinds() {
    static std::vector<DataFile::Kind> kinds;
    return kinds;
}
}  // namespace

void DataFile::ReadText(std::string text, const std::string& shown, const Reader& read,
                        std::vector<LoadError>& errors) {
    auto doc = LoadJob::Parse(std::move(text), shown, errors);
    if (!doc) return;
    // Errors before this index were there already or came from parsing, so only the reader's own
    // are located against this document.
    size_t from = errors.size();
    ReadContext ctx(shown, "", nullptr, &errors);
    read(doc->root(), ctx);
    Locate(errors, from, shown, *doc);
}

bool DataFile::Read(const std::string& path, const std::string& shown, const Reader& read,
                    std::vector<LoadError>& errors) {
    std::string text;
    if (std::string why; !ReadFile(path, text, FileKind::Content, &why)) {
        if (why != NO_SUCH_FILE) errors.push_back(LoadError{shown, "", "cannot read the file: " + why});
        return false;
    }
    ReadText(std::move(text), shown, read, errors);
    return true;
}

void DataFile::AddKind(Kind kind) {
    for (Kind& k : Kinds())
        if (k.name == kind.name) {
            // Replacing in place keeps the kind's position, and so its precedence in KindOf.
            k = std::move(kind);
            return;
        }
    Kinds().push_back(std::move(kind));
}

const std::vector<DataFile::Kind>& DataFile::AllKinds() {
    return Kinds();
}

const DataFile::Kind* DataFile::KindOf(const std::string& relPath) {
    for (const Kind& k : Kinds())
        if (k.covers(relPath)) return &k;
    return nullptr;
}

}  // namespace eng
