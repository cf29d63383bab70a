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
    /// A place in the text, counted from 1; columns count characters, not bytes. 0 is unknown.
    struct Position {
        int line = 0, column = 0;
    };

    /// Parses text; on failure returns nullptr, sets error to "line L, column C: reason" and,
    /// when given, where to the place of the fault.
    static std::shared_ptr<const JsonDocument> Parse(std::string text, std::string& error, Position* where = nullptr);

    const JsonValue& root() const { return root_; }
    /// Where a value of this document starts.
    Position PositionOf(const JsonValue& value) const { return PositionOfOffset(value.offset()); }
    /// Where a byte offset of this document's text is. Found from an index of places every few
    /// hundred bytes, so a file with many faults is located in linear time, not once per fault.
    Position PositionOfOffset(size_t offset) const;
    /// Where the value a JSON pointer names starts; where its deepest existing part starts when
    /// the pointer goes further than the document (a missing key is shown at its object).
    Position PositionOf(std::string_view pointer) const;
    const std::string& text() const { return text_; }
    /// The line and column of a byte offset of text.
    static Position PositionAt(std::string_view text, size_t offset);

    /// How deep arrays and objects may nest.
    static constexpr size_t MAX_DEPTH = 256;

    /// Faults that do not stop the parse (a key repeated in one object, whose last value counts):
    /// where each is and why.
    struct Fault {
        size_t offset;
        std::string reason;
    };
    const std::vector<Fault>& faults() const { return faults_; }

private:
    friend class JsonParser;
    std::string text_;                             // the file; unescaped strings point into it
    std::vector<std::unique_ptr<char[]>> blocks_;  // elements, members and unescaped strings
    JsonValue root_;
    std::vector<Fault> faults_;
    struct Checkpoint {
        size_t offset;
        Position position;
    };
    mutable std::vector<Checkpoint> checkpoints_;  // made on the first question
    void* Allocate(size_t bytes);
    size_t blockUsed_ = 0, blockSize_ = 0;
};

}  // namespace eng
