#include "platform/files.hpp"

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
  std::ofstream file(path, std::ios::binary);
  if (!file) throw IOError("cannot open: " + path.string());
  file << content;
  file.close();
  if (!file) throw IOError("cannot write string to file");
}

}  // namespace velmora
