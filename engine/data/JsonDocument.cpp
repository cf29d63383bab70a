/*
 * Turns JSON text into a tree of values that point into the document's own memory, and byte
 * offsets into lines and columns. Open containers sit on a stack of frames while their finished
 * elements and members gather on two shared stacks; a closing bracket copies the container's part
 * into a block and hands the result to its parent. The text has to be in the document before the
 * parser is built, because strings without escapes are views of it. A failure travels up as false,
 * and the place where reading stopped gives the line and column.
 */
#include "engine/data/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/core/NumberText.h"

namespace eng {

// Sizes are rounded up to a multiple of 8, so 13 bytes take 16 and the next piece stays aligned
// for pointers and doubles. A request that does not fit starts a new block and leaves the rest of
// the old one unused. Blocks are not moved or resized, so pointers handed out hold as long as the
// document.
void* JsonDocument::Allocate(size_t bytes) {
    bytes = (bytes + 7) & ~size_t(7);
    if (blockUsed_ + bytes > blockSize_) {
        blockSize_ = std::max<size_t>(bytes, 64 * 1024);
        blocks_.push_back(std::make_unique<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    void* p = blocks_.back().get() + blockUsed_;
    blockUsed_ += bytes;
    return p;
}

/// One pass over the text with an explicit stack of open arrays and objects.
class JsonParser {
public:
    JsonParser(JsonDocument& doc) : doc_(doc), text_(doc.text_), at_(0) {}

    // The place is worked out only after a failure, from at_ as the failing step left it, so steps
    // that want to point elsewhere move at_ back first.
    bool Run(std::string& error, JsonDocument::Position* where) {
        if (!ParseAll()) {
            JsonDocument::Position p = JsonDocument::PositionAt(text_, at_);
            if (where) *where = p;
            error = "line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " + error_;
            return false;
        }
        return true;
    }

private:
    // FirstOrClose holds just after the opening bracket and is what allows an empty container.
    // After a comma the state is Value, which does not accept a closing bracket, so [1,] is
    // refused.
    enum class Expect : uint8_t { FirstOrClose, Value, CommaOrClose };
    struct Frame {
        bool object;
        Expect expect;
        size_t start;     // first element (valueStack_) or member (memberStack_) of this container
        // An index and not a pointer, since members_ can grow and move while the value is being
        // read.
        size_t pending;   // objects: the member whose value is being read
        uint32_t offset;  // where the container opens in the text
    };

    // The first reason is kept, and the false result lets a caller fail in one statement.
    bool Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }

    bool SkipSpace() {
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++at_;
            } else if (c == '/') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                    size_t end = text_.find('\n', at_);
                    at_ = end == std::string::npos ? text_.size() : end + 1;
                } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
                    size_t end = text_.find("*/", at_ + 2);
                    if (end == std::string::npos) return Fail("a /* comment is never closed");
                    at_ = end + 2;
                } else {
                    return Fail("unexpected '/'");
                }
            } else {
                break;
            }
        }
        return true;
    }

    // Bytes outside printable ASCII are shown as numbers, so a message does not carry a control
    // character or a torn piece of a UTF-8 sequence: 0xC3 becomes "byte 195".
    static std::string Shown(char c) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return "byte " + std::to_string(static_cast<unsigned char>(c));
        return std::string("'") + c + "'";
    }

    // Length of a well-formed UTF-8 sequence starting at p, or 0.
    static size_t Utf8Length(const unsigned char* p, size_t left) {
        unsigned char c = p[0];
        size_t n;
        uint32_t cp;
        if (c < 0x80) return 1;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, and bytes from 0xF5 up would
        // lead past U+10FFFF, so none of them is taken as a first byte.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            cp = c & 0x07;
        } else {
            return 0;
        }
        if (left < n) return 0;
        for (size_t i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // The first byte alone does not rule out overlong forms, surrogates or values that are too
        // large. E0 80 80 decodes to 0 and F4 90 80 80 to 0x110000, and both are refused here.
        if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return 0;
        return n;
    }

    // Expects a code point that is no surrogate; ParseString joins or refuses those beforehand.
    // 0x20AC takes the three-byte branch and becomes E2 82 AC.
    static void AppendUtf8(uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Starts just after the letter u. at_ moves only when all four digits are good, so an error
    // points at the first of them.
    bool Hex4(uint32_t& out) {
        if (at_ + 4 > text_.size()) return Fail("a \\u escape needs four hex digits");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[at_ + i];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return Fail("a \\u escape needs four hex digits");
            out = out * 16 + static_cast<uint32_t>(d);
        }
        at_ += 4;
        return true;
    }

    // At the opening quote; leaves at_ after the closing one.
    bool ParseString(std::string_view& out) {
        // A string without escapes costs no copy. The first backslash copies the text before it
        // into decoded, and from then on each character is added there as well.
        size_t start = ++at_;
        std::string decoded;
        bool escaped = false;
        while (true) {
            if (at_ >= text_.size()) return Fail("a string is never closed");
            unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') break;
            if (c < 0x20) return Fail("a control character inside a string; write it as an escape");
            if (c == '\\') {
                if (!escaped) decoded.assign(text_, start, at_ - start);
                escaped = true;
                if (++at_ >= text_.size()) return Fail("a string is never closed");
                char e = text_[at_++];
                switch (e) {
                    case '"': decoded += '"'; break;
                    case '\\': decoded += '\\'; break;
                    case '/': decoded += '/'; break;
                    case 'b': decoded += '\b'; break;
                    case 'f': decoded += '\f'; break;
                    case 'n': decoded += '\n'; break;
                    case 'r': decoded += '\r'; break;
                    case 't': decoded += '\t'; break;
                    case 'u': {
                        uint32_t cp = 0;
                        if (!Hex4(cp)) return false;
                        // A high surrogate must be followed at once by an escaped low one. Either
                        // half alone is no character and has no valid UTF-8 form.
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            uint32_t low = 0;
                            if (at_ + 2 > text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u')
                                return Fail("a \\u surrogate pair is missing its second half");
                            at_ += 2;
                            if (!Hex4(low)) return false;
                            if (low < 0xDC00 || low > 0xDFFF)
                                return Fail("a \\u surrogate pair is missing its second half");
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            return Fail("a lone \\u surrogate");
                        }
                        AppendUtf8(cp, decoded);
                        break;
                    }
                    // at_ is already past the letter, so it steps back to make the message point
                    // at it.
                    default: --at_; return Fail("unknown escape \\" + std::string(1, e));
                }
                continue;
            }
            size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(text_.data()) + at_, text_.size() - at_);
            if (n == 0) return Fail("text that is not UTF-8");
            if (escaped) decoded.append(text_, at_, n);
            at_ += n;
        }
        // decoded ends with this call while the view must last as long as the document, so its
        // bytes go into a block. Keys take this path too.
        if (escaped) {
            char* copy = static_cast<char*>(doc_.Allocate(decoded.size() + 1));
            std::memcpy(copy, decoded.data(), decoded.size());
            out = std::string_view(copy, decoded.size());
        } else {
            out = std::string_view(text_.data() + start, at_ - start);
        }
        ++at_;
        return true;
    }

    // The extent is checked against JSON's number grammar first and converted afterwards. Without
    // fraction or exponent the signed type is tried, then the unsigned one, then a double:
    // 9223372036854775808 becomes a Uint and 18446744073709551616 a Float. 1.0 stays a Float, and
    // -0 becomes the Int 0 without its sign.
    bool ParseNumber(JsonValue& v) {
        size_t start = at_;
        auto digit = [&](size_t i) { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; };
        if (text_[at_] == '-') ++at_;
        if (!digit(at_)) return Fail("a number needs digits");
        if (text_[at_] == '0') {
            ++at_;
            if (digit(at_)) return Fail("a number may not start with 0");
        } else {
            while (digit(at_)) ++at_;
        }
        bool isFloat = false;
        if (at_ < text_.size() && text_[at_] == '.') {
            isFloat = true;
            ++at_;
            if (!digit(at_)) return Fail("a number needs digits after '.'");
            while (digit(at_)) ++at_;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            isFloat = true;
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!digit(at_)) return Fail("a number needs digits in its exponent");
            while (digit(at_)) ++at_;
        }
        const char* b = text_.data() + start;
        const char* e = text_.data() + at_;
        if (!isFloat) {
            int64_t i = 0;
            if (std::from_chars(b, e, i).ec == std::errc()) {
                v.type_ = JsonValue::Type::Int;
                v.u_.i = i;
                return true;
            }
            uint64_t u = 0;
            if (*b != '-' && std::from_chars(b, e, u).ec == std::errc()) {
                v.type_ = JsonValue::Type::Uint;
                v.u_.u = u;
                return true;
            }
        }
        double d = 0;
        if (!ParseDouble(b, e, d)) {
            // Back to the number's first character, as at_ now stands behind its last.
            at_ = start;
            return Fail("number " + std::string(b, e) + " is out of range");
        }
        v.type_ = JsonValue::Type::Float;
        v.u_.d = d;
        return true;
    }

    bool Literal(const char* word, JsonValue& v, JsonValue::Type type, bool b) {
        size_t n = std::strlen(word);
        // A word cut short by the end of the text compares unequal, so no length check is needed.
        // What follows the word is left to the caller: [truex] fails at the x, where a comma or
        // bracket is expected.
        if (text_.compare(at_, n, word) != 0) return Fail("unexpected " + Shown(text_[at_]));
        at_ += n;
        v.type_ = type;
        v.u_.b = b;
        return true;
    }

    // Reads a scalar into v, or opens an array or object (a new frame) and sets opened.
    bool ReadValue(JsonValue& v, bool& opened) {
        opened = false;
        if (!SkipSpace()) return false;
        if (at_ >= text_.size()) return Fail(frames_.empty() ? "the file holds no value" : "the file ends too early");
        char c = text_[at_];
        v.offset_ = static_cast<uint32_t>(at_);
        switch (c) {
            case '{':
            case '[':
                // The frames count the containers already open, so 256 levels are accepted and the
                // next opening bracket fails.
                if (frames_.size() >= JsonDocument::MAX_DEPTH) return Fail("lists and objects nest too deep");
                ++at_;
                // start is the present height of the shared stack, so the new container's items
                // will lie above those of its parents. The offset steps back by one because at_
                // has already passed the bracket.
                frames_.push_back(Frame{c == '{', Expect::FirstOrClose, c == '{' ? members_.size() : values_.size(), 0,
                                        static_cast<uint32_t>(at_ - 1)});
                opened = true;
                return true;
            case '"': {
                std::string_view s;
                if (!ParseString(s)) return false;
                if (s.size() > UINT32_MAX) return Fail("a string is too long");
                v.type_ = JsonValue::Type::String;
                v.size_ = static_cast<uint32_t>(s.size());
                v.u_.s = s.data();
                return true;
            }
            case 't': return Literal("true", v, JsonValue::Type::Bool, true);
            case 'f': return Literal("false", v, JsonValue::Type::Bool, false);
            case 'n': return Literal("null", v, JsonValue::Type::Null, false);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(v);
                return Fail("unexpected " + Shown(c));
        }
    }

    // Gives a finished value to the innermost open container, or makes it the root when none is
    // open. A closed container's own frame must be gone by then, or the value would be put inside
    // itself. In an object the member already exists with its key and only its value is filled in.
    void Deliver(const JsonValue& v) {
        if (frames_.empty()) {
            doc_.root_ = v;
            return;
        }
        Frame& parent = frames_.back();
        if (parent.object) {
            members_[parent.pending].value = v;
        } else {
            values_.push_back(v);
        }
    }

    // A key written twice in one object is most often a copy-paste slip: the last value counts, as
    // readers find it, and each repeat is a fault at its place. Sorted, so a huge object stays n log n.
    void ReportRepeatedKeys(const JsonMember* members, size_t n) {
        if (n < 2) return;
        // A member keeps no offset for its key, so the fault is placed at the repeated key's
        // value.
        auto report = [&](const JsonMember& repeat) {
            doc_.faults_.push_back({repeat.value.offset(), "the key \"" + std::string(repeat.key) +
                                                               "\" is repeated in this object (the last one counts)"});
        };
        if (n <= 8) {  // the usual small object: no allocation
            // Each member is compared with those before it and reported at most once, so three
            // equal keys give two faults.
            for (size_t i = 1; i < n; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].key == members[j].key) {
                        report(members[i]);
                        break;
                    }
            return;
        }
        std::vector<const JsonMember*> sorted(n);
        for (size_t i = 0; i < n; ++i) sorted[i] = members + i;
        // The stable sort keeps equal keys in file order, so the first one written is the one not
        // reported. Faults of a large object are therefore listed in key order, not in file order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const JsonMember* a, const JsonMember* b) { return a->key < b->key; });
        for (size_t i = 1; i < n; ++i)
            if (sorted[i]->key == sorted[i - 1]->key) report(*sorted[i]);
    }

    // Nested containers have been closed and cut from the stacks by now, so everything from
    // f.start up belongs to this one and lies in one run. It is copied into the document, and the
    // stack shrinks back to where the parent left it.
    JsonValue Close(const Frame& f) {
        JsonValue v;
        v.offset_ = f.offset;
        if (f.object) {
            size_t n = members_.size() - f.start;
            // Room for one member is asked for even when there are none: a request for zero bytes
            // made before any block exists would have no block to point into.
            auto* block = static_cast<JsonMember*>(doc_.Allocate(sizeof(JsonMember) * (n ? n : 1)));
            std::copy(members_.begin() + static_cast<ptrdiff_t>(f.start), members_.end(), block);
            members_.resize(f.start);
            ReportRepeatedKeys(block, n);
            v.type_ = JsonValue::Type::Object;
            v.size_ = static_cast<uint32_t>(n);
            v.u_.members = block;
        } else {
            size_t n = values_.size() - f.start;
            auto* block = static_cast<JsonValue*>(doc_.Allocate(sizeof(JsonValue) * (n ? n : 1)));
            std::copy(values_.begin() + static_cast<ptrdiff_t>(f.start), values_.end(), block);
            values_.resize(f.start);
            v.type_ = JsonValue::Type::Array;
            v.size_ = static_cast<uint32_t>(n);
            v.u_.elements = block;
        }
        return v;
    }

    // For [1,2] the bracket opens a frame, the loop reads 1, takes the comma, reads 2, and the
    // closing bracket empties the frame stack, which ends the loop. A lone scalar is delivered as
    // the root and skips the loop.
    bool ParseAll() {
        JsonValue v;
        bool opened = false;
        if (!ReadValue(v, opened)) return false;
        if (!opened) Deliver(v);
        while (!frames_.empty()) {
            if (!SkipSpace()) return false;
            if (at_ >= text_.size()) return Fail("the file ends inside a list or an object");
            Frame& f = frames_.back();
            char close = f.object ? '}' : ']';
            char c = text_[at_];
            if (f.expect == Expect::CommaOrClose || (f.expect == Expect::FirstOrClose && c == close)) {
                if (c == ',' && f.expect == Expect::CommaOrClose) {
                    ++at_;
                    f.expect = Expect::Value;
                    continue;
                }
                if (c != close) return Fail(std::string("expected ',' or '") + close + "', got " + Shown(c));
                ++at_;
                // Close reads f, which refers into frames_, so it runs before the pop; Deliver
                // runs after it to reach the parent.
                JsonValue done = Close(f);
                frames_.pop_back();
                Deliver(done);
                continue;
            }
            if (f.object) {
                if (c != '"') return Fail("expected a key in quotes, got " + Shown(c));
                std::string_view key;
                if (!ParseString(key)) return false;
                if (!SkipSpace()) return false;
                if (at_ >= text_.size() || text_[at_] != ':') return Fail("expected ':' after a key");
                ++at_;
                // The member is pushed before its value is read, so the members of a nested object
                // lie above it and are gone again when the value arrives at this index.
                f.pending = members_.size();
                members_.push_back(JsonMember{key, JsonValue()});
            }
            // Must be set before ReadValue, which may push a frame and move the vector, leaving f
            // dangling.
            f.expect = Expect::CommaOrClose;
            if (!ReadValue(v, opened)) return false;
            if (!opened) Deliver(v);
        }
        // Space and comments may follow the root value; a second value may not.
        if (!SkipSpace()) return false;
        if (at_ < text_.size()) return Fail("unexpected text after the value: " + Shown(text_[at_]));
        return true;
    }

    JsonDocument& doc_;
    const std::string& text_;
    size_t at_;
    std::string error_;
    std::vector<Frame> frames_;
    // Holds the elements of all open arrays, outermost first; each frame's start marks where its
    // own begin.
    std::vector<JsonValue> values_;
    std::vector<JsonMember> members_;
};

