/*
 * Checks logins, password changes, and the creation and deletion of users through the API, down to
 * the rows left in the database. A row given to expectAnswers holds a request, its body, the
 * expected answer and, in some rows, a text expected in the log. The order of rows matters where
 * one request changes what the next one finds. refuse makes the database turn down a kind of write
 * to a table, which reaches the failure branches of the routes; it comes after the steps that need
 * such writes to work.
 */
#include "support/api.hpp"

namespace velmora {
namespace {

using UserRoutes = ApiTest;

// The JSON parser's own message for an empty text, behind status 400. Rows that pair it with a bad
// id show that the body is parsed before the path is looked at.
const std::string emptyBody = "400 input(1, 0) Error: { expected";

TEST_F(UserRoutes, LoginRefusesWithoutAChallenge) {
  const std::string required = "401 fields 'username' and 'password' required";
  expectAnswers(
      "", {
              {"POST /auth-token", "", emptyBody},
              {"POST /auth-token", "[]", "401 the JSON value is not an object"},
              {"POST /auth-token", "99999999999999999999", "401 over- or underflow"},
              {"POST /auth-token", "{}", "401  missing key 'email'"},
              {"POST /auth-token", R"({"email":null})", "401  missing key 'password'"},
              {"POST /auth-token", R"({"email":1,"password":"x"})", required},
              {"POST /auth-token", R"({"email":"eve@example.org","password":"x"})", "401 invalid username or password"},
              {"POST /auth-token", R"({"email":"ada@example.org\u0000","password":"ada's password"})",
               "401 invalid username or password"},
          });
  const Response wrong = logIn(ada.email, "bob's password");
  EXPECT_EQ(wrong.summary(), "401 invalid username or password");
  // With this header on a 401, a browser would open its own login prompt over the page.
  EXPECT_EQ(wrong.header("WWW-Authenticate"), "");

  // An empty new password is accepted here, but it cannot be used to log in: the login route turns
  // down an empty password before comparing it. A password that begins with a NUL byte gets the
  // same answer as an empty one.
  EXPECT_EQ(call(ada.auth, "POST /change-pwd", R"({"oldPassword":"ada's password","newPassword":""})").status, 200);
  for (const std::string& password : {""s, "\0x"s}) EXPECT_EQ(logIn(ada.email, password).summary(), required);
}

TEST_F(UserRoutes, APasswordChangeLeavesTokensWorking) {
  // The token is made before both password changes, so its use at the end shows that neither
  // change revoked it.
  const std::string tokenValue = call(ada.auth, "POST /api-tokens", R"({"name":"scale"})").member("value");
  EXPECT_EQ(call(ada.auth, "POST /change-pwd", R"({"oldPassword":"ada's password","newPassword":"second"})").body,
            R"({"statusCode":200,"status":"200 OK","details":""})");
  EXPECT_EQ(logIn(ada.email, "ada's password").status, 401);
  EXPECT_EQ(logIn(ada.email, "second").status, 200);

  EXPECT_EQ(call(admin.auth, "POST /change-pwd/" + toString(ada.id), R"({"newPassword":"third"})").summary(), "200");
  EXPECT_EQ(logIn(ada.email, "third").status, 200);
  // The route must change the user named in the path, not the administrator who calls it.
  EXPECT_EQ(logIn(admin.email, "admin's password").status, 200);
  for (const std::string& auth : {ada.auth, basic(*this, ada.email + ':' + tokenValue)})
    EXPECT_EQ(call(auth, "GET /user").status, 200);
}

TEST_F(UserRoutes, ARefusedPasswordChangeChangesNothing) {
  const std::string forAda = "POST /change-pwd/" + toString(ada.id);
  const std::string notAString = "400 member 'newPassword' must be a string";
  const std::string logged = "\nERROR internal error changing password: ";
  // The old password is verified before the new one is looked up: a wrong one gives 401 although
  // newPassword is missing too. A body that is no object gives a bare 500, and the reason goes
  // only to the log.
  expectAnswers(ada.auth,
                {
                    {"POST /change-pwd", "", emptyBody},
                    {"POST /change-pwd", "{}", "400  missing key 'oldPassword'"},
                    {"POST /change-pwd", R"({"oldPassword":"wrong"})", "401 old password is incorrect"},
                    {"POST /change-pwd", R"({"oldPassword":"ada's password"})", "400  missing key 'newPassword'"},
                    {"POST /change-pwd", R"({"oldPassword":"ada's password","newPassword":1234})", notAString},
                    {"POST /change-pwd", "[]", "500", logged + "the JSON value is not an object\n"},
                });
  // From here on a valid change fails inside the database. The rows before the last one must be
  // answered without ever getting that far.
  refuse("UPDATE", "users");
  expectAnswers(admin.auth, {
                                {"POST /change-pwd/x", "", emptyBody},
                                {"POST /change-pwd/x", "{}", "400 invalid UUID"},
                                {"POST /change-pwd/" + unknownId, "{}", "404 no such user"},
                                {forAda, "{}", "400  missing key 'newPassword'"},
                                {forAda, R"({"newPassword":null})", notAString},
                                {forAda, R"({"newPassword":"x"})", "500", logged + "ERROR:  refused\n"},
                            });
  // The rule turns the update into nothing, so the statement succeeds without changing a row. The
  // route has to notice this from the row count, as no database error reports it.
  sql("CREATE RULE no_change AS ON UPDATE TO users DO INSTEAD NOTHING");
  expectAnswers(admin.auth, {{forAda, R"({"newPassword":"x"})", "500 unable to change pwd"}});
  EXPECT_EQ(getUser(db, ada.id).hashedPwd, ada.hashedPwd);
}

TEST_F(UserRoutes, CreatesAUserWhoIsNoAdministrator) {
  // A displayName that is no string becomes empty instead of being refused, isAdmin in the body is
  // ignored, and the email needs no @.
  const Response created =
      call(admin.auth, "POST /users", R"({"password":"pwd","displayName":7,"email":"Eve","isAdmin":true})");
  EXPECT_EQ(created.body, R"({"id":")" + created.member("id") + R"(","email":"Eve","displayName":"","isAdmin":false})");
  // The prefix names bcrypt with cost 4, that is 2^4 = 16 rounds, which keeps hashing quick in
  // tests.
  EXPECT_THAT(getUser(db, parseUUID(created.member("id"))).salt, StartsWith("$2a$04$"));
  EXPECT_EQ(logIn("Eve", "pwd").status, 200);

  // Password is checked fully first, so a number there is reported although the other keys are
  // missing. The email's type is judged only once displayName is known to be present.
  expectAnswers(admin.auth, {
                                {"POST /users", "", emptyBody},
                                {"POST /users", "{}", "400  missing key 'password'"},
                                {"POST /users", R"({"password":1})", "400 member 'password' must be a string"},
                                {"POST /users", R"({"password":"","email":1})", "400  missing key 'displayName'"},
                                {"POST /users", R"({"password":"","displayName":""})", "400  missing key 'email'"},
                                {"POST /users", R"({"password":"","displayName":"","email":1})",
                                 "400 member 'email' must be a string"},
                                {"POST /users", R"({"password":"","displayName":"","email":"Eve"})", "500",
                                 "\nERROR Could not create new user:\n\tERROR:  duplicate key"},
                            });
  // Eve is the fourth user; the refused requests have left no row behind.
  EXPECT_EQ(sql("SELECT count(*) FROM users"), "4");
}

TEST_F(UserRoutes, DeletesAUserWithAllTheirRecords) {
  // Ada needs a row in each dependent table before she is deleted. The counts of 0 below cover
  // whole tables, so nobody else may own records here.
  addMeasure(ada, "weight");
  EXPECT_EQ(call(ada.auth, "POST /measure/weight", R"({"value":1})").status, 200);
  EXPECT_EQ(call(ada.auth, "POST /api-tokens", R"({"name":""})").status, 200);
  // An id that is no UUID gets 404 here, unlike the 400 of the password route. The repeated
  // deletion shows that a user already gone is reported, not passed over.
  expectAnswers(admin.auth, {
                                {"DELETE /users/x", "", "404"},
                                {"DELETE /users/" + toString(ada.id), "", "200"},
                                {"DELETE /users/" + toString(ada.id), "", "404"},
                            });
  EXPECT_EQ(call(ada.auth, "GET /user").status, 401);
  for (const std::string table : {"api_tokens", "measures", "measurements"})
    EXPECT_EQ(sql("SELECT count(*) FROM " + table), "0");

  refuse("DELETE", "users");
  expectAnswers(admin.auth, {{"DELETE /users/" + toString(bob.id), "", "500 unable to delete user"}});
}

}  // namespace
}  // namespace velmora
