#pragma once

#include <string>

#include "velmora_api/db.hpp"

namespace velmora {

/// The four tables, empty, in a schema of their own in the cluster that scripts/test started.
class TestDatabase {
 public:
  TestDatabase();

  /// Runs a statement, and gives the first cell of its result, if any.
  std::string sql(const std::string& statement, const Values& values = {}) const;

  /// Makes the database reject the event (INSERT, UPDATE or DELETE) on the table.
  void refuse(const std::string& event, const std::string& table) const;

  /// A user at NAME@example.org with the password "NAME's password".
  User addUser(const std::string& name, bool isAdmin = false) const;

  Measure addMeasure(const User& owner, const std::string& slug) const;

  /// The last statement of the other connection made with `connString`.
  std::string lastStatementOfPeer() const;

  /// Ends the other connections made with `connString`, as a database that goes away does.
  void disconnectPeers() const;

  std::string connString;
  ApiDb db;
};

}  // namespace velmora
