/*
 * Checks which credentials the server accepts, and that a refused one gets the same reply whatever
 * the reason, which appears in the log. Session tokens are built by hand and API tokens are
 * written straight to the database, so a test can make ones the server would not issue. The
 * fixture's server reads that same database, so changes made through SQL count from the next
 * request on.
 */
#include "platform/base64.hpp"
#include "platform/jwt.hpp"
#include "support/api.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

struct Authentication : ApiTest {
  /// Signs with pgcrypto, which shares no code with the server.
  std::string makeToken(const std::string& claims, const std::string& alg = "HS256",
                        const std::string& secret = testSecret) {
    const std::string text =
        base64::encodeUrl(R"({"alg":")" + alg + R"(","typ":"jwt"})") + '.' + base64::encodeUrl(claims);
    // Turns base64 into its URL form: + becomes -, / becomes _, and = is dropped as it has no
    // counterpart. The 32 bytes of the signature give 44 characters, 43 without the padding, too
    // few for PostgreSQL to break the line.
    return text + '.' +
           sql("SELECT translate(encode(hmac(?::text, ?, 'sha256'), 'base64'), '+/=', '-_')", {text, secret});
  }

  // The salt is a parameter apart from the owner, so that a token can be hashed with another
  // user's salt.
  void addToken(const User& owner, const std::string& value, const std::string& salt,
                std::optional<DateTime> expires = {}) {
    createApiToken(db, {{}, owner.id, "", expires, hashWithSalt(value, salt).hash});
  }

  /// Expects the one 401, and the reason in the log alone.
  void expectRefusal(const std::string& auth, const std::string& reason) {
    // A new number for each call keeps the log search below from matching the line of an earlier
    // case.
    const std::string path = fmt::format("/measures/case-{}", ++cases);
    const Response response = call(auth, "GET " + path);
    EXPECT_EQ(response.body, R"({"statusCode":401,"status":"401 Unauthorized","details":"Unauthorized"})") << reason;
    // Skips the status line and three headers; exactly these two must follow.
    EXPECT_THAT(std::vector(response.head.begin() + 4, response.head.end()),
                ElementsAre("WWW-Authenticate: Bearer", "Content-Type: application/json"));
    // The reason must come right after the request's line and fill its own line, so a longer
    // message does not pass.
    EXPECT_TRUE(server.logs(path + "\nDEBUG Auth failed: " + reason + "\n"));
  }

  int cases = 0;
  const std::string subject = R"("sub":")" + toString(ada.id) + '"';
  // Uses the subject, so it must be declared after it. The expiry is the largest 64-bit signed
  // integer.
  const std::string soundClaims = '{' + subject + R"(,"iat":0,"exp":9223372036854775807})";
};

