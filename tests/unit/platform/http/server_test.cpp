/*
 * Runs a server with a stall limit of two seconds against five clients, three of which stop making
 * progress. A connection may last longer than the limit as long as bytes keep moving.
 */
#include "platform/http/server.hpp"

#include <thread>

#include "support/client.hpp"
#include "support/common.hpp"

namespace velmora::http {
namespace {

TEST(Server, ClosesStalledConnectionsButNotSlowOnes) {
  Server server({.port = 0, .software = "test", .stallLimit = 2s});
  const std::uint16_t port = server.port();
  const std::size_t largeSize = 64 << 20;
  // The jthread joins at the end of the scope, so without the final /stop request the test would
  // hang.
  const std::jthread loop([&] {
    server.run([&](const Request& request) {
      if (request.path == "/stop") server.stopAfter(100ms);
      return Reply{.body = std::string(request.path == "/large" ? largeSize : 0, 'x')};
    });
  });

  Client silent(port), halfway(port), notReading(port), slow(port), slowReader(port);
  halfway.send("POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\n1");
  for (Client* client : {&notReading, &slowReader}) client->send("GET /large HTTP/1.1\r\n\r\n");
  // 18 bytes at 300 ms each take 5.4 s, well past the limit, though no single pause comes near it.
  for (const char c : "GET / HTTP/1.1\r\n\r\n"sv) {
    std::this_thread::sleep_for(300ms);
    slow.send({&c, 1});
    slowReader.receiveMore();
  }

  EXPECT_EQ(slow.receive().status, 200);
  EXPECT_EQ(failureOf<std::exception>([&] { slowReader.receive(); }), "(no failure)");
  EXPECT_EQ(silent.receiveRest(), "");
  EXPECT_EQ(halfway.receiveRest(), "");
  EXPECT_LT(notReading.receiveRest().size(), largeSize);
  Client(port).request("GET /stop");
}

}  // namespace
}  // namespace velmora::http
