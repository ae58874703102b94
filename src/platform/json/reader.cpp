/*
 * Turns JSON text into a tree of values in one pass. The parser asks the scanner for one token at
 * a time and calls itself for nested values. The scanner keeps the text of the last string or
 * number, which the parser must copy or convert before it asks for more. The scanner's position
 * also gives the line and column of an error.
 */
#include "platform/json/reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include <fmt/core.h>

#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace velmora::json {
namespace {

// Bounds the recursion and so the stack it uses. The 1,000th open bracket is accepted, the 1,001st
// fails.
constexpr int maxDepth = 1000;

enum class Token {
  beginObject,
  endObject,
  beginArray,
  endArray,
  colon,
  comma,
  string,
  integer,
  real,
  trueWord,
  falseWord,
  nullWord,
  end,
  invalid,
};

constexpr bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Moves only forward through a source that must outlive it. The text of a token may point into
// this object's own buffer, so a copy of a scanner would refer to the buffer of the first.
class Scanner {
 public:
  explicit Scanner(std::string_view source) : source_(source) {}

  Token next() {
    takeWhile<isSpace>();
    if (atEnd()) return Token::end;
    if (peek() == '-' || isDigit(peek())) return scanNumber();
    if (isLetter(peek())) return scanWord();
    switch (source_[position_++]) {
      case '{': return Token::beginObject;
      case '}': return Token::endObject;
      case '[': return Token::beginArray;
      case ']': return Token::endArray;
      case ':': return Token::colon;
      case ',': return Token::comma;
      case '"': return scanString();
      default: return Token::invalid;
    }
  }

  /// The last number as it was written, or the last string without its quotes and escapes.
  std::string_view text() const { return text_; }

  /// The source up to the end of the last token.
  std::string_view taken() const { return source_.substr(0, position_); }

 private:
  bool atEnd() const { return position_ == source_.size(); }
  // The zero at the end equals no character that the callers look for, so they need no end check
  // of their own.
  char peek() const { return atEnd() ? '\0' : source_[position_]; }

  bool take(char c) {
    if (peek() != c) return false;
    ++position_;
    return true;
  }

  // The longest run of bytes that satisfy the predicate, possibly empty, as a view into the
  // source.
  template <auto belongs>
  std::string_view takeWhile() {
    const std::size_t start = position_;
    std::size_t end = start;
    while (end < source_.size() && belongs(source_[end])) ++end;
    position_ = end;
    return {source_.data() + start, end - start};
  }

  bool takeDigits() { return !takeWhile<isDigit>().empty(); }

  Token scanWord() {
    // The whole run of letters is taken before comparing, so nullx is one invalid word and not
    // null with something after it.
    const std::string_view word = takeWhile<isLetter>();
    if (word == "true") return Token::trueWord;
    if (word == "false") return Token::falseWord;
    return word == "null" ? Token::nullWord : Token::invalid;
  }

  Token scanNumber() {
    const std::size_t start = position_;
    take('-');
    // A leading zero stands alone: 01 gives the integers 0 and 1, and the parser refuses the
    // second for want of a comma or the end.
    if (!take('0') && !takeDigits()) return Token::invalid;
    const bool fraction = take('.');
    if (fraction && !takeDigits()) return Token::invalid;
    const bool exponent = take('e') || take('E');
    if (exponent && !take('+')) take('-');
    if (exponent && !takeDigits()) return Token::invalid;
    text_ = taken().substr(start);
    // The notation decides, not the value: 1e2 is real and becomes a double, though it is a whole
    // number.
    return fraction || exponent ? Token::real : Token::integer;
  }

  Token scanString() {
    text_ = takeWhile<isPlainAscii>();
    // A string of plain ASCII stays a view into the source, without a copy.
    if (take('"')) return Token::string;
    // Each round takes one escape or multi-byte character and then the plain run after it. At the
    // end of the source neither can be taken, so an unclosed string is invalid.
    for (decoded_ = text_; !take('"'); decoded_ += takeWhile<isPlainAscii>()) {
      const std::optional<char32_t> codePoint = take('\\') ? takeEscape() : takeMultiByte();
      if (!codePoint) return Token::invalid;
      unicode::append(decoded_, *codePoint);
    }
    text_ = decoded_;
    return Token::string;
  }

  std::optional<char32_t> takeMultiByte() {
    if (atEnd()) return std::nullopt;
    const unicode::Character character = unicode::decodeFirst(source_.substr(position_));
    if (character.size == 1) return std::nullopt;  // A control character, or no UTF-8.
    position_ += character.size;
    return character.codePoint;
  }

  std::optional<char32_t> takeEscape() {
    if (take('u')) return takeUtf16();
    constexpr std::string_view names = "\"\\/bfnrt";
    constexpr std::string_view meanings = "\"\\/\b\f\n\r\t";
    // Both lists run in parallel: n is at index 5 of the names, and index 5 of the meanings is the
    // line feed.
    const std::size_t index = names.find(peek());
    if (index == names.npos) return std::nullopt;
    ++position_;
    return meanings[index];
  }

  /// Half a surrogate pair has no UTF-8 form and is refused.
  std::optional<char32_t> takeUtf16() {
    const std::optional<char32_t> first = takeCodeUnit();
    // A failed read and a unit outside the surrogates are both returned as they are.
    if (!first || *first < 0xD800 || *first > 0xDFFF) return first;
    if (*first > 0xDBFF || !take('\\') || !take('u')) return std::nullopt;
    // A failed read becomes 0, which the range check below refuses.
    const char32_t second = takeCodeUnit().value_or(0);
    if (second < 0xDC00 || second > 0xDFFF) return std::nullopt;
    // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((*first - 0xD800) << 10) + (second - 0xDC00);
  }

