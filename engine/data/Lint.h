#pragma once
// The content linter: loads every scene, panel, prefab, level template, text table and data file
// (settings, image meta: DataFile.h) under a content folder, prints each error with its file,
// line, column and JSON pointer, then "lint: N files, M errors".
// The program runs it for --lint; register every class (engine and game) before calling it.

#include <string>
#include <vector>

#include "engine/data/LoadError.h"

namespace eng {

class Lint {
public:
    struct Report {
        int files = 0;
        std::vector<LoadError> errors;
        std::vector<LoadError> warnings;  ///< printed, but the content is sound (an old class name)
    };
    /// Checks every file without printing.
    static Report Check(const std::string& contentDir);
    /// Checks, prints the errors and the summary line to standard output; 0 when there are none.
    static int Run(const std::string& contentDir);
    /// Every registered class's fields that declare a range, one line each, "Class.field: type,
    /// numbers from a to b, at most n entries", in registration order: what content may write, for its authors.
    static std::string RangeTable();
};

/// The --lint entry point: Lint::Run.
int RunLint(const std::string& contentDir);

}  // namespace eng