TEST_F(Authentication, IssuesAStandardTokenForOneDay) {
  const auto before = std::time(nullptr);
  const std::string token = json::parse(logIn(ada.email, "ada's password").body).as<std::string>();
  const std::int64_t issuedAt = jwt::parse(token).claim("iat").as<std::int64_t>();
  EXPECT_GE(issuedAt, before);
  EXPECT_LE(issuedAt, nowUtc().instant.time_since_epoch().count());
  // Compares the whole text, so the order of the claims and the header count as well. The lifetime
  // is 24 * 3600 = 86,400 seconds.
  EXPECT_EQ(token, makeToken(fmt::format(R"({{"exp":{},{},"iat":{}}})", issuedAt + 86'400, subject, issuedAt)));
}

TEST_F(Authentication, AcceptsEitherCredential) {
  addToken(ada, "lasting", ada.salt);
  addToken(ada, "expiring", ada.salt, DateTime{nowUtc().instant + 1h});
  for (const std::string& auth :
       {ada.auth, bob.auth + "authorization" + ada.auth.substr(13), bearer(makeToken(soundClaims, "none")),
        basic(*this, ada.email + ":lasting"), basic(*this, ada.email + ":expiring:ignored")})
    EXPECT_EQ(
        call(auth, "GET /user").summary(),
        R"(200 {"id":")" + toString(ada.id) + R"(","email":"ada@example.org","displayName":"ada","isAdmin":false})")
        << auth;
}

TEST_F(Authentication, RefusesABadSessionToken) {
  const std::string sound = makeToken(soundClaims, "none");
  for (const auto& [auth, reason] : TextCases{
           {"", "No auth token."},
           {"Authorization: bearer " + sound + "\r\n",
            "Invalid Authentication type ('Bearer' and 'Basic'  supported)."},
           {bearer("x"), "Invalid token"},
           {bearer(makeToken("{}", R"(x\nFATAL forged\u0000)")), R"(x\x0AFATAL forged\x00 isn't supported)"},
           {bearer(makeToken(soundClaims, "HS256", "another secret")), "Unable to verify auth token."},
           {bearer(sound.substr(0, sound.rfind('.') + 1)), "Unable to verify auth token."},
           {bearer(makeToken(R"({"exp":1})")), "Token is expired"},
           {bearer(makeToken("{}")), "key not found: sub"},
           {bearer(makeToken(R"({"sub":"ada"})")), "unknown user"},
           {bearer(makeToken(R"({"sub":"1-2-3-4-5"})")), "unknown user"},
           {bearer(makeToken('{' + subject + '}')), "key not found: iat"},
           {bearer(makeToken('{' + subject + R"(,"iat":0})")), "key not found: exp"},
       })
    expectRefusal(auth, reason);
}

TEST_F(Authentication, RefusesABadApiToken) {
  addToken(ada, "sound", ada.salt);
  addToken(ada, "expired", ada.salt, DateTime{nowUtc().instant - 1s});
  // Belongs to Bob but is hashed with Ada's salt, so it would fit Ada's address if the owner were
  // not compared.
  addToken(bob, "bob's", ada.salt);
  // Two rows with the same hash make the token ambiguous, and it is refused.
  for (int i = 0; i < 2; ++i) addToken(ada, "twice", ada.salt);
  for (const auto* credential : {"bob@example.org:sound", "eve@example.org:sound", "ada@example.org:ada's password",
                                 "ada@example.org:expired", "ada@example.org:bob's", "ada@example.org:twice"})
    expectRefusal(basic(*this, credential), "invalid username or password");
  // Without a colon there is no second part to read, hence the different reason.
  expectRefusal(basic(*this, ada.email), "index out of bounds");
}

TEST_F(Authentication, RefusesAnAddressThatTwoUsersShare) {
  addToken(ada, "sound", ada.salt);
  // The constraint must go first, or the second user with this address could not be added. Both
  // have the same password, so the refusal comes from the address alone.
  sql("ALTER TABLE users DROP CONSTRAINT users_email_key");
  addUser("ada");
  EXPECT_EQ(logIn(ada.email, "ada's password").summary(), "401 invalid username or password");
  expectRefusal(basic(*this, ada.email + ":sound"), "invalid username or password");
}

TEST_F(Authentication, WithoutASecretOnlyApiTokensWork) {
  addToken(ada, "sound", ada.salt);
  // A second server on the same database takes the override in place of testSecret, while the
  // fixture's own keeps the default.
  TestServer secretless(*this, {{"AUTHSECRET", ""}});
  // The three requests share one connection, so a 401 must leave it open.
  Client client(secretless.port);
  EXPECT_EQ(client.logIn("ada@example.org", "ada's password").summary(),
            "401 the secret for session tokens is not set");
  EXPECT_EQ(client.request("GET /api/user", bearer(makeToken(soundClaims, "HS256", ""))).status, 401);
  EXPECT_EQ(client.request("GET /api/user", basic(*this, ada.email + ":sound")).status, 200);
}

// Most of the paths name things that do not exist, so a 401 in place of a 404 shows that the
// credential is checked before the lookup.
TEST_F(Authentication, GuardsEveryProtectedRoute) {
  for (const auto* line :
       {"POST /change-pwd", "GET /user", "GET /api-tokens", "POST /api-tokens", "DELETE /api-tokens/x", "GET /measures",
        "POST /measures", "GET /measures/x", "DELETE /measures/x", "GET /measure/x", "POST /measure/x",
        "GET /measure/x/y", "DELETE /measure/x/y"})
    EXPECT_EQ(call("", line).summary(), "401 Unauthorized") << line;
  // Ada is no administrator, so her valid credential is refused here just like a missing one.
  for (const auto* line : {"POST /change-pwd/x", "POST /users", "DELETE /users/x"})
    for (const std::string& auth : {""s, ada.auth}) EXPECT_EQ(call(auth, line).summary(), "401 Unauthorized") << line;
  // The request is logged before the credential is checked, so refused attempts leave a trace too.
  EXPECT_TRUE(server.logs("\nINFO Request to delete API Token\nDEBUG Auth failed: "));
}

}  // namespace
}  // namespace velmora
