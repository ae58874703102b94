#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/message.hpp"

namespace velmora::http {

/// Whether the whole path of the request fits a pattern such as /measure/{slug}/{id}. Sets the request's path fields,
/// which are not empty and not decoded.
bool matchPath(std::string_view pattern, Request& request);

/// Answers every request: by a route, by a static file, or with an HTML page that says why not.
struct Router {
  std::string prefix;
  std::filesystem::path staticDirectory;
  std::string software;

  /// Runs the route for a request whose path has lost the prefix; nothing when there is no such route.
  std::function<std::optional<Reply>(Request&)> match;

  Reply operator()(Request& request) const;
};

}  // namespace velmora::http
