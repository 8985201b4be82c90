// The scoresite program as an operator runs it: arguments, start on a free
// port, SIGTERM and SIGINT, and a restart on the same database.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scoresite/ScoreStore.h"
#include "scoresite/tests/TestPostgres.h"
#include "scoresite/tests/TestSupport.h"

extern char** environ;

namespace {

// A running scoresite with its standard output (and error) on a pipe.
class Program {
 public:
  explicit Program(const std::vector<std::string>& args) {
    std::vector<std::string> all = {SCORESITE_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
  }

  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    close(output_);
  }

  // Everything written until the line holding text appears, waiting at most
  // a few seconds; what was read so far otherwise.
  std::string ReadUntil(const std::string& text) {
    while (output.find(text) == std::string::npos) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, 5000) <= 0) break;
      char buffer[256];
      const ssize_t n = read(output_, buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<size_t>(n));
    }
    return output;
  }

  // The port from "in ascolto su http://127.0.0.1:PORT/".
  int Port() {
    const std::string marker = "http://127.0.0.1:";
    const std::string text = ReadUntil(marker);
    const size_t at = text.find(marker);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + marker.size()));
  }

  // The exit status, or -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Signal(int signal) { kill(pid_, signal); }

  std::string output;

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

TEST(ScoresiteProgram, StopsCleanlyOnEitherSignalAndRestartsWithItsScores) {
  ScratchFolder folder;
  const std::vector<std::string> serve = {"serve", "--db", folder.File("scores.db"), "--listen", "127.0.0.1:0"};

  for (const int signal : {SIGTERM, SIGINT}) {
    Program site(serve);
    const int port = site.Port();
    ASSERT_GT(port, 0) << site.output;
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);
    const Fields fields = With(ValidFields(signal * 100, signal), "nome", "Segnale" + std::to_string(signal));
    const auto sent = client.Get("/sendscore.php?" + QueryString(fields));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);

    const auto listed = client.Get("/highscore.php");
    ASSERT_TRUE(listed);
    // The second run still lists what the first one stored.
    EXPECT_NE(listed->body.find("Segnale" + std::to_string(SIGTERM)), std::string::npos) << listed->body;

    site.Signal(signal);
    EXPECT_EQ(site.Wait(), 0) << site.output;
    EXPECT_NE(site.ReadUntil("fermato").find("scoresite: fermato"), std::string::npos) << site.output;
  }
}

TEST(ScoresiteProgram, ArgumentMistakesAndUnusableFilesEndWithAReason) {
  ScratchFolder folder;
  const struct {
    std::vector<std::string> args;
    int status;
    const char* output;
  } cases[] = {
      {{"--help"}, 0, "Uso: scoresite serve --db FILE|URL --listen INDIRIZZO:PORTA"},
      {{"serve", "--db", folder.File("s.db")}, 2, "manca --listen"},
      {{"serve", "--db", folder.File("missing/s.db"), "--listen", "127.0.0.1:0"}, 1, "impossibile aprire il database"},
      {{"serve", "--db", folder.File("s.db"), "--listen", "192.0.2.1:0"}, 1, "impossibile ascoltare su 192.0.2.1:0"},
      {{"serve", "--db", folder.File("s.db"), "--listen", "127.0.0.1:0", "--verify", "--replayer", folder.File("none"),
        "--game-pack", SCORESITE_PROGRAM},
       1,
       "non si può eseguire il giocatore per le verifiche"},
      {{"serve", "--db", folder.File("s.db"), "--listen", "127.0.0.1:0", "--verify", "--replayer", FAKE_REPLAYER,
        "--game-pack", folder.File("none.dat")},
       1,
       "non si possono leggere i dati del gioco"},
  };
  for (const auto& c : cases) {
    Program program(c.args);
    EXPECT_EQ(program.Wait(), c.status) << testing::PrintToString(c.args);
    EXPECT_NE(program.ReadUntil(c.output).find(c.output), std::string::npos) << program.output;
  }
}