  std::optional<char32_t> takeCodeUnit() {
    const std::string_view digits = source_.substr(position_, 4);
    std::uint16_t unit = 0;
    // Fewer than four hex digits, or a source that ends early, stop the conversion short: 12G4
    // ends after two.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16).ptr - digits.data() != 4)
      return std::nullopt;
    position_ += 4;
    return unit;
  }

  std::string_view source_;
  std::size_t position_ = 0;
  std::string_view text_;
  std::string decoded_;  ///< Holds a string that is more than plain ASCII.
};

double parseReal(std::string_view text) {
  double value = 0;
  // from_chars reports a number too close to zero like one that is too large; strtod rounds the first.
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{})
    value = std::strtod(std::string(text).c_str(), nullptr);
  // 1e400 arrives here as infinity and throws, while 1e-400 has become zero and passes.
  if (std::isinf(value)) throw OverflowError();
  return value;
}

/// Nearly all objects are small, and comparing their names directly spares them the allocations of a merge.
bool mayRepeatNames(const Object& object) {
  // Up to 16 names need at most 120 comparisons. A larger object goes through the merge whether or
  // not a name repeats.
  if (object.size() > 16) return true;
  for (std::size_t i = 0; i < object.size(); ++i)
    for (std::size_t earlier = 0; earlier < i; ++earlier)
      if (object[earlier].first == object[i].first) return true;
  return false;
}

Object mergeRepeatedNames(Object members) {
  Object merged;
  // The keys are views of the names in `members`, so names are copied into the result and only the
  // values are moved out.
  std::map<std::string_view, std::size_t> places;
  for (auto& [name, value] : members) {
    // A new name gets the next free place, a known one keeps its own: a:1, b:2, a:3 becomes a:3,
    // b:2.
    const auto [place, isNew] = places.try_emplace(name, merged.size());
    if (isNew) merged.emplace_back(name, nullptr);
    merged[place->second].second = std::move(value);
  }
  return merged;
}

/// Recursive descent. Each `read` function starts with the first token of its value taken.
class Parser {
 public:
  Parser(std::string_view source, std::string_view sourceName) : scanner_(source), sourceName_(sourceName) {}

  Value readDocument() {
    Value value = readValue(scanner_.next(), 0);
    // Exactly one value is allowed, so anything but white space after it is an error.
    if (scanner_.next() != Token::end) fail("EOF");
    return value;
  }

 private:
  Value readValue(Token token, int depth) {
    switch (token) {
      case Token::beginObject: return readObject(deeper(depth));
      case Token::beginArray: return readArray(deeper(depth));
      case Token::string: return std::string(scanner_.text());
      case Token::integer: return parseInteger(scanner_.text());
      case Token::real: return parseReal(scanner_.text());
      case Token::trueWord: return true;
      case Token::falseWord: return false;
      case Token::nullWord: return nullptr;
      // The brace in the message stands for a value of any kind.
      default: fail("{");
    }
  }

  Object readObject(int depth) {
    Object object;
    readItems(Token::endObject, "}", [&](Token token) {
      if (token != Token::string) fail("string literal as key");
      // Copied at once, because reading the value overwrites the scanner's text.
      std::string name(scanner_.text());
      if (scanner_.next() != Token::colon) fail(":");
      object.emplace_back(std::move(name), readValue(scanner_.next(), depth));
    });
    if (mayRepeatNames(object)) object = mergeRepeatedNames(std::move(object));
    return object;
  }

  Array readArray(int depth) {
    Array array;
    readItems(Token::endArray, "]", [&](Token token) { array.push_back(readValue(token, depth)); });
    return array;
  }

  // Reads a list up to its closer, handing each item its first token. After a comma an item must
  // follow, so in [1,] the bracket reaches `readItem` and fails there.
  void readItems(Token closer, std::string_view closerText, auto readItem) {
    Token token = scanner_.next();
    if (token == closer) return;
    readItem(token);
    while ((token = scanner_.next()) == Token::comma) readItem(scanner_.next());
    if (token == closer) return;
    // A wrong closer or the end of the source means that the right closer is missing, as in [1}.
    // Anything else, as in [1 2], is taken for a missing comma.
    const bool unclosed = token == Token::end || token == Token::endObject || token == Token::endArray;
    fail(unclosed ? closerText : ",");
  }

  int deeper(int depth) const {
    if (depth == maxDepth) fail(fmt::format("at most {} levels of nesting", maxDepth));
    return depth + 1;
  }

  [[noreturn]] void fail(std::string_view expected) const {
    const std::string_view taken = scanner_.taken();
    const auto line = std::ranges::count(taken, '\n') + 1;
    // Counts the bytes of the line up to the end of the offending token. If 7 bytes are taken and
    // the last line feed is at index 3, the column is 3.
    const std::size_t column = taken.size() - (line == 1 ? 0 : taken.rfind('\n') + 1);
    throw JsonParsingError(fmt::format("{}({}, {}) Error: {} expected", sourceName_, line, column, expected));
  }

  Scanner scanner_;
  std::string_view sourceName_;
};

}  // namespace

Value parse(std::string_view text, std::string_view sourceName) { return Parser(text, sourceName).readDocument(); }

}  // namespace velmora::json
