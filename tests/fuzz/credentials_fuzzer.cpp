#include <algorithm>

#include "fuzzer.hpp"
#include "platform/base64.hpp"
#include "platform/jwt.hpp"
#include "platform/text.hpp"
#include "velmora_api/api/authentication.hpp"

namespace velmora {
namespace {

/// A token made without the secret is never valid, and cannot write control characters to the log.
void checkForgery(const std::string& text) try {
  const jwt::Token token = jwt::parse(text);
  assert(!jwt::hasValidSignature(token, "secret"));
  jwt::checkTimeClaims(token, std::chrono::system_clock::now());
} catch (const Error& e) {
  assert(escapeControls(e.what()) == e.what());
}

void checkSigned(std::string_view subject) {
  auto claims = json::Text::object();
  claims.add("sub", subject);
  const std::string text = jwt::sign(claims, "secret");
  const jwt::Token token = jwt::parse(text);
  assert(jwt::hasValidSignature(token, "secret") && !jwt::hasValidSignature(token, "another"));
  assert(json::toString(token.claims) == claims.str());
}

void checkApiCredential(std::string_view plain) {
  std::string encoded = base64::encodeUrl(plain);
  assert(base64::decodeUrl(encoded) == plain);
  std::ranges::replace(encoded, '-', '+');
  std::ranges::replace(encoded, '_', '/');
  encoded.append((4 - encoded.size() % 4) % 4, '=');

  const auto credential = accepted<Error>([&] { return parseApiCredential(encoded); });
  assert(credential.has_value() == (plain.find(':') != plain.npos));
  if (credential) assert(credential->email == takeUntil(plain, ':') && credential->tokenValue == takeUntil(plain, ':'));
}

}  // namespace

void checkProperties(std::string_view input) {
  accepted<Error>([&] { return parseApiCredential(input); });
  checkApiCredential(input);
  checkSigned(input);
  checkForgery(std::string(input));

  // Encoded here, so that the fuzzer need not find its way through base64 to reach the header and the claims.
  const std::string_view header = takeUntil(input, '\n');
  checkForgery(base64::encodeUrl(header) + '.' + base64::encodeUrl(input) + '.');
}

}  // namespace velmora
