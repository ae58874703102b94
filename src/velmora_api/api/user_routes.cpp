/*
 * Creates and deletes users on behalf of an administrator. The check for that lies in the route
 * table, so the session parameters go unused here.
 */
#include "velmora_api/api/request_body.hpp"
#include "velmora_api/api/routes.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"

namespace velmora {

Reply addUser(const ApiContext& ctx, const Request& request, const Session&) try {
  const json::Value body = json::parse(request.body);
  // The password is read first, so its absence is reported ahead of other missing members. Hashing
  // makes a new salt, which is stored with the user for later checks.
  const PwdAndSalt pwdAndSalt = hashPwd(getStringOrFail(body, "password"), ctx.cfg.pwdCost);
  const User newUser{
      .displayName = textOf(getOrFail(body, "displayName")),
      .email = getStringOrFail(body, "email"),
      .hashedPwd = pwdAndSalt.pwd,
      .salt = pwdAndSalt.salt,
      .isAdmin = false,
  };
  return jsonReply(toJson(createUser(ctx.db, newUser)));
} catch (const JsonParsingError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const BadRequestError& e) {
  return respondWithStatus(Status::badRequest, e.what());
} catch (const std::exception& e) {
  return internalError("Could not create new user:", e);
}

// A malformed id, an unknown user and any other exception all give a 404; only a delete that
// reports failure gives a 500.
Reply removeUser(const ApiContext& ctx, const Request& request, const Session&) try {
  const User user = getUser(ctx.db, parseUUID(request.param("userId")));
  if (!deleteUser(ctx.db, user)) return respondWithStatus(Status::internalServerError, "unable to delete user");
  return respondWithStatus(Status::ok);
} catch (const std::exception&) {
  return respondWithStatus(Status::notFound);
}

}  // namespace velmora
