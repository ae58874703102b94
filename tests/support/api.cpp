/*
 * Starts a real server process against the test's own database, learns its port from the log, and
 * talks to it over HTTP. Tests state their expectations as request lines with summaries and log
 * texts. The server must be up before an account can log in, and it is expected to be still
 * running when the fixture is torn down.
 */
#include "support/api.hpp"

namespace velmora {
namespace {

// Inserting leaves existing names alone, so an override wins over the default here. Port 0 lets
// the system choose.
Environment withDefaults(Environment environment, const TestDatabase& database) {
  environment.insert({{"AUTHSECRET", testSecret},
                      {"DBCONNSTRING", database.connString},
                      {"DEBUG", "true"},
                      {"PORT", "0"},
                      {"PWDCOST", "4"},
                      {"TZ", "America/Chicago"}});
  return environment;
}

}  // namespace

// The port is the last group of the awaited text, so this returns once the server has logged that
// it listens.
TestServer::TestServer(const TestDatabase& database, Environment overrides, const std::string& shell)
    : process({"sh", "-c", shell, PROGRAM}, withDefaults(std::move(overrides), database), directory.path),
      port(std::stoi(process.awaitOutput(R"(INFO Listening on http://0\.0\.0\.0:(\d+)/api\nStarting 1 threads\n)"))) {}

TestServer::~TestServer() {
  EXPECT_TRUE(process.isRunning());
  if (process.isRunning() && Client(port).request("POST /api/service/debug/stop").status == 200) {
    EXPECT_EQ(process.wait(), 0);
  }
  // Read after the wait, so that what the server writes while it ends counts too.
  EXPECT_EQ(process.err(), "");
}

testing::AssertionResult TestServer::logs(const std::string& text) {
  if (eventually([&] { return process.out().find(text) != std::string::npos; }, 10s))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the log lacks:\n" << text << "\nIt holds:\n" << process.out();
}

std::string bearer(const std::string& token) { return "Authorization: Bearer " + token + "\r\n"; }

std::string basic(const TestDatabase& database, const std::string& credential) {
  // PostgreSQL breaks long base64 into lines, and a header value must stay on one.
  return "Authorization: Basic " +
         database.sql(R"(SELECT replace(encode(convert_to(?, 'UTF8'), 'base64'), E'\n', ''))", {credential}) + "\r\n";
}

Response ApiTest::call(const std::string& auth, const std::string& line, const std::string& body) {
  // The prefix goes before the first slash: "GET /user" becomes "GET /api/user".
  return Client(server.port).request(std::string(line).insert(line.find('/'), "/api"), auth, body);
}

void ApiTest::expectAnswers(const std::string& auth, std::initializer_list<Case> cases) {
  for (const auto& [line, body, summary, log] : cases) {
    EXPECT_EQ(call(auth, line, body).summary(), summary) << line << ' ' << body;
    EXPECT_TRUE(server.logs(log));
  }
}

Response ApiTest::logIn(const std::string& email, const std::string& password) {
  return Client(server.port).logIn(email, password);
}

ApiTest::Account ApiTest::addAccount(const std::string& name, bool isAdmin) {
  const User user = addUser(name, isAdmin);
  return {user, bearer(json::parse(logIn(user.email, name + "'s password").body).as<std::string>())};
}

}  // namespace velmora
