/*
 * Runs the built program as a child process in a temporary directory and compares its exit status,
 * standard output and standard error with exact or partial expectations. The fixture prepares a
 * database and a configuration file that points to it, and a test then removes, replaces or
 * overrides parts of that setup before it starts the program. Arguments, environment variables,
 * the file and the built-in defaults all feed the same settings, so the chosen values show which
 * source won. The bcrypt cost in a printed salt serves as the usual marker: 04 comes from the
 * fixture's file, 11 from the defaults.
 */
#include "platform/files.hpp"
#include "support/common.hpp"
#include "support/database.hpp"
#include "support/process.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// A usage error prints exactly this text on standard error, while the help prints it on standard
// output with the list of options after it.
const std::string usage =
    "Usage:\n"
    "  velmora_api test [options]\n"
    "  velmora_api serve [options]\n"
    "  velmora_api hashpwd <password> [options]\n";
// Ends in a newline and a tab because the reason follows on an indented line of its own. The tests
// expect it on standard output, not on standard error.
const std::string loadFailure = "FATAL qor: Unable to load configuration: \n\t";

// Holds the whole result of a run, so that one comparison covers the status and both streams.
// PrintTo makes googletest show all three when they differ.
struct Outcome {
  int status;
  std::string out;
  std::string err;

  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& outcome, std::ostream* stream) {
    *stream << "status " << outcome.status << "\nout: " << outcome.out << "\nerr: " << outcome.err;
  }
};

// TestDatabase is a base and not a member, so its connection string exists before the constructor
// body writes it into the file.
struct CommandLine : testing::Test, TestDatabase {
  CommandLine() {
    // A cost of 4 is the lowest that the program takes, which keeps the hashing in these tests
    // quick.
    writeFile(configFile,
              json::toString(json::Object{{"authSecret", "s"}, {"dbConnString", connString}, {"pwdCost", 4}}));
  }

  // Takes the words by value because the program's path is put in front of them. The child starts
  // in the temporary directory, where it finds the configuration file by its relative name. The
  // braces evaluate from left to right, so the process has ended before its output is collected.
  Outcome run(Words words, const Environment& environment = {}) {
    words.insert(words.begin(), PROGRAM);
    Process process(words, environment, directory.path);
    return {process.wait(), process.out(), process.err()};
  }

  /// What a command that succeeds prints.
  std::string output(const Words& words, const Environment& environment = {}) {
    // The expected value borrows the actual output, so only a status other than 0 or text on
    // standard error can fail here. The caller judges the output itself.
    const Outcome outcome = run(words, environment);
    EXPECT_EQ(outcome, (Outcome{0, outcome.out, ""}));
    return outcome.out;
  }

  // Must stay above configFile, whose initializer reads its path.
  TempDirectory directory;
  const fs::path configFile = directory.path / "velmora_api.config.json";
};

TEST_F(CommandLine, AnswersHelpBeforeVersion) {
  EXPECT_EQ(output({"--version"}), "0.1.0\n");
  // The help wins over both the version and the command, although it is asked for last.
  const std::string help = output({"test", "--version", "-h"});
  EXPECT_THAT(help, StartsWith(usage + "\nOptions:\n\n  -C, --config <cfgFile>    Location of the config file"));
  // The prefix covers only the start of the option list. The size notices a change in the length
  // of the rest without repeating it here.
  EXPECT_EQ(help.size(), 345);
}

TEST_F(CommandLine, FailsOnAUsageErrorBeforeAnyConfiguration) {
  // Without the file, a program that loaded its configuration before it checked the arguments
  // would create a new one, and the last check would find it.
  fs::remove(configFile);
  for (const Words& words : {Words{}, {"hashpwd"}, {"serve", "--port", "1"}, {"test", "extra"}, {"test", "--salt"}})
    EXPECT_EQ(run(words), (Outcome{1, "", usage}));
  EXPECT_FALSE(fs::exists(configFile));
}

