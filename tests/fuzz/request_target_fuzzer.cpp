/*
 * Runs each input through static path resolution, route matching and query parsing, and asserts a
 * property of each result. The three checks share no state, so their order is free. A failed
 * assert ends the run.
 */
#include <fmt/core.h>

#include "fuzzer.hpp"
#include "platform/http/router.hpp"
#include "platform/http/static_files.hpp"
#include "platform/text.hpp"

namespace velmora {
namespace {

void checkStaticPath(std::string_view path) {
  const auto resolved = http::resolveStaticPath("/srv/public", path);
  if (!resolved) return;
  // The added slash lets the root itself pass, and turns a final ".." into "/../", which the
  // search then finds.
  const std::string text = resolved->native() + '/';
  assert(text.starts_with("/srv/public/") && text.find("/../") == text.npos && text.find('\0') == text.npos);
}

void checkPattern(std::string_view path) {
  http::Request request{.path = std::string(path)};
  const auto pieces = split(path, '/');
  const bool fits =
      pieces.size() == 4 && pieces[0].empty() && pieces[1] == "m" && !pieces[2].empty() && !pieces[3].empty();
  assert(http::matchPath("/m/{slug}/{id}", request) == fits);
  if (fits) assert(request.param("slug") == pieces[2] && request.param("id") == pieces[3]);
}

void checkQuery(std::string_view text) {
  http::Request request{.path = "", .query = std::string(text)};
  assert(request.param("id").size() <= text.size());
  request.query = "id=";
  // The byte is unsigned so that 0xff gives "%ff" and not a negative number.
  for (const unsigned char byte : text) request.query += fmt::format("%{:02x}", byte);
  assert(request.param("id") == text);
}

}  // namespace

void checkProperties(std::string_view input) {
  checkStaticPath(input);
  checkPattern(input);
  checkQuery(input);
}

}  // namespace velmora
