#include "platform/uuid.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "platform/errors.hpp"

namespace velmora {
namespace {

/// Takes one group and the "-" after it off the front of `text`.
std::uint64_t takeGroup(std::string_view& text, std::size_t width) {
  const std::string_view group = text.substr(0, text.find('-'));
  if (group.empty()) throw ValueError("UUID part is empty");
  if (group.size() > width) throw ValueError("UUID part is longer than expected");
  std::uint64_t value = 0;
  const char* const end = group.data() + group.size();
  if (std::from_chars(group.data(), end, value, 16).ptr != end)
    throw ValueError(fmt::format("Invalid hex string: {}", group));
  text.remove_prefix(std::min(group.size() + 1, text.size()));
  return value;
}

}  // namespace

std::string toString(const UUID& id) {
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", id.high >> 32, id.high >> 16 & 0xFFFF, id.high & 0xFFFF,
                     id.low >> 48, id.low & 0xFFFF'FFFF'FFFF);
}

UUID parseUUID(std::string_view text) {
  if (std::ranges::count(text, '-') != 4) throw ValueError("UUID must consist of 5 parts separated with `-`");
  UUID id;
  for (const int width : {8, 4, 4}) id.high = id.high << 4 * width | takeGroup(text, width);
  for (const int width : {4, 12}) id.low = id.low << 4 * width | takeGroup(text, width);
  return id;
}

}  // namespace velmora
