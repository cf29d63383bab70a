/*
 * Walks a content folder and reports what the game could not use. Check sends each file down one
 * path, chosen by its folder: objects and scenes are loaded for real by a LoadJob into a private
 * World, text tables are compared with the English one, and the remaining files go to the DataFile
 * reader that claims them or are reported as unread. The component names gathered on the way feed
 * the two warning passes, and the unused-class pass must wait until the walk has ended. Run prints
 * a finished report, while RangeTable works from the registry and the data file kinds alone and
 * reads no content.
 */
#include "engine/data/Lint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/data/DataFile.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Localization.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
// The folders whose files are objects, and the folder whose files are scenes.
const char* const OBJECT_FOLDERS[] = {"levels/", "prefabs/", "panels/", "ui/"};
// The trailing slash matters: these are compared as prefixes of a relative path, so
// "scenes/a.json" matches but "scenes2/a.json" does not.
const char* const SCENE_FOLDER = "scenes/";
const char* const TEXT_FOLDER = "text/";

// Each component "type" a content file names, with where: the lint warns at old names and lists
// the registered classes nothing names.
struct NamedType {
    // The raw text between the quotes; escape sequences are not decoded.
    std::string name;
    // Both count from 1, and column is that of the value's opening quote.
    int line, column;
};
// Scans the raw text instead of a parsed document, so a file with JSON faults still yields its
// names. It matches the key at every depth, so a "type" inside a field's value is collected as
// well.
std::vector<NamedType> NamedTypes(const std::string& path) {
    std::vector<NamedType> out;
    std::string text;
    if (!ReadFile(path, text, FileKind::Content)) return out;  // its errors are reported by the load
    const std::string key = "\"type\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        size_t p = text.find_first_not_of(" \t\r\n", at + key.size());
        // Without a colon after it, "type" is a string value here and not a key.
        if (p == std::string::npos || text[p] != ':') continue;
        p = text.find_first_not_of(" \t\r\n", p + 1);
        if (p == std::string::npos || text[p] != '"') continue;
        size_t end = text.find('"', p + 1);
        // With no quote left in the text there can be no further key either, so the scan ends.
        if (end == std::string::npos) break;
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        size_t lineStart = text.rfind('\n', p);
        // With a newline at offset 10 and the quote at 14 the column is 14 - 10 = 4; on the first
        // line there is no newline to subtract, hence p + 1.
        int column = static_cast<int>(lineStart == std::string::npos ? p + 1 : p - lineStart);
        out.push_back({text.substr(p + 1, end - p - 1), line, column});
    }
    return out;
}

// An empty answer from RenamedTo means the name is not an old one. Each occurrence gets its own
// warning, so a file that uses an old name three times is warned about three times.
void WarnOldClassNames(const std::string& shown, const std::vector<NamedType>& types,
                       std::vector<LoadError>& warnings) {
    for (const NamedType& t : types) {
        std::string renamed = Registry::RenamedTo(t.name);
        if (renamed.empty()) continue;
        warnings.push_back(
            LoadError{shown, "", "\"" + t.name + "\" is the old name of \"" + renamed + "\": write \"" + renamed + "\"",
                      t.line, t.column});
    }
}

// Registered classes that data can add but no content file names, itself or through a class built
// on it: code may still add them, so they are warnings.
void WarnUnusedClasses(const std::set<std::string>& named, std::vector<LoadError>& warnings) {
    // Holds each named class together with its whole base chain: if B is built on A and content
    // names only B, both count as used. A name the registry does not know adds nothing, because
    // Find gives null and the inner loop never starts.
    std::set<const ClassInfo*> used;
    for (const std::string& name : named)
        for (const ClassInfo* c = Registry::Find(name); c; c = c->base()) used.insert(c);
    for (const std::string& name : Registry::Names()) {
        const ClassInfo* info = Registry::Find(name);
        // Classes that cannot be created are skipped, since content could not add them anyway.
        if (!info || !info->creatable() || used.count(info)) continue;
        warnings.push_back(LoadError{"", "", "the class \"" + name + "\" is registered, but no content names it"});
    }
}
}  // namespace

