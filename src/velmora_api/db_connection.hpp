#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.hpp"

struct pg_conn;
struct pg_result;

namespace velmora {

/// A failed connection or statement, with the client library's message.
struct DbError : IOError {
  using IOError::IOError;
};

using Connection = std::shared_ptr<pg_conn>;

/// Copies share the one connection. Once lost, it stays lost.
struct ApiDb {
  Connection conn;
};

/// Takes what libpq takes: key=value pairs, a URI or the name of a database. Throws DbError.
ApiDb connect(const std::string& connString);

/// The result of a query. Cells are read in place, where they stay as long as this object; SQL NULL reads as "".
class Rows {
 public:
  using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;

  /// A view of one row.
  struct Row {
    const pg_result* result;
    int index;

    std::string_view operator[](int column) const;
  };

  explicit Rows(Result result) : result_(std::move(result)) {}

  int size() const;
  int columnCount() const;
  Row operator[](int index) const { return {result_.get(), index}; }

 private:
  Result result_;
};

/// One text for each "?" of a statement. They are sent as parameters, never as part of the SQL.
using Values = std::vector<std::string>;

// Each of these blocks until the server has answered, and all but `execOk` throw DbError for a rejected statement.
// A value with a zero byte, which libpq would cut short, counts as a rejection.

Rows queryRows(const Connection& conn, std::string_view statement, const Values& values);

/// The first row, or one empty text for each column.
std::vector<std::string> queryRow(const Connection& conn, std::string_view statement, const Values& values);

/// The first cell, or the empty text.
std::string queryValue(const Connection& conn, std::string_view statement, const Values& values);

/// The number of rows that a command affected.
std::int64_t execCount(const Connection& conn, std::string_view statement, const Values& values);

/// Whether the server accepted a command.
bool execOk(const Connection& conn, std::string_view statement, const Values& values);

}  // namespace velmora
