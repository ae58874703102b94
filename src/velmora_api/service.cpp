/*
 * Holds the rules above the data access: hashing and checking passwords, making token values and
 * slugs, and finding one record within its owner. The lookups turn an empty result into
 * NotFoundError, so their callers get a record or an exception.
 */
#include "velmora_api/service.hpp"

#include <fmt/core.h>

#include "platform/bcrypt.hpp"
#include "platform/crypto.hpp"
#include "platform/regex.hpp"
#include "platform/text.hpp"
#include "velmora_api/db.hpp"

namespace velmora {

HashAndSalt hashWithSalt(std::string_view password, std::string_view salt) {
  // The same password and salt give the same hash, which is what lets a hash be compared or
  // searched for later.
  const auto hash = bcrypt::hash(password, salt);
  if (!hash) raiseEx("not a bcrypt salt with a cost of 4 to 31");
  return {*hash, std::string(salt)};
}

PwdAndSalt hashPwd(std::string_view password, std::int8_t cost) {
  const auto [hash, salt] = hashWithSalt(password, bcrypt::generateSalt(cost));
  return {hash, salt};
}

bool validatePwd(const User& user, std::string_view password) {
  const auto hash = bcrypt::hash(password, user.salt);
  // No cost is passed, because a bcrypt salt carries its own. The test of `hash` comes first,
  // since an unusable salt leaves nothing to compare.
  return hash && crypto::equalInConstantTime(user.hashedPwd, *hash);
}

// `n` is a cost and not a length: a larger one does not give a longer text.
std::string randomString(std::int8_t n) { return bcrypt::generateSalt(n); }

std::string nameToSlug(std::string_view name) {
  static const Regex nonWordRun(R"(\W+)");
  // "Body Weight (kg)" becomes "body-weight-kg-": the ends are not trimmed. Different names can
  // share a slug, as "A b" and "a-b" do.
  std::string slug = nonWordRun.replace(name, [](std::string_view) { return "-"; });
  std::ranges::transform(slug, slug.begin(), toLowerAscii);
  return slug;
}

Measure getMeasureForSlug(const ApiContext& ctx, const UUID& userId, std::string_view slug) {
  auto measures = findMeasuresByUserIdAndSlug(ctx.db, toString(userId), slug);
  if (measures.empty()) throw NotFoundError(fmt::format("no measure named '{}'", slug));
  // The query sets no order, so if several measures shared the slug, the server would decide which
  // one is first.
  return std::move(measures.front());
}

Measurement getMeasurementForMeasure(const ApiContext& ctx, const UUID& measureId, const UUID& measurementId) {
  const std::string id = toString(measurementId);
  // With both ids as keys, a measurement of another measure is reported just like one that does
  // not exist.
  auto measurements = findMeasurementsByMeasureIdAndId(ctx.db, toString(measureId), id);
  if (measurements.empty()) throw NotFoundError(fmt::format("no measurement for is '{}'", id));
  return std::move(measurements.front());
}

}  // namespace velmora
