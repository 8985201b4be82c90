/*
 * Builds a database cluster by running initdb and pg_ctl as child processes, and hands tests
 * connection URLs into it. The first request decides for the whole process: it finds the programs,
 * starts the server and keeps either the instance or the reason for failure in statics. The
 * cluster's data, logs and socket live in one temporary folder, which must belong to the account
 * running the server and is deleted after the server is stopped. Databases and roles are created
 * over short-lived connections as the superuser that initdb made.
 */
#include "scoresite/tests/TestPostgres.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "scoresite/tests/TestSupport.h"

extern char** environ;

namespace fs = std::filesystem;

// Holds characters that must be percent-encoded in a URL.
const char* const TestPostgres::kPassword = "pa:ss@w/rd";
const char* const TestPostgres::kUser = "scoresite";

namespace {

constexpr const char* kRunner = "nobody";

// The newest /usr/lib/postgresql/<version>/bin holding initdb and pg_ctl.
fs::path ServerPrograms() {
  std::vector<fs::path> found;
  std::error_code error;
  // With the error argument a missing folder gives an empty loop instead of an exception, so the
  // result is an empty path.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    const fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl")) found.push_back(bin);
  }
  // Compares versions as numbers: 9.6 parses to 9 and sorts below 16, where text order would put
  // it last. A name without leading digits counts as 0.
  const auto version = [](const fs::path& bin) {
    const std::string name = bin.parent_path().filename().string();
    int number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    return number;
  };
  std::sort(found.begin(), found.end(), [&](const fs::path& a, const fs::path& b) { return version(a) < version(b); });
  return found.empty() ? fs::path() : found.back();
}

