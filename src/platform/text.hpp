#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Compares without regard to ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// Takes the text before the first separator, or all of it, off `text`, and the separator too.
constexpr std::string_view takeUntil(std::string_view& text, char separator) {
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(piece.size() + 1, text.size()));
  return piece;
}

/// The pieces between the separators, empty ones included. They point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Writes each control character as \xHH, so that outside text cannot begin a log line of its own.
std::string escapeControls(std::string_view text);

using DigitValues = std::array<std::uint8_t, 256>;

/// The value of every byte as a digit: its place in one of the alphabets, or else `otherwise`.
constexpr DigitValues digitValues(std::initializer_list<std::string_view> alphabets, std::uint8_t otherwise) {
  DigitValues values{};
  values.fill(otherwise);
  for (const std::string_view alphabet : alphabets)
    for (std::uint8_t value = 0; const unsigned char digit : alphabet) values[digit] = value++;
  return values;
}

/// Overwrites `width` characters with the lowest digits of `value`. Ids and times are written this way because a long
/// list has several in each row, where a format string would take a quarter of the time.
template <unsigned base>
constexpr void putDigits(char* first, int width, std::uint64_t value) {
  for (; width > 0; value /= base) first[--width] = "0123456789abcdef"[value % base];
}

/// True for "t", "tr", "tru" and "true" in any case; false for everything else.
bool parseBool(std::string_view text);

/// An optional sign and decimal digits. Throws ValueError, or OverflowError beyond 64 bits.
std::int64_t parseInteger(std::string_view text);

/// Throws ValueError for a value outside `min` to `max`.
void requireInRange(std::int64_t value, std::int64_t min, std::int64_t max);

/// Throws ValueError for a value that `Integer` cannot hold.
template <class Integer>
Integer narrow(std::int64_t value) {
  requireInRange(value, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
  return static_cast<Integer>(value);
}

}  // namespace velmora
