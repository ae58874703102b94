#include "platform/base64.hpp"

#include "platform/errors.hpp"
#include "platform/text.hpp"

namespace velmora::base64 {
namespace {

constexpr std::string_view standardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view urlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

/// Bits that make no whole byte are dropped.
void appendDecoded(std::string& bytes, std::string_view digits, const DigitValues& values) {
  unsigned bits = 0;
  int count = 0;
  for (const unsigned char digit : digits) {
    bits = bits << 6 | values[digit];
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
}

}  // namespace

std::string decode(std::string_view text) {
  static constexpr DigitValues values = digitValues({standardAlphabet}, 63);
  std::string bytes;
  for (std::size_t at = 0; (at = text.find_first_not_of(" \t\n\v\f\r", at)) != text.npos; at += 4) {
    if (text.size() - at < 4) throw ValueError("incomplete base64 group");
    appendDecoded(bytes, text.substr(at, 4), values);
  }
  const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string encodeUrl(std::string_view bytes) {
  std::string text;
  unsigned bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (count += 8; count >= 6;) text += urlAlphabet[bits >> (count -= 6) & 63];
  }
  if (count > 0) text += urlAlphabet[bits << (6 - count) & 63];
  return text;
}

std::string decodeUrl(std::string_view text) {
  static constexpr DigitValues values = digitValues({urlAlphabet}, 63);
  std::string bytes;
  appendDecoded(bytes, text, values);
  return bytes;
}

}  // namespace velmora::base64
