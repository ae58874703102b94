#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace velmora {

using namespace std::literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

/// The rows of a table of inputs and expected texts.
using TextCases = std::initializer_list<std::pair<std::string, std::string>>;

/// The message of the `Kind` that `action` throws.
template <class Kind>
std::string failureOf(auto action) try {
  action();
  return "(no failure)";
} catch (const Kind& e) {
  return e.what();
}

inline void setLocalZone(const char* zone) {
  setenv("TZ", zone, 1);
  tzset();
}

}  // namespace velmora
