#include "fuzzer.hpp"
#include "platform/http/request_parser.hpp"
#include "platform/text.hpp"

namespace velmora {
namespace {

/// The first request of the input, and where it ends, when the bytes arrive in pieces of the given size.
std::optional<std::string> firstRequest(std::string_view input, std::size_t pieceSize) {
  http::RequestParser parser;
  std::size_t taken = 0;
  for (std::size_t arrived = 0; arrived < input.size() && !parser.hasRequest() && !parser.fault();) {
    arrived = std::min(arrived + pieceSize, input.size());
    taken += parser.feed(input.substr(taken, arrived - taken));
  }
  if (!parser.hasRequest()) return std::nullopt;

  const http::Request& request = parser.request();
  assert(escapeControls(request.path + request.query) == request.path + request.query);  // Both are logged.
  return fmt::format("{} {} {} {} {}", taken, request.path, request.query, request.headers.size(), request.body);
}

}  // namespace

void checkProperties(std::string_view input) {
  const auto whole = firstRequest(input, input.size());
  for (const std::size_t pieceSize : {1, 7}) assert(firstRequest(input, pieceSize) == whole);
}

}  // namespace velmora
