#include "platform/uuid.hpp"

#include <array>

#include "platform/errors.hpp"
#include "platform/text.hpp"

namespace velmora {
namespace {

constexpr DigitValues hexValues = digitValues({"0123456789abcdef", "0123456789ABCDEF"}, 0xFF);

std::uint64_t parseGroup(std::string_view group, std::size_t width) {
  if (group.empty()) throw ValueError("UUID part is empty");
  if (group.size() > width) throw ValueError("UUID part is longer than expected");
  std::uint64_t value = 0;
  for (const unsigned char digit : group) {
    if (hexValues[digit] > 15) throw ValueError(std::string("Invalid hex string: ").append(group));
    value = value << 4 | hexValues[digit];
  }
  return value;
}

}  // namespace

std::string toString(const UUID& id) {
  std::string text(36, '-');
  putDigits<16>(&text[0], 8, id.high >> 32);
  putDigits<16>(&text[9], 4, id.high >> 16);
  putDigits<16>(&text[14], 4, id.high);
  putDigits<16>(&text[19], 4, id.low >> 48);
  putDigits<16>(&text[24], 12, id.low);
  return text;
}

UUID parseUUID(std::string_view text) {
  std::array<std::string_view, 5> groups;
  std::size_t sizeWithFourDashes = 4;
  std::string_view rest = text;
  for (std::string_view& group : groups) {
    group = takeUntil(rest, '-');
    sizeWithFourDashes += group.size();
  }
  if (sizeWithFourDashes != text.size()) throw ValueError("UUID must consist of 5 parts separated with `-`");

  UUID id;
  id.high = parseGroup(groups[0], 8) << 32;
  id.high |= parseGroup(groups[1], 4) << 16;
  id.high |= parseGroup(groups[2], 4);
  id.low = parseGroup(groups[3], 4) << 48;
  id.low |= parseGroup(groups[4], 12);
  return id;
}

}  // namespace velmora
