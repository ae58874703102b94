#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

/// Throws IOError.
std::string readFile(const std::filesystem::path& path);

/// Creates the file or replaces its content. Throws IOError.
void writeFile(const std::filesystem::path& path, std::string_view content);

}  // namespace velmora