Lint::Report Lint::Check(const std::string& contentDir) {
    // The caller has registered the classes content may name (engine and game).
    Report report;
    // Includes, templates and text tables are all looked up in the folder being checked.
    std::string previous = Resources::ContentDir();
    // This setting is shared by the whole program, so an exit added between here and the restoring
    // call at the end must put the previous folder back too.
    Resources::SetContentDir(contentDir);
    World world;
    LoadOptions options;
    options.contentDir = contentDir;
    options.world = &world;

    // The English table is kept across the loop so that later tables can be compared with it
    // without reading it again.
    std::shared_ptr<const JsonDocument> english;
    std::vector<std::string> unread;   // files no part of the game reads
    std::vector<std::string> folders;  // and the folders of those read
    // The length less one drops the slash, so "levels/" is stored as "levels", the same form that
    // the end of the loop cuts from a path.
    for (const char* folder : OBJECT_FOLDERS) folders.emplace_back(folder, std::strlen(folder) - 1);
    folders.emplace_back(SCENE_FOLDER, std::strlen(SCENE_FOLDER) - 1);
    folders.emplace_back(TEXT_FOLDER, std::strlen(TEXT_FOLDER) - 1);
    std::set<std::string> named;  // the component types content names
    for (const std::string& rel : Resources::WalkedContentFiles(contentDir, report.errors)) {
        std::string path = contentDir + "/" + rel;
        std::string shown = Resources::DisplayName(path);
        if (!IsReadableFile(path)) {
            ++report.files;
            std::string text, why;
            // Read again only to learn the reason for the message. The file is already counted, as
            // every file must be exactly once, whichever branch takes it.
            ReadFile(path, text, FileKind::Content, &why);
            report.errors.push_back(LoadError{shown, "", "cannot read this file: " + why});
            continue;
        }
        bool isObject = false;
        for (const char* folder : OBJECT_FOLDERS) isObject = isObject || rel.starts_with(folder);
        if (isObject || rel.starts_with(SCENE_FOLDER)) {
            ++report.files;
            LoadJob job =
                LoadJob::FromFile(path, isObject ? LoadJob::Kind::Object : LoadJob::Kind::Scene, options, shown);
            // Nothing here takes the loaded objects over through Release or an Attach call, so the
            // job's destructor can remove them from the world before the next file.
            job.RunToEnd();
            report.errors.insert(report.errors.end(), job.errors().begin(), job.errors().end());
            std::vector<NamedType> types = NamedTypes(path);
            WarnOldClassNames(shown, types, report.warnings);
            // Names are gathered even when the load had errors; otherwise one broken file would
            // make its classes look unused.
            for (const NamedType& t : types) named.insert(t.name);
        } else if (rel.starts_with(TEXT_FOLDER) && rel.find('/', 5) == std::string::npos) {
            // Position 5 is just past "text/", so "text/de.json" comes here while
            // "text/old/de.json" goes on to the data file test.
            ++report.files;
            std::string text, why;
            if (!ReadFile(path, text, FileKind::TextTable, &why)) {
                report.errors.push_back(LoadError{shown, "", "cannot read this file: " + why});
                continue;
            }
            auto table = LoadJob::Parse(std::move(text), shown, report.errors);
            if (!table) continue;
            if (rel == "text/en.json") english = table;
            // Every language has the keys of English, the reference table.
            const JsonDocument* reference = rel == "text/en.json" ? nullptr : english.get();
            // Another language can come up before English does, so English is then read ahead of
            // its turn. Its errors go to a throwaway list, because they are reported when the walk
            // reaches text/en.json itself.
            if (!english) {
                std::string enText;
                std::vector<LoadError> ignored;
                if (ReadFile(contentDir + "/text/en.json", enText, FileKind::TextTable))
                    english = LoadJob::Parse(std::move(enText), "en.json", ignored);
                if (rel != "text/en.json") reference = english.get();
            }
            auto faults = Localization::Check(table->root(), shown, reference ? &reference->root() : nullptr);
            // Starting at index 0 is right because faults holds this table's errors alone.
            Locate(faults, 0, shown, *table);
            report.errors.insert(report.errors.end(), faults.begin(), faults.end());
        } else if (const DataFile::Kind* kind = DataFile::KindOf(rel)) {
            ++report.files;
            // A kind may choose its reader by path through readerFor; without one, its fixed
            // reader is used.
            DataFile::Read(path, shown, kind->readerFor ? kind->readerFor(path) : kind->read, report.errors);
        } else {
            // The continue keeps this file's folder out of the list of known folders. Otherwise a
            // misspelt folder would be listed as one the game reads and be suggested as its own
            // correction.
            unread.push_back(rel);
            continue;
        }
        if (size_t slash = rel.find('/'); slash != std::string::npos) folders.push_back(rel.substr(0, slash));
    }
    // A file the game never reads is most often one in a misspelt folder.
    std::sort(folders.begin(), folders.end());
    // unique removes only neighbouring duplicates, so it depends on the sort before it.
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    std::string known;
    for (const std::string& f : folders) known += (known.empty() ? "" : ", ") + f;
    for (const std::string& rel : unread) {
        ++report.files;
        size_t slash = rel.find('/');
        // A file directly in the content folder has no folder name, so it gets no spelling
        // suggestion.
        std::string folder = slash == std::string::npos ? "" : rel.substr(0, slash);
        report.errors.push_back(LoadError{Resources::DisplayName(contentDir + "/" + rel), "",
                                          "no part of the game reads this file (content is read from " + known + ")" +
                                              (folder.empty() ? "" : SuggestName(folder, folders))});
    }
    WarnUnusedClasses(named, report.warnings);
    Resources::SetContentDir(previous);
    return report;
}

