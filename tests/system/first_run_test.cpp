/*
 * Starts scripts/run against an empty home directory and checks what it leaves on disk, which
 * processes it ends and whether stored data outlives stops and crashes. The script's output is the
 * source of the login command, the password and the socket directory, so a test waits for them
 * there. A test must first run the script, then log in and add the measure, and only then record
 * measurements. The login header and the confirmed ids outlast a restart within a test, which lets
 * a later run be checked against what an earlier one acknowledged.
 */
#include <csignal>
#include <future>
#include <set>

#include <unistd.h>

#include "platform/files.hpp"
#include "support/api.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Holds one script at a time. A new launch replaces the former Process, so whatever is needed from
// the earlier output must be read before that.
struct FirstRun : testing::Test {
  // The execute bit lets another user pass through to a known path below, without being able to
  // list the directory.
  FirstRun() { permissions(home.path, fs::perms{0711}); }  // Root's cluster belongs to the user postgres.

  // Returns without waiting, for runs that are expected to fail or to be interrupted. The insert
  // keeps keys that are already present, so a test can pass its own VELMORA_STATE in place of the
  // default.
  void launch(Environment environment) {
    environment.insert({{"VELMORA_STATE", state}, {"PORT", std::to_string(port)}});
    script.emplace(std::vector<std::string>{SOURCE_DIR "/scripts/run"}, environment, home.path);
  }

  /// Starts scripts/run, and waits until it serves.
  void run(const Environment& environment = {}) {
    launch(environment);
    script->awaitOutput("Starting 1 threads");
  }

  /// What a shell command prints in `home`.
  std::string shell(const std::string& command) const {
    Process process({"bash", "-ec", "umask 022; " + command}, {}, home.path);
    EXPECT_EQ(process.wait(), 0) << command << '\n' << process.err();
    return process.out();
  }

  /// Pastes the printed login command into a shell, and makes a measure.
  void logInAndAddMeasure() {
    auth = bearer(shell(script->awaitOutput(R"(terminal:\n(.*\n.*))") + "\nprintf %s $SESSION"));
    ASSERT_EQ(Client(port).request("POST /api/measures", auth, R"({"slug":"weight"})").status, 200);
  }

  // Reads the first number and ignores the rest. That suits postmaster.pid, whose first line is
  // the process id, and the kernel's list of children, where it yields the script's first child.
  // An empty file makes std::stoi throw.
  static pid_t pidIn(const fs::path& file) { return std::stoi(readFile(file)); }
  pid_t postgres() const { return pidIn(state / "postgres/data/postmaster.pid"); }
  pid_t server() const { return pidIn(fmt::format("/proc/{0}/task/{0}/children", script->id())); }
  fs::path socketDirectory() { return script->awaitOutput(R"(host=(\S+))"); }

  /// Records measurements until one fails, and calls `fault` while they stream.
  void recordThrough(const std::function<void()>& fault) {
    // Lives outside the try block because the destructor of a future from std::async waits for its
    // task. The fault has thus been carried out when this method returns, even after an exception.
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
    // An invalid future means that the loop ended before request 51, so the test would have proved
    // nothing about the fault.
    ASSERT_TRUE(pending.valid()) << "the stream broke before the fault";
  }

  // Needs the login from an earlier run to be accepted still, since it sends the same header.
  void expectAllConfirmedMeasurements() {
    const std::string list = Client(port).request("GET /api/measure/weight", auth).body;
    for (const std::string& id : confirmed) ASSERT_NE(list.find(id), list.npos) << id << " is lost";
  }

  TempDirectory home;
  // The space and the apostrophe make the script quote this path correctly wherever it uses or
  // prints it.
  const fs::path state = home.path / "Ada's state";
  // Chosen once for a test, so that a restarted script serves at the same port.
  const std::uint16_t port = freePort();
  std::optional<Process> script;
  std::string auth;
  std::set<std::string> confirmed;
};

