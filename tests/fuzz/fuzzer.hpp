#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/errors.hpp"
#include "platform/log.hpp"

namespace velmora {

/// Each fuzzer defines this, and asserts in it what must hold for every input.
void checkProperties(std::string_view input);

/// Nothing when the reader refuses its input with a `Refusal`. Any other failure is a finding.
template <class Refusal, class Reader>
auto accepted(Reader read) -> std::optional<decltype(read())> try {
  return read();
} catch (const Refusal&) {
  return std::nullopt;
}

}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::log::setFilter(velmora::log::Level::none);
  velmora::checkProperties({reinterpret_cast<const char*>(data), size});
  return 0;
}
