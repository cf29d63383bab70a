/*
 * Locates the content folder, lists the files in it and loads object files from it as trees handed
 * to the caller. A listing comes from the packaged index when that can be read and otherwise from
 * a walk of the folder, and a bad entry becomes a problem in a list without ending the listing.
 * Loading turns a relative path into a file under the content folder, runs a LoadJob to its end
 * and passes on both its result and its errors. The folder is one shared setting, so changing it
 * affects later loads and the names shown in messages.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/data/LoadJob.h"

namespace eng {

namespace {
// The environment is read once, on the first call, and an empty variable counts as unset.
// SetContentDir also comes through here, so the default is already in place when it assigns and
// cannot replace the new value later.
std::string& ContentDirSetting() {
    static std::string dir = [] {
        const char* env = std::getenv("EUREKA_CONTENT");
        if (env && *env) return std::string(env);
#if defined(__ANDROID__)
        return std::string("content");  // relative: read from the package's assets
#elif defined(EUREKA_SOURCE_DIR)
        return std::string(EUREKA_SOURCE_DIR) + "/content";
#else
        return std::string("content");
#endif
    }();
    return dir;
}
}  // namespace

const std::string& Resources::ContentDir() {
    return ContentDirSetting();
}
void Resources::SetContentDir(std::string dir) {
    ContentDirSetting() = std::move(dir);
}

std::string Resources::TemplateFile(std::string_view path) {
    return ContentDir() + "/levels/" + std::string(path) + ".json";
}

std::string Resources::DisplayName(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path rel = fs::relative(file, ContentDir(), ec);
    // A relative path that begins with ".." leads out of the content folder; such a file keeps the
    // name it was given.
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file;
    fs::path dirName = fs::path(ContentDir()).lexically_normal().filename();
    // A folder written with a trailing slash has an empty last part, so the name comes from its
    // parent path: "/data/content/" gives "content", and a file in it shows as
    // "content/levels/A.json".
    if (dirName.empty()) dirName = fs::path(ContentDir()).lexically_normal().parent_path().filename();
    return (dirName / rel).generic_string();
}

namespace {
// The index's lines: comments (#) and blank lines aside, each a relative path inside the folder.
std::vector<std::string> ReadIndex(const std::string& text, const std::string& shown,
                                   std::vector<LoadError>* problems) {
    std::vector<std::string> out;
    size_t line = 0;
    for (size_t at = 0; at < text.size();) {
        // The min turns "no newline found" into the end of the text, so a last line without a
        // newline is still read.
        size_t end = std::min(text.find('\n', at), text.size());
        std::string entry = text.substr(at, end - at);
        at = end + 1;
        // Counted before any line is skipped, so comments and blank lines are included and the
        // number in a problem matches the line in the file.
        ++line;
        // Lines may end in "\r\n"; the '\r' must not become part of the file name.
        if (!entry.empty() && entry.back() == '\r') entry.pop_back();
        if (entry.empty() || entry[0] == '#') continue;
        if (!Resources::StaysInside(entry) || entry.find('\\') != std::string::npos) {
            if (problems)
                problems->push_back(LoadError{shown, "",
                                              "an index line names a file inside the folder, not \"" + entry + "\"",
                                              static_cast<int>(line), 1});
            continue;
        }
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end());
    // WalkedContentFiles needs this list sorted for set_difference. It also needs each name once,
    // since a second copy would be left over and reported as not in the folder.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The desktop's listing: the folder itself.
std::vector<std::string> WalkFolder(const std::string& dir, std::vector<LoadError>* problems) {
    namespace fs = std::filesystem;
    auto problem = [&](const fs::path& rel, std::string reason) {
        if (problems)
            problems->push_back(
                LoadError{Resources::DisplayName((fs::path(dir) / rel).string()), "", std::move(reason)});
    };
    std::vector<std::string> out;
    std::set<fs::path> walked;  // real folders, so a link back up is walked once
    // Folders still to be read, relative to dir. The empty path stands for dir itself.
    std::vector<fs::path> folders = {fs::path()};
    while (!folders.empty()) {
        fs::path rel = std::move(folders.back());
        folders.pop_back();
        fs::path abs = rel.empty() ? fs::path(dir) : fs::path(dir) / rel;
        std::error_code ec;
        fs::path real = fs::canonical(abs, ec);
        if (ec || !fs::is_directory(real, ec)) {
            if (rel.empty()) problem(rel, "there is no content folder here");
            continue;
        }
        // The key is the canonical path, so a link back to a parent resolves to a folder already
        // in the set and the walk ends. The listing below uses abs, so files are named by the
        // route that reached the folder first.
        if (!walked.insert(real).second) continue;
        fs::directory_iterator it(abs, ec), end;
        if (ec) {
            problem(rel,
                    (rel.empty() ? "cannot read the content folder: " : "cannot read this folder: ") + ec.message());
            continue;
        }
        // increment reports a failure through ec without throwing and makes the iterator equal to
        // end. The loop then stops, the files found so far are kept, and the check after it
        // records the fault.
        for (; it != end; it.increment(ec)) {
            fs::path child = rel / it->path().filename();
            std::error_code statError;
            fs::file_status status = fs::status(it->path(), statError);  // through links
            // The directory has just listed this entry, so a target that does not exist is taken
            // as a broken link; other failures carry the system's own reason.
            if (statError || !fs::exists(status)) {
                problem(child, statError && statError != std::errc::no_such_file_or_directory
                                   ? "cannot read this: " + statError.message()
                                   : "a link to nothing");
            } else if (fs::is_directory(status)) {
                folders.push_back(child);
            } else if (fs::is_regular_file(status)) {
                out.push_back(child.generic_string());
            } else {
                // A FIFO would hang whoever reads it and a device never ends: neither is content.
                problem(child, fs::is_fifo(status) ? "not a regular file (a FIFO)"
                               : fs::is_character_file(status) || fs::is_block_file(status)
                                   ? "not a regular file (a device)"
                               : fs::is_socket(status) ? "not a regular file (a socket)"
                                                       : "not a regular file");
            }
        }
        if (ec) problem(rel, "cannot read all of this folder: " + ec.message());
    }
    // Directory order is unspecified; sorting gives a stable result and the order that
    // set_difference needs.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> Resources::ListFiles(const std::string& dir, std::vector<LoadError>* problems) {
    std::string index = dir + "/" + INDEX_FILE, text;
    // A readable index decides alone: the folder is not compared with it here.
    if (ReadFile(index, text)) return ReadIndex(text, DisplayName(index), problems);
    std::vector<std::string> out = WalkFolder(dir, problems);
    // The walk may still meet an index that could not be read. It is not content, so it is taken
    // out.
    std::erase(out, std::string(INDEX_FILE));
    return out;
}

std::vector<std::string> Resources::ContentFiles(const std::string& dir, std::vector<LoadError>* problems) {
    std::vector<std::string> out = ListFiles(dir, problems);
    std::erase_if(out, [](const std::string& rel) { return std::filesystem::path(rel).extension() != ".json"; });
    return out;
}

std::vector<std::string> Resources::WalkedContentFiles(const std::string& dir, std::vector<LoadError>& problems) {
    std::vector<std::string> walked = WalkFolder(dir, &problems);
    // Removed before the comparison, or an index that does not list itself would be reported as
    // leaving itself out.
    std::erase(walked, std::string(INDEX_FILE));
    std::string index = dir + "/" + INDEX_FILE, text;
    if (ReadFile(index, text)) {
        std::string shown = DisplayName(index);
        std::vector<std::string> listed = ReadIndex(text, shown, &problems), only;
        // With a.json and b.png in the folder and a.json and c.json in the index, this pass yields
        // b.png and the reversed one below yields c.json.
        std::set_difference(walked.begin(), walked.end(), listed.begin(), listed.end(), std::back_inserter(only));
        for (const std::string& rel : only)
            problems.push_back(
                LoadError{DisplayName(dir + "/" + rel), "", "the index " + shown + " leaves out this file"});
        only.clear();
        std::set_difference(listed.begin(), listed.end(), walked.begin(), walked.end(), std::back_inserter(only));
        for (const std::string& rel : only)
            problems.push_back(LoadError{shown, "", "the index names \"" + rel + "\", which is not in the folder"});
    }
    // Filtered last, so that files of other kinds are compared with the index too.
    std::erase_if(walked, [](const std::string& rel) { return std::filesystem::path(rel).extension() != ".json"; });
    return walked;
}

bool Resources::StaysInside(std::string_view relPath) {
    if (relPath.empty() || relPath[0] == '/') return false;
    for (size_t at = 0; at <= relPath.size();) {
        size_t slash = std::min(relPath.find('/', at), relPath.size());
        // Only a whole step equal to ".." is refused: "a/../b" and "a/.." fail, while "a/..b"
        // passes.
        if (relPath.substr(at, slash - at) == "..") return false;
        at = slash + 1;
    }
    return true;
}

std::string Resources::WithJsonExtension(std::string path) {
    if (!path.ends_with(".json")) path += ".json";
    return path;
}

GameObject* Resources::LoadPristine(std::string_view relPath, std::vector<LoadError>* errors) {
    std::string file = ContentDir() + "/" + WithJsonExtension(std::string(relPath));
    LoadJob job = LoadJob::FromFile(file, LoadJob::Kind::Object, {}, DisplayName(file));
    job.RunToEnd();
    ReportLoadErrors(job.errors());
    // Appended, so faults from earlier loads stay in the caller's list. The job reports its faults
    // even when no list is given.
    if (errors) errors->insert(errors->end(), job.errors().begin(), job.errors().end());
    return job.Release();
}

GameObject* Resources::LoadTemplate(std::string_view path, std::vector<LoadError>* errors) {
    std::string file = TemplateFile(path);
    if (!IsReadableFile(file)) {
        // No file is a level past the last (the caller decides); something that is not a file is
        // a fault of the content, counted like any other.
        std::error_code ec;
        bool there = std::filesystem::exists(file, ec);
        std::string text, why = "the file does not exist";
        // Read only for the reason it puts in why; the text itself is not used.
        if (there) ReadFile(file, text, FileKind::Content, &why);
        LoadError e{DisplayName(file), "", "no level template \"" + std::string(path) + "\": " + why};
        if (there)
            ReportLoadErrors({e});
        else
            LogError(e.Text());
        // The move comes last because both branches above still read e.
        if (errors) errors->push_back(std::move(e));
        return nullptr;
    }
    return LoadPristine("levels/" + std::string(path), errors);
}

}  // namespace eng
