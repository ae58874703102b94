#pragma once

#include <optional>
#include <string_view>

#include <boost/beast/http/basic_parser.hpp>

#include "platform/http/message.hpp"

namespace velmora::http {

/// Makes one Request of the bytes of a connection, as they arrive. Beast reads the syntax.
class RequestParser : boost::beast::http::basic_parser<true> {
 public:
  static constexpr std::size_t maxHeadSize = 64 << 10;
  static constexpr std::size_t maxBodySize = 8 << 20;

  RequestParser();

  /// Takes what it can of the bytes and says how many that was. The rest must be offered again, with what follows.
  std::size_t feed(std::string_view bytes);

  bool hasBegun() const { return got_some(); }

  /// Whether the request is whole and without a fault.
  bool hasRequest() const { return is_done() && !fault_; }

  /// The answer to a request that is malformed or too large. Nothing after such a request can be read.
  std::optional<Status> fault() const { return fault_; }

  /// Whether the client waits for "100 Continue" before it sends the body.
  bool expectsContinue() const;

  // What a parser that has a request has found.
  bool hasKnownMethod() const { return knownMethod_; }
  bool isHttp10() const { return http10_; }
  bool keepsAlive() const { return keep_alive(); }
  Request& request() { return request_; }

 private:
  using Text = boost::beast::string_view;
  using ErrorCode = boost::beast::error_code;

  std::optional<Status> findFault(const ErrorCode& error, std::size_t unread) const;

  void on_request_impl(boost::beast::http::verb, Text method, Text target, int version, ErrorCode&) override;
  void on_field_impl(boost::beast::http::field, Text name, Text value, ErrorCode&) override;
  void on_header_impl(ErrorCode&) override;
  std::size_t on_body_impl(Text bytes, ErrorCode&) override;
  std::size_t on_chunk_body_impl(std::uint64_t, Text bytes, ErrorCode& error) override {
    return on_body_impl(bytes, error);
  }
  void on_response_impl(int, Text, int, ErrorCode&) override {}
  void on_body_init_impl(const boost::optional<std::uint64_t>&, ErrorCode&) override {}
  void on_chunk_header_impl(std::uint64_t, Text, ErrorCode&) override {}
  void on_finish_impl(ErrorCode&) override {}

  Request request_;
  std::optional<Status> fault_;
  std::size_t headSize_ = 0;
  bool knownMethod_ = false;
  bool http10_ = false;
};

}  // namespace velmora::http
