#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/json/value.hpp"
#include "platform/json/writer.hpp"

/// JSON Web Tokens in compact form, signed with HS256. An empty secret neither signs nor verifies: both throw Error.
namespace velmora::jwt {

/// A token as it was received. Nothing in it can be trusted before `hasValidSignature`.
struct Token {
  std::string_view signedText;
  std::string_view signature;
  json::Value claims;

  /// Throws Error when the claim is missing.
  const json::Value& claim(std::string_view name) const;
};

std::string sign(const json::Text& claims, std::string_view secret);

/// Checks the form of the header and the kinds of the registered claims. The result points into `text`. Throws Error.
Token parse(std::string_view text);

/// The check is HS256 whatever the header names, so a forger cannot choose a weaker one.
bool hasValidSignature(const Token& token, std::string_view secret);

/// Throws Error before "nbf" and after "exp".
void checkTimeClaims(const Token& token, std::chrono::system_clock::time_point now);

}  // namespace velmora::jwt