TEST_F(FirstRun, MakesAPrivateServerAndKeepsItsState) {
  run();
  logInAndAddMeasure();
  // Must be read now, because the second run replaces the script and does not show the password
  // again.
  const std::string password = script->awaitOutput(R"(shown only now: (\w+))");
  confirmed.insert(Client(port).request("POST /api/measure/weight", auth, R"({"value":72})").member("id"));

  const std::string database = script->awaitOutput("reach it as: '(.*)'");
  // Masking out the owner's bits leaves those of the group and of others, none of which may be
  // set.
  for (const fs::path& path : {state / "velmora_api.config.json", state / "postgres", socketDirectory()})
    EXPECT_EQ(status(path).permissions() & ~fs::perms::owner_all, fs::perms::none) << path;
  // An empty listen_addresses leaves only the Unix socket, with no TCP port. With fsync on, a
  // commit reaches the disk before it is acknowledged.
  EXPECT_THAT(
      queryRow(connect(database).conn, "SELECT current_setting('listen_addresses'), current_setting('fsync')", {}),
      ElementsAre("", "on"));

  const fs::path otherState = home.path / "other";
  // The first rival shares the state directory, the second has a directory of its own but the same
  // port. The port is checked before anything is created, hence the other directory must not exist
  // afterwards.
  for (const auto& [directory, message] : TextCases{{state, "another run is using"}, {otherState, "is in use"}}) {
    Process rival({SOURCE_DIR "/scripts/run"}, {{"VELMORA_STATE", directory}, {"PORT", std::to_string(port)}}, "/");
    EXPECT_EQ(rival.wait(), 1);
    EXPECT_THAT(rival.err(), HasSubstr(message));
  }
  EXPECT_FALSE(exists(otherState));

  script->signal(SIGINT);
  // A shell reports a death by signal as 128 plus its number, here 130. By then both the server
  // and its database must be gone.
  EXPECT_EQ(script->wait(), 128 + SIGINT);
  EXPECT_FALSE(isListening(port));
  EXPECT_THROW(connect(database), DbError);

  // The account, the measurements and the validity of the old token all have to come from the
  // state directory, since nobody logs in again before the list is fetched.
  run();
  EXPECT_THAT(script->out(), Not(HasSubstr("shown only now")));
  expectAllConfirmedMeasurements();
  EXPECT_EQ(Client(port).logIn("admin@localhost", password).status, 200);
}

TEST_F(FirstRun, LosesNoConfirmedMeasurementInACrash) {
  run();
  logInAndAddMeasure();
  // Kills the server alone. The script notices the end of its child and passes on the status, 128
  // + 9 = 137.
  recordThrough([&] { kill(server(), SIGKILL); });
  EXPECT_EQ(script->wait(), 128 + SIGKILL);

  run();
  recordThrough([&] { kill(postgres(), SIGQUIT); });  // PostgreSQL ends at once, without a checkpoint.
  // The server has survived its database. It cannot look up the user any more, so it answers 401
  // and does not claim to have stored the value. The script still runs and needs a signal to end.
  EXPECT_EQ(Client(port).request("POST /api/measure/weight", auth, R"({"value":1})").status, 401);
  script->signal(SIGTERM);
  EXPECT_EQ(script->wait(), 128 + SIGTERM) << script->err();
  // The script must remove the directory even though PostgreSQL had already ended by itself. The
  // path comes from output that is still held after the exit.
  EXPECT_FALSE(exists(socketDirectory()));

  run();
  // Read before the kill, as SIGKILL gives the script no chance to clean up and the next run
  // replaces its output.
  const fs::path abandonedSocketDirectory = socketDirectory();
  recordThrough([&] { script->signal(SIGKILL); });
  // The server has to notice by itself that the script is gone, which takes a moment. The port
  // must be free before the next run.
  EXPECT_TRUE(eventually([&] { return !isListening(port); }));

  run();
  expectAllConfirmedMeasurements();
  // Removes an empty directory only and throws on any other, so a socket left inside would fail
  // the test.
  fs::remove(abandonedSocketDirectory);
}

// Covers an interruption right after the administrator is stored. A later run finds the account
// and shows no password, so the first run must have shown it by then.
TEST_F(FirstRun, HasShownThePasswordOfAStoredAdministrator) {
  // The signal comes as soon as psql has run the INSERT, the only statement that it is given on standard input.
  launch({{"BASH_FUNC_psql%%", R"(() { command psql "$@"; [[ $* != *' --file -' ]] || kill $$; })"}});
  // The exported function shadows psql in the script, runs the real one and then sends SIGTERM to
  // the script's shell, which gives 128 + 15 = 143.
  ASSERT_EQ(script->wait(), 128 + SIGTERM);
  const std::string password = script->awaitOutput(R"(shown only now: (\w+))");
  run();
  EXPECT_EQ(Client(port).logIn("admin@localhost", password).status, 200);
}

