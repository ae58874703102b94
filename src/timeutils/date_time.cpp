#include "timeutils/date_time.hpp"

#include <ctime>
#include <tuple>

#include <fmt/core.h>

#include "platform/errors.hpp"
#include "platform/text.hpp"

namespace velmora {
namespace {

using namespace std::chrono;

// std::chrono's years end at 32767 and PostgreSQL's at 294276. The calendar repeats itself every 400 years, so whole
// cycles are set aside before std::chrono sees a date.
constexpr int yearsPerCycle = 400;
constexpr days cycle{146'097};

/// A date and a time of day as they are written, and their offset from UTC. The year before 1 is 0.
struct Fields {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  seconds offset{};
};

Fields toFields(sys_seconds instant, seconds offset) {
  const sys_days day = floor<days>(instant + offset);
  const auto cycles = day.time_since_epoch() / cycle;
  const year_month_day date(day - cycles * cycle);
  const hh_mm_ss time(instant + offset - day);
  return {
      .year = static_cast<int>(int{date.year()} + cycles * yearsPerCycle),
      .month = static_cast<int>(unsigned{date.month()}),
      .day = static_cast<int>(unsigned{date.day()}),
      .hour = static_cast<int>(time.hours().count()),
      .minute = static_cast<int>(time.minutes().count()),
      .second = static_cast<int>(time.seconds().count()),
      .offset = offset,
  };
}

seconds localOffset(sys_seconds instant) {
  const std::time_t time = instant.time_since_epoch().count();
  std::tm local{};
  localtime_r(&time, &local);
  return seconds(local.tm_gmtoff);
}

/// Takes the elements of a pattern off a text, and words the failures.
class PatternReader {
 public:
  PatternReader(std::string_view text, std::string_view pattern) : text_(text), rest_(text), pattern_(pattern) {}

  /// Reads "yyyy-MM-dd", the separator and "HH:mm:ss".
  Fields dateAndTime(int maxYearDigits, char separator) {
    Fields fields;
    begin("yyyy");
    fields.year = digits(4, maxYearDigits);
    if (fields.year == 0) failOnElement();
    fields.month = twoDigitsAfter('-', "MM", 1, 12);
    fields.day = twoDigitsAfter('-', "dd", 1, 31);
    fields.hour = twoDigitsAfter(separator, "HH", 0, 23);
    fields.minute = twoDigitsAfter(':', "mm", 0, 59);
    fields.second = twoDigitsAfter(':', "ss", 0, 99);
    return fields;
  }

  /// Reads "Z", or a sign and what `readMagnitude` takes.
  seconds offset(std::string_view element, auto readMagnitude) {
    begin(element);
    if (take("Z")) return 0s;
    if (take("+")) return readMagnitude();
    if (take("-")) return -readMagnitude();
    failOnElement();
  }

  bool take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }

  int digits(int minCount, int maxCount) {
    int value = 0;
    int count = 0;
    for (; count < maxCount && !rest_.empty() && isDigit(rest_.front()); ++count, rest_.remove_prefix(1))
      value = value * 10 + (rest_.front() - '0');
    if (count < minCount) failOnElement();
    return value;
  }

  int twoDigits() { return digits(2, 2); }

  /// Checks what only the whole text can tell, and gives its instant.
  DateTime finish(const Fields& fields) const {
    if (!rest_.empty()) fail("Parsing ended but there was still input remaining");
    const year_month_day date = year(fields.year % yearsPerCycle) / fields.month / fields.day;
    if (!date.ok()) fail(fmt::format("{}-{:02}-{} is not a valid date", fields.year, fields.month, fields.day));
    requireInRange(fields.second, 0, 60);
    const sys_days day = sys_days(date) + fields.year / yearsPerCycle * cycle;
    const seconds time = hours(fields.hour) + minutes(fields.minute) + seconds(fields.second);
    return {.instant = day + time - fields.offset, .zone = Zone::local};
  }

  [[noreturn]] void failOnElement() const { fail(fmt::format("Failed on pattern '{}'", element_)); }

 private:
  void begin(std::string_view element) {
    if (rest_.empty()) fail("Parsing ended but there was still patterns remaining");
    element_ = element;
  }

  int twoDigitsAfter(char literal, std::string_view element, int min, int max) {
    if (!rest_.empty() && !take({&literal, 1})) fail(fmt::format("Unexpected character: {}", rest_.front()));
    begin(element);
    const int value = twoDigits();
    if (value < min || value > max) failOnElement();
    return value;
  }

  [[noreturn]] void fail(std::string_view reason) const {
    // The text is a client's, and the message ends up in the log.
    throw ValueError(escapeControls(fmt::format("Failed to parse '{}' with format '{}'. {}", text_, pattern_, reason)));
  }

  std::string_view text_;
  std::string_view rest_;
  std::string_view pattern_;
  std::string_view element_;
};

}  // namespace

DateTime nowUtc() {
  const auto now = system_clock::now();
  const sys_seconds instant = floor<seconds>(now);
  return {instant, now - instant, Zone::utc};
}

DateTime toUtc(DateTime time) {
  time.zone = Zone::utc;
  return time;
}

DateTime trimNanoSec(DateTime time) {
  time.nanosecond = 0ns;
  return time;
}

bool isEarlier(const DateTime& a, const DateTime& b) {
  return std::tie(a.instant, a.nanosecond) < std::tie(b.instant, b.nanosecond);
}

std::string formatIso8601(const DateTime& time) {
  // Before standard time, zones had offsets with seconds, which the pattern cannot write. The time of day follows the
  // offset as it is written, so the text still names the true instant.
  const minutes offset = time.zone == Zone::utc ? 0min : duration_cast<minutes>(localOffset(time.instant));
  const Fields fields = toFields(time.instant, offset);

  std::string text = "yyyy-MM-ddTHH:mm:ss+HH:mm";
  putDigits<10>(&text[0], 4, fields.year);
  putDigits<10>(&text[5], 2, fields.month);
  putDigits<10>(&text[8], 2, fields.day);
  putDigits<10>(&text[11], 2, fields.hour);
  putDigits<10>(&text[14], 2, fields.minute);
  putDigits<10>(&text[17], 2, fields.second);
  if (offset < 0min) text[19] = '-';
  putDigits<10>(&text[20], 2, abs(offset) / 1h);
  putDigits<10>(&text[23], 2, abs(offset).count() % 60);
  if (time.zone == Zone::utc) text.replace(19, 6, "Z");
  if (fields.year < 0 || fields.year > 9999) text.replace(0, 4, fmt::format("{:+05}", fields.year));
  return text;
}

DateTime parseIso8601(std::string_view text) {
  PatternReader reader(text, "yyyy-MM-dd'T'HH:mm:sszzz");
  Fields fields = reader.dateAndTime(4, 'T');
  fields.offset = reader.offset("zzz", [&] {
    const hours wholeHours(reader.twoDigits());
    if (!reader.take(":")) reader.failOnElement();
    return wholeHours + minutes(reader.twoDigits());
  });
  return reader.finish(fields);
}

DateTime parseStoredDateTime(std::string_view text) {
  PatternReader reader(text, "yyyy-MM-dd HH:mm:sszz");
  Fields fields = reader.dateAndTime(6, ' ');
  if (reader.take(".")) reader.digits(1, 9);
  fields.offset = reader.offset("zz", [&] {
    seconds magnitude = hours(reader.twoDigits());
    if (reader.take(":")) magnitude += minutes(reader.twoDigits());
    if (reader.take(":")) magnitude += seconds(reader.twoDigits());
    return magnitude;
  });
  if (reader.take(" BC")) fields.year = 1 - fields.year;
  return reader.finish(fields);
}

}  // namespace velmora
