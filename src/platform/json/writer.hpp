#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/value.hpp"

namespace velmora::json {

/// A JSON value held as its compact text. What is only kept or sent needs no tree, which keeps long lists cheap.
/// The text is valid JSON after every step and for any bytes: what is not UTF-8 becomes U+FFFD.
class Text {
 public:
  /// Takes whatever a Value can be made of, or a view of a text.
  explicit Text(const auto& value) { write(value); }

  /// Empty ones, with room for what is likely to be added.
  static Text object() { return Text("{}", typicalObjectSize); }
  static Text array(std::size_t expectedObjects = 0) { return Text("[]", expectedObjects * typicalObjectSize); }

  /// Adds a last member to an object that has none of that name. The name is written as it is.
  void add(std::string_view name, const auto& value) {
    reopen();
    text_ += '"';
    text_ += name;
    text_ += "\":";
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
  static constexpr std::size_t typicalObjectSize = 256;

  Text(std::string_view brackets, std::size_t capacity) {
    text_.reserve(capacity);
    text_ += brackets;
  }

  /// Takes back the closing bracket, for one more item.
  void reopen() {
    if (text_.size() == 2)
      text_.pop_back();
    else
      text_.back() = ',';
  }

  void write(const Text& value) { text_ += value.text_; }
  void write(const Value& value);
  void write(std::nullptr_t) { text_ += "null"; }
  void write(bool flag) { text_ += flag ? "true" : "false"; }
  void write(int number) { write(std::int64_t{number}); }
  void write(std::int64_t number);
  void write(double number);
  void write(std::string_view string);
  void write(const std::string& string) { write(std::string_view(string)); }
  void write(const char* string) { write(std::string_view(string)); }
  void write(const Array& array);
  void write(const Object& object);

  std::string text_;
};

/// The compact text of a value.
inline std::string toString(const Value& value) { return Text(value).str(); }

}  // namespace velmora::json
