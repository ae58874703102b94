#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velmora {

/// Opens the file for reading. Throws IOError.
std::ifstream openFile(const std::filesystem::path& path);

/// Throws IOError.
std::string readFile(const std::filesystem::path& path);

/// Creates the file for its owner alone, or replaces its content and leaves its mode. Throws IOError.
void writeFile(const std::filesystem::path& path, std::string_view content);

}  // namespace velmora
