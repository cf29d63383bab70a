#pragma once
// One fault found in authored data: the file, the JSON pointer into it and the reason, printed as
// "content/levels/ReverOroz/Level 12.json: /children/0/components/2/numberObjDrags: expected an
// integer, got \"three\"".

#include <string>
#include <vector>

namespace eng {

struct LoadError {
    std::string file;
    std::string pointer;
    std::string reason;

    /// "file: pointer: reason" (the pointer is left out when it is the whole file).
    std::string Text() const;
};

/// The errors one per line, for logs and test failures.
std::string JoinErrors(const std::vector<LoadError>& errors);

}  // namespace eng
