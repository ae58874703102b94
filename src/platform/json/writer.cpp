/*
 * Appends values to one growing string as compact JSON. A tree is written by recursion: the
 * visitor picks the overload for the kind held, and arrays and objects call back for their items.
 */
#include "platform/json/writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "platform/unicode.hpp"

namespace velmora::json {
namespace {

void appendEscaped(std::string& out, char32_t codePoint) {
  switch (codePoint) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (codePoint < 0x20)
        out += fmt::format("\\u{:04x}", static_cast<unsigned>(codePoint));
      else
        unicode::append(out, codePoint);
  }
}

}  // namespace

void Text::write(const Value& value) {
  std::visit([this](const auto& held) { write(held); }, value);
}

void Text::write(std::int64_t number) {
  // Just enough for the longest case, -9223372036854775808, with its sign and 19 digits.
  char digits[20];
  text_.append(digits, std::to_chars(digits, std::end(digits), number).ptr - digits);
}

/// The shortest digits that read back as the same number, without an exponent from 0.0001 up to below 1e16.
void Text::write(double number) {
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(number)) return write(nullptr);
  const std::string digits = fmt::format("{}", number);
  text_ += digits;
  if (digits.find_first_of(".e") == digits.npos) text_ += ".0";  // Or it would be read back as an integer.
}

void Text::write(const Array& array) {
  text_ += '[';
  for (const Value& element : array) {
    // Only the first element has the address of the array's data, so a comma precedes all the
    // others.
    if (&element != array.data()) text_ += ',';
    write(element);
  }
  text_ += ']';
}

void Text::write(const Object& object) {
  text_ += '{';
  for (const auto& member : object) {
    if (&member != object.data()) text_ += ',';
    write(member.first);
    text_ += ':';
    write(member.second);
  }
  text_ += '}';
}

void Text::write(std::string_view string) {
  text_ += '"';
  // Plain text is copied in one piece; a single other byte sends the whole string through
  // decoding.
  if (std::all_of(string.begin(), string.end(), [](char c) { return isPlainAscii(c); }))
    text_ += string;
  else
    for (const char32_t codePoint : unicode::decode(string)) appendEscaped(text_, codePoint);
  text_ += '"';
}

}  // namespace velmora::json
