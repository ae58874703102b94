/*
 * Looks up settings by one key in three sources and checks how their values become text or
 * integers. The sources spell the key differently: --some-long-key as an option, SOME_LONG_KEY in
 * the environment, someLongKey in the file.
 */
#include "cliutils/settings.hpp"

#include "platform/json/reader.hpp"
#include "support/common.hpp"

namespace velmora {
namespace {

TEST(Settings, ComeFromTheOptionThenTheEnvironmentThenTheFile) {
  ConfigSources sources{{{"--some-long-key", "option"s}}, json::parse(R"({"someLongKey": "file"})")};
  setenv("SOME_LONG_KEY", "", 1);
  EXPECT_EQ(getVal(sources, "some-long-key"), "option");
  sources.args["--some-long-key"] = ""s;
  EXPECT_EQ(getVal(sources, "some-long-key", "default"), "");
  // The option is still empty here, yet the file's value comes through: an empty option is passed
  // over, while an empty environment variable counts as set.
  unsetenv("SOME_LONG_KEY");
  EXPECT_EQ(getVal(sources, "some-long-key"), "file");
  sources.json = json::Array();
  EXPECT_EQ(getVal(sources, "some-long-key", "default"), "default");
}

TEST(Settings, HaveATextForEveryKindOfMember) {
  // Floats are shortened for display, so 0.30000000000000004 becomes 0.3, although the JSON writer
  // keeps every digit.
  for (const auto& [member, text] : TextCases{
           {"-12", "-12"},
           {"8080.0", "8080.0"},
           {"1e20", "1e+20"},
           {"0.30000000000000004", "0.3"},
           {"true", "true"},
           {"null", ""},
           {R"({"a": [1]})", R"({"a":[1]})"},
       })
    EXPECT_EQ(getVal({{}, json::parse("{\"someKey\":" + member + "}")}, "someKey"), text);
}

TEST(Settings, ReadIntegersWithGroupedDigits) {
  EXPECT_EQ(parseIntegerSetting("+8_080_"), 8080);
  EXPECT_EQ(parseIntegerSetting("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(parseIntegerSetting("9223372036854775808"), OverflowError);
  // An underscore must follow a digit but may end the text, so 8_080_ passes and _1 does not.
  for (const std::string text : {"", "-", "_1", "+-1", "1_x", " 1", "1_\n", "8080.0"})
    EXPECT_EQ(failureOf<ValueError>([&] { parseIntegerSetting(text); }), "invalid integer: " + text);
}

}  // namespace
}  // namespace velmora
