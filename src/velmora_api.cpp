#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>

#include <fmt/ranges.h>

#include "cliutils/settings.hpp"
#include "platform/bcrypt.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "platform/json/reader.hpp"
#include "platform/libraries.hpp"
#include "platform/log.hpp"
#include "platform/text.hpp"
#include "velmora_api/api/start.hpp"
#include "velmora_api/configuration.hpp"
#include "velmora_api/db.hpp"
#include "velmora_api/service.hpp"
#include "velmora_api/version.hpp"

namespace velmora {
namespace {

constexpr std::string_view usageLines = R"(Usage:
  velmora_api test [options]
  velmora_api serve [options]
  velmora_api hashpwd <password> [options])";

constexpr std::string_view optionLines =
    R"(  -C, --config <cfgFile>    Location of the config file (defaults to velmora.config.json)
  --salt <salt>             Use a given salt for password hashing
  --pwdCost <cost>             Specify the cost for password hashing)";

constexpr std::string_view TEST_USER_EMAIL = "admin@localhost";

// The command line

/// docopt takes an empty word after an option for a missing argument, but it accepts --salt= for an empty one.
std::vector<std::string> joinEmptyArguments(std::span<char*> words) {
  std::vector<std::string> joined;
  for (const std::string_view word : words) {
    const std::string option = joined.empty() ? "" : joined.back() == "-C" ? "--config" : joined.back();
    if (word.empty() && option.starts_with("--") && option.find('=') == option.npos)
      joined.back() = option + '=';
    else
      joined.emplace_back(word);
  }
  return joined;
}

/// Throws docopt's exceptions for help, for the version and for a usage error.
Args parseArgs(std::span<char*> words) {
  // Unlike the help text, no blank line follows "Options:": docopt would read no further.
  const std::string doc = fmt::format("{}\n\nOptions:\n{}\n", usageLines, optionLines);
  return docopt::docopt_parse(doc, joinEmptyArguments(words));
}

// The application context

json::Value readConfigFile(const std::string& path) try {
  return json::parse(readFile(path), path);
} catch (const std::exception& e) {
  json::Value defaults = toJson(DEFAULT_CONFIG);
  if (std::error_code ignored; std::filesystem::is_regular_file(path, ignored)) {
    log::warn("Cannot read configuration file \"{}\":\n\t{}", path, e.what());
  } else {
    log::info("created new configuration file \"{}\"", path);
    writeFile(path, json::toString(defaults));
  }
  return defaults;
}

ApiConfig loadConfig(const Args& args) {
  const ConfigSources sources{args, readConfigFile(givenText(args, "--config").value_or("velmora_api.config.json"))};
  return {
      .authSecret = getVal(sources, "authSecret"),
      .dbConnString = getVal(sources, "dbConnString"),
      .debug = parseBool(getVal(sources, "debug", "false")),
      .port = parseIntegerSetting(getVal(sources, "port", std::to_string(DEFAULT_CONFIG.port))),
      .pwdCost =
          narrow<std::int8_t>(parseIntegerSetting(getVal(sources, "pwdCost", std::to_string(DEFAULT_CONFIG.pwdCost)))),
  };
}

ApiContext initContext(const Args& args) {
  ApiContext ctx;
  try {
    ctx.cfg = loadConfig(args);
  } catch (const std::exception& e) {
    raiseEx(fmt::format("Unable to load configuration: \n\t{}", e.what()));
  }
  try {
    ctx.db = connect(ctx.cfg.dbConnString);
  } catch (const std::exception& e) {
    raiseEx(fmt::format("Unable to connect to the database:\n\t{}", e.what()));
  }
  return ctx;
}

// The commands

std::string quote(std::string_view text) {
  constexpr std::string_view special = "\a\b\t\n\v\f\r\x1B\"'\\";
  constexpr std::string_view names = "abtnvfce\"'\\";
  std::string quoted = "\"";
  for (const char c : text) {
    const std::size_t index = special.find(c);
    quoted += index == special.npos ? escapeControls({&c, 1}) : std::string{'\\', names[index]};
  }
  return quoted + '"';
}

void hashpwd(const Args& args, const ApiContext& ctx) {
  const std::string& password = args.at("<password>").asString();
  if (const auto givenSalt = givenText(args, "--salt")) {
    const auto [hash, salt] = hashWithSalt(password, *givenSalt);
    console::printLine(fmt::format("(hash: {}, salt: {})", quote(hash), quote(salt)));
  } else {
    const auto [pwd, salt] = hashPwd(password, ctx.cfg.pwdCost);
    console::printLine(fmt::format("(pwd: {}, salt: {})", quote(pwd), quote(salt)));
  }
}

void test(const ApiContext& ctx) {
  console::printLine("test");
  std::vector<std::string> users;
  for (const User& user : findUsersByEmail(ctx.db, TEST_USER_EMAIL)) users.push_back(toString(user));
  console::printLine(fmt::format("@[{}]", fmt::join(users, ", ")));
  console::printLine(bcrypt::generateSalt(ctx.cfg.pwdCost));
}

int run(std::span<char*> words) try {
  const Args args = parseArgs(words);
  const ApiContext ctx = initContext(args);
  if (isGiven(args, "hashpwd")) hashpwd(args, ctx);
  if (isGiven(args, "test")) test(ctx);
  if (isGiven(args, "serve")) start(ctx);
  return EXIT_SUCCESS;
} catch (const docopt::DocoptExitHelp&) {
  console::write(fmt::format("{}\n\nOptions:\n\n{}\n", usageLines, optionLines));
  return EXIT_SUCCESS;
} catch (const docopt::DocoptExitVersion&) {
  console::write(fmt::format("{}\n", API_VERSION));
  return EXIT_SUCCESS;
} catch (const docopt::DocoptArgumentError&) {
  std::cerr << usageLines << '\n';
  return EXIT_FAILURE;
} catch (const std::exception& e) {
  log::fatal("qor: {}", e.what());
  return EXIT_FAILURE;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  velmora::console::guardStandardStreams();
  velmora::libraries();  // A missing library ends every run here, not some later request.
  return velmora::run({argv + 1, argv + argc});
}
