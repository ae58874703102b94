#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/http/message.hpp"
#include "velmora_api/configuration.hpp"
#include "velmora_api/models.hpp"

namespace velmora {

/// The caller of one request, as the database has them at that moment.
struct Session {
  User user;
  DateTime issuedAt;
  DateTime expires;
};

using Handler = std::function<http::Reply(const ApiContext&, const http::Request&)>;
using SessionHandler = http::Reply (*)(const ApiContext&, const http::Request&, const Session&);

/// Runs the handler for a caller with a valid credential. Anyone else gets a 401 that does not say why.
Handler requireSession(SessionHandler handler);

/// The same, for administrators only.
Handler requireAdminSession(SessionHandler handler);

struct ApiCredential {
  std::string email;
  std::string tokenValue;
};

/// Reads the base64 of "address:token value". Throws Error.
ApiCredential parseApiCredential(std::string_view credential);

/// Logs in: gives a session token that lasts one day. Throws AuthError for a refusal.
std::string makeAuthToken(const ApiContext& ctx, std::string_view email, std::string_view password);

}  // namespace velmora
