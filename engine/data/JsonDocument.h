#pragma once
// A parsed JSON data file: JSON with // and /* */ comments, UTF-8 checked. Parsing is one pass
// without recursion into a single block of memory, so loading a level is quick and a hostile
// file cannot exhaust the stack; a fault is reported with its line and column.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JsonValue.h"

namespace eng {

class JsonDocument {
public:
    /// Parses text; on failure returns nullptr and sets error to "line L, column C: reason".
    static std::shared_ptr<const JsonDocument> Parse(std::string text, std::string& error);

    const JsonValue& root() const { return root_; }

    /// How deep arrays and objects may nest.
    static constexpr size_t MAX_DEPTH = 256;

private:
    friend class JsonParser;
    std::string text_;                             // the file; unescaped strings point into it
    std::vector<std::unique_ptr<char[]>> blocks_;  // elements, members and unescaped strings
    JsonValue root_;
    void* Allocate(size_t bytes);
    size_t blockUsed_ = 0, blockSize_ = 0;
};

}  // namespace eng
