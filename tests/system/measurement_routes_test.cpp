/*
 * Covers the measurements below a measure: their times, free-form data, limits, ownership and
 * failures. Requests go to the running server, while direct SQL prepares rows that the routes
 * would not create and checks what was really stored. A request passes the login first, then the
 * search for the measure among the user's own, and then the body or the id. The expected answers
 * depend on that order, since the first step that fails decides the status.
 */
#include "platform/files.hpp"
#include "support/api.hpp"

namespace velmora {
namespace {

// Adds a measure for ada to the usual accounts, so the tests can post to it at once. The measure
// is created anew for each test, after the base has set up the server.
struct MeasurementRoutes : ApiTest {
  // Returns the id of the new measurement and does not check the status itself.
  std::string record() { return call(ada.auth, "POST /measure/weight", R"({"value":1})").member("id"); }

  const Measure weight = addMeasure(ada, "weight");
};

TEST_F(MeasurementRoutes, AnswersInUtcAndReadsBackInTheLocalZone) {
  const Response created =
      call(ada.auth, "POST /measure/weight",
           R"({"extData":{"z":1.0,"a":null},"timestamp":"2019-01-21T19:53:45+05:30","value":-72})");
  const std::string id = created.member("id");
  // Builds the expected object around a timestamp, the one part that differs between the answers.
  // The extra data keeps its order and the spelling 1.0.
  const auto at = [&](const char* timestamp) {
    return fmt::format(R"({{"id":"{}","measureId":"{}","value":-72,"timestamp":"{}","extData":{{"z":1.0,"a":null}}}})",
                       id, toString(weight.id), timestamp);
  };
  // The offset of +05:30 is taken off: 19:53:45 becomes 14:23:45 in UTC. Read back, the same
  // moment is 08:23:45 at -06:00, so a client must compare moments and not strings.
  EXPECT_EQ(created.body, at("2019-01-21T14:23:45Z"));
  expectAnswers(ada.auth, {
                              {"GET /measure/weight/" + id, "", "200 " + at("2019-01-21T08:23:45-06:00")},
                              {"GET /measure/weight", "", "200 [" + at("2019-01-21T08:23:45-06:00") + "]"},
                              {"DELETE /measure/weight/" + id, "", "200"},
                              {"DELETE /measure/weight/" + id, "", "404 no measurement for is '" + id + "'"},
                              {"GET /measure/weight", "", "200 []"},
                          });
}

TEST_F(MeasurementRoutes, DefaultsToNowAndAnEmptyObject) {
  // Trimmed because the timestamp in the answer may be coarser than the clock. Otherwise a
  // measurement from the same instant could seem to be earlier than this.
  const DateTime before = trimNanoSec(nowUtc());
  const Response created = call(ada.auth, "POST /measure/weight", R"({"value":1})");
  EXPECT_THAT(created.body, EndsWith(R"(Z","extData":{}})"));
  const DateTime timestamp = parseIso8601(created.member("timestamp"));
  EXPECT_FALSE(isEarlier(timestamp, before) || isEarlier(nowUtc(), timestamp));
  // An explicit null is stored as null. Only a missing member turns into the empty object.
  EXPECT_THAT(call(ada.auth, "POST /measure/weight", R"({"value":1,"extData":null})").body,
              EndsWith(R"("extData":null})"));
}

TEST_F(MeasurementRoutes, ListsTheDeepestDataThatItTakes) {
  // With the object around it, this makes the 1000 levels that a body may have. The list wraps the
  // stored data in an object and an array, which comes to 1001, so writing must not be bound by
  // the limit for reading.
  const std::string deepest = std::string(999, '[') + std::string(999, ']');
  EXPECT_EQ(call(ada.auth, "POST /measure/weight", R"({"value":1,"extData":)" + deepest + '}').status, 200);
  EXPECT_THAT(call(ada.auth, "GET /measure/weight").body, EndsWith(deepest + "}]"));
  // The 1001st bracket is refused where it stands, so the depth of the recursion does not grow
  // with the length of the body.
  EXPECT_EQ(call(ada.auth, "POST /measure/weight", std::string(8 << 20, '[')).summary(),
            "400 input(1, 1001) Error: at most 1000 levels of nesting expected");
}

TEST_F(MeasurementRoutes, AnswersDataStoredByHandCompactAndMerged) {
  record();
  // The column keeps the text as written, with its spaces and the repeated key. The answer drops
  // the spaces and merges the key: its last value, 3, appears at its first place.
  sql("UPDATE measurements SET ext_data = ?", {R"( {"a": 1, "b": [ 2 ], "a": 3} )"});
  EXPECT_THAT(call(ada.auth, "GET /measure/weight").body, EndsWith(R"("extData":{"a":3,"b":[2]}}])"));
}

TEST_F(MeasurementRoutes, ListsInMemoryOfAFewTimesTheReply) {
  // Stores 1000 rows with an array of 1000 ones each. One array takes about 2000 bytes as compact
  // text, so the reply is about 2 MB and stands out against the server's other memory.
  sql("INSERT INTO measurements (measure_id, value, timestamp, ext_data) "
      "SELECT ?, n, '2020-01-01Z', to_json(array_fill(1, ARRAY[1000])) FROM generate_series(1, 1000) n",
      {toString(weight.id)});
  // A server of its own, because the peak measured below covers the whole life of a process and
  // earlier requests would have raised it.
  const TestServer lister(*this, {{"ASAN_OPTIONS", "quarantine_size_mb=0"}});  // Or freed memory would count.
  // VmHWM is the largest resident size so far, given in units of 1024 bytes. It does not fall, so
  // the later reading is not below the first and the unsigned difference cannot wrap.
  const auto peak = [&] {
    const std::string status = readFile(fmt::format("/proc/{}/status", lister.process.id()));
    return std::stoul(status.substr(status.find("VmHWM:") + "VmHWM:"s.size())) * 1024;
  };
  const std::size_t before = peak();
  const Response list = Client(lister.port).request("GET /api/measure/weight", ada.auth);
  ASSERT_EQ(list.status, 200);
  EXPECT_LT(peak() - before, 12 * list.body.size());  // The trees of all rows would take 20 times their text.
}

TEST_F(MeasurementRoutes, ReachesAMeasurementOnlyThroughItsOwnMeasure) {
  const std::string id = record();
  const std::string noMeasure = "404 no measure named 'weight'";
  // The measure is looked up before the body or the id is parsed. Invalid JSON and an invalid id
  // therefore get the same 404 as proper ones.
  expectAnswers(admin.auth, {
                                {"GET /measure/weight", "", noMeasure},
                                {"POST /measure/weight", "not even JSON", noMeasure},
                                {"GET /measure/weight/not-even-an-id", "", noMeasure},
                                {"DELETE /measure/weight/" + id, "", noMeasure},
                            });
  // With a measure of the same name, bob passes the first step. The id is then sought only within
  // his measure, so ada's measurement stays out of reach.
  addMeasure(bob, "weight");
  expectAnswers(bob.auth, {
                              {"GET /measure/weight", "", "200 []"},
                              {"GET /measure/weight/" + id, "", "404 no measurement for is '" + id + "'"},
                              {"DELETE /measure/weight/" + id, "", "404 no measurement for is '" + id + "'"},
                          });
  EXPECT_EQ(call(ada.auth, "GET /measure/weight/" + id).status, 200);
}

TEST_F(MeasurementRoutes, StoresNothingFromABadBody) {
  const std::string notAnInteger = "400 member 'value' must be an integer";
  const std::string logged = "\nERROR unable to add measurement:\n\t";
  // The value is checked before the timestamp, hence the second row complains about the value
  // alone. A number with a fraction is refused even if it is whole, such as 72.0. The large number
  // is 2 to the power of 63, one more than a signed 64-bit integer holds, and fails only on
  // conversion, with 500.
  expectAnswers(
      ada.auth,
      {
          {"POST /measure/weight", "", "400 input(1, 0) Error: { expected"},
          {"POST /measure/weight", R"({"timestamp":"x"})", "400  missing key 'value'"},
          {"POST /measure/weight", R"({"value":72.5})", notAnInteger},
          {"POST /measure/weight", R"({"value":72.0})", notAnInteger},
          {"POST /measure/weight", R"({"value":"72"})", notAnInteger},
          {"POST /measure/weight", R"({"value":9223372036854775808})", "500", logged + "over- or underflow\n"},
          {"POST /measure/weight", R"({"value":1,"timestamp":null})", "500", logged + "Failed to parse ''"},
          {"POST /measure/weight", "[]", "500", logged + "the JSON value is not an object\n"},
      });
  // One count after the whole table is enough, because a row stored by one of the requests would
  // still be there.
  EXPECT_EQ(sql("SELECT count(*) FROM measurements"), "0");
}

TEST_F(MeasurementRoutes, AnswersBadIdsAndStorageFailures) {
  const std::string id = record();
  refuse("DELETE", "measurements");
  // The five parts of an id may be shorter than usual and are filled with zeros on the left, so
  // "A-2-3-4-5" is a valid id that is merely not found. A wrong number of parts or a character
  // that is not hexadecimal gets 400.
  expectAnswers(
      ada.auth,
      {
          {"GET /measure/weight/x", "", "400 UUID must consist of 5 parts separated with `-`"},
          {"DELETE /measure/weight/x-2-3-4-5", "", "400 Invalid hex string: x"},
          {"GET /measure/weight/A-2-3-4-5", "", "404 no measurement for is '0000000a-0002-0003-0004-000000000005'"},
          {"DELETE /measure/weight/" + id, "", "500", "\nERROR unable to delete measurement:\n\t\n"},
      });
  // The measures stay, so the lookup of the measure succeeds and the failure arises in the query
  // for measurements.
  sql("DROP TABLE measurements");
  expectAnswers(
      ada.auth,
      {
          {"GET /measure/weight", "", "500", "\nERROR unable to list measurements:\n\tERROR:  relation"},
          {"GET /measure/weight/" + id, "", "500", "\nERROR unable to retrieve measurement:\n\tERROR:  relation"},
      });
}

// Checks that a write during an outage is neither acknowledged nor carried out later.
TEST_F(MeasurementRoutes, ReportsNoWriteAsASuccessOnceTheDatabaseIsAway) {
  const std::string id = record();
  // Cuts the server's connection while the fixture can still use its own for the final query.
  disconnectPeers();
  for (const std::string& line : {"POST /measure/weight"s, "DELETE /measure/weight/" + id, "POST /measure/weight"s})
    EXPECT_EQ(call(ada.auth, line, R"({"value":2})").status, 401);
  // The login needs the database to find the user, so the requests end there with 401 and do not
  // reach the routes.
  EXPECT_TRUE(server.logs("DEBUG Auth failed: unknown user\n"));
  // This route needs neither a login nor the database, which shows that the server itself still
  // works.
  EXPECT_EQ(call("", "GET /version").status, 200);
  // The ids of the whole table must be exactly the first one: neither POST added a row and the
  // DELETE removed none.
  EXPECT_EQ(sql("SELECT string_agg(id::text, ',') FROM measurements"), id);
}

}  // namespace
}  // namespace velmora
