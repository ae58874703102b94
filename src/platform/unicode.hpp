#pragma once

#include <string>
#include <string_view>

/// UTF-8, and letter case by the rules of Unicode whatever the locale of the process.
namespace velmora::unicode {

struct Character {
  char32_t codePoint;
  std::size_t size;  ///< In bytes.
};

/// The first character of a text that is not empty. A byte that begins no valid sequence gives U+FFFD, of size 1.
Character decodeFirst(std::string_view text);

void append(std::string& text, char32_t codePoint);

bool isLower(char32_t codePoint);
bool isUpper(char32_t codePoint);
char32_t toLower(char32_t codePoint);

std::u32string decode(std::string_view text);
std::string toUpper(std::string_view text);

/// Upper-cases the first character and leaves the rest.
std::string capitalize(std::string_view text);

}  // namespace velmora::unicode
