/*
 * Runs a child process with its output going to two files in a temporary directory, which the
 * parent rereads whenever it is asked for the text. Waiting is done by polling through
 * eventually(). The child's state is learned in isRunning(), which also stores the exit status, so
 * the other methods go through it.
 */
#include "support/process.hpp"

#include <csignal>
#include <cstdlib>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/errors.hpp"
#include "platform/files.hpp"

namespace velmora {
namespace {

// The pointers lead into the given strings, which must stay alive and unchanged until exec. The
// null marks the end of the list.
std::vector<char*> toPointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

TempDirectory::TempDirectory() {
  char name[] = "/tmp/velmora-test.XXXXXX";
  if (!mkdtemp(name)) throw IOError("cannot make a temporary directory");
  path = name;
}

TempDirectory::~TempDirectory() { std::filesystem::remove_all(path); }

Process::Process(std::vector<std::string> command, const Environment& environment,
                 const std::filesystem::path& directory) {
  std::vector variables{std::string("PATH=") + std::getenv("PATH")};
  for (const auto& [name, value] : environment) variables.push_back(name + '=' + value);
  // Both files exist before the fork, so the parent can read them at once and the child can open
  // them without creating them.
  writeFile(output_.path / "out", "");
  writeFile(output_.path / "err", "");

  id_ = fork();
  if (id_ == -1) throw Error("cannot fork");
  if (id_ > 0) return;
  // Has the kernel end the child if the test program dies without running destructors.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  std::signal(SIGINT, SIG_DFL);  // A shell has its background jobs ignore it, and their children too.
  std::signal(SIGPIPE, SIG_DFL);
  dup2(open((output_.path / "out").c_str(), O_WRONLY), STDOUT_FILENO);
  dup2(open((output_.path / "err").c_str(), O_WRONLY), STDERR_FILENO);
  // Drops the inherited descriptors from 3 up, among them the test's sockets, which the child
  // would otherwise hold open.
  closefrom(STDERR_FILENO + 1);
  if (chdir(directory.c_str()) == 0)
    execvpe(command[0].c_str(), toPointers(command).data(), toPointers(variables).data());
  // Reached when chdir or exec fails. _exit skips the exit handlers and buffers copied from the
  // parent.
  _exit(127);
}

Process::~Process() {
  signal(SIGTERM);
  if (!eventually([&] { return !isRunning(); })) signal(SIGKILL);
}

bool Process::isRunning() {
  // waitpid can report the end just once, so the status is kept. A child ended by SIGTERM gives
  // 128 + 15 = 143.
  if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_)
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return !status_;
}

void Process::signal(int number) {
  // Once the child is reaped its number may pass to another process, so it must not be signalled
  // then.
  if (isRunning()) kill(id_, number);
}

int Process::wait() {
  if (!eventually([&] { return !isRunning(); })) throw Error("the process did not end:\n" + out() + err());
  return *status_;
}

std::string Process::out() const { return readFile(output_.path / "out"); }
std::string Process::err() const { return readFile(output_.path / "err"); }

std::string Process::awaitOutput(const std::string& pattern) {
  std::string text;
  std::smatch match;
  // The match points into the text, so the output is stored in a variable that outlives the
  // search.
  const auto found = [&, regex = std::regex(pattern)] { return std::regex_search(text = out(), match, regex); };
  eventually([&] { return found() || !isRunning(); });
  // Searches once more, because the process may have written the text just before it ended.
  if (!found()) throw Error("no output like " + pattern + ":\n" + text + err());
  return match[match.size() - 1];
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace velmora
