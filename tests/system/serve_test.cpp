/*
 * Runs the real program as a child process and judges it from outside: by its HTTP answers, log
 * lines, exit code and processor use. The tests start their servers on the database that the
 * fixture provides. Tests about how the program ends hold the Process themselves, so that they can
 * wait for its exit code.
 */
#include <list>
#include <thread>

#include "platform/files.hpp"
#include "support/api.hpp"

namespace velmora {
namespace {

struct Serve : testing::Test, TestDatabase {};

/// The processor time that a process has used, in hundredths of a second.
long processorTime(const Process& process) {
  const std::string stat = readFile(fmt::format("/proc/{}/stat", process.id()));
  // Counted from 0, fields 13 and 14 are the user and system time in clock ticks. The indices hold
  // only while the command name, field 1, has no space in it.
  const auto fields = split(stat, ' ');
  return parseInteger(fields.at(13)) + parseInteger(fields.at(14));
}

TEST_F(Serve, CannotBeStoppedWithoutDebugMode) {
  for (const auto* debug : {"", "false", "1"}) {
    TestServer server(*this, {{"DEBUG", debug}});
    EXPECT_EQ(Client(server.port).request("POST /api/service/debug/stop").body,
              R"({"statusCode":404,"status":"404 Not Found","details":""})");
    EXPECT_TRUE(server.logs("DEBUG POST /service/debug/stop\n"));
  }
}

TEST_F(Serve, FailsOnAPortItCannotHave) {
  const TempDirectory directory;
  const TakenPort taken;
  const std::string inUse = std::to_string(taken.number());
  for (const auto& [port, message] :
       TextCases{{"70000", "value out of range: 70000"},
                 {"-1", "value out of range: -1"},
                 {inUse, "cannot listen on port " + inUse + ": Address already in use"}}) {
    Process process({PROGRAM, "serve"}, {{"DBCONNSTRING", connString}, {"PORT", port}}, directory.path);
    EXPECT_EQ(process.wait(), 1);
    EXPECT_THAT(process.out(), EndsWith("FATAL qor: " + message + "\n"));
  }
}

TEST_F(Serve, SharesItsPortWithAnotherProcess) {
  TestServer first(*this, {{"DEBUG", "false"}});
  TestServer second(*this, {{"DEBUG", "false"}, {"PORT", std::to_string(first.port)}});
  // A new Client each time means a new connection, which the kernel gives to either process. With
  // an even spread, 64 connections all but rule out that one process gets none.
  for (int i = 0; i < 64; ++i) Client(first.port).request("GET /api/version");
  EXPECT_TRUE(first.logs("GET /version"));
  EXPECT_TRUE(second.logs("GET /version"));
}

TEST_F(Serve, OutlivesItsStandardOutput) {
  addUser("ada");
  // The first form closes standard output; the second leads to a process that exits at once, so
  // later writes meet a broken pipe.
  for (const auto* redirection : {">&-", "> >(true)"}) {
    const TempDirectory directory;
    const std::uint16_t port = freePort();
    // bash takes the argument after the script as $0, here PROGRAM. With exec the program replaces
    // the shell, so wait() sees the program's own exit code.
    Process process({"bash", "-c", fmt::format(R"(exec "$0" serve {})", redirection), PROGRAM},
                    {{"AUTHSECRET", "s"}, {"DBCONNSTRING", connString}, {"DEBUG", "t"}, {"PORT", std::to_string(port)}},
                    directory.path);
    ASSERT_TRUE(eventually([&] { return isListening(port); }));
    Client client(port);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.logIn("ada@example.org", "ada's password").status, 200);
    EXPECT_EQ(client.request("POST /api/service/debug/stop").summary(), R"(200 "shutting down")");
    EXPECT_EQ(process.wait(), 0);
  }
}

TEST_F(Serve, WaitsQuietlyWhenItRunsOutOfDescriptors) {
  TestServer server(*this, {}, R"(ulimit -n 32 && exec "$0" serve)");
  Client early(server.port);
  std::list<Client> crowd;
  // 40 connections cannot fit under the limit of 32 descriptors, so accepting must fail before the
  // crowd is complete.
  for (int i = 0; i < 40; ++i) crowd.emplace_back(server.port);
  ASSERT_TRUE(server.logs("ERROR Could not accept a connection: Too many open files\n"));

  const long before = processorTime(server.process);
  std::this_thread::sleep_for(1s);
  // 20 hundredths in one second is a fifth of one processor; a loop that retried accept without a
  // pause would use nearly all of it.
  EXPECT_LT(processorTime(server.process) - before, 20) << "it spins";
  EXPECT_EQ(early.request("GET /api/version").status, 200);

  // Joins while no descriptor is free, and can be served only once clearing the crowd releases
  // some.
  Client late(server.port);
  crowd.clear();
  EXPECT_EQ(late.request("GET /api/version").status, 200);
}

}  // namespace
}  // namespace velmora
