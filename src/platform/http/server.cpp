#include "platform/http/server.hpp"

#include <array>
#include <ctime>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/intrusive/list.hpp>
#include <fmt/chrono.h>
#include <malloc.h>
#include <sys/ioctl.h>

#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "platform/http/request_parser.hpp"
#include "platform/log.hpp"

namespace velmora::http {
namespace {

namespace asio = boost::asio;
namespace intrusive = boost::intrusive;
using namespace std::chrono_literals;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// The executor is named, where Asio's default would be a type-erased one that every operation pays for.
using Executor = asio::io_context::executor_type;
using Socket = tcp::socket::rebind_executor<Executor>::other;
using Acceptor = tcp::acceptor::rebind_executor<Executor>::other;
template <class Result = void>
using Task = asio::awaitable<Result, Executor>;

/// Makes an operation awaitable, with its error as a result: clients that vanish are no exception.
constexpr auto awaited = asio::as_tuple(asio::use_awaitable_t<Executor>());

constexpr int backlog = 128;
constexpr std::size_t readSize = 16 << 10;
constexpr std::size_t filePieceSize = 64 << 10;

/// What all connections of a server share.
struct Site {
  ServerSettings settings;
  Server::Handler handler{};
  std::string date{};
};

/// How the client wants a reply, and what becomes of the connection after it.
struct Delivery {
  bool withBody;
  bool keepAlive;
  bool http10;
};

Delivery deliveryFor(RequestParser& parser) {
  return {
      .withBody = parser.request().method != Method::head,
      .keepAlive = parser.hasRequest() && parser.keepsAlive(),
      .http10 = parser.isHttp10(),
  };
}

Reply plainReply(Status status) { return {.status = status, .body = std::string(toString(status))}; }

void logSent(const Reply& reply) {
  std::string headers;
  for (const Field& header : reply.headers)
    headers.append(headers.empty() ? "" : ", ").append(header.name).append(": ").append(header.value);
  log::debug("  {} {}", toString(reply.status), headers);
}

/// One client. It leaves the server's list of connections when it is destroyed.
class Connection : public intrusive::list_base_hook<intrusive::link_mode<intrusive::auto_unlink>> {
 public:
  Connection(Socket socket, const Site& site) : socket_(std::move(socket)), site_(site) {
    ErrorCode ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
  }

  /// Answers requests, one after the other, until either side is done.
  Task<> serve() {
    for (;;) {
      RequestParser parser;
      if (!co_await receive(parser)) co_return;
      const Delivery delivery = deliveryFor(parser);
      Reply reply = answer(parser);
      if (const ErrorCode error = co_await send(reply, delivery)) {
        log::error("Could not send response: {}", error.message());
        co_return;
      }
      logSent(reply);
      if (!delivery.keepAlive) break;
    }
    co_await linger();
  }

  /// Stalls are counted in ticks of the loop, so the time that a handler blocks it is held against no client.
  void tick() {
    // A write ends only when much of the send buffer is free again, so a slow reader shows only in its draining.
    int unsent = 0;
    ioctl(socket_.native_handle(), TIOCOUTQ, &unsent);
    if (unsent < std::exchange(unsent_, unsent)) stalled_ = 0s;
    if (ErrorCode ignored; ++stalled_ > site_.settings.stallLimit) socket_.close(ignored);
  }

 private:
  /// Reads until the request is whole or at fault. False when there is nobody to answer.
  Task<bool> receive(RequestParser& parser) {
    for (bool continued = false;;) {
      input_.consume(parser.feed({static_cast<const char*>(input_.data().data()), input_.size()}));
      if (parser.hasRequest() || parser.fault()) co_return true;
      if (!continued && parser.expectsContinue()) {
        continued = true;
        co_await write("HTTP/1.1 100 Continue\r\n\r\n", {});
      }
      const auto [error, size] = co_await socket_.async_read_some(input_.prepare(readSize), awaited);
      if (error == asio::error::eof && parser.hasBegun()) co_return true;
      if (error) co_return false;
      input_.commit(size);
      stalled_ = 0s;
    }
  }

  Reply answer(RequestParser& parser) const {
    // Without a fault, the client stopped sending in mid-request.
    if (!parser.hasRequest()) return plainReply(parser.fault().value_or(Status::badRequest));
    return parser.hasKnownMethod() ? site_.handler(parser.request()) : plainReply(Status::notImplemented);
  }

  Task<ErrorCode> send(Reply& reply, Delivery delivery) {
    head_.clear();
    fmt::format_to(std::back_inserter(head_), "HTTP/1.1 {}\r\nContent-Length: {}\r\nServer: {}\r\nDate: {}\r\n",
                   toString(reply.status), reply.file ? reply.file->size : reply.body.size(), site_.settings.software,
                   site_.date);
    for (const Field& header : reply.headers)
      head_.append(header.name).append(": ").append(header.value).append("\r\n");
    if (!delivery.keepAlive) head_ += "Connection: close\r\n";
    if (delivery.keepAlive && delivery.http10) head_ += "Connection: keep-alive\r\n";
    head_ += "\r\n";

    const std::string_view body = delivery.withBody ? reply.body : std::string_view();
    const ErrorCode error = co_await write(head_, body);
    if (error || !reply.file || !delivery.withBody) co_return error;
    co_return co_await stream(*reply.file);
  }

