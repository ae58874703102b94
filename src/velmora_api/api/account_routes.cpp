/*
 * Exchanges an address and password for a signed token, changes passwords and shows the caller's
 * own user record. logIn needs no session and leaves the checking to makeAuthToken. The two
 * password routes differ in where the user comes from, the session or the id in the path, and then
 * share storeNewPassword. Their catch clauses go from the specific errors to std::exception, since
 * C++ takes the first clause that fits, and what is left over ends in passwordChangeError.
 */
#include "platform/log.hpp"
#include "velmora_api/api/request_body.hpp"
#include "velmora_api/api/routes.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

// Works on its own copy of the user, so the session's record keeps the old hash. A missing or
// non-string newPassword throws BadRequestError before the database is touched.
Reply storeNewPassword(const ApiContext& ctx, User user, const json::Value& jsonBody) {
  // The salt stays: the user's API tokens are hashed under it.
  user.hashedPwd = hashWithSalt(getStringOrFail(jsonBody, "newPassword"), user.salt).hash;
  if (!updateUser(ctx.db, user)) return respondWithStatus(Status::internalServerError, "unable to change pwd");
  return respondWithStatus(Status::ok);
}

Reply passwordChangeError(const std::exception& failure) {
  log::error("internal error changing password: {}", failure.what());
  return respondWithStatus(Status::internalServerError);
}

}  // namespace

// Whatever fails after the JSON is parsed becomes a 401, even a missing 'email'. A value such as 5
// turns into "" in textOf, which makeAuthToken refuses.
Reply logIn(const ApiContext& ctx, const Request& request) try {
  const json::Value jsonBody = json::parse(request.body);
  const std::string email = textOf(getOrFail(jsonBody, "email"));
  const std::string pwd = textOf(getOrFail(jsonBody, "password"));
  return jsonReply(json::Text(makeAuthToken(ctx, email, pwd)));
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const std::exception& e) {
  return respondWithStatus(Status::unauthorized, e.what());
}

Reply changeOwnPassword(const ApiContext& ctx, const Request& request, const Session& session) try {
  const json::Value jsonBody = json::parse(request.body);
  // session.user was loaded for this request, so the check uses the hash from that load.
  if (!validatePwd(session.user, textOf(getOrFail(jsonBody, "oldPassword"))))
    throw AuthError("old password is incorrect");
  return storeNewPassword(ctx, session.user, jsonBody);
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const BadRequestError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const AuthError& e) {
  return respondWithStatus(Status::unauthorized, e.what());
} catch (const std::exception& e) {
  return passwordChangeError(e);
}

// The session parameter is unnamed because requireAdminSession has already tested it. The old
// password is not asked for.
Reply changeUserPassword(const ApiContext& ctx, const Request& request, const Session&) try {
  const json::Value jsonBody = json::parse(request.body);
  return storeNewPassword(ctx, getUser(ctx.db, parseUUID(request.param("userId"))), jsonBody);
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const ValueError&) {
  return respondWithStatus(Status::badRequest, "invalid UUID");
} catch (const BadRequestError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const NotFoundError&) {
  return respondWithStatus(Status::notFound, "no such user");
} catch (const std::exception& e) {
  return passwordChangeError(e);
}

Reply showCurrentUser(const ApiContext&, const Request&, const Session& session) {
  return jsonReply(toJson(session.user));
}

}  // namespace velmora