// Runs a program in folder, optionally as the unprivileged user (who may not
// enter the tests' own working folder), its output appended to log; true when
// it exits with 0.
bool Run(std::vector<std::string> args, bool asNobody, const fs::path& folder, const fs::path& log) {
  if (asNobody) args.insert(args.begin(), {"/usr/sbin/runuser", "-u", kRunner, "--"});
  // These pointers lead into the strings of args, so they are taken after the insertion above,
  // which may move the strings.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order added: stdout must already be the log when stderr is
  // duplicated from it.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that cannot be opened gives an empty string, so Start can join both logs even if the
// server never wrote its own.
std::string ReadFile(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

void GiveTo(const fs::path& path, const passwd& user) {
  if (chown(path.c_str(), user.pw_uid, user.pw_gid) != 0) std::perror(path.c_str());
}

}  // namespace

TestPostgres* TestPostgres::Shared(std::string& whyNot) {
  static std::unique_ptr<TestPostgres> server;
  static std::string failure;
  // A failure is remembered too, so later tests get the reason at once instead of repeating a slow
  // start, and the test failure is reported once.
  if (!server && failure.empty()) {
    const fs::path bin = ServerPrograms();
    if (bin.empty()) {
      failure = "PostgreSQL server programs not installed (no /usr/lib/postgresql/*/bin/initdb)";
    } else if (geteuid() == 0 && (getpwnam(kRunner) == nullptr || !fs::exists("/usr/sbin/runuser"))) {
      failure = "running as root, and PostgreSQL refuses root: no user 'nobody' or no runuser to drop to";
    } else {
      // The constructor is private, which rules out make_unique. If Start fails, the destructor of
      // this object removes the half-made folder.
      std::unique_ptr<TestPostgres> started(new TestPostgres());
      std::string error;
      if (started->Start(bin, error)) {
        server = std::move(started);
      } else {
        ADD_FAILURE() << "the PostgreSQL test server did not start: " << error;
        failure = "the PostgreSQL test server did not start";
      }
    }
  }
  whyNot = failure;
  return server.get();
}

bool TestPostgres::Start(const fs::path& bin, std::string& error) {
  char pattern[] = "/tmp/scoresite_pg_XXXXXX";  // short: a socket path has a small limit
  if (mkdtemp(pattern) == nullptr) {
    error = "no temporary folder";
    return false;
  }
  folder_ = pattern;
  pgCtl_ = bin / "pg_ctl";
  asNobody_ = geteuid() == 0;
  const fs::path data = folder_ / "data";
  const fs::path log = folder_ / "server.log";
  const fs::path passwordFile = folder_ / "password";
  // The temporary stream closes at the end of this statement, so the password is on disk before
  // initdb reads it.
  std::ofstream(passwordFile) << kPassword << '\n';
  if (asNobody_) {
    // Not null here: Shared checks that the account exists before it starts a server as root. The
    // folder must change owner because mkdtemp opens it to its creator alone.
    const passwd* user = getpwnam(kRunner);
    GiveTo(folder_, *user);
    GiveTo(passwordFile, *user);
  }

  const bool made =
      Run({(bin / "initdb").string(), "-D", data.string(), "-U", kUser, "--pwfile=" + passwordFile.string(),
           "--auth=scram-sha-256", "-E", "UTF8", "--locale=C", "--no-sync"},
          asNobody_, folder_, log);
  if (made) {
    // Appended after initdb has written the file, since the last value of a setting wins. The
    // empty listen_addresses turns TCP off, and fsync can be off because the data need not survive
    // a crash.
    std::ofstream(data / "postgresql.conf", std::ios::app)
        << "listen_addresses = ''\nunix_socket_directories = '" << folder_.string()
        << "'\nfsync = off\nmax_connections = 40\nshared_buffers = 16MB\n";
  }
  // With -w, pg_ctl returns once the server accepts connections or 60 seconds have passed, so
  // tests can connect straight away.
  running_ = made && Run({pgCtl_.string(), "-D", data.string(), "-l", (folder_ / "postgres.log").string(), "-w", "-t",
                          "60", "start"},
                         asNobody_, folder_, log);
  if (!running_) {
    error = ReadFile(log) + ReadFile(folder_ / "postgres.log");
    return false;
  }
  return true;
}

TestPostgres::~TestPostgres() {
  // The server must be down before its folder goes. Immediate mode skips the final checkpoint,
  // which data about to be deleted does not need.
  if (running_)
    Run({pgCtl_.string(), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"}, asNobody_, folder_,
        folder_ / "server.log");
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string TestPostgres::Url(const std::string& database, const std::string& user) const {
  // The part after @ is empty because the socket folder is passed as host. The password becomes
  // pa%3Ass%40w%2Frd; user and database are inserted unencoded, so they must be plain names.
  return "postgresql://" + user + ":" + PercentEncode(kPassword) + "@/" + database +
         "?host=" + PercentEncode(folder_.string());
}

void TestPostgres::Administer(const std::string& sql, const std::string& database) {
  PGconn* admin = PQconnectdb(Url(database).c_str());
  // The statement travels alone because CREATE DATABASE cannot run inside a transaction block.
  // After a failed connection the result is null, whose status is a fatal error, so the
  // expectation below reports that as well.
  PGresult* result = PQexec(admin, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << PQerrorMessage(admin);
  PQclear(result);
  PQfinish(admin);
}

std::string TestPostgres::NewDatabaseUrl() {
  // The name is made here from a counter, never from input.
  const std::string name = "scores_" + std::to_string(++databases_);
  Administer("CREATE DATABASE " + name);
  return Url(name);
}

// Termination is only signalled: wait until the sessions are gone, so the
// next request of a test surely finds its connection lost.
void TestPostgres::CutConnections() {
  // Leaves out the server's background processes and this session, which has to survive to do the
  // counting.
  const char* others = "FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()";
  PGconn* admin = PQconnectdb(Url("postgres").c_str());
  PQclear(PQexec(admin, (std::string("SELECT pg_terminate_backend(pid) ") + others).c_str()));
  // At most 500 waits of 10 ms, about 5 seconds, after which it returns anyway.
  for (int tries = 0; tries < 500; ++tries) {
    PGresult* left = PQexec(admin, (std::string("SELECT COUNT(*) ") + others).c_str());
    const bool gone = PQresultStatus(left) == PGRES_TUPLES_OK && std::string(PQgetvalue(left, 0, 0)) == "0";
    PQclear(left);
    if (gone) break;
    usleep(10'000);
  }
  PQfinish(admin);
}

std::string TestPostgres::WriterUrl(const std::string& database) {
  // A role belongs to the whole cluster, so it is created once, while the grant below is stored
  // per database and must be repeated for each.
  static bool made = false;
  if (!made) {
    Administer("CREATE ROLE score_writer LOGIN PASSWORD '" + std::string(kPassword) + "'");
    made = true;
  }
  Administer("GRANT SELECT, INSERT ON scores TO score_writer", database);
  return Url(database, "score_writer");
}
