#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/http/message.hpp"

namespace velmora::http {

/// The place that a request path names in `directory`, which must be absolute and normal. Nothing when the path leads
/// out of the directory or holds a zero byte.
std::optional<std::filesystem::path> resolveStaticPath(const std::filesystem::path& directory, std::string_view path);

/// The file that the request names, or the index of a directory. A refusal is a bare 400, 403 or 404.
Reply serveStaticFile(const std::filesystem::path& directory, const Request& request);

}  // namespace velmora::http