  Task<ErrorCode> stream(FileBody& file) {
    std::string piece;
    for (std::uintmax_t left = file.size; left > 0; left -= piece.size()) {
      piece.resize(std::min<std::uintmax_t>(left, filePieceSize));
      if (!file.stream.read(piece.data(), std::ssize(piece))) co_return make_error_code(boost::system::errc::io_error);
      if (const ErrorCode error = co_await write(piece, {})) co_return error;
    }
    co_return ErrorCode();
  }

  /// Sends both texts with one system call, where the socket has room.
  Task<ErrorCode> write(std::string_view first, std::string_view second) {
    std::array<asio::const_buffer, 2> pieces{asio::buffer(first), asio::buffer(second)};
    while (asio::buffer_size(pieces) > 0) {
      const auto [error, size] = co_await socket_.async_write_some(pieces, awaited);
      if (error) co_return error;
      pieces[1] += size - std::min(size, pieces[0].size());
      pieces[0] += size;
      stalled_ = 0s;
    }
    co_return ErrorCode();
  }

  /// Closing a socket that has unread input resets the connection, and the client loses the reply. So the input is
  /// drained first; that does not count as progress, which bounds it.
  Task<> linger() {
    ErrorCode error;
    socket_.shutdown(Socket::shutdown_send, error);
    while (!error) error = std::get<0>(co_await socket_.async_read_some(input_.prepare(readSize), awaited));
  }

  Socket socket_;
  const Site& site_;
  boost::beast::flat_buffer input_;
  std::string head_;
  std::chrono::seconds stalled_{};
  int unsent_ = 0;  ///< At the last tick.
};

}  // namespace

class Server::Loop {
 public:
  explicit Loop(ServerSettings settings) : site_{std::move(settings)} {
    try {
      listen();
    } catch (const boost::system::system_error& e) {
      throw IOError(fmt::format("cannot listen on port {}: {}", site_.settings.port, e.code().message()));
    }
  }

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

  void run(Handler handler) {
    site_.handler = std::move(handler);
    const auto endRun = [](std::exception_ptr failure) { std::rethrow_exception(failure); };
    asio::co_spawn(io_.get_executor(), tickEverySecond(), endRun);
    asio::co_spawn(io_.get_executor(), acceptClients(), endRun);
    // The log is written out whenever the loop runs out of work, and by the tick when it never does.
    do {
      io_.poll();
      console::flush();
    } while (io_.run_one() > 0);
  }

  void stopAfter(std::chrono::milliseconds delay) {
    auto timer = std::make_shared<asio::steady_timer>(io_, delay);
    timer->async_wait([this, timer](ErrorCode) { io_.stop(); });
  }

 private:
  void listen() {
    acceptor_.open(tcp::v4());
    acceptor_.set_option(Acceptor::reuse_address(true));
    // Asio has no public name for this option.
    if (const int on = 1; setsockopt(acceptor_.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0)
      throw boost::system::system_error(errno, boost::system::system_category());
    acceptor_.bind({tcp::v4(), site_.settings.port});
    acceptor_.listen(backlog);
  }

  Task<> tickEverySecond() {
    for (asio::steady_timer timer(io_);;) {
      site_.date = fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT", fmt::gmtime(std::time(nullptr)));
      for (Connection& connection : connections_) connection.tick();
      console::flush();
      malloc_trim(0);  // Or the memory of one large request would stay resident for good.
      timer.expires_after(1s);
      co_await timer.async_wait(awaited);
    }
  }

  Task<> acceptClients() {
    asio::steady_timer pause(io_);
    for (ErrorCode previous;;) {
      auto [error, socket] = co_await acceptor_.async_accept(awaited);
      if (error) {
        // Most likely no descriptor is left. The client stays in the queue, so trying again at once would spin.
        if (error != previous) log::error("Could not accept a connection: {}", error.message());
        pause.expires_after(100ms);
        co_await pause.async_wait(awaited);
      } else {
        asio::co_spawn(io_.get_executor(), serveClient(std::move(socket)), asio::detached);
      }
      previous = error;
    }
  }

  Task<> serveClient(Socket socket) {
    try {
      Connection connection(std::move(socket), site_);
      connections_.push_back(connection);
      co_await connection.serve();
    } catch (const std::exception& e) {
      log::error("Could not serve a connection: {}", e.what());
    }
  }

  Site site_;
  intrusive::list<Connection, intrusive::constant_time_size<false>> connections_;
  // After what the connections refer to: they live in coroutines, which the context destroys.
  asio::io_context io_{BOOST_ASIO_CONCURRENCY_HINT_UNSAFE};
  Acceptor acceptor_{io_};
};

Server::Server(ServerSettings settings) : loop_(std::make_unique<Loop>(std::move(settings))) {}
Server::~Server() = default;

std::uint16_t Server::port() const { return loop_->port(); }
void Server::run(Handler handler) { loop_->run(std::move(handler)); }
void Server::stopAfter(std::chrono::milliseconds delay) { loop_->stopAfter(delay); }

}  // namespace velmora::http
