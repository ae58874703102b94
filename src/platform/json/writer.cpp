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

/// Writes the shortest digits that read back as the same number.
std::string_view appendNumber(std::string& out, auto number) {
  char digits[32];
  const std::size_t start = out.size();
  out.append(digits, std::to_chars(digits, std::end(digits), number).ptr - digits);
  return std::string_view(out).substr(start);
}

void appendReal(std::string& out, double number) {
  if (!std::isfinite(number))
    out += "null";
  else if (appendNumber(out, number).find_first_of(".e") == std::string_view::npos)
    out += ".0";  // Or it would be read back as an integer.
}

}  // namespace

void Text::writeItems(char opener, const auto& items, char closer, auto writeItem) {
  text_ += opener;
  for (const auto& item : items) {
    if (&item != items.begin()) text_ += ',';
    writeItem(item);
  }
  text_ += closer;
}

void Text::write(const Value& value) {
  using Kind = boost::json::kind;
  switch (value.kind()) {
    case Kind::null: text_ += "null"; break;
    case Kind::bool_: text_ += value.get_bool() ? "true" : "false"; break;
    case Kind::int64: appendNumber(text_, value.get_int64()); break;
    case Kind::uint64: appendNumber(text_, value.get_uint64()); break;
    case Kind::double_: appendReal(text_, value.get_double()); break;
    case Kind::string: writeString(value.get_string()); break;
    case Kind::array: writeItems('[', value.get_array(), ']', [&](const Value& element) { write(element); }); break;
    case Kind::object:
      writeItems('{', value.get_object(), '}', [&](const auto& member) {
        writeString(member.key());
        text_ += ':';
        write(member.value());
      });
  }
}

void Text::writeString(std::string_view value) {
  text_ += '"';
  if (std::all_of(value.begin(), value.end(), [](char c) { return isPlainAscii(c); }))
    text_ += value;
  else
    for (const char32_t codePoint : unicode::decode(value)) appendEscaped(text_, codePoint);
  text_ += '"';
}

}  // namespace velmora::json
