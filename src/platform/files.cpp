#include "platform/files.hpp"

#include <fstream>

#include "platform/errors.hpp"

namespace velmora {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string content;
  for (char piece[65536]; file.read(piece, sizeof piece).gcount() > 0;) content.append(piece, file.gcount());
  if (!file.eof()) throw IOError("cannot read from file: " + path.string());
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
