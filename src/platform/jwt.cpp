/*
 * Signs and reads session tokens of three base64url segments: header, claims and signature.
 * Parsing checks only the form, so a caller must also check the signature and the time claims
 * before relying on a token. The time check in turn relies on parsing, which has made sure that
 * the times are integers.
 */
#include "platform/jwt.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "platform/base64.hpp"
#include "platform/crypto.hpp"
#include "platform/json/reader.hpp"
#include "platform/text.hpp"

namespace velmora::jwt {
namespace {

constexpr std::string_view ownHeader = R"({"alg":"HS256","typ":"jwt"})";
// The names that a header may carry. They do not choose the method: the signature is computed with
// HMAC-SHA256 whatever the header says.
constexpr std::string_view algorithms[] = {"NONE", "HS256", "HS384", "HS512", "RS256", "RS384", "RS512", "ES384"};

std::string signatureOf(std::string_view signedText, std::string_view secret) {
  // Signing and checking both pass through here, so neither goes on without a secret.
  if (secret.empty()) throw Error("the secret for session tokens is not set");
  return base64::encodeUrl(crypto::hmacSha256(secret, signedText));
}

const json::Value& requireMember(const json::Value& object, std::string_view name) {
  const json::Value* member = json::findMember(object, name);
  if (!member) throw Error(fmt::format("key not found: {}", name));
  return *member;
}

std::string_view requireString(const json::Value& value) {
  if (!value.is<std::string>()) throw Error("str is not accessible");
  return value.as<std::string>();
}

void checkHeader(const json::Value& header) {
  const std::string_view alg = requireString(requireMember(header, "alg"));
  std::string name(alg);
  // Underscores and case are ignored, so hs_256 passes as HS256.
  std::erase(name, '_');
  // Anyone can send a token, and the message ends up in the log.
  if (std::ranges::none_of(algorithms, [&](std::string_view known) { return equalsIgnoringCase(name, known); }))
    throw Error(escapeControls(alg) + " isn't supported");

  const json::Value* typ = json::findMember(header, "typ");
  if (!typ) throw Error("typ is not present.");
  // The type must be a string, but its content does not matter.
  requireString(*typ);
}

bool hasValidKind(std::string_view claim, const json::Value& value) {
  if (claim == "iss" || claim == "sub" || claim == "jti") return value.is<std::string>();
  if (claim == "aud") return value.is<std::string>() || value.is<json::Array>();
  // Only integers are accepted: 1700000000.0 is read as a double and refused.
  if (claim == "nbf" || claim == "exp" || claim == "iat") return value.is<std::int64_t>();
  return true;
}

void checkClaims(const json::Value& claims) {
  for (const auto& [name, value] : json::requireObject(claims))
    if (!hasValidKind(name, value)) throw Error("Invalid kind");
}

}  // namespace

const json::Value& Token::claim(std::string_view name) const { return requireMember(claims, name); }

std::string sign(const json::Text& claims, std::string_view secret) {
  const std::string signedText = base64::encodeUrl(ownHeader) + '.' + base64::encodeUrl(claims.str());
  return signedText + '.' + signatureOf(signedText, secret);
}

Token parse(std::string_view text) {
  const std::vector<std::string_view> segments = split(text, '.');
  if (segments.size() != 3) throw Error("Invalid token");
  const json::Value header = json::parse(base64::decodeUrl(segments[0]));
  json::Value claims = json::parse(base64::decodeUrl(segments[1]));
  checkHeader(header);
  checkClaims(claims);
  // The signed text is cut from the token as it came. Encoding the parsed values again could give
  // other bytes and another signature.
  return {text.substr(0, text.rfind('.')), segments[2], std::move(claims)};
}

bool hasValidSignature(const Token& token, std::string_view secret) {
  // The encoded forms are compared, in a time that does not reveal how much of them agrees.
  return crypto::equalInConstantTime(token.signature, signatureOf(token.signedText, secret));
}

void checkTimeClaims(const Token& token, std::chrono::system_clock::time_point now) {
  using std::chrono::seconds;
  // The clock is rounded to seconds, because a claim may lie far beyond what its own unit can count.
  const json::Value* notBefore = json::findMember(token.claims, "nbf");
  // A claim of 100 is refused at 99.9 seconds, which rounds down to 99, and accepted from 100 on.
  if (notBefore && floor<seconds>(now.time_since_epoch()) < seconds(notBefore->as<std::int64_t>()))
    throw Error("Token cant be used yet");
  const json::Value* expiry = json::findMember(token.claims, "exp");
  // Rounding up makes the expiry exact: a claim of 100 still holds at 100.0 seconds, but 100.1
  // counts as 101 and is too late.
  if (expiry && seconds(expiry->as<std::int64_t>()) < ceil<seconds>(now.time_since_epoch()))
    throw Error("Token is expired");
}

}  // namespace velmora::jwt
