#include "platform/text.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "platform/errors.hpp"

namespace velmora {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, toLowerAscii, toLowerAscii);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
    pieces.push_back(text.substr(0, end));
  pieces.push_back(text);
  return pieces;
}

std::string escapeControls(std::string_view text) {
  std::string escaped;
  for (const unsigned char byte : text) {
    if (byte < 0x20 || byte == 0x7F)
      escaped += fmt::format("\\x{:02X}", byte);
    else
      escaped += static_cast<char>(byte);
  }
  return escaped;
}

bool parseBool(std::string_view text) {
  return !text.empty() && equalsIgnoringCase(text, std::string_view("true").substr(0, text.size()));
}

std::int64_t parseInteger(std::string_view text) {
  const std::string_view digits = text.substr(text.starts_with('+') || text.starts_with('-') ? 1 : 0);
  if (digits.empty() || !std::ranges::all_of(digits, isDigit))
    throw ValueError(fmt::format("invalid integer: {}", text));

  const std::string_view number = text.starts_with('+') ? digits : text;  // from_chars takes no plus sign.
  std::int64_t value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc{}) throw OverflowError();
  return value;
}

void requireInRange(std::int64_t value, std::int64_t min, std::int64_t max) {
  if (value < min || value > max) throw ValueError(fmt::format("value out of range: {}", value));
}

}  // namespace velmora
