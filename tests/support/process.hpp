#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velmora {

/// A directory that goes away with the object.
struct TempDirectory {
  TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  ~TempDirectory();

  std::filesystem::path path;
};

using Environment = std::map<std::string, std::string>;

/// A child process that sees only PATH and the given variables. It does not outlive the object.
class Process {
 public:
  Process(std::vector<std::string> command, const Environment& environment, const std::filesystem::path& directory);
  ~Process();

  pid_t id() const { return id_; }
  bool isRunning();
  void signal(int number);

  /// The exit status, or 128 and the number of the signal that ended the process.
  int wait();

  /// What it has written so far.
  std::string out() const;
  std::string err() const;

  /// Waits until standard output holds the pattern, and gives the text of its last group.
  std::string awaitOutput(const std::string& pattern);

 private:
  TempDirectory output_;
  pid_t id_;
  std::optional<int> status_;
};

/// Whether the condition came to hold. The patience is generous: it is only used up by a test that fails.
bool eventually(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(60));

}  // namespace velmora
