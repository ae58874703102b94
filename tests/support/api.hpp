#pragma once

#include <string>

#include "support/client.hpp"
#include "support/common.hpp"
#include "support/database.hpp"
#include "support/process.hpp"

namespace velmora {

inline const std::string testSecret = "the secret of the tests";
inline const std::string unknownId = "00000001-0002-0003-0004-000000000005";

/// `velmora_api serve` on a free port, in a directory of its own, in the zone of Chicago.
class TestServer {
 public:
  /// `shell` is a shell command that runs the program as "$0".
  explicit TestServer(const TestDatabase& database, Environment overrides = {},
                      const std::string& shell = R"(exec "$0" serve)");

  /// Stops a server in debug mode by request and expects a clean exit, which is when the sanitizers find leaks.
  ~TestServer();

  /// Whether the log comes to hold the text.
  testing::AssertionResult logs(const std::string& text);

  TempDirectory directory;
  Process process;
  const std::uint16_t port;
};

/// The header lines of the two credentials.
std::string bearer(const std::string& token);
std::string basic(const TestDatabase& database, const std::string& credential);

/// A server with three users, who are logged in.
struct ApiTest : testing::Test, TestDatabase {
  struct Account : User {
    std::string auth;  ///< A header line.
  };

  /// A request, the summary of its reply, and what it writes to the log, if that matters.
  struct Case {
    std::string line;
    std::string body;
    std::string summary;
    std::string log{};
  };

  /// `line` is as in "GET /user", without the prefix.
  Response call(const std::string& auth, const std::string& line, const std::string& body = "");
  void expectAnswers(const std::string& auth, std::initializer_list<Case> cases);

  Response logIn(const std::string& email, const std::string& password);
  Account addAccount(const std::string& name, bool isAdmin = false);

  TestServer server{*this};
  const Account ada = addAccount("ada");
  const Account bob = addAccount("bob");
  const Account admin = addAccount("admin", true);
};

}  // namespace velmora
