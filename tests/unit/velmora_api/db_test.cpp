/*
 * Runs the record functions against a real database and reads the results back. The fixture stores
 * one user, ada, whose id owns the tokens and measures that the tests add. Most tests do a round
 * trip of create, find and compare; the last one instead pins the exact SQL text that the
 * functions send.
 */
#include "support/common.hpp"
#include "support/database.hpp"

namespace velmora {
namespace {

struct Db : testing::Test, TestDatabase {
  // The TestDatabase base is constructed before the members, so addUser already has a database
  // here. adaId is built from ada and must stay declared after it.
  const User ada = addUser("ada");
  const std::string adaId = toString(ada.id);
};

TEST_F(Db, UpdatesAndDeletesAUser) {
  const User changed{ada.id, "Ada L.", "new@example.org", "hash", "salt", true};
  EXPECT_TRUE(updateUser(db, changed));
  const User stored = getUser(db, ada.id);
  EXPECT_EQ(toJson(stored).str(),
            R"({"id":")" + adaId + R"(","email":"new@example.org","displayName":"Ada L.","isAdmin":true})");
  EXPECT_EQ(stored.hashedPwd + stored.salt, "hashsalt");

  EXPECT_TRUE(deleteUser(db, ada));
  EXPECT_EQ(failureOf<NotFoundError>([&] { getUser(db, ada.id); }), "no record for id " + adaId);
  EXPECT_FALSE(updateUser(db, ada));
  // Deleting a row that is already gone still gives true, whereas updateUser gives false when no
  // row has the id. The result of deleteUser therefore doesn't tell whether a row was removed.
  EXPECT_TRUE(deleteUser(db, ada));
}

TEST_F(Db, DoesNotCreateARecordThatHasAnId) {
  EXPECT_EQ(failureOf<AssertionError>([&] { createUser(db, ada); }),
            "Trying to create a new record, but the record already has an ID (" + adaId + ").");
}

TEST_F(Db, KeepsAnApiTokenWithOrWithoutExpiry) {
  // The expected JSON ends its expiry in +00:00, so the process zone is fixed to UTC first.
  setLocalZone("UTC");
  const UUID lasting = createApiToken(db, {.userId = ada.id, .name = "a", .hashedToken = "h1"}).id;
  const UUID expiring = createApiToken(db, {{}, ada.id, "b", parseIso8601("2030-01-02T03:04:05Z"), "h2"}).id;
  EXPECT_EQ(toJson(findApiTokensByUserId(db, adaId)).str(),
            fmt::format(R"([{{"id":"{1}","userId":"{0}","name":"a"}},)"
                        R"({{"id":"{2}","userId":"{0}","name":"b","expires":"2030-01-02T03:04:05+00:00"}}])",
                        adaId, toString(lasting), toString(expiring)));
  EXPECT_EQ(findApiTokensByHashedToken(db, "h2").at(0).id, expiring);
}

TEST_F(Db, KeepsEveryTextOfAMeasure) {
  // The list holds texts that clash with array syntax: empty elements at both ends, a comma,
  // quotes and backslashes, braces, and the word NULL, which must come back as text.
  const Measure measure = createMeasure(
      db,
      {{}, ada.id, "s", "Größe", "it's\n?", "scale", "kg", "", "cm", {"", "a,b", R"(\"\\)", "{ }", "NULL", "\t", ""}});
  Measure expected = measure;
  expected.rangeSource.reset();  // An empty optional text comes back absent.
  EXPECT_EQ(toJson(findMeasuresByUserIdAndSlug(db, adaId, "s").at(0)).str(), toJson(expected).str());
}

TEST_F(Db, KeepsTheValueAndDataOfAMeasurementExactly) {
  const Measure measure = addMeasure(ada, "weight");
  // The comparison is by characters, so key order (z before a), the spelling of 1.0 and 1e+20 and
  // the escaped zero must survive storage. A bare null and an empty JSON string are documents too.
  for (const std::string data : {R"({"z":1.0,"a":[1e+20,"\u0000"]})", "null", R"("")"}) {
    const UUID id = createMeasurement(db, {{}, measure.id, INT64_MIN, nowUtc(), json::Text(json::parse(data))}).id;
    const Measurement stored = findMeasurementsByMeasureIdAndId(db, toString(measure.id), toString(id)).at(0);
    EXPECT_EQ(stored.value, INT64_MIN);
    EXPECT_EQ(stored.extData.str(), data);
  }
}

TEST_F(Db, KeepsAnInstantWhateverTheZones) {
  const Measure measure = addMeasure(ada, "weight");
  const auto zones = {"UTC", "America/Chicago", "Asia/Kolkata", "Africa/Monrovia"};
  for (const char* processZone : zones) {
    setLocalZone(processZone);
    for (const char* databaseZone : zones) {
      // The false makes the setting last for the session, not just the current transaction, so it
      // still holds for the insert and the query below.
      sql("SELECT set_config('TimeZone', ?, false)", {databaseZone});
      // The first and last instants sit at the edge of four-digit years, where a zone offset can
      // move the local date into another year. In 1850 these places other than UTC kept local mean
      // time, with offsets that aren't whole hours. 2019-11-03T06:30Z is 01:30 in Chicago, a local
      // time that occurs twice that day.
      for (const DateTime& time : {toUtc(parseIso8601("0001-01-01T00:00:00Z")), parseIso8601("1850-01-01T00:00:00Z"),
                                   parseIso8601("2019-11-03T06:30:00Z"), toUtc(parseIso8601("9999-12-31T23:59:59Z"))}) {
        const UUID id = createMeasurement(db, {{}, measure.id, 0, time}).id;
        const DateTime stored =
            findMeasurementsByMeasureIdAndId(db, toString(measure.id), toString(id)).at(0).timestamp;
        EXPECT_EQ(formatIso8601(toUtc(stored)), formatIso8601(toUtc(time))) << processZone << ' ' << databaseZone;
      }
    }
  }
}

TEST_F(Db, SendsTheseStatements) {
  const ApiDb peer = connect(connString);
  const ApiToken token = createApiToken(peer, {.userId = ada.id, .name = "", .hashedToken = ""});
  // An absent expiry is written as a literal NULL and takes no parameter, so hashed_token is $3
  // and not $4. The double spaces are part of the expected text. Each check must directly follow
  // its call, before another statement replaces the last one.
  EXPECT_EQ(lastStatementOfPeer(),
            "INSERT INTO api_tokens (user_id,name,expires,hashed_token)  VALUES ($1,$2,NULL,$3)  RETURNING id");
  updateUser(peer, ada);
  EXPECT_EQ(lastStatementOfPeer(),
            "UPDATE users SET display_name = $1,email = $2,hashed_pwd = $3,salt = $4,is_admin = $5 WHERE id = $6 ");
  deleteApiToken(peer, token);
  EXPECT_EQ(lastStatementOfPeer(), "DELETE FROM api_tokens WHERE id = $1");
  findMeasurementsByMeasureIdAndId(peer, adaId, adaId);
  EXPECT_EQ(lastStatementOfPeer(),
            "SELECT id,measure_id,value,timestamp,ext_data FROM measurements WHERE measure_id = $1 AND id = $2");
}

}  // namespace
}  // namespace velmora
