/*
 * Gives each test a schema with a random name, built from the project's schema file, and helpers
 * to fill, query and break it. The schema's name doubles as the application name in the connection
 * string. That is how a test finds the connections a server made with the same string, to inspect
 * or end them.
 */
#include "support/database.hpp"

#include <cstdlib>
#include <random>

#include "platform/files.hpp"
#include "platform/libraries.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

// Matches connections by application name and leaves out the one that asks, so ending the peers
// spares the test's own.
const std::string peers =
    " FROM pg_stat_activity WHERE application_name = current_setting('application_name') AND pid <> pg_backend_pid()";

void runScript(const ApiDb& db, const std::string& script) {
  const auto& pq = libraries().pq;
  const Rows::Result result(pq.exec(db.conn.get(), script.c_str()), pq.clear);
  if (pq.resultStatus(result.get()) != PGRES_COMMAND_OK) throw DbError(pq.errorMessage(db.conn.get()));
}

}  // namespace

TestDatabase::TestDatabase() {
  const char* cluster = std::getenv("VELMORA_TEST_DATABASE");
  if (!cluster) throw Error("VELMORA_TEST_DATABASE is not set: run the tests with scripts/test");
  std::random_device random;
  const std::string schema = fmt::format("test_{:x}_{:x}", random(), random());
  // The new schema comes first in the search path, so unqualified table names are created and
  // found there.
  connString = fmt::format("{0} application_name={1} options=-csearch_path={1},public", cluster, schema);
  db = connect(connString);
  runScript(db, "CREATE SCHEMA " + schema + ";" + readFile(SOURCE_DIR "/db/schema.sql"));
}

std::string TestDatabase::sql(const std::string& statement, const Values& values) const {
  // Just a statement that starts with "SELECT", in capitals, yields a value. Others give an empty
  // text, even with a RETURNING clause.
  if (statement.starts_with("SELECT")) return queryValue(db.conn, statement, values);
  if (!execOk(db.conn, statement, values)) throw DbError(libraries().pq.errorMessage(db.conn.get()));
  return "";
}

void TestDatabase::refuse(const std::string& event, const std::string& table) const {
  sql("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE ''refused''; END'");
  // The trigger fires per statement, so it refuses even one that matches no row. Its name holds
  // the event, so each event can be refused once per table.
  sql(fmt::format("CREATE TRIGGER refuse_{0} BEFORE {0} ON {1} EXECUTE FUNCTION refuse()", event, table));
}

User TestDatabase::addUser(const std::string& name, bool isAdmin) const {
  // ApiTest::addAccount logs in with this same password, so the two must change together.
  const auto [pwd, salt] = hashPwd(name + "'s password", 4);
  return createUser(
      db, {.displayName = name, .email = name + "@example.org", .hashedPwd = pwd, .salt = salt, .isAdmin = isAdmin});
}

Measure TestDatabase::addMeasure(const User& owner, const std::string& slug) const {
  return createMeasure(db, {.userId = owner.id, .slug = slug, .name = slug});
}

std::string TestDatabase::lastStatementOfPeer() const { return sql("SELECT query" + peers); }

// Each call waits up to 10000 milliseconds for its backend to end; count gathers them into a
// single row.
void TestDatabase::disconnectPeers() const { sql("SELECT count(pg_terminate_backend(pid, 10000))" + peers); }

}  // namespace velmora
