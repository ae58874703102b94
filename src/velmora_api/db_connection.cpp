/*
 * Runs SQL through libpq, whose functions are reached through the table that libraries() gives.
 * Each statement passes through `execute`, which numbers the marks, sends the values as text and
 * checks the status. The helpers below it differ in the status they require and in the part of the
 * result they hand on.
 */
#include "velmora_api/db_connection.hpp"

#include "platform/libraries.hpp"
#include "platform/text.hpp"

namespace velmora {
namespace {

const Libraries::Pq& pq() { return libraries().pq; }

/// Turns each "?" into the server's $1, $2 and so on.
std::string numberMarks(std::string_view statement) {
  std::string numbered;
  int count = 0;
  // The text "a = ? AND b = ?" splits into "a = ", " AND b = " and an empty last piece, and
  // becomes "a = $1 AND b = $2". Without that last piece the final mark would be lost. A "?"
  // inside an SQL literal would be numbered as well.
  for (const std::string_view piece : split(statement, '?')) {
    if (count > 0) numbered.append("$").append(std::to_string(count));
    numbered += piece;
    ++count;
  }
  return numbered;
}

Rows::Result execute(const Connection& conn, std::string_view statement, const Values& values,
                     ExecStatusType requiredStatus) {
  // Holds pointers into `values`, which must stay unchanged until the call returns.
  std::vector<const char*> parameters;
  parameters.reserve(values.size());
  for (const std::string& value : values) {
    if (value.find('\0') != value.npos) throw DbError("a statement value cannot contain a zero byte");
    parameters.push_back(value.c_str());
  }
  // The null arguments leave the parameter types to the server and mark the parameters as
  // zero-terminated text; the final 0 asks for text results. The result has its owner before the
  // status is checked, so a throw frees it too.
  Rows::Result result(pq().execParams(conn.get(), numberMarks(statement).c_str(), static_cast<int>(parameters.size()),
                                      nullptr, parameters.data(), nullptr, nullptr, 0),
                      pq().clear);
  if (pq().resultStatus(result.get()) != requiredStatus) throw DbError(pq().errorMessage(conn.get()));
  return result;
}

}  // namespace

ApiDb connect(const std::string& connString) {
  // A failed attempt also leaves a connection object to be finished, so it gets its owner before
  // the status is looked at.
  Connection conn(pq().setdbLogin("", "", nullptr, nullptr, connString.c_str(), "", ""), pq().finish);
  if (pq().status(conn.get()) != CONNECTION_OK) throw DbError(pq().errorMessage(conn.get()));
  return {std::move(conn)};
}

std::string_view Rows::Row::operator[](int column) const { return pq().getvalue(result, index, column); }
int Rows::size() const { return pq().ntuples(result_.get()); }
int Rows::columnCount() const { return pq().nfields(result_.get()); }

Rows queryRows(const Connection& conn, std::string_view statement, const Values& values) {
  return Rows(execute(conn, statement, values, PGRES_TUPLES_OK));
}

std::vector<std::string> queryRow(const Connection& conn, std::string_view statement, const Values& values) {
  const Rows rows = queryRows(conn, statement, values);
  // Sized by the columns and not by the rows, so no match still gives one empty text for each
  // column. getRecord recognises a missing record by that.
  std::vector<std::string> row(rows.columnCount());
  if (rows.size() > 0)
    for (int column = 0; column < std::ssize(row); ++column) row[column] = rows[0][column];
  return row;
}

std::string queryValue(const Connection& conn, std::string_view statement, const Values& values) {
  const Rows rows = queryRows(conn, statement, values);
  return std::string(rows.size() > 0 && rows.columnCount() > 0 ? rows[0][0] : "");
}

std::int64_t execCount(const Connection& conn, std::string_view statement, const Values& values) {
  // The result is a temporary that lives to the end of this expression, long enough for
  // parseInteger to read the count inside it.
  return parseInteger(pq().cmdTuples(execute(conn, statement, values, PGRES_COMMAND_OK).get()));
}

// Looks at the status and not at the number of rows, so a DELETE that matches nothing is true.
// Exceptions other than DbError pass through.
bool execOk(const Connection& conn, std::string_view statement, const Values& values) try {
  execute(conn, statement, values, PGRES_COMMAND_OK);
  return true;
} catch (const DbError&) {
  return false;
}

}  // namespace velmora
