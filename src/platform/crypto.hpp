#pragma once

#include <string>
#include <string_view>

namespace velmora::crypto {

/// The 32 bytes of HMAC-SHA-256.
std::string hmacSha256(std::string_view key, std::string_view message);

/// The MD5 digest as 32 hexadecimal digits.
std::string md5Hex(std::string_view message);

/// Takes the same time wherever two texts of one length differ.
bool equalInConstantTime(std::string_view a, std::string_view b);

}  // namespace velmora::crypto
