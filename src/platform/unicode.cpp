#include "platform/unicode.hpp"

#include <bit>
#include <clocale>
#include <cwctype>

#include "platform/errors.hpp"

namespace velmora::unicode {
namespace {

/// The lowest code point that needs a sequence of as many bytes as the index.
constexpr char32_t lowestOfSize[] = {0, 0, 0x80, 0x800, 0x10000};

locale_t caseRules() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (!locale) throw Error("the locale C.UTF-8 is not installed");
  return locale;
}

}  // namespace

Character decodeFirst(std::string_view text) {
  constexpr Character invalid{U'\uFFFD', 1};
  const unsigned char lead = text.front();
  if (lead < 0x80) return {lead, 1};

  const std::size_t size = std::countl_one(lead);
  if (size < 2 || size > 4 || size > text.size()) return invalid;
  char32_t codePoint = lead & (0x7F >> size);
  for (const unsigned char byte : text.substr(1, size - 1)) {
    if ((byte & 0xC0) != 0x80) return invalid;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lowestOfSize[size] || codePoint > 0x10FFFF || surrogate) return invalid;
  return {codePoint, size};
}

void append(std::string& text, char32_t codePoint) {
  int size = 4;
  while (codePoint < lowestOfSize[size]) --size;
  const int leadMark = size == 1 ? 0 : 0xF00 >> size;
  text += static_cast<char>(leadMark | codePoint >> 6 * (size - 1));
  for (int shift = 6 * (size - 2); shift >= 0; shift -= 6)
    text += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
}

bool isLower(char32_t codePoint) { return iswlower_l(codePoint, caseRules()); }
bool isUpper(char32_t codePoint) { return iswupper_l(codePoint, caseRules()); }
char32_t toLower(char32_t codePoint) { return towlower_l(codePoint, caseRules()); }

std::u32string decode(std::string_view text) {
  std::u32string codePoints;
  while (!text.empty()) {
    const Character character = decodeFirst(text);
    codePoints += character.codePoint;
    text.remove_prefix(character.size);
  }
  return codePoints;
}

std::string toUpper(std::string_view text) {
  std::string upper;
  for (const char32_t codePoint : decode(text)) append(upper, towupper_l(codePoint, caseRules()));
  return upper;
}

std::string capitalize(std::string_view text) {
  const std::size_t size = text.empty() ? 0 : decodeFirst(text).size;
  return toUpper(text.substr(0, size)).append(text.substr(size));
}

}  // namespace velmora::unicode
