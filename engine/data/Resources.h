#pragma once
// Where authored content lives and how templates are found in it. A level template is named by
// its path without the extension: "ReverOroz/Level 12" is content/levels/ReverOroz/Level 12.json.
// A loaded template is pristine: built, never activated, kept under the world's template holder
// until the caller destroys it; each play instantiates a copy of it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/LoadError.h"

namespace eng {

class GameObject;

class Resources {
public:
    /// The content folder, a run-time setting: set by SetContentDir (--content), else the
    /// EUREKA_CONTENT environment variable, else the build's content/ (on a phone, "content" in
    /// the package's assets). Every file in it is read with ReadFile (Files.h).
    static const std::string& ContentDir();
    static void SetContentDir(std::string dir);

    /// The file of a level template: ContentDir()/levels/<path>.json.
    static std::string TemplateFile(std::string_view path);
    /// Loads a level template as a pristine inactive tree, logging every fault. nullptr (and a
    /// logged error naming the file) when the template does not exist or cannot be parsed.
    static GameObject* LoadTemplate(std::string_view path, std::vector<LoadError>* errors = nullptr);
    /// The same for any object file under the content folder ("prefabs/ball", "panels/Home").
    static GameObject* LoadPristine(std::string_view relPath, std::vector<LoadError>* errors = nullptr);

    /// Whether a path that content names stays inside the folder it is taken from: relative, not
    /// empty, with no ".." step. Includes and image files are both held to it.
    static bool StaysInside(std::string_view relPath);
    /// path with ".json" appended unless it already ends so: content files may be named either way.
    static std::string WithJsonExtension(std::string path);
    /// The index a packaged content folder carries (written by the build, cmake/ContentIndex.cmake):
    /// its files, one relative path a line. A phone's package assets cannot be listed, only read.
    static constexpr const char* INDEX_FILE = "content.index";
    /// Every file under dir, as paths relative to it with '/' separators, sorted. With an index
    /// (INDEX_FILE, read with ReadFile) the index says; without one, as on the desktop, the folder
    /// is walked: links are followed (a folder is walked once however many links lead to it); a
    /// missing or unreadable folder, a link to nothing, an unreadable entry or a bad index line is
    /// added to problems, and the listing goes on.
    static std::vector<std::string> ListFiles(const std::string& dir, std::vector<LoadError>* problems = nullptr);
    /// The .json files of ListFiles.
    static std::vector<std::string> ContentFiles(const std::string& dir, std::vector<LoadError>* problems = nullptr);
    /// For the linter: the .json files of the folder itself, walked even when it has an index, and
    /// when it has one, a problem for each file the index leaves out and each it names that is not
    /// there (a package would lack the first and fail on the second).
    static std::vector<std::string> WalkedContentFiles(const std::string& dir, std::vector<LoadError>& problems);
    /// The name a content file has in messages: "content/levels/ReverOroz/Level 12.json".
    static std::string DisplayName(const std::string& file);
};

}  // namespace eng