// Two sites on one PostgreSQL database, as behind a load balancer: scores sent
// to both at once are all kept, a code sent to both is kept once, each site
// lists its own scores at once and the other's within about a second, and
// neither prints the password.
TEST(ScoresiteProgram, TwoSitesShareOnePostgresDatabase) {
  std::string whyNot;
  TestPostgres* server = TestPostgres::Shared(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  const std::string url = server->NewDatabaseUrl();
  const std::vector<std::string> serve = {"serve", "--db", url, "--listen", "127.0.0.1:0"};
  Program first(serve);
  Program second(serve);
  const int ports[] = {first.Port(), second.Port()};
  ASSERT_GT(ports[0], 0) << first.output;
  ASSERT_GT(ports[1], 0) << second.output;

  constexpr int kEach = 40;
  std::atomic<int> sharedStored = 0;
  const auto send = [&](int site) {
    httplib::Client client("127.0.0.1", ports[site]);
    client.set_url_encode(false);
    for (int i = 0; i < kEach; ++i) {
      const Fields own = With(ValidFields(1000 + i, 10'000 + 2 * i + site), "nome", "Sito" + std::to_string(site));
      const auto stored = client.Get("/sendscore.php?" + QueryString(own));
      EXPECT_TRUE(stored && stored->status == 200) << (stored ? stored->body : "no answer");
      const auto shared = client.Get("/sendscore.php?" + QueryString(ValidFields(500 + i, 90'000 + i)));
      ASSERT_TRUE(shared);
      EXPECT_TRUE(shared->status == 200 || shared->status == 400) << shared->body;
      if (shared->status == 200) ++sharedStored;
    }
  };
  std::thread one(send, 0);
  std::thread other(send, 1);
  one.join();
  other.join();
  EXPECT_EQ(sharedStored, kEach);

  std::string error;
  const auto store = ScoreStore::Open(url, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->Count(), 3 * kEach);
  const auto lists = [&](int site, const std::string& name) {
    const auto listed = httplib::Client("127.0.0.1", ports[site]).Get("/highscore.php");
    return listed && listed->body.find(name) != std::string::npos;
  };
  for (const int site : {0, 1}) EXPECT_TRUE(lists(site, "Sito" + std::to_string(1 - site))) << "site " << site;

  // Both tables are rendered now; a score sent to one site alone shows there
  // at once and on the other once its table has aged.
  httplib::Client client("127.0.0.1", ports[0]);
  client.set_url_encode(false);
  const auto last = client.Get("/sendscore.php?" + QueryString(With(ValidFields(5000, 99'999), "nome", "Ultimo")));
  ASSERT_TRUE(last && last->status == 200);
  EXPECT_TRUE(lists(0, "Ultimo"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (!lists(1, "Ultimo") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(lists(1, "Ultimo"));

  for (Program* site : {&first, &second}) {
    site->Signal(SIGTERM);
    EXPECT_EQ(site->Wait(), 0) << site->output;
    EXPECT_EQ(site->ReadUntil("fermato").find(TestPostgres::kPassword), std::string::npos) << site->output;
  }
}

TEST(ScoresiteProgram, AnUnreachablePostgresEndsWithAReasonButNotThePassword) {
  ScratchFolder folder;
  // A socket folder with no server in it.
  const std::string url = "postgresql://site:Segreto%21@/scores?host=" + PercentEncode(folder.File(""));
  Program program({"serve", "--db", url, "--listen", "127.0.0.1:0"});
  EXPECT_EQ(program.Wait(), 1);
  const std::string output = program.ReadUntil("\n");
  EXPECT_NE(output.find("impossibile aprire il database postgresql://site:***@/scores"), std::string::npos) << output;
  EXPECT_EQ(output.find("Segreto"), std::string::npos) << output;
}

}  // namespace
