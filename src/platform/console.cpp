#include "platform/console.hpp"

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.hpp"

namespace velmora::console {

void guardStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
  // A free descriptor 1 would go to the database socket, and the log with it. open takes the lowest free number.
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (fcntl(descriptor, F_GETFD) == -1) open("/dev/null", O_RDONLY);
}

void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void flush() { std::fflush(stdout); }

void printLine(std::string_view text) {
  write(text);
  write("\n");
  flush();
  if (std::ferror(stdout)) throw IOError("cannot write to standard output");
}

}  // namespace velmora::console
