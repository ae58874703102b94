/*
 * Finds out who sent a request and lets a wrapped route body run only for a known caller. Basic
 * credentials carry an address and an API token value, which is looked up by its hash; Bearer
 * credentials carry a signed token from makeAuthToken. Both ways load the user from the database
 * for the request at hand, so a deleted user or a changed admin flag counts from the next request
 * on. The steps below authenticate refuse by throwing, and authenticate turns that into an empty
 * result and a debug log line.
 */
#include "velmora_api/api/authentication.hpp"

#include "platform/base64.hpp"
#include "platform/jwt.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "velmora_api/api/replies.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;

/// One message for every refusal. The time still tells which addresses have an account: only those cost a hash.
constexpr const char* refusal = "invalid username or password";

// The issue time is trimmed first and the expiry is derived from it, so the two differ by exactly
// the lifetime: issued at 12:00:00 with 24h, the session ends at 12:00:00 UTC the next day.
Session newSession(User user, std::chrono::seconds lifetime = 24h) {
  const DateTime now = trimNanoSec(nowUtc());
  return {std::move(user), now, {now.instant + lifetime}};
}

/// Nothing unless exactly one user is known to have the address.
std::optional<User> findOnlyUser(const ApiContext& ctx, std::string_view email) try {
  std::vector<User> users = findUsersByEmail(ctx.db, email);
  if (users.size() != 1) return std::nullopt;
  return std::move(users.front());
} catch (const std::exception&) {
  return std::nullopt;
}

// The address must come first, because its user's salt is needed to hash the token value for the
// lookup.
Session fromApiToken(const ApiContext& ctx, std::string_view credential) {
  const auto [email, tokenValue] = parseApiCredential(credential);
  std::optional<User> user = findOnlyUser(ctx, email);
  if (!user) raiseEx(refusal);
  const std::vector<ApiToken> tokens = findApiTokensByHashedToken(ctx.db, hashWithSalt(tokenValue, user->salt).hash);
  if (tokens.size() != 1) raiseEx(refusal);
  const ApiToken& token = tokens.front();
  // A hash match is not enough: the token must also belong to the user named in the credential. A
  // token without an expiry skips the time test.
  if (token.userId != user->id || (token.expires && isEarlier(*token.expires, nowUtc()))) raiseEx(refusal);
  return newSession(std::move(*user), 1min);
}

std::string toJWT(const ApiContext& ctx, const Session& session) {
  auto claims = json::Text::object();
  claims.add("exp", session.expires.instant.time_since_epoch().count());
  claims.add("sub", toString(session.user.id));
  claims.add("iat", session.issuedAt.instant.time_since_epoch().count());
  return jwt::sign(claims, ctx.cfg.authSecret);
}

// A malformed id, a missing user and a database failure all give the same message.
User userOfSubject(const ApiContext& ctx, std::string_view subject) try {
  return getUser(ctx.db, parseUUID(subject));
} catch (const std::exception&) {
  raiseEx("unknown user");
}

// The claim counts seconds since 1970 in UTC, so 86400 reads as 1970-01-02 00:00:00.
DateTime timeClaim(const jwt::Token& token, std::string_view name) {
  return {std::chrono::sys_seconds(std::chrono::seconds(token.claim(name).as<std::int64_t>()))};
}

Session fromJWT(const ApiContext& ctx, std::string_view text) {
  const jwt::Token token = jwt::parse(text);
  // The signature is checked before a claim is used, since until then the subject and times could
  // be anyone's invention.
  if (!jwt::hasValidSignature(token, ctx.cfg.authSecret)) raiseEx("Unable to verify auth token.");
  jwt::checkTimeClaims(token, std::chrono::system_clock::now());
  return {userOfSubject(ctx, token.claim("sub").as<std::string>()), timeClaim(token, "iat"), timeClaim(token, "exp")};
}

Session extractSession(const ApiContext& ctx, const http::Request& request) {
  constexpr std::string_view basic = "Basic ";
  constexpr std::string_view bearer = "Bearer ";
  const std::optional<std::string_view> header = request.header("Authorization");
  if (!header) raiseEx("No auth token.");
  if (header->starts_with(basic)) return fromApiToken(ctx, header->substr(basic.size()));
  if (header->starts_with(bearer)) return fromJWT(ctx, header->substr(bearer.size()));
  raiseEx("Invalid Authentication type ('Bearer' and 'Basic'  supported).");
}

/// Any failure, of whatever kind, means that the caller is unknown.
std::optional<Session> authenticate(const ApiContext& ctx, const http::Request& request) try {
  return extractSession(ctx, request);
} catch (const std::exception& e) {
  log::debug("Auth failed: {}", e.what());
  return std::nullopt;
}

Reply unauthorized() {
  return respondWithStatus(Status::unauthorized, "Unauthorized", {{"WWW-Authenticate", "Bearer"}});
}

}  // namespace

// The handler is called outside authenticate's try block, so its own exceptions are not taken for
// a failed login.
Handler requireSession(SessionHandler handler) {
  return [handler](const ApiContext& ctx, const http::Request& request) {
    const std::optional<Session> session = authenticate(ctx, request);
    return session ? handler(ctx, request, *session) : unauthorized();
  };
}

// A known user who is not an administrator gets the same 401 as an unknown caller.
Handler requireAdminSession(SessionHandler handler) {
  return [handler](const ApiContext& ctx, const http::Request& request) {
    const std::optional<Session> session = authenticate(ctx, request);
    return session && session->user.isAdmin ? handler(ctx, request, *session) : unauthorized();
  };
}

// "YTpi" decodes to "a:b" and gives the address a and the token value b. The pieces are views into
// the local decoded text, so they are copied before it goes away.
ApiCredential parseApiCredential(std::string_view credential) {
  const std::string decoded = base64::decode(credential);
  const std::vector<std::string_view> pieces = split(decoded, ':');
  if (pieces.size() < 2) raiseEx("index out of bounds");
  return {std::string(pieces[0]), std::string(pieces[1])};
}

std::string makeAuthToken(const ApiContext& ctx, std::string_view email, std::string_view password) {
  // bcrypt stops at a zero byte, so a password that begins with one is the empty password.
  if (email.empty() || password.empty() || password.front() == '\0')
    throw AuthError("fields 'username' and 'password' required");
  std::optional<User> user = findOnlyUser(ctx, email);
  if (!user || !validatePwd(*user, password)) throw AuthError(refusal);
  return toJWT(ctx, newSession(std::move(*user)));
}

}  // namespace velmora
