#include <cstdlib>

#include "fuzzer.hpp"
#include "timeutils/date_time.hpp"

namespace velmora {
namespace {

/// What is written names the same instant, in either zone, as long as its year is one that can be read.
void checkWritten(const DateTime& time) {
  for (const DateTime& zoned : {time, toUtc(time)}) {
    std::string text = formatIso8601(zoned);
    if (text.starts_with('+') || text.starts_with('-') || text.starts_with("0000")) continue;
    assert(parseIso8601(text).instant == time.instant);
    text[text.find('T')] = ' ';
    assert(parseStoredDateTime(text).instant == time.instant);
  }
}

}  // namespace

void checkProperties(std::string_view input) {
  // A zone whose offset once had seconds, and is not whole hours today.
  setenv("TZ", "America/St_Johns", 0);
  for (const auto parse : {parseIso8601, parseStoredDateTime})
    if (const auto time = accepted<ValueError>([&] { return parse(input); })) checkWritten(*time);
}

}  // namespace velmora
