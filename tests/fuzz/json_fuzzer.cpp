#include <boost/json/src.hpp>

#include "fuzzer.hpp"
#include "platform/json/reader.hpp"
#include "platform/json/writer.hpp"
#include "platform/unicode.hpp"

void velmora::checkProperties(std::string_view input) {
  // Any bytes are written as a string that reads back as the same characters.
  const json::Value string = json::parse(json::Text(input).str());
  assert(unicode::decode(string.as<std::string>()) == unicode::decode(input));

  const auto value = accepted<Error>([&] { return json::parse(input); });
  if (!value) return;
  const std::string written = json::toString(*value);
  assert(json::parse(written) == *value);
  assert(json::toString(json::parse(written)) == written);

  // What we accept, an independent reader accepts too, unless an exponent is too long for it.
  boost::json::error_code error;
  boost::json::parse(input, error, {}, {.max_depth = 1000});
  assert(!error || error == boost::json::error::exponent_overflow);
}
