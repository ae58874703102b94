/*
 * Feeds requests one byte at a time, keeping whatever feed() has not consumed and offering it
 * again with the next byte.
 */
#include "platform/http/request_parser.hpp"

#include "support/common.hpp"

namespace velmora::http {
namespace {

TEST(RequestParser, ReadsARequestThatArrivesByteByByte) {
  // The chunk of 4 bytes looks like the end of a chunked body, so the parser must count bytes, not
  // search for the end.
  for (const auto& [rest, body] : TextCases{
           {"Content-Length: 2\r\n\r\n{}", "{}"},
           {"Transfer-Encoding: chunked\r\n\r\n4\r\n0\r\n\r\r\n0\r\nA: b\r\n\r\n", "0\r\n\r"},
           {"Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", ""},
       }) {
    RequestParser parser;
    std::string unread;
    for (const char c : "POST / HTTP/1.1\r\n" + rest) {
      unread += c;
      unread.erase(0, parser.feed(unread));
    }
    EXPECT_TRUE(parser.hasRequest() && !parser.fault() && unread.empty()) << rest;
    EXPECT_EQ(parser.request().body, body);
  }
}

}  // namespace
}  // namespace velmora::http
