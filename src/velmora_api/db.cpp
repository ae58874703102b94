/*
 * Binds the record templates of db_common.hpp to the four record types, each function being one
 * statement on the connection that `db` holds. The finders pick the columns to match; the table
 * name comes from the record type. Their column names are plain literals that the compiler does
 * not check, so a field renamed in models.hpp must be renamed here too, in the database's
 * spelling.
 */
#include "velmora_api/db.hpp"

namespace velmora {

std::vector<User> findUsersByEmail(const ApiDb& db, std::string_view email) {
  return findRecords<User>(db.conn, {{"email", email}});
}

User getUser(const ApiDb& db, const UUID& id) { return getRecord<User>(db.conn, id); }
// The id must still be all zero, or AssertionError is thrown before anything is sent.
User createUser(const ApiDb& db, User user) { return createRecord(db.conn, std::move(user)); }
// Writes every column but the id, so fields left at their defaults replace the stored ones, the
// password hash and the salt included.
bool updateUser(const ApiDb& db, const User& user) { return updateRecord(db.conn, user); }
bool deleteUser(const ApiDb& db, const User& user) { return deleteRecord(db.conn, user); }

std::vector<ApiToken> findApiTokensByHashedToken(const ApiDb& db, std::string_view hashedToken) {
  return findRecords<ApiToken>(db.conn, {{"hashed_token", hashedToken}});
}

std::vector<ApiToken> findApiTokensByUserId(const ApiDb& db, std::string_view userId) {
  return findRecords<ApiToken>(db.conn, {{"user_id", userId}});
}

ApiToken getApiToken(const ApiDb& db, const UUID& id) { return getRecord<ApiToken>(db.conn, id); }
ApiToken createApiToken(const ApiDb& db, ApiToken token) { return createRecord(db.conn, std::move(token)); }
bool deleteApiToken(const ApiDb& db, const ApiToken& token) { return deleteRecord(db.conn, token); }

std::vector<Measure> findMeasuresByUserId(const ApiDb& db, std::string_view userId) {
  return findRecords<Measure>(db.conn, {{"user_id", userId}});
}

// The two keys become "user_id = ? AND slug = ?", with the values sent in the same order.
std::vector<Measure> findMeasuresByUserIdAndSlug(const ApiDb& db, std::string_view userId, std::string_view slug) {
  return findRecords<Measure>(db.conn, {{"user_id", userId}, {"slug", slug}});
}

Measure createMeasure(const ApiDb& db, Measure measure) { return createRecord(db.conn, std::move(measure)); }
bool deleteMeasure(const ApiDb& db, const Measure& measure) { return deleteRecord(db.conn, measure); }

std::vector<Measurement> findMeasurementsByMeasureId(const ApiDb& db, std::string_view measureId) {
  return findRecords<Measurement>(db.conn, {{"measure_id", measureId}});
}

// The id alone would name the row. With the measure as a second key, a measurement that belongs to
// another measure gives an empty vector.
std::vector<Measurement> findMeasurementsByMeasureIdAndId(const ApiDb& db, std::string_view measureId,
                                                          std::string_view id) {
  return findRecords<Measurement>(db.conn, {{"measure_id", measureId}, {"id", id}});
}

Measurement createMeasurement(const ApiDb& db, Measurement measurement) {
  return createRecord(db.conn, std::move(measurement));
}

bool deleteMeasurement(const ApiDb& db, const Measurement& measurement) { return deleteRecord(db.conn, measurement); }

}  // namespace velmora
