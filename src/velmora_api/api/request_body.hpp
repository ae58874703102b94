#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/reader.hpp"

// The members of a parsed request body. Seeking one in a body that is not an object throws a plain Error.
namespace velmora {

/// Throws BadRequestError when the member is absent.
const json::Value& getOrFail(const json::Value& node, std::string_view key, std::string_view objectName = "");

/// Gives null when the member is absent.
const json::Value& getIfExists(const json::Value& node, std::string_view key);

/// The string, or "" for a value of any other kind.
std::string textOf(const json::Value& member);

// For members where a quiet default would lose a reading or lock a user out. Both throw BadRequestError when the
// member is absent or of another kind.
std::string getStringOrFail(const json::Value& node, std::string_view key);
std::int64_t getIntegerOrFail(const json::Value& node, std::string_view key);

}  // namespace velmora
