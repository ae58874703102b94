/*
 * Reads JSON and writes it back, so that most tests can compare text with text. Between them they
 * fix the writer's compact form, the wording and position of syntax errors, and the limits on
 * numbers and depth. Other parts rely on these messages: the API tests expect some of them word
 * for word in answers.
 */
#include "platform/json/reader.hpp"
#include "platform/json/writer.hpp"
#include "support/common.hpp"

namespace velmora {
namespace {

std::string rewritten(std::string_view text) { return json::toString(json::parse(text)); }

TEST(Json, WritesBackWhatItRead) {
  // Each text is already in the writer's form and must survive unchanged. Among the numbers are
  // both ends of the 64-bit integers and the smallest and largest doubles; 1.0 and -0.0 must
  // remain floats.
  for (const auto* text : {"null", "[true,false,[],{}]", R"({"z":1,"a":{"y":[1,2],"":""}})", "1.0", "-0.0",
                           "0.30000000000000004", "1e+20", "5e-324", "1.7976931348623157e+308", "9223372036854775807",
                           "-9223372036854775808", R"("Größe 😀")", R"("\"\\\b\f\n\r\t\u0000\u001f")"})
    EXPECT_EQ(rewritten(text), text);
}

TEST(Json, WritesOneCompactForm) {
  // A repeated key keeps its first place but takes the last value. A fraction or an exponent makes
  // a number a float, so 1E2 becomes 100.0, while -0 is an integer and loses its sign. Too small a
  // float becomes 0.0 without an error. Floats switch to exponents below 0.0001 and from 1e16
  // upward.
  for (const auto& [text, compact] : TextCases{
           {" {\r\n\t\"a\" : [ 1 , 2 ] } ", R"({"a":[1,2]})"},
           {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
           {R"("\/\u00e9\uD83D\ude00\u0041")", R"("/é😀A")"},
           {"[1E2,1.50,-0,1e-999]", "[100.0,1.5,0,0.0]"},
           {"[1e-4,-1e5,1e15,9999999999999998.0]", "[0.0001,-100000.0,1000000000000000.0,9999999999999998.0]"},
           {"[0.000099,10000000000000000.0]", "[9.9e-05,1e+16]"},
       })
    EXPECT_EQ(rewritten(text), compact);
}

TEST(Json, SaysWhatItExpectedAndWhere) {
  // The column counts the characters up to the end of the token that does not fit: in "{} 12 x"
  // the 12 ends at 5. A missing value is reported as "{ expected" wherever it occurs, even inside
  // an array.
  for (const auto& [text, message] : TextCases{
           {"", "input(1, 0) Error: { expected"},
           {"not json", "input(1, 3) Error: { expected"},
           {"[1,]", "input(1, 4) Error: { expected"},
           {"{} 12 x", "input(1, 5) Error: EOF expected"},
           {"{a:1}", "input(1, 2) Error: string literal as key expected"},
           {R"({"a":1,})", "input(1, 8) Error: string literal as key expected"},
           {"{\n  \"a\" 12}", "input(2, 8) Error: : expected"},
           {"[1 2]", "input(1, 4) Error: , expected"},
           {"[1}", "input(1, 3) Error: ] expected"},
           {R"({"a":1)", "input(1, 6) Error: } expected"},
       })
    EXPECT_EQ(failureOf<JsonParsingError>([&] { json::parse(text); }), message);
}

TEST(Json, RefusesWhatIsOnlyNearlyJson) {
  // The list holds std::string because a plain C string would lose the NUL in "1\0" and leave a
  // valid 1. Besides near-miss numbers and literals it covers a byte order mark, lone or swapped
  // surrogates, and bad UTF-8: a cut sequence, an overlong slash, an encoded surrogate and a code
  // point above U+10FFFF.
  for (const std::string& text : std::initializer_list<std::string>{"01",
                                                                    "+1",
                                                                    "-",
                                                                    "1.",
                                                                    ".5",
                                                                    "1e",
                                                                    "1e+",
                                                                    "NaN",
                                                                    "True",
                                                                    "'a'",
                                                                    "/**/1",
                                                                    "\xEF\xBB\xBF{}",
                                                                    "1\0"s,
                                                                    "\v1",
                                                                    "\"open",
                                                                    "\"\n\"",
                                                                    R"("\x41")",
                                                                    R"("\u12")",
                                                                    R"("\u+123")",
                                                                    R"("\ud800")",
                                                                    R"("\udc00\ud800")",
                                                                    R"("\ud800\u0041")",
                                                                    "\"\\",
                                                                    "\"\xC3\"",
                                                                    "\"\xC0\xAF\"",
                                                                    "\"\xED\xA0\x80\"",
                                                                    "\"\xF4\x90\x80\x80\""})
    EXPECT_THROW(json::parse(text), JsonParsingError) << text;
}

TEST(Json, RefusesNumbersItCannotHoldAsNoValueError) {
  // Integers one past either end of the 64-bit range do not fall back to floats. The separate
  // error type matters to callers that catch parsing errors: the login route answers this one with
  // 401, but an empty body with 400.
  for (const auto* text : {"9223372036854775808", "-9223372036854775809", "1e309", "-1e309"})
    EXPECT_EQ(failureOf<OverflowError>([&] { json::parse(text); }), "over- or underflow") << text;
}

TEST(Json, NestsAThousandDeep) {
  const std::string deepest = std::string(1000, '[') + std::string(1000, ']');
  EXPECT_EQ(rewritten(deepest), deepest);
  // The object around the 1000 arrays makes level 1001, the first one refused.
  EXPECT_THROW(json::parse("{\"a\":" + deepest + "}"), JsonParsingError);
}

TEST(Json, KeepsTheOrderOfVeryManyMembers) {
  auto object = json::Text::object();
  // Keys are added in descending order, so any sorting by key would show.
  for (int i = 500'000; i > 0; --i) object.add(std::to_string(i), i);
  const std::string once = object.str();
  // This repeats an existing key with the same value, so reading must fold it into its first place
  // and give the earlier text again.
  object.add("7", 7);
  // EXPECT_TRUE keeps a failure from printing two texts of several megabytes.
  EXPECT_TRUE(rewritten(object.str()) == once);
}

TEST(Json, WritesValidTextForAnyBytes) {
  // Each byte that belongs to no complete sequence becomes one U+FFFD: the cut \xE2\x82 gives two,
  // and the '(' after \xC3 is kept.
  EXPECT_EQ(json::toString("a\xFF\xC3(\xE2\x82"), "\"a\uFFFD\uFFFD(\uFFFD\uFFFD\"");
}

}  // namespace
}  // namespace velmora