// The environment holds variables that name a directory and a process which the script did not
// create. A cleanup that believed them would delete the one or end the other.
TEST_F(FirstRun, TakesNothingOfItsOwnFromTheEnvironment) {
  Process bystander({"sleep", "300"}, {}, "/");
  const Environment hostile{{"socket_directory", home.path / "kept"},
                            {"scratch", home.path / "kept"},
                            {"server", std::to_string(bystander.id())},
                            {"BASH_FUNC_psql%%", "() { exit 7; }"}};  // Ends the run before it has a server.
  shell("mkdir kept");
  launch(hostile);
  EXPECT_EQ(script->wait(), 7);
  // Calls the cleanup of the library directly under the same environment. It has to succeed while
  // it touches neither the directory nor the process.
  EXPECT_EQ(Process({"bash", "-c", ". scripts/lib.sh; remove_throwaway_cluster"}, hostile, SOURCE_DIR).wait(), 0);
  EXPECT_TRUE(exists(home.path / "kept"));
  EXPECT_TRUE(bystander.isRunning());
}

TEST_F(FirstRun, RefusesAnUnfitStateAndChangesNothing) {
  // One row of the table: the path given as the state, the shell commands that prepare it and a
  // part of the expected message. Rows that need another owner or another user are marked for
  // root.
  struct Case {
    std::string state;
    std::string setUp;
    std::string message;
    bool needsRoot = false;
  };
  // Lists path, mode, owner, size and time of last status change. The last one betrays a write or
  // a chmod even if everything else was put back.
  const std::string listing = "find . -printf '%p %M %u %s %C@\\n'";
  // A quote, dollar sign or backtick in the path is refused. The sticky bit of mode 1777 does not
  // excuse a directory that others may write to. The rows with "s/new" name a state that does not
  // exist yet, so there it is the parent that is unfit.
  for (const auto& [name, setUp, message, needsRoot] : std::initializer_list<Case>{
           {"a\"b", "", "a path without"},
           {"a$b", "", "a path without"},
           {"a`b`", "", "a path without"},
           {"s", "mkdir -m 757 s", "may write to"},
           {"s", "mkdir -m 1777 s", "may write to"},
           {"s", "touch s", "not a directory of yours"},
           {"s", "mkdir s; ln -s ../elsewhere s/lock", "is not a file"},
           {"s", "mkdir s; ln -s ../elsewhere s/velmora_api.config.json", "is not a file"},
           {"s", "mkdir -p s/postgres/unfinished", "not from an earlier run"},
           {"s", "mkdir s other; touch s/lock; ln -s ../other s/postgres", "not from an earlier run", true},
           {"s", "mkdir -m 700 s", "cannot enter", true},
           {"s/new", "mkdir -m 700 s", "cannot enter", true},
           {"s", "mkdir -m 775 s", "may write to", true},
           {"s", "mkdir s other; ln -s ../other s/postgres; chown -hR nobody s", "someone else owns", true},
           {"s/new", "mkdir s; chown nobody s", "someone else owns", true},
           {"s", "mkdir other; ln -s other s; chown -h nobody s", "someone else owns", true},
       }) {
    // Without root, chown fails and the script runs as the very user who owns the files, so these
    // rows could not arise.
    if (needsRoot && geteuid() != 0) continue;
    SCOPED_TRACE(name + ": " + setUp);
    // The rows reuse the same two names, so the remains of the previous row must go first.
    shell("rm -rf s other; " + setUp);
    const std::string before = shell(listing);
    // The relative name is resolved in the home directory, where the listing is taken too.
    launch({{"VELMORA_STATE", name}});
    ASSERT_EQ(script->wait(), 1);
    EXPECT_THAT(script->err(), HasSubstr(message));
    EXPECT_EQ(shell(listing), before);
  }
}

TEST_F(FirstRun, ServesAGivenDatabaseWithoutACluster) {
  const TestDatabase database;
  database.addUser("ada");
  run({{"DBCONNSTRING", database.connString}});
  EXPECT_EQ(Client(port).logIn("ada@example.org", "ada's password").status, 200);
  EXPECT_FALSE(exists(state / "postgres"));
  // The count stays at one, so the script adds no administrator to a database that it was given.
  EXPECT_EQ(database.sql("SELECT count(*) FROM users"), "1");
}

}  // namespace
}  // namespace velmora
