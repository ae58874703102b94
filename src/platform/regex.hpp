#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace velmora {

/// A compiled pattern over bytes, without Unicode mode.
class Regex {
 public:
  using Replacer = std::function<std::string(std::string_view match)>;

  /// Throws Error for a malformed pattern.
  explicit Regex(const char* pattern);

  bool occursIn(std::string_view text) const;

  /// Replaces every match that is not empty by what `replacer` makes of it.
  std::string replace(std::string_view text, const Replacer& replacer) const;

 private:
  std::shared_ptr<pcre2_real_code_8> code_;
};

}  // namespace velmora
