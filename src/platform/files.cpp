#include "platform/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.hpp"

namespace velmora {
namespace {

IOError unreadable(const std::filesystem::path& path) { return IOError("cannot read from file: " + path.string()); }

}  // namespace

std::ifstream openFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw unreadable(path);
  return file;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file = openFile(path);
  std::string content;
  for (char piece[65536]; file.read(piece, sizeof piece).gcount() > 0;) content.append(piece, file.gcount());
  if (!file.eof()) throw unreadable(path);
  return content;
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  const int file = creat(path.c_str(), S_IRUSR | S_IWUSR);
  if (file == -1) throw IOError("cannot open: " + path.string());
  const bool whole = write(file, content.data(), content.size()) == std::ssize(content);
  if (close(file) == -1 || !whole) throw IOError("cannot write string to file");
}

}  // namespace velmora
