#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::json {

struct Value;
using Array = std::vector<Value>;

/// Members in the order of their insertion, each name once. A plain list serves: only a few names are ever sought,
/// and in a hash table a client could choose names that collide.
using Object = std::vector<std::pair<std::string, Value>>;

struct Value : std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> {
  using variant::variant;

  template <class Kind>
  bool is() const {
    return std::holds_alternative<Kind>(*this);
  }

  template <class Kind>
  const Kind& as() const {
    return std::get<Kind>(*this);
  }
};

/// Whether the byte is a whole character that stands for itself in a JSON string.
inline bool isPlainAscii(unsigned char byte) {
  static constexpr auto plain = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c) table[c] = c != '"' && c != '\\';
    return table;
  }();
  return plain[byte];
}

/// Throws a plain Error for any other kind of value.
const Object& requireObject(const Value& node);

/// The member, or null when the object has none of that name. Throws as `requireObject` does.
const Value* findMember(const Value& node, std::string_view name);

}  // namespace velmora::json
