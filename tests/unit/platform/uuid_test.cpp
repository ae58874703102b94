/*
 * Reads UUIDs from text into two 64-bit halves, writes them back in lower case, and checks which
 * fault is named when a text has several.
 */
#include "platform/uuid.hpp"

#include "platform/errors.hpp"
#include "support/common.hpp"

namespace velmora {
namespace {

TEST(Uuid, ReadsEitherCaseAndShortGroups) {
  EXPECT_EQ(parseUUID("FEDCBA98-7654-3210-0123-456789abcdef"), (UUID{0xFEDCBA9876543210, 0x0123456789ABCDEF}));
  EXPECT_EQ(toString(UUID{0xFEDCBA9876543210, 0x0123456789ABCDEF}), "fedcba98-7654-3210-0123-456789abcdef");
  // Short groups are filled with zeros on the left.
  EXPECT_EQ(toString(parseUUID("1-2-3-4-5")), "00000001-0002-0003-0004-000000000005");
}

TEST(Uuid, NamesTheFirstFault) {
  // The number of parts is checked first; then each part is checked completely before the next. So
  // 0000000g is reported ahead of the empty part after it, and the leading space counts towards
  // the length.
  for (const auto& [text, message] : TextCases{
           {"", "UUID must consist of 5 parts separated with `-`"},
           {"x-2-3-4-5-6", "UUID must consist of 5 parts separated with `-`"},
           {"1--x-4-5", "UUID part is empty"},
           {"1-2-3-4-", "UUID part is empty"},
           {" 00000000-0-0-0-0", "UUID part is longer than expected"},
           {"1-2-3-45678-9", "UUID part is longer than expected"},
           {"0000000g--0-0-0", "Invalid hex string: 0000000g"},
           {"1-0x2-3-4-5", "Invalid hex string: 0x2"},
       })
    EXPECT_EQ(failureOf<ValueError>([&] { parseUUID(text); }), message) << text;
}

}  // namespace
}  // namespace velmora
