/*
 * Finds object members by a linear search. The pointer returned leads into the node, so it must
 * not outlive or survive changes to it.
 */
#include "platform/json/value.hpp"

#include "platform/errors.hpp"

namespace velmora::json {

const Object& requireObject(const Value& node) {
  if (!node.is<Object>()) throw Error("the JSON value is not an object");
  return node.as<Object>();
}

const Value* findMember(const Value& node, std::string_view name) {
  for (const auto& [memberName, value] : requireObject(node))
    if (memberName == name) return &value;
  return nullptr;
}

}  // namespace velmora::json
