// Doubles to and from text: the library form and the C-library stand-in (the web build's) must
// agree on what reads back and on what is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace {

// Takes the parser as a pointer so that both forms go through the same call. The output starts at
// -12345, a value none of the texts stand for, so a parser that writes on failure is caught.
double Read(const std::string& s, bool (*parse)(const char*, const char*, double&), bool& ok) {
    double d = -12345;
    ok = parse(s.data(), s.data() + s.size(), d);
    return d;
}

TEST(NumberText, BothFormsWriteTextThatReadsBackExactly) {
    // The ends of the range, the smallest denormal and both zeros. The last literal is 2^53 + 1,
    // which a double can't hold: it is rounded to 9007199254740992 before the test begins.
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             2.5e-8,
                             1e300,
                             -1e-300,
                             123456789.125,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             9007199254740993.0};
    for (double v : values) {
        // The same text from both: a file written on the web reads the same on a phone.
        EXPECT_EQ(eng::detail::FormatDoubleC(v), eng::FormatDouble(v));
        // Text from either writer is read back with the C-library parser.
        for (auto format : {&eng::FormatDouble, &eng::detail::FormatDoubleC}) {
            std::string text = format(v);
            bool ok = false;
            double back = Read(text, &eng::detail::ParseDoubleC, ok);
            EXPECT_TRUE(ok) << text;
            EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;  // bit for bit: keeps -0
        }
    }
}

TEST(NumberText, TheStandInWritesTheShortestDigits) {
    // The plain form is expected unless the exponent form is shorter: 0.00001 takes seven
    // characters and 1e-05 five, while 0.00012 and 1.2e-04 tie at seven and stay plain. Exponents
    // have a sign and at least two digits.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},    {1.5, "1.5"},         {100.0, "100"},  {-2.5, "-2.5"},
        {0.3, "0.3"},    {1e300, "1e+300"},    {1e-5, "1e-05"}, {123456.0, "123456"},
        {1e22, "1e+22"}, {0.00012, "0.00012"}, {-0.0, "-0"},    {1234567.5, "1234567.5"}};
    for (auto [v, text] : cases) EXPECT_EQ(eng::detail::FormatDoubleC(v), text);
    EXPECT_EQ(eng::detail::FormatDoubleC(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(eng::detail::FormatDoubleC(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(eng::detail::FormatDoubleC(std::nan("")), "nan");
}

TEST(NumberText, BothFormsAcceptAndRefuseTheSameTexts) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A text must be used up to its end, so "1.5x" fails. Overflow is refused rather than read as
    // infinity, but the smallest denormal is accepted. The value of a refused row is not used.
    const Case cases[] = {
        {"0", true, 0},       {"-1.25", true, -1.25}, {"6.02e23", true, 6.02e23},
        {"1E-2", true, 0.01}, {"1e400", false, 0},    {"-1e400", false, 0},
        {"", false, 0},       {"1.5x", false, 0},     {"4.9e-324", true, 4.9e-324},
    };
    for (const Case& c : cases) {
        for (auto parse : {&eng::ParseDouble, &eng::detail::ParseDoubleC}) {
            bool ok = false;
            double d = Read(c.text, parse, ok);
            EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
            // A refused text leaves the output alone.
            EXPECT_EQ(d, c.ok ? c.value : -12345) << c.text;
        }
    }
}

}  // namespace
