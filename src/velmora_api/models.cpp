/*
 * Builds the JSON objects for clients and a short text form of a user. The fields are listed by
 * hand, unlike the columns, which follow from the described members. A field added to a struct
 * therefore reaches the database by its description, but reaches clients only when it is added
 * here as well.
 */
#include "velmora_api/models.hpp"

#include <fmt/core.h>

namespace velmora {

json::Text toJson(const User& user) {
  auto object = json::Text::object();
  object.add("id", toString(user.id));
  object.add("email", user.email);
  object.add("displayName", user.displayName);
  object.add("isAdmin", user.isAdmin);
  return object;
}

json::Text toJson(const ApiToken& token) {
  auto object = json::Text::object();
  object.add("id", toString(token.id));
  object.add("userId", toString(token.userId));
  object.add("name", token.name);
  // A token without an expiry has no "expires" key at all, rather than a null.
  if (token.expires) object.add("expires", formatIso8601(*token.expires));
  return object;
}

json::Text toJson(const Measure& measure) {
  // Built first and added whole below, so a measure without entries still has an empty "analysis"
  // array.
  auto analysis = json::Text::array();
  for (const std::string& entry : measure.analysis) analysis.push(entry);

  auto object = json::Text::object();
  object.add("id", toString(measure.id));
  object.add("userId", toString(measure.userId));
  object.add("slug", measure.slug);
  object.add("name", measure.name);
  object.add("description", measure.description);
  object.add("domainUnits", measure.domainUnits);
  object.add("rangeUnits", measure.rangeUnits);
  object.add("analysis", analysis);
  // Both sources are left out when absent, while the units and the description are present even
  // when empty.
  if (measure.domainSource) object.add("domainSource", *measure.domainSource);
  if (measure.rangeSource) object.add("rangeSource", *measure.rangeSource);
  return object;
}

json::Text toJson(const Measurement& measurement) {
  auto object = json::Text::object();
  object.add("id", toString(measurement.id));
  object.add("measureId", toString(measurement.measureId));
  object.add("value", measurement.value);
  object.add("timestamp", formatIso8601(measurement.timestamp));
  // Already a json::Text, so unlike the id and the timestamp it needs no formatting here.
  object.add("extData", measurement.extData);
  return object;
}

std::string toString(const User& user) {
  // The precision cuts the id to its first seven characters: one that starts with 0f8fad5b shows
  // as 0f8fad5.
  return fmt::format("User {:.7} - {} <{}>", toString(user.id), user.displayName, user.email);
}

}  // namespace velmora
