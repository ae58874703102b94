#pragma once

#include <map>
#include <optional>
#include <string>

#include <docopt/docopt.h>

namespace velmora {

/// The parsed command line, by keys such as "serve", "<password>" and "--config".
using Args = std::map<std::string, docopt::value>;

/// Whether the key has a value that is true, not zero or not empty.
bool isGiven(const Args& args, const std::string& key);

/// The text of an argument or option that is given.
std::optional<std::string> givenText(const Args& args, const std::string& key);

}  // namespace velmora
