#include "engine/data/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {

int64_t JsonValue::AsInt() const {
    switch (type_) {
        case Type::Int:
            return u_.i;
        case Type::Uint:
            return static_cast<int64_t>(u_.u);
        case Type::Float:
            return std::isfinite(u_.d) ? static_cast<int64_t>(u_.d) : 0;
        default:
            return 0;
    }
}

uint64_t JsonValue::AsUint() const {
    switch (type_) {
        case Type::Int:
            return static_cast<uint64_t>(u_.i);
        case Type::Uint:
            return u_.u;
        case Type::Float:
            return u_.d >= 0 && std::isfinite(u_.d) ? static_cast<uint64_t>(u_.d) : 0;
        default:
            return 0;
    }
}

double JsonValue::AsDouble() const {
    switch (type_) {
        case Type::Int:
            return static_cast<double>(u_.i);
        case Type::Uint:
            return static_cast<double>(u_.u);
        case Type::Float:
            return u_.d;
        default:
            return 0;
    }
}

const JsonMember* JsonValue::membersEnd() const {
    return is_object() ? u_.members + size_ : nullptr;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!is_object()) return nullptr;
    for (size_t i = size_; i-- > 0;)
        if (u_.members[i].key == key) return &u_.members[i].value;
    return nullptr;
}

namespace {
void DumpString(std::string_view s, std::string& out) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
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
        case JsonValue::Type::Null:
            out += "null";
            break;
        case JsonValue::Type::Bool:
            out += v.AsBool() ? "true" : "false";
            break;
        case JsonValue::Type::Int:
            out += std::to_string(v.AsInt());
            break;
        case JsonValue::Type::Uint:
            out += std::to_string(v.AsUint());
            break;
        case JsonValue::Type::Float: {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, v.AsDouble());
            out.append(buf, r.ptr);
            break;
        }
        case JsonValue::Type::String:
            DumpString(v.AsString(), out);
            break;
        case JsonValue::Type::Array:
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
