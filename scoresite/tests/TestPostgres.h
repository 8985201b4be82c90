#pragma once

// A throwaway PostgreSQL server for the tests: a cluster of its own in a
// temporary folder, reached only through a Unix socket there, with password
// logins. Started on first use and shared by the tests of one process, each
// of which takes a fresh database.

#include <filesystem>
#include <memory>
#include <string>

class TestPostgres {
 public:
  // The server of this process, started on first use; null, with the reason
  // in whyNot, when no server can run here (programs not installed, or root
  // without an unprivileged user to run them). A server that is installed
  // but fails to start is a test failure, not a skip.
  static TestPostgres* Shared(std::string& whyNot);

  ~TestPostgres();
  TestPostgres(const TestPostgres&) = delete;
  TestPostgres& operator=(const TestPostgres&) = delete;

  // The URL, password included, of a new empty database.
  std::string NewDatabaseUrl();

  // The URL of database, reached as a user allowed only to read and add
  // scores in a table made beforehand.
  std::string WriterUrl(const std::string& database);

  // Ends every other client's session, as a server restart would.
  void CutConnections();

  // The password of the site's user, as typed (the URL holds it encoded).
  static const char* const kPassword;

 private:
  TestPostgres() = default;
  bool Start(const std::filesystem::path& bin, std::string& error);
  std::string Url(const std::string& database, const std::string& user = kUser) const;
  // Runs one fixed statement of the tests' own in database.
  void Administer(const std::string& sql, const std::string& database = "postgres");

  static const char* const kUser;

  std::filesystem::path folder_;
  std::filesystem::path pgCtl_;
  bool asNobody_ = false;
  bool running_ = false;
  int databases_ = 0;
};
