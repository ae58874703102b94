/*
 * Sets up the HTTP server, binds paths to handlers and serves until stopped. A request reaches
 * match, which walks the route table in order and calls the first handler that fits; the session
 * wrappers in the table then decide whether the route body runs. The table is built once, before
 * serving starts, and the router's callback refers to it and to the context by reference.
 */
#include "velmora_api/api/start.hpp"

#include "platform/console.hpp"
#include "platform/http/router.hpp"
#include "platform/http/server.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "velmora_api/api/routes.hpp"
#include "velmora_api/version.hpp"

namespace velmora {
namespace {

using http::Method;

struct Route {
  Method method;
  std::string_view path;
  Handler handler;
};

Reply showVersion(const ApiContext&, const Request&) {
  return jsonReply(json::Text(fmt::format("velmora_api v{}", API_VERSION)));
}

// The handler keeps a reference to the server, so the server must outlive the route table; start
// declares it first for that reason. The debug setting is the only condition here, and without it
// the route answers 404.
Handler debugStop(http::Server& server) {
  return [&server](const ApiContext& ctx, const Request&) {
    if (!ctx.cfg.debug) return respondWithStatus(Status::notFound);
    server.stopAfter(std::chrono::milliseconds(100));  // Time for the reply to leave.
    return jsonReply(json::Text("shutting down"));
  };
}

/// Logs the message before the handler runs, and so before it authenticates.
Handler announce(std::string_view message, Handler handler) {
  // This copies the message view and not its characters, so the text must outlive the handler, as
  // a string literal does.
  return [=](const ApiContext& ctx, const Request& request) {
    log::info("{}", message);
    return handler(ctx, request);
  };
}

// Mind the singular and plural paths: under the /api prefix, GET /measures/weight shows the
// measure itself, while GET /measure/weight lists its measurements. A handler placed here without
// a session wrapper is open to anyone.
std::vector<Route> routeTable(http::Server& server) {
  // clang-format off
  return {
      {Method::get,  "/version",              showVersion},
      {Method::post, "/auth-token",           logIn},
      {Method::post, "/change-pwd",           requireSession(changeOwnPassword)},
      {Method::post, "/change-pwd/{userId}",  requireAdminSession(changeUserPassword)},
      {Method::get,  "/user",                 requireSession(showCurrentUser)},

      {Method::post, "/users",                requireAdminSession(addUser)},
      {Method::del,  "/users/{userId}",       requireAdminSession(removeUser)},

      {Method::get,  "/api-tokens",           requireSession(listApiTokens)},
      {Method::post, "/api-tokens",           requireSession(addApiToken)},
      {Method::del,  "/api-tokens/{tokenId}", announce("Request to delete API Token", requireSession(removeApiToken))},

      {Method::get,  "/measures",             requireSession(listMeasures)},
      {Method::post, "/measures",             requireSession(addMeasure)},
      {Method::get,  "/measures/{slug}",      requireSession(showMeasure)},
      {Method::del,  "/measures/{slug}",      requireSession(removeMeasure)},

      {Method::get,  "/measure/{slug}",       requireSession(listMeasurements)},
      {Method::post, "/measure/{slug}",       requireSession(addMeasurement)},
      {Method::get,  "/measure/{slug}/{id}",  requireSession(showMeasurement)},
      {Method::del,  "/measure/{slug}/{id}",  requireSession(removeMeasurement)},

      {Method::post, "/service/debug/stop",   debugStop(server)},
  };
  // clang-format on
}

// The method is compared first, so matchPath runs only for routes of the right method. The request
// is not const because matchPath takes it along with the pattern, before the handler reads its
// path parameters. An empty result tells the router that no route fitted.
std::optional<Reply> match(const std::vector<Route>& routes, const ApiContext& ctx, Request& request) {
  for (const Route& route : routes)
    if (route.method == request.method && http::matchPath(route.path, request)) return route.handler(ctx, request);
  return std::nullopt;
}

}  // namespace

void start(ApiContext ctx) {
  if (ctx.cfg.debug) log::setFilter(log::Level::debug);

  const std::string software = fmt::format("velmora_api/{}", API_VERSION);
  // The configured port is a 64-bit number but the server takes 16 bits: 8080 fits, 70000 does
  // not.
  http::Server server({.port = narrow<std::uint16_t>(ctx.cfg.port), .software = software});
  const std::vector<Route> routes = routeTable(server);
  // The static directory is fixed here from the working directory at startup. The callback's
  // references stay valid because run is called while these locals are alive.
  const http::Router router{
      .prefix = "/api",
      .staticDirectory = std::filesystem::current_path() / "public",
      .software = software,
      .match = [&](Request& request) { return match(routes, ctx, request); },
  };

  log::info("Listening on http://0.0.0.0:{}{}", server.port(), router.prefix);
  console::write("Starting 1 threads\n");
  server.run(router);
}

}  // namespace velmora
