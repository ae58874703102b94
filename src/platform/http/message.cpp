#include "platform/http/message.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/log.hpp"
#include "platform/text.hpp"

namespace velmora::http {
namespace {

/// In the order of Method.
constexpr std::array<std::string_view, 9> methodNames{"GET",   "POST",    "DELETE",  "HEAD", "PUT",
                                                      "TRACE", "OPTIONS", "CONNECT", "PATCH"};

/// Sets `value` from each pair of that name. Stops, and gives false, at a pair without "=".
bool readPairs(std::string_view pairs, std::string_view name, std::optional<std::string>& value) {
  while (!pairs.empty()) {
    const std::string_view pair = takeUntil(pairs, '&');
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    if (equals == pair.npos) return false;
    if (decodeUrl(pair.substr(0, equals)) == name) value = decodeUrl(pair.substr(equals + 1));
  }
  return true;
}

std::optional<std::string> findParam(const Request& request, std::string_view name) {
  std::optional<std::string> value;
  for (const Field& field : request.pathFields)
    if (field.name == name) value = field.value;
  if (!readPairs(request.query, name, value)) log::warn("Incorrect query. Got: {}", request.query);
  const bool hasForm = request.header("Content-Type").value_or("").starts_with("application/x-www-form-urlencoded");
  if (hasForm && !readPairs(request.body, name, value)) log::warn("Could not parse URL query.");
  return value;
}

}  // namespace

std::optional<Method> parseMethod(std::string_view name) {
  const auto found = std::ranges::find(methodNames, name);
  if (found == methodNames.end()) return std::nullopt;
  return static_cast<Method>(found - methodNames.begin());
}

std::string_view toString(Method method) { return methodNames[static_cast<std::size_t>(method)]; }

std::string_view toString(Status status) {
  switch (status) {
    case Status::ok: return "200 OK";
    case Status::notModified: return "304 Not Modified";
    case Status::badRequest: return "400 Bad Request";
    case Status::unauthorized: return "401 Unauthorized";
    case Status::forbidden: return "403 Forbidden";
    case Status::notFound: return "404 Not Found";
    case Status::payloadTooLarge: return "413 Payload Too Large";
    case Status::headersTooLarge: return "431 Request Header Fields Too Large";
    case Status::internalServerError: return "500 Internal Server Error";
    case Status::notImplemented: return "501 Not Implemented";
    case Status::badGateway: return "502 Bad Gateway";
  }
  return {};
}

std::optional<std::string_view> Request::header(std::string_view name) const {
  for (auto field = headers.rbegin(); field != headers.rend(); ++field)
    if (equalsIgnoringCase(field->name, name)) return field->value;
  return std::nullopt;
}

std::string Request::param(std::string_view name) const {
  // No table of parameters is kept, so the test and the fetch each read the query, and each logs a fault in it.
  return findParam(*this, name) ? *findParam(*this, name) : "";
}

std::string decodeUrl(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* const digits = text.data() + i + 1;
    unsigned char byte = 0;
    if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      decoded += static_cast<char>(byte);
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}

}  // namespace velmora::http
