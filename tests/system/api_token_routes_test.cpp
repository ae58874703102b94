/*
 * Follows API tokens through the HTTP routes of a running server: creation, use as a credential,
 * listing, deletion and failures. Expectations are checked in the replies, in the database and in
 * the log. Faults are provoked by changing the test's own schema, so the harsher change comes
 * last.
 */
#include "support/api.hpp"

namespace velmora {
namespace {

using ApiTokenRoutes = ApiTest;

TEST_F(ApiTokenRoutes, ATokenIsShownOnceAndWorksUntilItsOwnerDeletesIt) {
  const Response created = call(ada.auth, "POST /api-tokens", R"({"name":"<b>scale"})");
  const std::string id = created.member("id");
  const std::string value = created.member("value");
  const std::string members = R"("id":")" + id + R"(","userId":")" + toString(ada.id) + R"(","name":"<b>scale")";
  EXPECT_EQ(created.body, '{' + members + R"(,"value":")" + value + "\"}");
  // The stored hash must come out again when the value is hashed with the owner's salt, and the
  // token has no expiry.
  EXPECT_EQ(sql("SELECT hashed_token = crypt(?, ?) AND expires IS NULL FROM api_tokens", {value, ada.salt}), "t");

  // To others, an administrator included, the token looks as if it did not exist: 404, not a
  // refusal.
  for (const Account& other : {bob, admin})
    expectAnswers(other.auth, {{"GET /api-tokens", "", "200 []"}, {"DELETE /api-tokens/" + id, "", "404"}});

  const std::string auth = basic(*this, ada.email + ':' + value);
  // Logs in with the token itself. The expected list has the id, owner and name, but not the
  // value.
  const Response list = call(auth, "GET /api-tokens");
  EXPECT_EQ(list.body, "[{" + members + "}]");
  EXPECT_EQ(list.header("Content-Type"), "application/json");

  expectAnswers(ada.auth, {{"DELETE /api-tokens/" + id, "", "200"}, {"DELETE /api-tokens/" + id, "", "404"}});
  EXPECT_EQ(call(auth, "GET /user").status, 401);
  EXPECT_THAT(server.process.out(), Not(HasSubstr(value)));
}

TEST_F(ApiTokenRoutes, AnswersFailures) {
  const std::string id = call(ada.auth, "POST /api-tokens", R"({"name":null})").member("id");
  // Set after the token is made, so that deleting an existing one fails in the database and gives
  // 500.
  refuse("DELETE", "api_tokens");
  expectAnswers(ada.auth, {
                              {"POST /api-tokens", "{", "400 input(1, 1) Error: string literal as key expected"},
                              {"POST /api-tokens", "{}", "400  missing key 'name'"},
                              {"POST /api-tokens", "[]", "500", "\nDEBUG the JSON value is not an object\n"},
                              {"DELETE /api-tokens/x", "", "404"},
                              {"DELETE /api-tokens/" + id, "", "500"},
                          });

  sql("DROP TABLE api_tokens");
  const Response escaped = call(ada.auth, "GET /api-tokens");
  EXPECT_EQ(escaped.status, 502);
  // Here the quotes of the database's message arrive as &quot;, whereas the JSON reply of the
  // other test keeps "<b>" as it is.
  EXPECT_THAT(escaped.body, HasSubstr("Detail: ERROR:  relation &quot;api_tokens&quot; does not exist<br/>\n"));
}

}  // namespace
}  // namespace velmora