TEST_F(CommandLine, ReportsTheFirstLibraryThatCannotBeBound) {
  // The loader searches this directory before the system's own, so a spoilt copy hides the real
  // library.
  const Environment searchHere{{"LD_LIBRARY_PATH", directory.path}};
  // Each library is spoilt in addition to those that are bound after it.
  for (const auto& [file, function] : TextCases{{"libpq.so.5", "PQsetdbLogin"},
                                                {"libssl.so.3", "BIO_new_mem_buf"},
                                                {"libpcre2-8.so.0", "pcre2_substring_free_8"}}) {
    // Copies stay in place from one pass to the next. On the last pass all three libraries lack
    // their functions and the error names the one from PCRE2, so the binding order is PCRE2,
    // OpenSSL, libpq. Even --version fails, because binding comes before the arguments are
    // answered.
    fs::copy_file(EMPTY_LIBRARY, directory.path / file);
    EXPECT_EQ(run({"--version"}, searchHere), (Outcome{1, "", "could not import: " + function + "\n"}));
  }
  // Both names must be spoilt, since the program falls back from the first to the second. A text
  // file fails on loading, whereas the empty library loaded and failed on the first lookup of a
  // function.
  for (const auto* file : {"libpcre2-8.so.0", "libpcre2-8.so"}) writeFile(directory.path / file, "no library");
  EXPECT_EQ(
      run({"--version"}, searchHere),
      (Outcome{1, "", "could not load: libpcre2-8.so(.0|)\nrun with LD_DEBUG=libs to see which files were tried\n"}));
}

