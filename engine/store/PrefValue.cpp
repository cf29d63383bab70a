/*
 * Supplies the type names that stored rows are matched against, so renaming one makes existing
 * rows read as absent, and the escaped form of keys for log lines.
 */
#include "engine/store/PrefValue.h"

#include <cstdio>

namespace eng {

std::string_view TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "unknown";
}

std::string QuoteKey(std::string_view key) {
    std::string out = "\"";
    for (char c : key) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and pass the < 0x20
        // test.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", byte);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace eng
