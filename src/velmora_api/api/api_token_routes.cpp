/*
 * Lets a signed-in user list, create and delete API tokens. The database is given a token's hash,
 * while the plain value goes out once, in the reply to its creation. fromApiToken later repeats
 * the same salted hash to find the token again, so both places must hash alike.
 */
#include "platform/log.hpp"
#include "velmora_api/api/request_body.hpp"
#include "velmora_api/api/routes.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"

namespace velmora {

Reply listApiTokens(const ApiContext& ctx, const Request&, const Session& session) {
  return jsonReply(toJson(findApiTokensByUserId(ctx.db, toString(session.user.id))));
}

Reply addApiToken(const ApiContext& ctx, const Request& request, const Session& session) try {
  // The parsed body is a temporary that lives until the end of this statement. textOf returns a
  // copy, so the name outlives it.
  const std::string name = textOf(getOrFail(json::parse(request.body), "name"));
  const std::string tokenValue = randomString(ctx.cfg.pwdCost);
  // Under the owner's salt a value always gives the same hash, by which the token can be found.
  const std::string hash = hashWithSalt(tokenValue, session.user.salt).hash;
  json::Text respToken = toJson(createApiToken(ctx.db, {.userId = session.user.id, .name = name, .hashedToken = hash}));
  // The stored record has no plain value, so it is added to the reply here. A caller who loses it
  // needs a new token.
  respToken.add("value", tokenValue);
  return jsonReply(std::move(respToken));
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const BadRequestError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const std::exception& e) {
  log::debug("{}", e.what());
  return respondWithStatus(Status::internalServerError);
}

Reply removeApiToken(const ApiContext& ctx, const Request& request, const Session& session) try {
  const ApiToken token = getApiToken(ctx.db, parseUUID(request.param("tokenId")));
  // Another user's token gets the same 404 as an unknown id, so the reply does not reveal that it
  // exists.
  if (token.userId != session.user.id) return respondWithStatus(Status::notFound);
  return respondWithStatus(deleteApiToken(ctx.db, token) ? Status::ok : Status::internalServerError);
} catch (const std::exception&) {
  return respondWithStatus(Status::notFound);
}

}  // namespace velmora
