#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "platform/json/value.hpp"

namespace velmora::json {

/// A JSON value held as its compact text. What is only made to be sent needs no tree, which keeps long lists cheap.
/// The text is valid JSON after every step and for any bytes: what is not UTF-8 becomes U+FFFD.
class Text {
 public:
  /// Takes a Value, a text, a number or a bool.
  explicit Text(const auto& value) { write(value); }

  static Text object() { return Text(Value(Object())); }
  static Text array() { return Text(Value(Array())); }

  /// Adds a last member to an object that has none of that name.
  void add(std::string_view name, const auto& value) {
    reopen();
    write(name);
    text_ += ':';
    write(value);
    text_ += '}';
  }

  /// Adds a last element to an array.
  void push(const auto& value) {
    reopen();
    write(value);
    text_ += ']';
  }

  const std::string& str() const& { return text_; }
  std::string str() && { return std::move(text_); }

 private:
  /// Takes back the closing bracket, for one more item.
  void reopen() {
    if (text_.size() == 2)
      text_.pop_back();
    else
      text_.back() = ',';
  }

  void write(const Text& value) { text_ += value.text_; }
  void write(const std::convertible_to<std::string_view> auto& value) { writeString(value); }
  void write(const Value& value);
  void writeString(std::string_view value);
  void writeItems(char opener, const auto& items, char closer, auto writeItem);

  std::string text_;
};

/// The compact text of a value.
inline std::string toString(const Value& value) { return Text(value).str(); }

}  // namespace velmora::json
