/*
 * Checks the JSON parser and the functions that turn doubles and strings into JSON text. Parsing
 * gives an empty result for bad input, and the typed readers give one for a value that does not
 * fit. The text functions must produce output that reads back as the same kind of value.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace engine {
namespace {

TEST(JsonValueTest, ReadsEveryKindOfValue) {
    const auto doc = ParseJson(
        R"( {"n": -12.5e1, "i": 6553, "t": true, "f": false, "z": null,
             "s": "a\"\\\/\n\u00e9\ud83d\ude00", "a": [1, [2], {}], "o": {"k": "v"}} )");
    ASSERT_TRUE(doc);
    EXPECT_EQ(*doc->Find("n")->number(), -125.0);
    EXPECT_EQ(doc->Find("i")->integer(), 6553);
    // -12.5e1 is the whole number -125, so integer() accepts it despite the point and exponent;
    // 0.5 below gives nothing.
    EXPECT_EQ(doc->Find("n")->integer(), -125);
    EXPECT_EQ(*doc->Find("t")->boolean(), true);
    EXPECT_EQ(*doc->Find("f")->boolean(), false);
    EXPECT_TRUE(doc->Find("z")->isNull());
    EXPECT_EQ(*doc->Find("s")->string(), "a\"\\/\n\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(doc->Find("a")->array()->size(), 3u);
    EXPECT_EQ(*doc->Find("o")->Find("k")->string(), "v");
    EXPECT_EQ(doc->Find("missing"), nullptr);
    EXPECT_FALSE(JsonValue(0.5).integer());
}

TEST(JsonValueTest, RefusesWhatIsNotJson) {
    // Less obvious entries: a raw tab inside a string, 1e999, which overflows a double, and a high
    // surrogate followed by an escape that is not a low one.
    const char* bad[] = {"",
                         "{",
                         "{\"a\":}",
                         "[1,]",
                         "{'a':1}",
                         "tru",
                         "\"open",
                         "[1] [2]",
                         "01x",
                         "{\"a\" 1}",
                         "\"\\q\"",
                         "\"\\u12\"",
                         "\"tab\there\"",
                         "1e999",
                         "-",
                         "[\"\\ud800\\u0041\"]"};
    for (const char* text : bad) {
        EXPECT_FALSE(ParseJson(text)) << text;
    }
    // Well formed, but 100 levels deep, which is more nesting than the parser accepts.
    std::string deep(100, '[');
    deep += std::string(100, ']');
    EXPECT_FALSE(ParseJson(deep));
}

TEST(JsonTextTest, DoublesAlwaysReadAsDoubles) {
    struct Row {
        double value;
        const char* text;
    };
    // Whole values gain ".0" so that they do not read as integers; 1e+21 already has an exponent.
    // Floats widened to double show the digits of the double they became.
    const Row rows[] = {{0.0, "0.0"},
                        {37.5, "37.5"},
                        {static_cast<double>(0.1f), "0.10000000149011612"},
                        {static_cast<double>(0.02f), "0.019999999552965164"},
                        {-2.0, "-2.0"},
                        {1e21, "1e+21"}};
    for (const Row& row : rows) {
        EXPECT_EQ(JsonDouble(row.value), row.text);
    }
}

TEST(JsonTextTest, QuotesEscapeWhatJsonCannotHoldBare) {
    EXPECT_EQ(JsonQuote("plain"), "\"plain\"");
    EXPECT_EQ(JsonQuote("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
}

}  // namespace
}  // namespace engine
