#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/json/reader.hpp"
#include "platform/json/writer.hpp"
#include "platform/text.hpp"
#include "platform/uuid.hpp"
#include "timeutils/date_time.hpp"

namespace velmora {

/// Calls `visit` with a descriptor of each field in order: its `name`, and the `pointer` to the member.
template <class Record>
void forEachField(auto visit) {
  boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>(visit);
}

// Names

/// displayName becomes display_name.
std::string identNameToDb(std::string_view name);

template <class Record>
const std::string& tableName() {
  static const std::string name = identNameToDb(Record::typeName) + "s";
  return name;
}

template <class Field>
const std::string& columnName(Field field) {
  static const std::string name = identNameToDb(field.name);
  return name;
}

/// The names of all columns, joined by commas.
template <class Record>
const std::string& columnList() {
  static const std::string list = [] {
    std::string names;
    forEachField<Record>([&](auto field) { names.append(names.empty() ? "" : ",").append(columnName(field)); });
    return names;
  }();
  return list;
}

// Fields to value texts

inline std::string dbFormat(const std::string& text) { return text; }
inline std::string dbFormat(bool flag) { return flag ? "true" : "false"; }
inline std::string dbFormat(std::int64_t number) { return std::to_string(number); }
inline std::string dbFormat(const UUID& id) { return toString(id); }
inline std::string dbFormat(const DateTime& time) { return formatIso8601(time); }
inline std::string dbFormat(const json::Text& value) { return value.str(); }
std::string dbFormat(const std::vector<std::string>& texts);

// Cells to fields

/// Reads the text form of a one-dimensional array. Throws ValueError for a quote inside an element without quotes.
std::vector<std::string> parseDbArray(std::string_view text);

inline void readCell(std::string_view cell, std::string& text) { text = cell; }
inline void readCell(std::string_view cell, bool& flag) { flag = parseBool(cell); }
inline void readCell(std::string_view cell, std::int64_t& number) { number = parseInteger(cell); }
inline void readCell(std::string_view cell, UUID& id) { id = parseUUID(cell); }
inline void readCell(std::string_view cell, DateTime& time) { time = parseStoredDateTime(cell); }
inline void readCell(std::string_view cell, std::vector<std::string>& texts) { texts = parseDbArray(cell); }

inline void readCell(std::string_view cell, json::Text& value) {
  const json::Text compact(json::parse(cell));
  value = compact;  // A move would keep the room that the text grew into, up to as much again in every row.
}

/// A row does not tell NULL from the empty text, so both are absent.
template <class T>
void readCell(std::string_view cell, std::optional<T>& optional) {
  if (!cell.empty()) readCell(cell, optional.emplace());
}

/// Field i comes from `row[i]`. Throws the failure of the first cell that cannot be read.
template <class Record>
Record rowToRecord(const auto& row) {
  Record record;
  int column = 0;
  forEachField<Record>([&](auto field) { readCell(row[column++], record.*field.pointer); });
  return record;
}

}  // namespace velmora
