#include "platform/json/value.hpp"

#include <boost/json/src.hpp>  // Boost.JSON is compiled here, so sanitizers and the optimiser see into it.

#include "platform/errors.hpp"

namespace velmora::json {

const Object& requireObject(const Value& node) {
  if (!node.is_object()) throw Error("the JSON value is not an object");
  return node.get_object();
}

const Value* findMember(const Value& node, std::string_view name) { return requireObject(node).if_contains(name); }

}  // namespace velmora::json
