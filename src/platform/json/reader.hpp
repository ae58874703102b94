#pragma once

#include <string_view>

#include "platform/errors.hpp"
#include "platform/json/value.hpp"

namespace velmora {

/// The message has the form: input(1, 0) Error: { expected
struct JsonParsingError : ValueError {
  using ValueError::ValueError;
};

namespace json {

/// Reads RFC 8259 in valid UTF-8, nested at most 1,000 deep. Of two members with one name, the later value stays, in
/// the place of the first. Throws JsonParsingError, whose message begins with `sourceName`, or OverflowError for a
/// number that no 64-bit integer or double holds.
Value parse(std::string_view text, std::string_view sourceName = "input");

}  // namespace json
}  // namespace velmora
