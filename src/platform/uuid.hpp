#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

struct UUID {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  bool operator==(const UUID&) const = default;
};

/// 36 lower-case characters in groups of 8-4-4-4-12.
std::string toString(const UUID& id);

/// Also takes upper case, and groups without their leading zeros. Throws ValueError.
UUID parseUUID(std::string_view text);

}  // namespace velmora
