#include "platform/log.hpp"

#include <ctime>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/console.hpp"

namespace velmora::log {
namespace {

constexpr std::string_view levelNames[] = {"DEBUG", "DEBUG", "INFO", "NOTICE", "WARN", "ERROR", "FATAL", "NONE"};

Level filter = Level::all;
std::time_t lastLineTime = 0;

}  // namespace

void setFilter(Level level) { filter = level; }

void write(Level level, fmt::string_view format, fmt::format_args args) {
  if (level < filter) return;
  fmt::memory_buffer line;
  line.append(levelNames[static_cast<int>(level)]);
  line.push_back(' ');
  fmt::vformat_to(fmt::appender(line), format, args);
  line.push_back('\n');
  console::write({line.data(), line.size()});
  const std::time_t now = std::time(nullptr);
  if (std::exchange(lastLineTime, now) != now || level >= Level::error) console::flush();
}

}  // namespace velmora::log
