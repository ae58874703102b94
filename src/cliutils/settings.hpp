#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cliutils/args.hpp"
#include "platform/json/value.hpp"

namespace velmora {

struct ConfigSources {
  Args args;
  json::Value json;
};

/// The text of a setting. The key db-name is sought as the option --db-name, then as the environment variable DB_NAME,
/// then as the member "dbName". Throws ValueError when it is nowhere, and Error when the document is not an object.
std::string getVal(const ConfigSources& sources, std::string_view key);

/// Gives `defaultText` when the lookup fails in any way.
std::string getVal(const ConfigSources& sources, std::string_view key, std::string_view defaultText);

/// Like `parseInteger`, but the digits may be grouped with "_".
std::int64_t parseIntegerSetting(std::string_view text);

}  // namespace velmora