TEST_F(CommandLine, CreatesAMissingConfigurationFileFromTheDefaultsAlone) {
  // The run itself uses the connection string and the secret from the environment, but the file
  // written below has both empty. A secret passed by environment thus does not reach the disk.
  EXPECT_THAT(output({"-C", "new.json", "test"}, {{"DBCONNSTRING", connString}, {"AUTHSECRET", "s"}}),
              StartsWith("INFO created new configuration file \"new.json\"\ntest\n@[]\n$2a$11$"));
  EXPECT_EQ(readFile(directory.path / "new.json"),
            R"({"authSecret":"","dbConnString":"","debug":false,"port":8080,"pwdCost":11})");
  EXPECT_EQ(status(directory.path / "new.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CommandLine, FailsWhenTheConfigurationFileCannotBeCreated) {
  // The first path lies in a directory that does not exist, the second is itself a directory. The
  // INFO line is printed before the attempt to write, so it appears even though no file results.
  for (const std::string path : {"no/such.json", "."})
    EXPECT_EQ(run({"test", "--config", path}), (Outcome{1,
                                                        "INFO created new configuration file \"" + path + "\"\n" +
                                                            loadFailure + "cannot open: " + path + "\n",
                                                        ""}));
}

TEST_F(CommandLine, LeavesABrokenConfigurationFileAloneAndUsesTheDefaults) {
  writeFile(configFile, "{\"pwdCost\": 5,\n}");
  permissions(configFile, fs::perms{0644});
  EXPECT_THAT(output({"test"}, {{"DBCONNSTRING", connString}}),
              StartsWith("WARN Cannot read configuration file \"velmora_api.config.json\":\n"
                         "\tvelmora_api.config.json(2, 1) Error: string literal as key expected\ntest\n@[]\n$2a$11$"));
  EXPECT_EQ(readFile(configFile), "{\"pwdCost\": 5,\n}");
  EXPECT_EQ(status(configFile).permissions(), fs::perms{0644});
}

TEST_F(CommandLine, FailsOnABadSetting) {
  // An empty string counts as a value, a missing member does not. The port is read before the
  // cost, so 8080.0 is reported although the cost is wrong too. A cost cut down to eight bits
  // would turn 260 into 4, which is a valid cost, and therefore the range is checked before the
  // conversion.
  for (const auto& [config, message] : TextCases{
           {R"({"dbConnString":""})", "cannot find a configuration value for \"authSecret\""},
           {R"({"authSecret":""})", "cannot find a configuration value for \"dbConnString\""},
           {"[]", "the JSON value is not an object"},
           {R"({"authSecret":"","dbConnString":"","port":8080.0,"pwdCost":"x"})", "invalid integer: 8080.0"},
           {R"({"authSecret":"","dbConnString":"","pwdCost":260})", "value out of range: 260"},
           {R"({"authSecret":"","dbConnString":"","pwdCost":-129})", "value out of range: -129"},
       }) {
    writeFile(configFile, config);
    EXPECT_EQ(run({"test"}), (Outcome{1, loadFailure + message + "\n", ""}));
  }
}

TEST_F(CommandLine, RunsNoCommandWithoutTheDatabase) {
  // A host that begins with a slash is a socket directory to libpq, so this fails without a
  // network. The variable overrides the good connection string in the file.
  const Outcome outcome = run({"hashpwd", "secret"}, {{"DBCONNSTRING", "host=/nowhere"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.out,
              StartsWith("FATAL qor: Unable to connect to the database:\n\tconnection to server on socket"));
}

TEST_F(CommandLine, HashpwdMakesASaltOfTheConfiguredCost) {
  // A bcrypt hash has 53 characters after the cost, 22 of salt and 31 of digest, and a salt alone
  // has 22. Doubled braces are literal ones for fmt, and the final dot matches the newline.
  const auto ofCost = [](const char* cost) {
    return MatchesRegex(fmt::format(R"(\(pwd: "\$2a\${0}\$.{{53}}", salt: "\$2a\${0}\$.{{22}}"\).)", cost));
  };
  // An empty option value counts as not given: a salt is generated, the usual file is read and its
  // cost of 4 applies. The next two lines show the rest of the order, in which the environment
  // beats the file and an option beats the environment.
  EXPECT_THAT(output({"hashpwd", "", "--salt", "", "-C", ""}), ofCost("04"));
  EXPECT_THAT(output({"hashpwd", "--pwdCost", "", "secret"}, {{"PWDCOST", "5"}}), ofCost("05"));
  EXPECT_THAT(output({"--pwdCost", "6", "hashpwd", "secret"}, {{"PWDCOST", "5"}}), ofCost("06"));
}

TEST_F(CommandLine, HashpwdUsesAndQuotesAGivenSalt) {
  const User ada = addUser("ada");
  // A whole hash serves as the salt, since bcrypt reads the salt from its start and ignores what
  // follows. The same password therefore yields the stored hash again. The salt is echoed in full
  // with control characters, quotes and backslashes escaped, while é stays as it is.
  EXPECT_EQ(output({"hashpwd", "ada's password", "--salt", ada.hashedPwd + "\r\x1B\x01'\"\\é"}),
            fmt::format(R"((hash: "{0}", salt: "{0}\c\e\x01\'\"\\é"){1})", ada.hashedPwd, '\n'));
  EXPECT_EQ(run({"hashpwd", "secret", "--salt", "ab"}),
            (Outcome{1, "FATAL qor: not a bcrypt salt with a cost of 4 to 31\n", ""}));
}

TEST_F(CommandLine, FailsWhenItsAnswerCannotBeWritten) {
  // Writes to /dev/full fail for lack of space. The exec replaces the shell, so the status is the
  // program's own, and the word after the script becomes its $0.
  EXPECT_EQ(Process({"sh", "-c", "exec \"$0\" hashpwd secret >/dev/full", PROGRAM}, {}, directory.path).wait(), 1);
}

TEST_F(CommandLine, TestPrintsTheUsersOfTheBuiltInAddress) {
  // The constraint would forbid the UPDATE below, which gives two users the same address.
  sql("ALTER TABLE users DROP CONSTRAINT users_email_key");
  const std::string ada = toString(addUser("ada").id).substr(0, 7);
  const std::string bob = toString(addUser("bob").id).substr(0, 7);
  sql("UPDATE users SET email = 'admin@localhost'");
  // Added after the UPDATE, so eve keeps another address and must be absent from the list.
  addUser("eve");
  EXPECT_THAT(output({"test"}), StartsWith("test\n@[User " + ada + " - ada <admin@localhost>, User " + bob +
                                           " - bob <admin@localhost>]\n$2a$04$"));

  // The heading still appears before the error, so the command prints as it goes and a failed
  // query does not take back earlier output.
  sql("ALTER TABLE users RENAME TO gone");
  const Outcome outcome = run({"test"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.out, StartsWith("test\nFATAL qor: ERROR:  relation \"users\" does not exist"));
}

}  // namespace
}  // namespace velmora
