#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/message.hpp"

namespace velmora::http {

struct ServerSettings {
  std::uint16_t port;    ///< 0 lets the system choose.
  std::string software;  ///< For the Server header.

  /// A connection that neither sends nor receives for this long is closed.
  std::chrono::seconds stallLimit{60};
};

/// An HTTP/1.1 server on one thread. It waits for all clients at once, but for the handler alone while that runs.
class Server {
 public:
  using Handler = std::function<Reply(Request&)>;

  /// Listens on all IPv4 addresses, sharing the port with other processes of this user. Throws IOError.
  explicit Server(ServerSettings settings);
  ~Server();

  std::uint16_t port() const;

  /// Serves until it is stopped.
  void run(Handler handler);

  /// Ends `run` after the delay. To be called from the handler.
  void stopAfter(std::chrono::milliseconds delay);

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace velmora::http
