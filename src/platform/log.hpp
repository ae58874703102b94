#pragma once

#include <fmt/core.h>

/// One line for each message on standard output: the level's name, a blank and the message.
namespace velmora::log {

enum class Level { all, debug, info, notice, warn, error, fatal, none };

/// Messages below the level are dropped. At first every message passes.
void setFilter(Level level);

/// Errors and worse are flushed at once. So is the first line of each second, with all before it, in case the process
/// is too busy to call `console::flush`.
void write(Level level, fmt::string_view format, fmt::format_args args);

template <Level level>
struct Writer {
  template <class... Args>
  void operator()(fmt::format_string<const Args&...> format, const Args&... args) const {
    write(level, format, fmt::make_format_args(args...));
  }
};

inline constexpr Writer<Level::debug> debug;
inline constexpr Writer<Level::info> info;
inline constexpr Writer<Level::warn> warn;
inline constexpr Writer<Level::error> error;
inline constexpr Writer<Level::fatal> fatal;

}  // namespace velmora::log
