#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Response {
  int status = 0;
  std::vector<std::string> head;  ///< The status line and the header lines.
  std::string body;

  /// The value of the header, or "".
  std::string header(const std::string& name) const;

  /// The string member of the JSON body.
  std::string member(const std::string& name) const;

  /// The status; and the details of a status reply, if it has any, or else the body.
  std::string summary() const;
};

class Socket {
 public:
  Socket();
  Socket(const Socket&) = delete;
  ~Socket();

  operator int() const { return descriptor_; }

 private:
  int descriptor_;
};

/// A connection to a port of this machine. Anything that fails or takes a minute throws.
class Client {
 public:
  explicit Client(std::uint16_t port);

  void send(std::string_view bytes);
  void finishSending();

  /// Takes up to 64 KiB off the socket, for later. False when the server has closed it.
  bool receiveMore();

  /// The reply up to its body.
  Response receiveHead();
  Response receive();

  /// Waits for the server to close the connection, and gives what came before.
  std::string receiveRest();

  /// `line` is as in "GET /api/version", and each of `headers` ends in a line end.
  Response request(const std::string& line, const std::string& headers = "", const std::string& body = "");
  Response logIn(const std::string& email, const std::string& password);

 private:
  std::string take(std::size_t size);

  Socket socket_;
  std::string input_;
};

bool isListening(std::uint16_t port);

/// A port below those that the system hands out, so that no other test is given it before it is used.
std::uint16_t freePort();

/// A socket that listens, without port reuse, on a port that the system chose.
class TakenPort {
 public:
  TakenPort();

  std::uint16_t number() const;

 private:
  Socket socket_;
};

}  // namespace velmora
