#pragma once

#include <cstdint>
#include <string>

#include "platform/errors.hpp"
#include "platform/json/value.hpp"
#include "velmora_api/db_connection.hpp"

namespace velmora {

struct ApiConfig {
  std::string authSecret;  ///< Signs session tokens. While it is empty, none is issued or accepted.
  std::string dbConnString;
  bool debug = false;  ///< Lets anyone stop the server.
  std::int64_t port = 0;
  std::int8_t pwdCost = 0;  ///< The bcrypt cost of new salts.
};

inline const ApiConfig DEFAULT_CONFIG{
    .authSecret = "", .dbConnString = "", .debug = false, .port = 8080, .pwdCost = 11};

inline json::Value toJson(const ApiConfig& cfg) {
  return json::Object{
      {"authSecret", cfg.authSecret}, {"dbConnString", cfg.dbConnString}, {"debug", cfg.debug}, {"port", cfg.port},
      {"pwdCost", cfg.pwdCost},
  };
}

struct ApiContext {
  ApiConfig cfg;
  ApiDb db;
};

/// A failed login or password check.
struct AuthError : Error {
  using Error::Error;
};

/// A request body that lacks a member, or has one of the wrong kind.
struct BadRequestError : Error {
  using Error::Error;
};

[[noreturn]] inline void raiseEx(const std::string& reason) { throw Error(reason); }

}  // namespace velmora
