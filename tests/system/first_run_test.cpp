#include <csignal>
#include <future>
#include <set>

#include "platform/files.hpp"
#include "support/api.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct FirstRun : testing::Test {
  /// Starts scripts/run, and waits until it serves.
  void run(Environment environment = {}) {
    environment.insert({{"VELMORA_STATE", state.path}, {"PORT", std::to_string(port)}});
    script.emplace(std::vector<std::string>{SOURCE_DIR "/scripts/run"}, environment, "/");
    script->awaitOutput("Starting 1 threads");
  }

  /// Pastes the printed login command into a shell, and makes a measure.
  void logInAndAddMeasure() {
    Process shell({"bash", "-c", script->awaitOutput(R"(terminal:\n(.*\n.*))") + "\nprintf %s $SESSION"}, {}, "/");
    shell.wait();
    auth = bearer(shell.out());
    ASSERT_EQ(Client(port).request("POST /api/measures", auth, R"({"slug":"weight"})").status, 200) << shell.err();
  }

  static pid_t pidIn(const fs::path& file) { return std::stoi(readFile(file)); }
  pid_t postgres() const { return pidIn(state.path / "postgres/data/postmaster.pid"); }
  pid_t server() const { return pidIn(fmt::format("/proc/{0}/task/{0}/children", script->id())); }
  fs::path socketDirectory() { return script->awaitOutput(R"(host=(\S+))"); }

  /// Records measurements until one fails, and calls `fault` while they stream.
  void recordThrough(const std::function<void()>& fault) {
    std::future<void> pending;
    try {
      Client client(port);
      for (int count = 0; count < 100'000; ++count) {
        if (count == 50) pending = std::async(std::launch::async, fault);
        const Response response = client.request("POST /api/measure/weight", auth, R"({"value":1})");
        if (response.status != 200) break;
        confirmed.insert(response.member("id"));
      }
    } catch (const std::exception&) {
      // The server is gone, which is one of the faults.
    }
    ASSERT_TRUE(pending.valid()) << "the stream broke before the fault";
  }

  void expectAllConfirmedMeasurements() {
    const std::string list = Client(port).request("GET /api/measure/weight", auth).body;
    for (const std::string& id : confirmed) ASSERT_NE(list.find(id), list.npos) << id << " is lost";
  }

  TempDirectory state;
  const std::uint16_t port = freePort();
  std::optional<Process> script;
  std::string auth;
  std::set<std::string> confirmed;
};

TEST_F(FirstRun, MakesAPrivateServerAndKeepsItsState) {
  run();
  logInAndAddMeasure();
  const std::string password = script->awaitOutput(R"(shown only now: (\w+))");
  confirmed.insert(Client(port).request("POST /api/measure/weight", auth, R"({"value":72})").member("id"));

  const std::string database = script->awaitOutput("reach it as: '(.*)'");
  for (const fs::path& path : {state.path / "velmora_api.config.json", state.path / "postgres", socketDirectory()})
    EXPECT_EQ(status(path).permissions() & ~fs::perms::owner_all, fs::perms::none) << path;
  EXPECT_THAT(
      queryRow(connect(database).conn, "SELECT current_setting('listen_addresses'), current_setting('fsync')", {}),
      ElementsAre("", "on"));

  const TempDirectory otherState;
  for (const auto& [directory, message] :
       TextCases{{state.path, "another run is using"}, {otherState.path, "is in use"}}) {
    Process rival({SOURCE_DIR "/scripts/run"}, {{"VELMORA_STATE", directory}, {"PORT", std::to_string(port)}}, "/");
    EXPECT_EQ(rival.wait(), 1);
    EXPECT_THAT(rival.err(), HasSubstr(message));
  }

  script->signal(SIGINT);
  EXPECT_EQ(script->wait(), 128 + SIGINT);
  EXPECT_FALSE(isListening(port));
  EXPECT_THROW(connect(database), DbError);

  run();
  EXPECT_THAT(script->out(), Not(HasSubstr("shown only now")));
  expectAllConfirmedMeasurements();
  EXPECT_EQ(Client(port).logIn("admin@localhost", password).status, 200);
}

TEST_F(FirstRun, LosesNoConfirmedMeasurementInACrash) {
  run();
  logInAndAddMeasure();
  recordThrough([&] { kill(server(), SIGKILL); });
  EXPECT_EQ(script->wait(), 128 + SIGKILL);

  run();
  recordThrough([&] { kill(postgres(), SIGQUIT); });  // PostgreSQL ends at once, without a checkpoint.
  EXPECT_EQ(Client(port).request("POST /api/measure/weight", auth, R"({"value":1})").status, 401);
  script->signal(SIGTERM);
  EXPECT_EQ(script->wait(), 128 + SIGTERM) << script->err();
  EXPECT_FALSE(exists(socketDirectory()));

  run();
  const fs::path abandonedSocketDirectory = socketDirectory();
  recordThrough([&] { script->signal(SIGKILL); });
  EXPECT_TRUE(eventually([&] { return !isListening(port); }));

  run();
  expectAllConfirmedMeasurements();
  fs::remove(abandonedSocketDirectory);
}

TEST_F(FirstRun, ServesAGivenDatabaseWithoutACluster) {
  const TestDatabase database;
  database.addUser("ada");
  run({{"DBCONNSTRING", database.connString}});
  EXPECT_EQ(Client(port).logIn("ada@example.org", "ada's password").status, 200);
  EXPECT_FALSE(exists(state.path / "postgres"));
  EXPECT_EQ(database.sql("SELECT count(*) FROM users"), "1");
}

}  // namespace
}  // namespace velmora
