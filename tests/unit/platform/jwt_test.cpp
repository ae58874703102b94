/*
 * Builds unsigned tokens and checks how they are parsed and how their time claims are judged.
 * Parsing settles only the form; checkTimeClaims is a separate step that takes the current time as
 * an argument, so the tests need no real clock.
 */
#include "platform/jwt.hpp"

#include "platform/base64.hpp"
#include "platform/errors.hpp"
#include "support/common.hpp"

namespace velmora {
namespace {

const std::string soundHeader = R"({"alg":"HS256","typ":"JWT"})";

// The token ends in a dot with an empty signature, which parse accepts: it does not verify
// signatures.
std::string tokenOf(const std::string& header, const std::string& claims) {
  return base64::encodeUrl(header) + '.' + base64::encodeUrl(claims) + '.';
}

TEST(Jwt, NamesWhatIsWrongWithTheForm) {
  // Both parts are parsed as JSON before alg is looked up, and alg is judged before typ. That
  // rs_512 gets as far as the missing typ shows that case and underscore do not matter in alg.
  // Known claims must have the right type, and 1.0 is no integer for exp; unknown claims may hold
  // null.
  for (const auto& [token, message] : TextCases{
           {"", "Invalid token"},
           {"a.b.c.d", "Invalid token"},
           {tokenOf("{}", "{"), "input(1, 1) Error: string literal as key expected"},
           {tokenOf("[]", "{}"), "the JSON value is not an object"},
           {tokenOf("{}", "{}"), "key not found: alg"},
           {tokenOf(R"({"alg":1})", "{}"), "str is not accessible"},
           {tokenOf(R"({"alg":"PS256"})", "{}"), "PS256 isn't supported"},
           {tokenOf(R"({"alg":"rs_512"})", "{}"), "typ is not present."},
           {tokenOf(R"({"alg":"none","typ":null})", "{}"), "str is not accessible"},
           {tokenOf(soundHeader, "1"), "the JSON value is not an object"},
           {tokenOf(soundHeader, R"({"sub":1})"), "Invalid kind"},
           {tokenOf(soundHeader, R"({"aud":{}})"), "Invalid kind"},
           {tokenOf(soundHeader, R"({"exp":1.0})"), "Invalid kind"},
           {tokenOf(soundHeader, R"({"aud":[],"other":null})"), "(no failure)"},
       })
    EXPECT_EQ(failureOf<Error>([&] { jwt::parse(token); }), message) << token;
}

TEST(Jwt, ComparesTimeClaimsExactlyOverTheWholeRange) {
  // Both bounds are inclusive: at 100s a token with exp 100 is still good, and 1ns later it is
  // not. When both claims fail, nbf is reported. The extreme values would overflow if seconds were
  // multiplied into nanoseconds.
  for (const auto& [claims, now, message] :
       std::initializer_list<std::tuple<std::string, std::chrono::nanoseconds, std::string>>{
           {R"({"nbf":100,"exp":100})", 100s, "(no failure)"},
           {R"({"exp":100})", 100s + 1ns, "Token is expired"},
           {R"({"nbf":100,"exp":0})", 100s - 1ns, "Token cant be used yet"},
           {R"({"nbf":-9223372036854775808,"exp":9223372036854775807})", 100s, "(no failure)"},
           {R"({"nbf":9223372036854775807})", 100s, "Token cant be used yet"},
           {R"({"exp":-9223372036854775808})", 100s, "Token is expired"},
       }) {
    const std::string token = tokenOf(soundHeader, claims);
    // This compiles only where system_clock counts nanoseconds, as in libstdc++.
    const std::chrono::system_clock::time_point time(now);
    EXPECT_EQ(failureOf<Error>([&] { jwt::checkTimeClaims(jwt::parse(token), time); }), message) << claims;
  }
}

}  // namespace
}  // namespace velmora