std::shared_ptr<const JsonDocument> JsonDocument::Parse(std::string text, std::string& error, Position* where) {
    auto doc = std::make_shared<JsonDocument>();
    // Values keep offsets and sizes in 32 bits, so a longer text is refused before parsing.
    if (text.size() >= UINT32_MAX) {
        error = "line 1, column 1: the file is too large";
        if (where) *where = Position{1, 1};
        return nullptr;
    }
    doc->text_ = std::move(text);
    JsonParser parser(*doc);
    if (!parser.Run(error, where)) return nullptr;
    return doc;
}

JsonDocument::Position JsonDocument::PositionOf(std::string_view pointer) const {
    // The lookup's result is ignored because deepest is set even when it fails. For /a/b with a
    // present and b missing, the answer is where the value of a starts.
    const JsonValue* deepest = &root_;
    root_.AtPointer(pointer, &deepest);
    return PositionOf(*deepest);
}

// The first call scans the whole text and notes the position at every 256th byte; later calls walk
// on from the nearest note before the offset. Offset 600 starts from the note at byte 512 and
// steps over 88 bytes.
JsonDocument::Position JsonDocument::PositionOfOffset(size_t offset) const {
    constexpr size_t STEP = 256;
    if (checkpoints_.empty()) {
        Position p{1, 1};
        checkpoints_.reserve(text_.size() / STEP + 1);
        for (size_t i = 0; i < text_.size(); ++i) {
            if (i % STEP == 0) checkpoints_.push_back({i, p});
            if (text_[i] == '\n') {
                ++p.line;
                p.column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++p.column;
            }
        }
        // An empty text still needs one entry, or size() - 1 below would wrap around and the index
        // would reach nothing.
        if (checkpoints_.empty()) checkpoints_.push_back({0, Position{1, 1}});
    }
    offset = std::min(offset, text_.size());
    // The end of the text can fall on a multiple of 256 that has no entry. With 512 bytes the
    // entries are for 0 and 256, and offset 512 starts from the second.
    const Checkpoint& from = checkpoints_[std::min(offset / STEP, checkpoints_.size() - 1)];
    Position p = from.position;
    for (size_t i = from.offset; i < offset; ++i) {
        if (text_[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
            ++p.column;
        }
    }
    return p;
}

// A plain scan from the start that needs no document, fit for a single question such as the
// parser's one error. An offset past the end gives the position of the end.
JsonDocument::Position JsonDocument::PositionAt(std::string_view text, size_t offset) {
    Position p{1, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++p.column;
        }
    }
    return p;
}

}  // namespace eng
