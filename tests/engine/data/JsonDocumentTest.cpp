/*
 * Checks the JSON reader from text to values: what it accepts, what it refuses and where it says
 * the trouble lies. Texts go through two helpers, Parse for those that must load and Error for
 * those that must not, and the tests then look at the root value, the faults or the message. A
 * repeated key is a fault that leaves a usable document, while a syntax error gives no document at
 * all.
 */
#include "engine/data/JsonDocument.h"

#include <gmock/gmock.h>

using namespace eng;
using testing::HasSubstr;

namespace {

// Uses EXPECT because the fatal ASSERT forms cannot stand in a function that returns a value.
// After a failed parse the caller therefore gets null.
std::shared_ptr<const JsonDocument> Parse(const std::string& text) {
    std::string error;
    auto doc = JsonDocument::Parse(text, error);
    EXPECT_TRUE(doc) << error;
    return doc;
}

std::string Error(const std::string& text) {
    std::string error;
    EXPECT_FALSE(JsonDocument::Parse(text, error)) << text;
    return error;
}

TEST(JsonDocumentTest, ReadsValuesCommentsAndEscapes) {
    auto doc = Parse(R"(// a level
      { "a": [1, -2, 18446744073709551615, -9223372036854775808, 2.5e3, 0.1], /* block */
        "s": "tab\t \"q\" \u00e9 \ud83d\udd11 \/", "raw": "héllo 🔑", "t": true, "f": false, "n": null,
        "o": {}, "l": [], "k": 1, "k": 2 })");
    ASSERT_TRUE(doc);
    const JsonValue& r = doc->root();
    const JsonValue& a = *r.Find("a");
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].type(), JsonValue::Type::Int);
    EXPECT_EQ(a[1].AsInt(), -2);
    EXPECT_TRUE(a[2].is_number_unsigned());
    EXPECT_EQ(a[2].AsUint(), 18446744073709551615ull);
    EXPECT_EQ(a[3].AsInt(), INT64_MIN);
    EXPECT_DOUBLE_EQ(a[4].AsDouble(), 2500.0);
    EXPECT_TRUE(a[5].is_number_float());
    EXPECT_EQ(r.Find("s")->AsString(), "tab\t \"q\" é 🔑 /");
    EXPECT_EQ(r.Find("raw")->AsString(), "héllo 🔑");
    EXPECT_TRUE(r.Find("t")->AsBool());
    EXPECT_TRUE(r.Find("n")->is_null());
    EXPECT_TRUE(r.Find("o")->is_object());
    EXPECT_EQ(r.Find("l")->size(), 0u);
    EXPECT_EQ(r.Find("k")->AsInt(), 2);  // a repeated key: the last one counts
    EXPECT_EQ(r.Find("missing"), nullptr);
    std::vector<std::string> keys;
    for (const JsonMember& m : Members(r)) keys.emplace_back(m.key);
    EXPECT_EQ(keys.front(), "a");  // file order
    // Dump drops the spaces and escapes the line break again.
    EXPECT_EQ(Parse(R"({"x": [1, "a\n", null, {"y": 0.5}]})")->root().Dump(), R"({"x":[1,"a\n",null,{"y":0.5}]})");
}

// Element access is checked: past a list's end, or on what is not a list, it gives null.
TEST(JsonDocumentTest, ElementAccessOutsideAListIsNull) {
    auto doc = Parse(R"({"list": [true], "object": {"a": true, "b": true}, "text": "ab"})");
    const JsonValue& root = doc->root();
    EXPECT_TRUE((*root.Find("list"))[0].AsBool());
    // Index 1 is just past the one-element list, but it would hit something in the object with two
    // members or the two-letter text if those counted as lists. The last index, 2^40, does not fit
    // in 32 bits, so a narrowed index would wrap to 0.
    for (const JsonValue* v : {root.Find("list"), root.Find("object"), root.Find("text"), &root})
        for (size_t i : {size_t{1}, size_t{2}, size_t{1} << 40}) EXPECT_TRUE((*v)[i].is_null()) << v->Dump() << i;
}

