#include "platform/bcrypt.hpp"

#include <algorithm>

#include <crypt.h>
#include <fmt/core.h>

#include "platform/errors.hpp"
#include "platform/regex.hpp"

namespace velmora::bcrypt {
namespace {

constexpr std::uint8_t minCost = 4;
constexpr std::size_t saltSize = 29;
constexpr std::size_t randomSize = 22;
constexpr std::size_t maxKeySize = 72;
constexpr std::size_t variantIndex = 2;  // Of the "a" in "$2a$".

}  // namespace

std::string generateSalt(std::int8_t cost) {
  // libxcrypt has its own ideas about costs out of range, so it supplies only the random characters.
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$2b$", minCost, nullptr, 0, salt, sizeof salt)) throw Error("cannot generate a salt");
  return fmt::format("$2a${:02}${}", std::max(static_cast<std::uint8_t>(cost), minCost), salt + saltSize - randomSize);
}

std::optional<std::string> hash(std::string_view password, std::string_view salt) {
  // Checked here because libxcrypt would take a DES or MD5 setting just as well.
  static const Regex saltForm(R"(\A\$2a\$(0[4-9]|[12]\d|3[01])\$[./A-Za-z0-9]{22})");
  if (!saltForm.occursIn(salt)) return std::nullopt;

  // libxcrypt's "$2a$" deviates from the published algorithm for some keys with 0xFF bytes; its "$2b$" does not.
  std::string setting(salt.substr(0, saltSize));
  setting[variantIndex] = 'b';
  const std::string key(password.substr(0, maxKeySize));
  crypt_data scratch{};
  if (!crypt_rn(key.c_str(), setting.c_str(), &scratch, sizeof scratch)) throw Error("cannot compute a bcrypt hash");
  std::string result = scratch.output;
  result[variantIndex] = 'a';
  return result;
}

}  // namespace velmora::bcrypt
