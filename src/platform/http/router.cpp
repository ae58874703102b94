#include "platform/http/router.hpp"

#include "platform/errors.hpp"
#include "platform/http/pages.hpp"
#include "platform/http/static_files.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"

namespace velmora::http {
namespace {

void stripPrefix(std::string& path, std::string_view prefix) {
  if (!path.starts_with(prefix))
    throw Error(fmt::format("Expected script name at beginning of path. Got path: {} script name: {}", path, prefix));
  path.erase(0, prefix.size());
  if (path.empty()) path.push_back('/');
}

}  // namespace

bool matchPath(std::string_view pattern, Request& request) {
  std::string_view path = request.path;
  request.pathFields.clear();
  for (;;) {
    const std::string_view text = takeUntil(pattern, '{');
    if (!path.starts_with(text)) return false;
    path.remove_prefix(text.size());
    if (pattern.empty()) return path.empty();

    const std::string_view name = takeUntil(pattern, '}');
    const std::string_view value = path.substr(0, path.find(pattern.empty() ? '/' : pattern.front()));
    if (value.empty()) return false;
    path.remove_prefix(value.size());
    request.pathFields.push_back({std::string(name), std::string(value)});
  }
}

Reply Router::operator()(Request& request) const try {
  stripPrefix(request.path, prefix);
  log::debug("{} {}", toString(request.method), request.path);
  if (std::optional<Reply> reply = match(request)) return std::move(*reply);
  Reply reply = serveStaticFile(staticDirectory, request);
  return reply.status < Status::badRequest ? std::move(reply) : statusPage(reply.status, software);
} catch (const std::exception& e) {
  const std::string_view message = *e.what() ? e.what() : "(empty)";
  log::error("{}", message);
  return routeExceptionPage(message, software);
}

}  // namespace velmora::http
