#include "cliutils/args.hpp"

namespace velmora {

bool isGiven(const Args& args, const std::string& key) {
  const auto entry = args.find(key);
  if (entry == args.end()) return false;
  const docopt::value& value = entry->second;
  if (value.isBool()) return value.asBool();
  if (value.isLong()) return value.asLong() != 0;
  if (value.isString()) return !value.asString().empty();
  return value.isStringList() && !value.asStringList().empty();
}

std::optional<std::string> givenText(const Args& args, const std::string& key) {
  if (!isGiven(args, key)) return std::nullopt;
  const docopt::value& value = args.at(key);
  return value.isStringList() ? value.asStringList().front() : value.asString();
}

}  // namespace velmora
