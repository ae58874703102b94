#include "cliutils/settings.hpp"

#include <algorithm>
#include <cstdlib>

#include <fmt/core.h>

#include "platform/errors.hpp"
#include "platform/json/writer.hpp"
#include "platform/regex.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace velmora {
namespace {

std::string environmentName(std::string_view key) {
  std::string name = unicode::toUpper(key);
  std::ranges::replace(name, '-', '_');
  return name;
}

std::string memberName(std::string_view key) {
  static const Regex wordStart(R"(-\w)");
  return wordStart.replace(key, [](std::string_view match) { return unicode::toUpper(match.substr(1)); });
}

std::string settingText(const json::Value& member) {
  if (member.is<std::nullptr_t>()) return "";
  if (member.is<std::string>()) return member.as<std::string>();
  if (!member.is<double>()) return json::toString(member);
  const std::string text = fmt::format("{:.16g}", member.as<double>());
  return text.find_first_of(".e") == text.npos ? text + ".0" : text;
}

}  // namespace

std::string getVal(const ConfigSources& sources, std::string_view key) {
  if (const auto option = givenText(sources.args, fmt::format("--{}", key))) return *option;
  if (const char* variable = std::getenv(environmentName(key).c_str())) return variable;
  if (const json::Value* member = json::findMember(sources.json, memberName(key))) return settingText(*member);
  throw ValueError(fmt::format("cannot find a configuration value for \"{}\"", key));
}

std::string getVal(const ConfigSources& sources, std::string_view key, std::string_view defaultText) try {
  return getVal(sources, key);
} catch (const std::exception&) {
  return std::string(defaultText);
}

std::int64_t parseIntegerSetting(std::string_view text) {
  static const Regex groupedInteger(R"(\A[+-]?\d[\d_]*\z)");
  std::string plain(text);
  if (groupedInteger.occursIn(text)) std::erase(plain, '_');
  return parseInteger(plain);
}

}  // namespace velmora
