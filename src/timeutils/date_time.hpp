#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace velmora {

enum class Zone { utc, local };

/// An instant, and the zone in which it is written. The fraction stands apart because 64 bits of nanoseconds span
/// less than six centuries.
struct DateTime {
  std::chrono::sys_seconds instant{};
  std::chrono::nanoseconds nanosecond{};
  Zone zone = Zone::utc;
};

DateTime nowUtc();
DateTime toUtc(DateTime time);
DateTime trimNanoSec(DateTime time);

bool isEarlier(const DateTime& a, const DateTime& b);

/// Writes "yyyy-MM-dd'T'HH:mm:sszzz": "Z" in the UTC zone, and a numeric offset, even of zero, in the local zone.
std::string formatIso8601(const DateTime& time);

/// Reads exactly "yyyy-MM-dd'T'HH:mm:sszzz" into the local zone. Throws ValueError.
DateTime parseIso8601(std::string_view text);

/// Reads a timestamp with time zone as PostgreSQL's ISO style writes it, into the local zone and without its fraction
/// of a second. Throws ValueError.
DateTime parseStoredDateTime(std::string_view text);

}  // namespace velmora
