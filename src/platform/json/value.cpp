#include "platform/json/value.hpp"

#include <boost/json/src.hpp>  // Boost.JSON is compiled here, so sanitizers and the optimiser see into it.

#include "platform/errors.hpp"

namespace velmora::json {

const Value* findMember(const Value& node, std::string_view name) {
  if (!node.is_object()) throw Error("the JSON value is not an object");
  return node.get_object().if_contains(name);
}

}  // namespace velmora::json
