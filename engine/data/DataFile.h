#pragma once
// Content files that are neither objects, scenes nor text tables: settings such as
// content/physics.json and the meta files beside images (images/x.png.json). They are read like
// every other content file: the engine's JSON reader, faults reported as LoadErrors at their
// file, line, column and JSON pointer, and a faulty value keeping its default.
//
// Each engine area adds the kinds it reads (with its classes), so the linter checks them too.

#include <functional>
#include <string>
#include <vector>

#include "engine/data/JsonValue.h"
#include "engine/data/LoadError.h"
#include "engine/data/ReadContext.h"

namespace eng {

class DataFile {
public:
    /// Reads a parsed file's values, reporting faults through ctx.
    using Reader = std::function<void(const JsonValue& root, ReadContext& ctx)>;

    /// Reads the file at path with read; shown is its name in messages. False (and no errors)
    /// when there is no file to read; true otherwise, with any faults added to errors.
    static bool Read(const std::string& path, const std::string& shown, const Reader& read,
                     std::vector<LoadError>& errors);
    /// The same for text already read.
    static void ReadText(std::string text, const std::string& shown, const Reader& read,
                         std::vector<LoadError>& errors);

    /// A kind of data file: which files under the content folder it covers (by their path
    /// relative to it, "physics.json", "images/ui/panel.png.json") and how they are read.
    struct Kind {
        std::string name;
        std::function<bool(const std::string& relPath)> covers;
        Reader read;
        /// For kinds whose checks need the file's own place (a picture's meta file checks
        /// against the picture beside it): given the path, the reader to use. Optional.
        std::function<Reader(const std::string& path)> readerFor;
        /// The ranges its reader holds values to, one "key: numbers from a to b" a line, for
        /// ./run --ranges.
        std::vector<std::string> ranges;
    };
    /// Every kind, in the order they were added.
    static const std::vector<Kind>& AllKinds();
    /// Adds a kind (a kind of the same name is replaced).
    static void AddKind(Kind kind);
    /// The kind that covers a file, or nullptr.
    static const Kind* KindOf(const std::string& relPath);
};

}  // namespace eng
