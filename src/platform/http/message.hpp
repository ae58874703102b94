#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Requests and replies as plain values, which know nothing of sockets.
namespace velmora::http {

enum class Method { get, post, del, head, put, trace, options, connect, patch };

std::optional<Method> parseMethod(std::string_view name);
std::string_view toString(Method method);

enum class Status {
  ok = 200,
  notModified = 304,
  badRequest = 400,
  unauthorized = 401,
  forbidden = 403,
  notFound = 404,
  payloadTooLarge = 413,
  headersTooLarge = 431,
  internalServerError = 500,
  notImplemented = 501,
  badGateway = 502,
};

/// The code and its reason phrase, as in "404 Not Found".
std::string_view toString(Status status);

struct Field {
  std::string name;
  std::string value;
};

using Fields = std::vector<Field>;

struct Request {
  Method method = Method::get;
  std::string path;  ///< Not decoded. The router takes its prefix off.
  std::string query{};
  Fields headers{};
  std::string body{};
  Fields pathFields{};  ///< Set by `matchPath`.

  /// The last header of that name, in whatever case.
  std::optional<std::string_view> header(std::string_view name) const;

  /// The last value of that name among the path fields, the query and a form body, in this order; else "".
  /// A malformed query or form is logged, and counts up to its fault.
  std::string param(std::string_view name) const;
};

/// A body too large to hold in memory.
struct FileBody {
  std::ifstream stream;
  std::uintmax_t size;
};

struct Reply {
  Status status = Status::ok;
  Fields headers{};
  std::string body{};
  std::unique_ptr<FileBody> file{};  ///< Sent in place of `body`.
};

/// Turns "+" into a blank, and "%" with two hexadecimal digits into that byte.
std::string decodeUrl(std::string_view text);

}  // namespace velmora::http
