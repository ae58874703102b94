/*
 * Translates between C++ values and the texts PostgreSQL uses: field names to column names, and
 * lists of texts to array literals and back. The reader is a small state machine fed one character
 * at a time, and it undoes the quoting that the array form of dbFormat applies.
 */
#include "velmora_api/db_util.hpp"

#include <utility>

#include "platform/errors.hpp"
#include "platform/unicode.hpp"

namespace velmora {
namespace {

/// Takes the characters between the braces of an array, one at a time.
class ArrayReader {
 public:
  void read(char c) {
    const bool quote = c == '"' && !escaped_;
    switch (state_) {
      case State::expectStart:
        if (c == ' ') return;
        // The first character of an unquoted element belongs to it and goes on to `append`; an
        // opening quote does not.
        state_ = c == '"' ? State::inQuote : State::inValue;
        if (c == '"') return;
        break;
      case State::inQuote:
        if (!quote) break;
        state_ = State::afterQuote;
        return;
      case State::inValue:
        if (quote) throw ValueError("Invalid DB array value (cannot have '\"' in the middle of an unquoted string).");
        if (c == ',') return endElement();
        break;
      case State::afterQuote:
        if (c == ' ') return;
        if (c == ',') return endElement();
        break;
    }
    append(c);
  }

  std::vector<std::string> finish() && {
    // The last element has no comma after it to end it. A closed quote counts even when empty, so
    // {""} gives one empty text and {} gives none.
    if (state_ == State::afterQuote || (state_ == State::inValue && !element_.empty())) endElement();
    return std::move(elements_);
  }

 private:
  enum class State { expectStart, inQuote, inValue, afterQuote };

  void append(char c) {
    // Outside quotes PostgreSQL escapes nothing, so a backslash there is kept unless it stands before a quote.
    if (escaped_ && c != '"' && state_ != State::inQuote) element_ += '\\';
    escaped_ = !escaped_ && c == '\\';
    if (!escaped_) element_ += c;
  }

  void endElement() {
    elements_.push_back(std::exchange(element_, {}));
    state_ = State::expectStart;
  }

  State state_ = State::expectStart;
  bool escaped_ = false;
  std::string element_;
  std::vector<std::string> elements_;
};

}  // namespace

std::string identNameToDb(std::string_view name) {
  std::string dbName;
  char32_t previous = 0;
  for (const char32_t c : unicode::decode(name)) {
    // Only a step from lower to upper case gets an underscore: "hashedPwd" gives hashed_pwd and
    // "userID" gives user_id. `previous` keeps the original case, or the D would be split off as
    // well.
    if (unicode::isLower(previous) && unicode::isUpper(c)) dbName += '_';
    unicode::append(dbName, unicode::toLower(c));
    previous = c;
  }
  return dbName;
}

std::string dbFormat(const std::vector<std::string>& texts) {
  std::string array = "{";
  for (const std::string& text : texts) {
    // A size of 1 means that only the brace is there, so no comma is due. Quoting every element
    // keeps commas, spaces, empty texts and the word NULL intact.
    array += array.size() == 1 ? "\"" : ",\"";
    for (const char c : text) {
      if (c == '"' || c == '\\') array += '\\';
      array += c;
    }
    array += '"';
  }
  return array + '}';
}

std::vector<std::string> parseDbArray(std::string_view text) {
  ArrayReader reader;
  // Skips the first and last characters without looking at them. Writing `i + 1 <` instead of
  // subtracting from the size keeps an empty text from wrapping around; it gives no elements.
  for (std::size_t i = 1; i + 1 < text.size(); ++i) reader.read(text[i]);
  return std::move(reader).finish();
}

}  // namespace velmora
