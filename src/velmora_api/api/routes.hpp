/*
 * Declares the functions that the route table binds to paths. Those that take a Session cannot be
 * called without one, so the table wraps them in requireSession or requireAdminSession, which
 * supply it; logIn has no such parameter and is bound directly. The signatures must match
 * SessionHandler exactly, as that is a plain function pointer.
 */
#pragma once

#include "velmora_api/api/authentication.hpp"
#include "velmora_api/api/replies.hpp"

// The bodies of the routes. The table in start.cpp gives their paths and says who may call them.
namespace velmora {

using http::Request;

// account_routes.cpp
Reply logIn(const ApiContext&, const Request&);
Reply changeOwnPassword(const ApiContext&, const Request&, const Session&);
// Sets the password of the user named in the path, without the old one, so it belongs behind
// requireAdminSession.
Reply changeUserPassword(const ApiContext&, const Request&, const Session&);
Reply showCurrentUser(const ApiContext&, const Request&, const Session&);

// user_routes.cpp
Reply addUser(const ApiContext&, const Request&, const Session&);
Reply removeUser(const ApiContext&, const Request&, const Session&);

// api_token_routes.cpp
Reply listApiTokens(const ApiContext&, const Request&, const Session&);
Reply addApiToken(const ApiContext&, const Request&, const Session&);
Reply removeApiToken(const ApiContext&, const Request&, const Session&);

// measure_routes.cpp
Reply listMeasures(const ApiContext&, const Request&, const Session&);
Reply addMeasure(const ApiContext&, const Request&, const Session&);
Reply showMeasure(const ApiContext&, const Request&, const Session&);
Reply removeMeasure(const ApiContext&, const Request&, const Session&);

// measurement_routes.cpp
Reply listMeasurements(const ApiContext&, const Request&, const Session&);
Reply addMeasurement(const ApiContext&, const Request&, const Session&);
Reply showMeasurement(const ApiContext&, const Request&, const Session&);
Reply removeMeasurement(const ApiContext&, const Request&, const Session&);

}  // namespace velmora
