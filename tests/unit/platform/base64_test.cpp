/*
 * Decodes ordinary Base64 leniently, and checks the URL form in both directions.
 */
#include "platform/base64.hpp"

#include "platform/errors.hpp"
#include "support/common.hpp"

namespace velmora {
namespace {

TEST(Base64, ReadsWholeGroups) {
  for (const auto& [text, bytes] : TextCases{{"", ""},
                                             {"Zg==", "f"},
                                             {"Zm8=", "fo"},
                                             {" Zm9v \r\n YmFy ", "foobar"},
                                             {"+/*-", "\xFB\xFF\xFF"},
                                             {"====", "\xFF"}})
    EXPECT_EQ(base64::decode(text), bytes) << text;
  for (const auto* text : {"=", "Zg", "Zm9vY", "Zm 9v"}) EXPECT_THROW(base64::decode(text), ValueError) << text;
}

TEST(Base64, UrlFormHasItsOwnAlphabetAndNoPadding) {
  // In this form '-' is 62 and '_' is 63.
  for (const auto& [text, bytes] : TextCases{{"", ""}, {"Zg", "f"}, {"Zm8", "fo"}, {"-__-", "\xFB\xFF\xFE"}}) {
    EXPECT_EQ(base64::encodeUrl(bytes), text);
    EXPECT_EQ(base64::decodeUrl(text), bytes);
  }
}

}  // namespace
}  // namespace velmora
