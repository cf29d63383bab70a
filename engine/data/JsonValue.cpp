/*
 * Converts, looks up and prints the values of a parsed document without changing them. The number
 * accessors switch on the stored type, pointer lookup goes down one token at a time through Find
 * and indexing, and Dump walks the tree recursively, appending to one string down to a fixed
 * depth.
 */
#include "engine/data/JsonValue.h"

#include <cmath>
#include <cstdio>

#include "engine/core/NumberText.h"

namespace eng {

int64_t JsonValue::AsInt() const {
    switch (type_) {
        case Type::Int: return u_.i;
        case Type::Uint: return static_cast<int64_t>(u_.u);
        // Infinity and NaN give 0, as converting them to an integer is undefined.
        case Type::Float: return std::isfinite(u_.d) ? static_cast<int64_t>(u_.d) : 0;
        default: return 0;
    }
}

uint64_t JsonValue::AsUint() const {
    switch (type_) {
        case Type::Int: return static_cast<uint64_t>(u_.i);
        case Type::Uint: return u_.u;
        // A negative float gives 0, while a negative Int wraps around as usual for unsigned types.
        case Type::Float: return u_.d >= 0 && std::isfinite(u_.d) ? static_cast<uint64_t>(u_.d) : 0;
        default: return 0;
    }
}

double JsonValue::AsDouble() const {
    switch (type_) {
        case Type::Int: return static_cast<double>(u_.i);
        case Type::Uint: return static_cast<double>(u_.u);
        case Type::Float: return u_.d;
        default: return 0;
    }
}

// Defined here because the pointer arithmetic needs the complete JsonMember, which the header
// defines only after JsonValue.
const JsonMember* JsonValue::membersEnd() const {
    return is_object() ? u_.members + size_ : nullptr;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!is_object()) return nullptr;
    // Runs from the back so that the last of several equal keys wins; the test before the
    // decrement also copes with an empty object.
    for (size_t i = size_; i-- > 0;)
        if (u_.members[i].key == key) return &u_.members[i].value;
    return nullptr;
}

const JsonValue* JsonValue::AtPointer(std::string_view pointer, const JsonValue** deepest) const {
    const JsonValue* at = this;
    if (deepest) *deepest = this;
    if (pointer.empty()) return this;
    if (pointer[0] != '/') return nullptr;
    // An empty token is a valid key, so "/" looks for the member named "".
    size_t pos = 1;
    while (true) {
        size_t slash = pointer.find('/', pos);
        std::string_view raw =
            pointer.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        std::string token;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '~') {
                token += raw[i];
            } else if (i + 1 < raw.size() && (raw[i + 1] == '0' || raw[i + 1] == '1')) {
                // Both escapes are decoded in one pass from the left, so ~01 gives the text ~1 and
                // not a slash.
                token += raw[++i] == '0' ? '~' : '/';
            } else {
                return nullptr;  // not a well-formed pointer
            }
        }
        const JsonValue* next = nullptr;
        if (at->is_object()) {
            next = at->Find(token);
        } else if (at->is_array() && !token.empty() && token.size() < 10 &&
                   token.find_first_not_of("0123456789") == std::string::npos && (token == "0" || token[0] != '0')) {
            // The checks above leave at most nine digits, so stoul cannot overflow. Leading zeros
            // are refused: 0 and 10 are indexes, 01 is not.
            size_t index = std::stoul(token);
            if (index < at->size()) next = &(*at)[index];
        }
        if (!next) return nullptr;
        at = next;
        // Moves only after a successful step, so a miss leaves it at the last value found.
        if (deepest) *deepest = at;
        if (slash == std::string_view::npos) return at;
        pos = slash + 1;
    }
}

namespace {
void DumpString(std::string_view s, std::string& out) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void DumpTo(const JsonValue& v, std::string& out, int depth) {
    switch (v.type()) {
        case JsonValue::Type::Null: out += "null"; break;
        case JsonValue::Type::Bool: out += v.AsBool() ? "true" : "false"; break;
        case JsonValue::Type::Int: out += std::to_string(v.AsInt()); break;
        case JsonValue::Type::Uint: out += std::to_string(v.AsUint()); break;
        case JsonValue::Type::Float: {
            out += FormatDouble(v.AsDouble());
            break;
        }
        case JsonValue::Type::String: DumpString(v.AsString(), out); break;
        case JsonValue::Type::Array:
            // The root has depth 0, so 17 levels of containers are written out. Deeper ones become
            // a marker that is not valid JSON, so such text cannot be parsed back.
            if (depth > 16) {
                out += "[...]";
                break;
            }
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                DumpTo(v[i], out, depth + 1);
            }
            out += ']';
            break;
        case JsonValue::Type::Object:
            if (depth > 16) {
                out += "{...}";
                break;
            }
            out += '{';
            for (const JsonMember& m : Members(v)) {
                // The address tells the first member apart, which works because the loop yields
                // references into the document.
                if (&m != v.membersBegin()) out += ',';
                DumpString(m.key, out);
                out += ':';
                DumpTo(m.value, out, depth + 1);
            }
            out += '}';
            break;
    }
}
}  // namespace

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(*this, out, 0);
    return out;
}

}  // namespace eng
