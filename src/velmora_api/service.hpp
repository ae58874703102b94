#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "velmora_api/configuration.hpp"
#include "velmora_api/models.hpp"

namespace velmora {

// Two pairs of one shape, because the hashpwd command prints each with the names of its fields.
struct HashAndSalt {
  std::string hash;
  std::string salt;
};

struct PwdAndSalt {
  std::string pwd;  ///< Hashed.
  std::string salt;
};

/// Throws a plain Error for a salt that is not a bcrypt salt.
HashAndSalt hashWithSalt(std::string_view password, std::string_view salt);

/// Hashes under a fresh salt. Throws a plain Error for a cost that is negative or above 31.
PwdAndSalt hashPwd(std::string_view password, std::int8_t cost);

/// False also when the stored salt is not a bcrypt salt.
bool validatePwd(const User& user, std::string_view password);

/// A new API token value: a fresh salt of cost `n`, which carries 128 random bits and has no ":".
std::string randomString(std::int8_t n);

/// Lower-cases the name and turns each run of bytes other than ASCII letters, digits and "_" into one "-".
std::string nameToSlug(std::string_view name);

/// Looks only among the user's own measures. Throws NotFoundError.
Measure getMeasureForSlug(const ApiContext& ctx, const UUID& userId, std::string_view slug);

/// Looks only among the measure's own measurements. Throws NotFoundError.
Measurement getMeasurementForMeasure(const ApiContext& ctx, const UUID& measureId, const UUID& measurementId);

}  // namespace velmora
