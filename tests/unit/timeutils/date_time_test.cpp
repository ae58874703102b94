/*
 * Reads and writes ISO 8601 times and reads the form in which PostgreSQL prints them. A DateTime
 * holds an instant and a choice between the local zone and UTC, and the offset is worked out when
 * the text is written. The local zone is shared state, so tests that show local times set it
 * first.
 */
#include "timeutils/date_time.hpp"

#include "platform/errors.hpp"
#include "support/common.hpp"

namespace velmora {
namespace {

TEST(DateTime, WritesZOnlyInTheUtcZone) {
  // The instant is 14:23:45 UTC. Its 999 ms are dropped in the output, not rounded up.
  const DateTime time{std::chrono::sys_seconds(1548080625s), 999ms, Zone::local};
  for (const auto& [zone, text] : TextCases{
           {"America/Chicago", "2019-01-21T08:23:45-06:00"},
           {"America/St_Johns", "2019-01-21T10:53:45-03:30"},
           {"Asia/Kolkata", "2019-01-21T19:53:45+05:30"},
           {"UTC", "2019-01-21T14:23:45+00:00"},
       }) {
    // The same DateTime gives a new text after each change of zone. A local zone that happens to
    // be UTC is still written +00:00, not Z.
    setLocalZone(zone.c_str());
    EXPECT_EQ(formatIso8601(time), text);
    EXPECT_EQ(formatIso8601(toUtc(time)), "2019-01-21T14:23:45Z");
  }
}

TEST(DateTime, ReadsIntoTheLocalZone) {
  setLocalZone("America/Chicago");
  // Second 60 rolls over into the next minute. The offset -99:99 means 100 h 39 min behind, so
  // midnight on 29 February is 04:39 UTC on 4 March, or 22:39 the evening before in Chicago. Old
  // offsets are cut to whole minutes and the clock time is shifted with them, so the text still
  // names the same instant.
  for (const auto& [text, local] : TextCases{
           {"2019-01-21T14:23:45Z", "2019-01-21T08:23:45-06:00"},
           {"2019-07-21T19:53:45+05:30", "2019-07-21T09:23:45-05:00"},
           {"2020-02-29T23:59:60-06:00", "2020-03-01T00:00:00-06:00"},
           {"2000-02-29T00:00:00-99:99", "2000-03-03T22:39:00-06:00"},
           {"1850-01-01T00:00:00Z", "1849-12-31T18:10:00-05:50"},  // The zone was 5:50:36 behind.
           {"0001-01-01T00:00:00Z", "0000-12-31T18:10:00-05:50"},
           {"9999-12-31T23:59:59-07:00", "+10000-01-01T00:59:59-06:00"},
       })
    EXPECT_EQ(formatIso8601(parseIso8601(text)), local);
}

TEST(DateTime, SaysWhyATextIsRefused) {
  // The text is matched from left to right and the first mismatch is reported. The year takes
  // exactly four digits, so 12019 fails at its 9. The date is validated before the seconds, which
  // is why 1900-02-29 is named although 75 is out of range too.
  for (const auto& [text, reason] : TextCases{
           {"2019-01-21T14:23:45.123Z", "Failed on pattern 'zzz'"},
           {"2019-01-21T14:23:45+0530", "Failed on pattern 'zzz'"},
           {"2019-01-21T14:23:45+05", "Failed on pattern 'zzz'"},
           {"0000-01-21T14:23:45Z", "Failed on pattern 'yyyy'"},
           {"2019-13-21T14:23:45Z", "Failed on pattern 'MM'"},
           {"2019-01-2", "Failed on pattern 'dd'"},
           {"2019-01-21T24:23:45Z", "Failed on pattern 'HH'"},
           {"2019-01-21T14:75:45Z", "Failed on pattern 'mm'"},
           {"2019-01-21t14:23:45Z", "Unexpected character: t"},
           {"12019-01-21T14:23:45Z", "Unexpected character: 9"},
           {"", "Parsing ended but there was still patterns remaining"},
           {"2019-01-21", "Parsing ended but there was still patterns remaining"},
           {"2019-01-21T14:23:45", "Parsing ended but there was still patterns remaining"},
           {"2019-01-21T14:23:45Z ", "Parsing ended but there was still input remaining"},
           {"1900-02-29T14:23:75Z", "1900-02-29 is not a valid date"},
       })
    EXPECT_EQ(failureOf<ValueError>([&] { parseIso8601(text); }),
              "Failed to parse '" + text + "' with format 'yyyy-MM-dd'T'HH:mm:sszzz'. " + reason);
  EXPECT_EQ(failureOf<ValueError>([] { parseIso8601("2019-01-21T14:23:75Z"); }), "value out of range: 75");
  // The message quotes the refused text, so a raw line break in it could pass for a separate log
  // line.
  EXPECT_THAT(failureOf<ValueError>([] { parseIso8601("2019\nFATAL forged"); }), Not(HasSubstr("\n")));
}

TEST(DateTime, ReadsAllThatPostgresqlWrites) {
  // Offsets here may be whole hours or include seconds, and years may have more than four digits.
  // 1 BC is year 0, so 4714 BC becomes -4713. In the fourth row 18:09:24 plus 5:50:36 is exactly
  // midnight, which begins year 1. Fractions are dropped.
  for (const auto& [cell, utc] : TextCases{
           {"2019-01-21 14:23:45-06", "2019-01-21T20:23:45Z"},
           {"2019-01-21 14:23:45.999999+05:30", "2019-01-21T08:53:45Z"},
           {"1849-12-31 18:09:24-05:50:36", "1850-01-01T00:00:00Z"},
           {"0001-12-31 18:09:24-05:50:36 BC", "0001-01-01T00:00:00Z"},
           {"10000-01-01 05:29:59+05:30", "9999-12-31T23:59:59Z"},
           {"4714-11-24 00:00:00+00 BC", "-4713-11-24T00:00:00Z"},
           {"294276-12-31 23:59:59+00", "+294276-12-31T23:59:59Z"},
       })
    EXPECT_EQ(formatIso8601(toUtc(parseStoredDateTime(cell))), utc);
  // Zone abbreviations are refused; only numeric offsets can be read.
  EXPECT_EQ(failureOf<ValueError>([] { parseStoredDateTime("2019-01-21 14:23:45 CST"); }),
            "Failed to parse '2019-01-21 14:23:45 CST' with format 'yyyy-MM-dd HH:mm:sszz'. Failed on pattern 'zz'");
}

}  // namespace
}  // namespace velmora
