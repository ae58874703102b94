#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <fmt/ranges.h>

#include "platform/errors.hpp"
#include "velmora_api/db_connection.hpp"
#include "velmora_api/db_util.hpp"

// The five statements from which every data-access operation is made, for any record type.
namespace velmora {

struct NotFoundError : Error {
  using Error::Error;
};

/// What an INSERT or UPDATE writes. An absent optional field has the placeholder NULL and no value.
struct MutateClauses {
  std::vector<std::string_view> columns;
  std::vector<std::string_view> placeholders;
  Values values;
};

inline MutateClauses newMutateClauses() { return {}; }

void addValue(MutateClauses& clauses, const auto& value) {
  clauses.placeholders.push_back("?");
  clauses.values.push_back(dbFormat(value));
}

template <class T>
void addValue(MutateClauses& clauses, const std::optional<T>& value) {
  if (value)
    addValue(clauses, *value);
  else
    clauses.placeholders.push_back("NULL");
}

/// Adds every field but the id. Throws AssertionError for a new record that has one.
template <class Record>
void fillMutateClauses(const Record& record, bool newRecord, MutateClauses& clauses) {
  if (newRecord && record.id != UUID{})
    throw AssertionError(
        fmt::format("Trying to create a new record, but the record already has an ID ({}).", toString(record.id)));
  forEachField<Record>([&](auto field) {
    if (std::string_view(field.name) == "id") return;
    clauses.columns.push_back(columnName(field));
    addValue(clauses, record.*field.pointer);
  });
}

/// Gives the record with the id that the database assigned.
template <class Record>
Record createRecord(const Connection& conn, Record record) {
  MutateClauses clauses = newMutateClauses();
  fillMutateClauses(record, true, clauses);
  const std::string statement = fmt::format("INSERT INTO {} ({})  VALUES ({})  RETURNING id", tableName<Record>(),
                                            fmt::join(clauses.columns, ","), fmt::join(clauses.placeholders, ","));
  record.id = parseUUID(queryValue(conn, statement, clauses.values));
  return record;
}

/// False when no row has the record's id.
template <class Record>
bool updateRecord(const Connection& conn, const Record& record) {
  MutateClauses clauses = newMutateClauses();
  fillMutateClauses(record, false, clauses);
  std::vector<std::string> assignments;
  for (std::size_t i = 0; i < clauses.columns.size(); ++i)
    assignments.push_back(fmt::format("{} = {}", clauses.columns[i], clauses.placeholders[i]));
  clauses.values.push_back(toString(record.id));
  const std::string statement =
      fmt::format("UPDATE {} SET {} WHERE id = ? ", tableName<Record>(), fmt::join(assignments, ","));
  return execCount(conn, statement, clauses.values) > 0;
}

/// False when the statement fails; true also when no row has the record's id.
template <class Record>
bool deleteRecord(const Connection& conn, const Record& record) {
  return execOk(conn, fmt::format("DELETE FROM {} WHERE id = ?", tableName<Record>()), {toString(record.id)});
}

template <class Record>
std::string selectWhere(std::string_view condition) {
  return fmt::format("SELECT {} FROM {} WHERE {}", columnList<Record>(), tableName<Record>(), condition);
}

struct KeyPair {
  std::string_view column;
  std::string_view value;
};

/// Every record that matches all of the keys, in the server's order.
template <class Record>
std::vector<Record> findRecords(const Connection& conn, std::initializer_list<KeyPair> keys) {
  std::string condition;
  Values values;
  for (const KeyPair& key : keys) {
    condition.append(values.empty() ? "" : " AND ").append(key.column).append(" = ?");
    values.emplace_back(key.value);
  }
  const Rows rows = queryRows(conn, selectWhere<Record>(condition), values);
  std::vector<Record> records;
  records.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i) records.push_back(rowToRecord<Record>(rows[i]));
  return records;
}

/// Throws NotFoundError.
template <class Record>
Record getRecord(const Connection& conn, const UUID& id) {
  const std::vector<std::string> row = queryRow(conn, selectWhere<Record>("id = ?"), {toString(id)});
  if (std::ranges::all_of(row, &std::string::empty)) throw NotFoundError("no record for id " + toString(id));
  return rowToRecord<Record>(row);
}

}  // namespace velmora
