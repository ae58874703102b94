#include "platform/uuid.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "platform/errors.hpp"
#include "platform/text.hpp"

namespace velmora {
namespace {

std::uint64_t parseGroup(std::string_view group, std::size_t width) {
  if (group.empty()) throw ValueError("UUID part is empty");
  if (group.size() > width) throw ValueError("UUID part is longer than expected");
  std::uint64_t value = 0;
  const char* const end = group.data() + group.size();
  if (std::from_chars(group.data(), end, value, 16).ptr != end)
    throw ValueError(fmt::format("Invalid hex string: {}", group));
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
  for (const int width : {8, 4, 4}) id.high = id.high << 4 * width | parseGroup(takeUntil(text, '-'), width);
  for (const int width : {4, 12}) id.low = id.low << 4 * width | parseGroup(takeUntil(text, '-'), width);
  return id;
}

}  // namespace velmora
