#include "platform/regex.hpp"

#include <optional>

#include <fmt/core.h>

#include "platform/errors.hpp"
#include "platform/libraries.hpp"

namespace velmora {
namespace {

const Libraries::Pcre& pcre() { return libraries().pcre; }

/// Walks the matches of a pattern in a text.
class Search {
 public:
  Search(const pcre2_code& code, std::string_view text) : code_(code), text_(text) {}

  /// The first match from `offset` on that is not empty.
  std::optional<std::string_view> find(std::size_t offset) {
    if (offset == text_.size()) return std::nullopt;
    const int result = pcre().match(&code_, reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), offset,
                                    PCRE2_NOTEMPTY, match_.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) throw Error(fmt::format("cannot match a regular expression: error {}", result));
    const PCRE2_SIZE* const bounds = pcre().getOvectorPointer(match_.get());
    return text_.substr(bounds[0], bounds[1] - bounds[0]);
  }

 private:
  const pcre2_code& code_;
  std::string_view text_;
  std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> match_{pcre().matchDataCreate(1, nullptr),
                                                                        pcre().matchDataFree};
};

}  // namespace

Regex::Regex(const char* pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_.reset(pcre().compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr),
              pcre().codeFree);
  if (!code_) throw Error(fmt::format("invalid regular expression: {}", pattern));
}

bool Regex::occursIn(std::string_view text) const { return Search(*code_, text).find(0).has_value(); }

std::string Regex::replace(std::string_view text, const Replacer& replacer) const {
  Search search(*code_, text);
  std::string result;
  std::size_t done = 0;
  while (const auto match = search.find(done)) {
    const std::size_t start = match->data() - text.data();
    result.append(text, done, start - done).append(replacer(*match));
    done = start + match->size();
  }
  return result.append(text, done);
}

}  // namespace velmora
