/*
 * A small blocking HTTP client that leaves the raw bytes within a test's reach. Received bytes
 * collect in one buffer, from which heads and bodies are cut in order, so bytes of a following
 * reply stay for the next call. Failed system calls surface as std::system_error, and a connection
 * that ends too early as IOError. Two helpers find free ports or occupy one.
 */
#include "support/client.hpp"

#include <random>
#include <system_error>
#include <utility>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/json/writer.hpp"
#include "velmora_api/api/request_body.hpp"

namespace velmora {
namespace {

// Takes the result straight from the system call, since errno must still belong to it.
ssize_t checked(ssize_t result, const char* action) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), action);
  return result;
}

sockaddr_in loopback(std::uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

}  // namespace

Socket::Socket() : descriptor_(static_cast<int>(checked(socket(AF_INET, SOCK_STREAM, 0), "socket"))) {}
Socket::~Socket() { close(descriptor_); }

std::string Response::header(const std::string& name) const {
  // The name is compared with its case, and the first matching line wins.
  for (const std::string& line : head)
    if (line.starts_with(name + ": ")) return line.substr(name.size() + 2);
  return "";
}

std::string Response::member(const std::string& name) const { return getStringOrFail(json::parse(body), name); }

std::string Response::summary() const {
  // A body that begins with {"statusCode":404, when the status is 404 counts as a status reply,
  // and its details stand in for it.
  const std::string text = body.starts_with(fmt::format(R"({{"statusCode":{},)", status)) ? member("details") : body;
  return std::to_string(status) + (text.empty() ? "" : " " + text);
}

Client::Client(std::uint16_t port) {
  // A timeout makes recv or send return -1, which checked() turns into an exception, so a silent
  // server cannot hang a test.
  const timeval patience{60, 0};
  for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO})
    setsockopt(socket_, SOL_SOCKET, option, &patience, sizeof patience);
  const int on = 1;
  // Without this, small pieces sent one after another could be held back and merged.
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const sockaddr_in address = loopback(port);
  checked(::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "connect");
}

void Client::send(std::string_view bytes) {
  // The kernel may take just a part, so the rest is sent again. MSG_NOSIGNAL turns a closed
  // connection into an error instead of a SIGPIPE that would end the test program.
  while (!bytes.empty())
    bytes.remove_prefix(checked(::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL), "send"));
}

// Closes the sending direction alone; a reply can still be received.
void Client::finishSending() { shutdown(socket_, SHUT_WR); }

Response Client::receiveHead() {
  Response response;
  for (;;) {
    while (input_.find("\r\n") == input_.npos)
      if (!receiveMore()) throw IOError("the connection ended within a reply's head");
    const std::string line = take(input_.find("\r\n"));
    take(2);
    if (line.empty()) break;
    response.head.push_back(line);
  }
  // The size of the literal is 9, as it counts the final null, and so it covers the space too:
  // "HTTP/1.1 200 OK" leaves "200 OK".
  response.status = std::stoi(response.head.at(0).substr(std::size("HTTP/1.1")));
  return response;
}

Response Client::receive() {
  Response response = receiveHead();
  // A reply without this header makes stoul throw, so replies of another form need receiveHead()
  // or receiveRest().
  response.body = take(std::stoul(response.header("Content-Length")));
  return response;
}

std::string Client::receiveRest() {
  while (receiveMore()) continue;
  return take(input_.size());
}

Response Client::request(const std::string& line, const std::string& headers, const std::string& body) {
  send(fmt::format("{} HTTP/1.1\r\nHost: localhost\r\n{}Content-Length: {}\r\n\r\n{}", line, headers, body.size(),
                   body));
  return receive();
}

Response Client::logIn(const std::string& email, const std::string& password) {
  return request("POST /api/auth-token", "", json::toString(json::Object{{"email", email}, {"password", password}}));
}

bool Client::receiveMore() {
  char piece[65536];
  const ssize_t size = checked(recv(socket_, piece, sizeof piece, 0), "recv");
  input_.append(piece, size);
  return size > 0;
}

std::string Client::take(std::size_t size) {
  while (input_.size() < size)
    if (!receiveMore()) throw IOError("the connection ended within a reply's body");
  // The remainder is computed before the exchange. With "abcdef" and a size of 2, the buffer keeps
  // "cdef" and "ab" is returned.
  return std::exchange(input_, input_.substr(size)).substr(0, size);
}

bool isListening(std::uint16_t port) try {
  const Client client(port);
  return true;
} catch (const std::system_error&) {
  return false;
}

std::uint16_t freePort() {
  for (std::random_device random;;)
    if (const std::uint16_t port = 20'000 + random() % 10'000; !isListening(port)) return port;
}

TakenPort::TakenPort() {
  const sockaddr_in address = loopback(0);
  checked(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
  checked(listen(socket_, 1), "listen");
}

std::uint16_t TakenPort::number() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  checked(getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
  return ntohs(address.sin_port);
}

}  // namespace velmora
