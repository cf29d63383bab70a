#pragma once
// A read-only JSON value inside a parsed JsonDocument: the form in which the loader reads data
// files. Values are small and point into their document (which must outlive them); strings are
// views of the file text where they need no unescaping. The accessors mirror the usual JSON
// library names so readers look familiar; writing uses nlohmann::json instead.

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct JsonMember;

class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

    constexpr JsonValue() : u_{0} {}
    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Bool; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Uint || type_ == Type::Float; }
    bool is_number_integer() const { return type_ == Type::Int || type_ == Type::Uint; }
    bool is_number_unsigned() const { return type_ == Type::Uint; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    bool AsBool() const { return type_ == Type::Bool && u_.b; }
    /// Integers as they are, floats truncated, anything else 0.
    int64_t AsInt() const;
    uint64_t AsUint() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    /// The text of a string ("" for other values).
    std::string_view AsString() const {
        return type_ == Type::String ? std::string_view(u_.s, size_) : std::string_view();
    }
    std::string AsStdString() const { return std::string(AsString()); }

    /// Elements of an array or members of an object; 0 for other values.
    size_t size() const { return is_array() || is_object() ? size_ : 0; }
    /// The i-th element of an array; a null value past its end or for anything but an array.
    const JsonValue& operator[](size_t i) const;
    const JsonValue* begin() const { return is_array() ? u_.elements : nullptr; }
    const JsonValue* end() const { return is_array() ? u_.elements + size_ : nullptr; }
    /// The members of an object in file order.
    const JsonMember* membersBegin() const { return is_object() ? u_.members : nullptr; }
    const JsonMember* membersEnd() const;
    /// The value of a key of an object (the last one when a key is repeated), or nullptr.
    const JsonValue* Find(std::string_view key) const;
    /// The value a JSON pointer ("/children/0/name", "" for this value) names, or nullptr. When
    /// deepest is given it is set to the deepest value the pointer reached (this value at least).
    const JsonValue* AtPointer(std::string_view pointer, const JsonValue** deepest = nullptr) const;
    /// Where the value starts in its document's text, in bytes.
    size_t offset() const { return offset_; }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    /// Compact JSON text of the value.
    std::string Dump() const;

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    uint32_t size_ = 0;    // string length, or number of elements or members
    uint32_t offset_ = 0;  // start in the document's text, for messages
    union {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
        const char* s;
        const JsonValue* elements;
        const JsonMember* members;
    } u_;
};

/// What checked access gives for an element that is not there.
inline constexpr JsonValue NO_JSON_VALUE{};

inline const JsonValue& JsonValue::operator[](size_t i) const {
    return is_array() && i < size_ ? u_.elements[i] : NO_JSON_VALUE;
}

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

/// Iterates an object's members: for (const JsonMember& m : Members(value)).
struct Members {
    explicit Members(const JsonValue& v) : v_(v) {}
    const JsonMember* begin() const { return v_.membersBegin(); }
    const JsonMember* end() const { return v_.membersEnd(); }

private:
    const JsonValue& v_;
};

}  // namespace eng