int Lint::Run(const std::string& contentDir) {
    Report report = Check(contentDir);
    // Warnings go to the error stream: the report on standard output stays the errors alone.
    for (const LoadError& e : report.warnings)
        std::fprintf(stderr, "warning: %s\n", (e.file.empty() ? e.reason : e.Text()).c_str());
    for (const LoadError& e : report.errors) std::printf("%s\n", e.Text().c_str());
    // Warnings are neither counted here nor reflected in the return value.
    std::printf("lint: %d files, %zu errors\n", report.files, report.errors.size());
    std::fflush(stdout);
    return report.errors.empty() ? 0 : 1;
}

std::string Lint::RangeTable() {
    std::string out;
    for (const std::string& name : Registry::Names()) {
        const ClassInfo* info = Registry::Find(name);
        if (!info) continue;
        for (const FieldInfo* field : info->Fields()) {
            const std::optional<FieldRange>& range = field->range();
            if (!range) continue;
            // A base's field is listed under the base only.
            const ClassInfo* owner = info;
            // The walk does not stop at the first match, so owner ends as the topmost base that
            // lists the field. If A declares x and B is built on A, B's turn finds owner A and
            // skips it, and x appears once as "A.x".
            for (const ClassInfo* b = info->base(); b; b = b->base())
                if (std::find(b->Fields().begin(), b->Fields().end(), field) != b->Fields().end()) owner = b;
            if (owner != info) continue;
            out += name + "." + field->name() + ": " + field->TypeName() + ", numbers " + range->Describe();
            // The largest size_t stands for no limit on the number of entries, so nothing is
            // printed for it.
            if (range->maxCount != std::numeric_limits<size_t>::max())
                out += ", at most " + std::to_string(range->maxCount) + " entries";
            out += "\n";
        }
    }
    // The data files' own readers hold theirs.
    for (const DataFile::Kind& kind : DataFile::AllKinds())
        for (const std::string& line : kind.ranges) out += kind.name + " file: " + line + "\n";
    return out;
}

int RunLint(const std::string& contentDir) {
    return Lint::Run(contentDir);
}

}  // namespace eng
