#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "platform/json/writer.hpp"
#include "platform/uuid.hpp"
#include "timeutils/date_time.hpp"

namespace velmora {

// The table of a record follows from its `typeName`, and its columns from its described fields, of which `id` is the
// first. The id is all zero until the database has assigned one.

struct User {
  static constexpr std::string_view typeName = "User";

  UUID id{};
  std::string displayName;
  std::string email;
  std::string hashedPwd;
  std::string salt;  ///< Of the password, and of the user's API tokens too.
  bool isAdmin = false;
};
BOOST_DESCRIBE_STRUCT(User, (), (id, displayName, email, hashedPwd, salt, isAdmin))

struct ApiToken {
  static constexpr std::string_view typeName = "ApiToken";

  UUID id{};
  UUID userId;
  std::string name;
  std::optional<DateTime> expires{};
  std::string hashedToken;
};
BOOST_DESCRIBE_STRUCT(ApiToken, (), (id, userId, name, expires, hashedToken))

struct Measure {
  static constexpr std::string_view typeName = "Measure";

  UUID id{};
  UUID userId;
  std::string slug;
  std::string name;
  std::string description{};
  std::optional<std::string> domainSource{};
  std::string domainUnits{};
  std::optional<std::string> rangeSource{};
  std::string rangeUnits{};
  std::vector<std::string> analysis{};
};
BOOST_DESCRIBE_STRUCT(Measure, (),
                      (id, userId, slug, name, description, domainSource, domainUnits, rangeSource, rangeUnits,
                       analysis))

struct Measurement {
  static constexpr std::string_view typeName = "Measurement";

  UUID id{};
  UUID measureId;
  std::int64_t value = 0;
  DateTime timestamp;
  json::Text extData{nullptr};  ///< Not a tree, which takes many times the memory in every row of a list.
};
BOOST_DESCRIBE_STRUCT(Measurement, (), (id, measureId, value, timestamp, extData))

// The forms that clients see. None holds a hash or a salt.
json::Text toJson(const User& user);
json::Text toJson(const ApiToken& token);
json::Text toJson(const Measure& measure);
json::Text toJson(const Measurement& measurement);

template <class Record>
json::Text toJson(const std::vector<Record>& records) {
  auto array = json::Text::array(records.size());
  for (const Record& record : records) array.push(toJson(record));
  return array;
}

std::string toString(const User& user);

}  // namespace velmora