// A repeated key is a fault at the repeat (objects small and large), and the last value counts.
TEST(JsonDocumentTest, RepeatedKeysAreFaultsAndTheLastCounts) {
    std::string large = "{";
    for (int i = 0; i < 20; ++i) large += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    large += "\"k3\": 33}";
    auto small = Parse("{\"a\": 1,\n \"b\": 2, \"a\": 3, \"a\": 4}");
    ASSERT_EQ(small->faults().size(), 2u);
    EXPECT_EQ(small->faults()[0].reason, "the key \"a\" is repeated in this object (the last one counts)");
    EXPECT_EQ(JsonDocument::PositionAt(small->text(), small->faults()[0].offset).line, 2);
    EXPECT_EQ(small->root().Find("a")->AsInt(), 4);
    auto big = Parse(large);
    ASSERT_EQ(big->faults().size(), 1u);
    EXPECT_EQ(big->root().Find("k3")->AsInt(), 33);
    // The same key in a nested object or in neighbouring objects is no repeat.
    EXPECT_TRUE(Parse(R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})")->faults().empty());
}

// The indexed lookup gives the places a scan from the start gives, across lines and characters of
// several bytes, at the ends too.
TEST(JsonDocumentTest, PlacesOfOffsetsMatchAScanFromTheStart) {
    std::string text = "[";
    // Every seventh entry starts a new line, and the others hold é, two bytes but one character,
    // so byte offsets and columns drift apart. The offsets below include one well past the text,
    // where both lookups must still agree.
    for (int i = 0; i < 2000; ++i) text += (i % 7 ? "\"é\", " : "\n  \"ab\", ");
    text += "0]";
    auto doc = Parse(text);
    for (size_t offset : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{257}, text.size() / 2, text.size() - 1,
                          text.size(), text.size() + 10}) {
        JsonDocument::Position a = doc->PositionOfOffset(offset), b = JsonDocument::PositionAt(text, offset);
        EXPECT_EQ(a.line, b.line) << offset;
        EXPECT_EQ(a.column, b.column) << offset;
    }
}

TEST(JsonDocumentTest, FaultsNameLineColumnAndReason) {
    // Columns count characters from 1, not bytes: in {"é": x} the x is the eighth byte but column
    // 7. A text that ends too early is reported one past its last character, so the five
    // characters of [1, 2 give column 6. Cases without a place check the reason alone.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1, column 1: the file holds no value"},
        {"{\n  \"a\": 1,\n  \"b\" 2 }", "line 3, column 7: expected ':' after a key"},
        {"[1, 2", "line 1, column 6: the file ends inside a list or an object"},
        {"[1 2]", "line 1, column 4: expected ',' or ']', got '2'"},
        {"{\"é\": x}", "line 1, column 7: unexpected 'x'"},
        {"[01]", "a number may not start with 0"},
        {"[1e999]", "number 1e999 is out of range"},
        {"[\"a\x01\"]", "a control character inside a string"},
        {"[\"\xff\"]", "text that is not UTF-8"},
        {"[\"\xc0\xaf\"]", "text that is not UTF-8"},  // an overlong '/'
        {"[\"\\ud800\"]", "surrogate pair is missing its second half"},
        {"[\"\\q\"]", "unknown escape \\q"},
        {"[1] 2", "unexpected text after the value"},
        {"/* open", "a /* comment is never closed"},
        {"{\"a\": tru}", "unexpected 't'"},
        {"[,]", "unexpected ','"},
    };
    for (const Case& c : cases) EXPECT_THAT(Error(c.text), HasSubstr(c.error)) << c.text;
}

TEST(JsonDocumentTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    EXPECT_TRUE(Parse(std::string(JsonDocument::MAX_DEPTH, '[') + std::string(JsonDocument::MAX_DEPTH, ']')));
    // The limit itself was still accepted above. These brackets are also never closed, so the
    // message about depth shows that parsing stops at the limit and does not run on to the end of
    // the text.
    std::string deep(100000, '[');
    EXPECT_THAT(Error(deep), HasSubstr("nest too deep"));
}

}  // namespace
