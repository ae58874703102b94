#include "platform/crypto.hpp"

#include <array>

#include <fmt/ranges.h>

#include "platform/errors.hpp"
#include "platform/libraries.hpp"

namespace velmora::crypto {

std::string hmacSha256(std::string_view key, std::string_view message) {
  const auto& crypto = libraries().crypto;
  std::array<unsigned char, 32> mac;
  if (!crypto.hmac(crypto.sha256(), key.data(), static_cast<int>(key.size()),
                   reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), nullptr))
    throw Error("cannot compute an HMAC");
  return {mac.begin(), mac.end()};
}

std::string md5Hex(std::string_view message) {
  const auto& crypto = libraries().crypto;
  std::array<unsigned char, 16> digest;
  if (!crypto.digest(message.data(), message.size(), digest.data(), nullptr, crypto.md5(), nullptr))
    throw Error("cannot compute an MD5 digest");
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
  return a.size() == b.size() && libraries().crypto.memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace velmora::crypto
