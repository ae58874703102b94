/*
 * Gives the API's version text as a compile-time constant.
 */
#pragma once

#include <string_view>

namespace velmora {

constexpr std::string_view API_VERSION = "0.1.0";

}  // namespace velmora
