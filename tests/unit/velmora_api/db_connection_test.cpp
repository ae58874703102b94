/*
 * Checks how statements run over a database connection: values travel as bound parameters, queries
 * that match nothing give empty results, and a failed statement leaves the connection usable.
 * Query helpers throw DbError on failure, while execOk reports it as false.
 */
#include "support/common.hpp"
#include "support/database.hpp"

namespace velmora {
namespace {

struct DbConnection : testing::Test, TestDatabase {};

TEST_F(DbConnection, SendsValuesAsParameters) {
  const std::string hostile = R"('); DROP TABLE users; -- \ ? $1)";
  EXPECT_THAT(queryRow(db.conn, "SELECT ?::text, NULL, ?::text", {hostile, "b"}), ElementsAre(hostile, "", "b"));
}

TEST_F(DbConnection, GivesEmptyAnswersWhenNothingMatches) {
  EXPECT_EQ(queryRows(db.conn, "SELECT id FROM users", {}).size(), 0);
  EXPECT_THAT(queryRow(db.conn, "SELECT id, email FROM users", {}), ElementsAre("", ""));
  EXPECT_EQ(queryValue(db.conn, "SELECT id FROM users", {}), "");
  EXPECT_EQ(execCount(db.conn, "UPDATE users SET salt = ?", {""}), 0);
  EXPECT_TRUE(execOk(db.conn, "DELETE FROM users", {}));
}

TEST_F(DbConnection, StaysUsableAfterARejection) {
  EXPECT_THAT(failureOf<DbError>([&] { queryValue(db.conn, "SELECT 1/0", {}); }), HasSubstr("division by zero"));
  EXPECT_FALSE(execOk(db.conn, "DELETE FROM users WHERE id = ?", {"no id"}));
  EXPECT_EQ(queryValue(db.conn, "SELECT 1", {}), "1");
}

TEST_F(DbConnection, DoesNotSendAValueWithAZeroByte) {
  addUser("ada");
  // The s suffix keeps the zero byte and the x after it. If the text were cut at that byte, it
  // would equal ada's address and the DELETE below would remove her row.
  EXPECT_THROW(findUsersByEmail(db, "ada@example.org\0x"s), DbError);
  EXPECT_FALSE(execOk(db.conn, "DELETE FROM users WHERE email = ?", {"ada@example.org\0x"s}));
  EXPECT_EQ(sql("SELECT count(*) FROM users"), "1");
}

}  // namespace
}  // namespace velmora
