#include "platform/http/request_parser.hpp"

#include <boost/beast/http/error.hpp>

#include "platform/text.hpp"

namespace velmora::http {

using ParseError = boost::beast::http::error;

RequestParser::RequestParser() {
  header_limit(maxHeadSize);
  body_limit(maxBodySize);
}

std::size_t RequestParser::feed(std::string_view bytes) {
  // Some clients send an empty line after a body.
  std::size_t taken = hasBegun() ? 0 : std::min(bytes.find_first_not_of("\r\n"), bytes.size());
  for (ErrorCode error; !error && !fault_ && !is_done() && taken < bytes.size();) {
    const bool inHead = !is_header_done();
    const std::string_view rest = bytes.substr(taken);
    // Beast fails an assertion of its own on a last chunk that lacks just one byte.
    if (!inHead && chunked() && rest.size() == 4 && rest.starts_with("0\r\n")) break;
    const std::size_t count = put(boost::asio::buffer(rest), error);
    taken += count;
    if (inHead) headSize_ += count;
    fault_ = findFault(error, bytes.size() - taken);
  }
  return taken;
}

std::optional<Status> RequestParser::findFault(const ErrorCode& error, std::size_t unread) const {
  // Beast holds its header limit against each piece by itself, and none against the lines around chunks.
  const std::size_t unfinished = error == ParseError::need_more ? unread : 0;
  const bool headTooLarge = headSize_ > maxHeadSize || unfinished > maxHeadSize;
  if (headTooLarge || error == ParseError::header_limit) return Status::headersTooLarge;
  if (error == ParseError::body_limit) return Status::payloadTooLarge;
  if (error && error != ParseError::need_more) return Status::badRequest;
  return std::nullopt;
}

bool RequestParser::expectsContinue() const {
  return is_header_done() && !http10_ && equalsIgnoringCase(request_.header("Expect").value_or(""), "100-continue");
}

void RequestParser::on_request_impl(boost::beast::http::verb, Text method, Text target, int version, ErrorCode&) {
  const std::optional<Method> known = parseMethod(method);
  knownMethod_ = known.has_value();
  http10_ = version == 10;
  std::string_view rest = target;
  request_.method = known.value_or(Method::get);
  request_.path = takeUntil(rest, '?');
  request_.query = rest;
}

void RequestParser::on_field_impl(boost::beast::http::field, Text name, Text value, ErrorCode&) {
  // The trailer of a chunked body must not pass for a header.
  if (!is_header_done()) request_.headers.push_back({name, value});
}

void RequestParser::on_header_impl(ErrorCode& error) {
  // Beast passes over encodings that it does not know, and a proxy in front might see the body end elsewhere.
  const auto encoding = request_.header("Transfer-Encoding");
  if (encoding && (http10_ || !equalsIgnoringCase(*encoding, "chunked"))) error = ParseError::bad_transfer_encoding;
}

std::size_t RequestParser::on_body_impl(Text bytes, ErrorCode&) {
  request_.body += bytes;
  return bytes.size();
}

}  // namespace velmora::http
