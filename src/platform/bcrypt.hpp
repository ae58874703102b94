#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::bcrypt {

/// "$2a$", the cost, "$" and 22 random characters. The cost is read as an unsigned byte and raised to at least 4;
/// above 31 it gives a salt that `hash` rejects.
std::string generateSalt(std::int8_t cost);

/// The 60-character hash, or nothing for a malformed salt. Only the first 72 bytes of the password count, and none
/// after a zero byte. Text after the salt is ignored, so a hash serves as its own salt.
std::optional<std::string> hash(std::string_view password, std::string_view salt);

}  // namespace velmora::bcrypt
