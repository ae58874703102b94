#pragma once

#include <array>
#include <string_view>

#include <boost/json/value.hpp>

namespace velmora::json {

/// Objects keep their members in the order of insertion.
using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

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
