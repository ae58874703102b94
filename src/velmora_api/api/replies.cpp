/*
 * Builds the JSON replies of the routes: jsonReply and respondWithStatus shape the body, and both
 * pass through makeReply, which adds the content type and writes the body out as text.
 */
#include "velmora_api/api/replies.hpp"

#include "platform/log.hpp"

namespace velmora {
namespace {

Reply makeReply(Status status, http::Fields headers, json::Text body) {
  headers.push_back({"Content-Type", "application/json"});
  return {status, std::move(headers), std::move(body).str()};
}

}  // namespace

Reply jsonReply(json::Text value) { return makeReply(Status::ok, {}, std::move(value)); }

Reply respondWithStatus(Status status, std::string_view details, http::Fields extraHeaders) {
  auto body = json::Text::object();
  body.add("statusCode", static_cast<int>(status));
  body.add("status", toString(status));
  body.add("details", details);
  return makeReply(status, std::move(extraHeaders), std::move(body));
}

// The exception's text goes to the log alone; the client's "details" stays "".
Reply internalError(std::string_view heading, const std::exception& failure) {
  log::error("{}\n\t{}", heading, failure.what());
  return respondWithStatus(Status::internalServerError);
}

}  // namespace velmora
