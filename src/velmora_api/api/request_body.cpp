/*
 * Reads members out of a parsed body, strictly or leniently. getOrFail and getIfExists return
 * references, so the parsed body must outlive them, while the typed readers return copies.
 */
#include "velmora_api/api/request_body.hpp"

#include <fmt/core.h>

#include "velmora_api/configuration.hpp"

namespace velmora {

const json::Value& getOrFail(const json::Value& node, std::string_view key, std::string_view objectName) {
  const json::Value* member = json::findMember(node, key);
  if (!member) throw BadRequestError(fmt::format("{} missing key '{}'", objectName, key));
  return *member;
}

// The shared null is static because a reference to it is returned and must stay valid after the
// call.
const json::Value& getIfExists(const json::Value& node, std::string_view key) {
  static const json::Value null;
  const json::Value* member = json::findMember(node, key);
  return member ? *member : null;
}

std::string textOf(const json::Value& member) { return member.is<std::string>() ? member.as<std::string>() : ""; }

// The kind is tested before textOf, which would turn a number into "" without complaint. An empty
// string passes.
std::string getStringOrFail(const json::Value& node, std::string_view key) {
  const json::Value& member = getOrFail(node, key);
  if (!member.is<std::string>()) throw BadRequestError(fmt::format("member '{}' must be a string", key));
  return textOf(member);
}

std::int64_t getIntegerOrFail(const json::Value& node, std::string_view key) {
  const json::Value& member = getOrFail(node, key);
  if (!member.is<std::int64_t>()) throw BadRequestError(fmt::format("member '{}' must be an integer", key));
  return member.as<std::int64_t>();
}

}  // namespace velmora
