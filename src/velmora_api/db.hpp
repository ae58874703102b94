/*
 * Declares the typed operations on stored records, so that callers name an operation instead of a
 * table or a column. Records come back by value and stay usable after the query's result is freed.
 * The id that a create returns is what later gets, updates and deletes go by.
 */
#pragma once

#include <string_view>
#include <vector>

#include "velmora_api/db_common.hpp"
#include "velmora_api/models.hpp"

// Every way in which stored records are read or written, one statement each. A rejected statement throws DbError,
// except that a delete gives false. A get throws NotFoundError.
namespace velmora {

std::vector<User> findUsersByEmail(const ApiDb& db, std::string_view email);
User getUser(const ApiDb& db, const UUID& id);
// Go on with the returned record: `user` is the function's own copy, so the caller's original
// keeps its zero id.
User createUser(const ApiDb& db, User user);
bool updateUser(const ApiDb& db, const User& user);
bool deleteUser(const ApiDb& db, const User& user);

std::vector<ApiToken> findApiTokensByHashedToken(const ApiDb& db, std::string_view hashedToken);
std::vector<ApiToken> findApiTokensByUserId(const ApiDb& db, std::string_view userId);
ApiToken getApiToken(const ApiDb& db, const UUID& id);
ApiToken createApiToken(const ApiDb& db, ApiToken token);
bool deleteApiToken(const ApiDb& db, const ApiToken& token);

// A user without measures gives an empty vector, not an error; the same holds for the other
// finders.
std::vector<Measure> findMeasuresByUserId(const ApiDb& db, std::string_view userId);
std::vector<Measure> findMeasuresByUserIdAndSlug(const ApiDb& db, std::string_view userId, std::string_view slug);
Measure createMeasure(const ApiDb& db, Measure measure);
bool deleteMeasure(const ApiDb& db, const Measure& measure);

std::vector<Measurement> findMeasurementsByMeasureId(const ApiDb& db, std::string_view measureId);
std::vector<Measurement> findMeasurementsByMeasureIdAndId(const ApiDb& db, std::string_view measureId,
                                                          std::string_view id);
Measurement createMeasurement(const ApiDb& db, Measurement measurement);
bool deleteMeasurement(const ApiDb& db, const Measurement& measurement);

}  // namespace velmora
