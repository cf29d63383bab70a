#pragma once
// One fault found in authored data: the file, the place in it (line and column, and the JSON
// pointer) and the reason, printed as
//     content/levels/ReverOroz/Level 12.json:14:31: /children/0/components/2/numberObjDrags:
//     expected an integer, got "three"
// (on one line). Whoever reads a file gives its errors their line and column with Locate.

#include <string>
#include <vector>

namespace eng {

class JsonDocument;

struct LoadError {
    std::string file;
    std::string pointer;
    std::string reason;
    int line = 0, column = 0;  // 0: not known (a file that could not be read)

    /// "file:line:column: pointer: reason" (no place when unknown, no pointer for the whole file).
    std::string Text() const;
};

/// Writes each error to the error log (each text once when once is set) and counts it: a run whose
/// content had faults plays on, and says so when it ends.
void ReportLoadErrors(const std::vector<LoadError>& errors, bool once = false);
/// How many errors ReportLoadErrors has written since the program started.
size_t ReportedLoadErrors();

/// The errors one per line, for logs and test failures.
std::string JoinErrors(const std::vector<LoadError>& errors);

/// Gives the errors from index `from` on that belong to file and have no place yet the line and
/// column their pointer names in doc.
void Locate(std::vector<LoadError>& errors, size_t from, const std::string& file, const JsonDocument& doc);

}  // namespace eng
