#include "scoresite/SiteServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "scoresite/tests/TestSupport.h"

namespace {

// The site on a free loopback port, served from a thread of this process.
class SiteServerTest : public testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Shutdown(); }

  void Start() {
    std::string error;
    store = ScoreStore::Open(folder.File("scores.db"), error);
    ASSERT_TRUE(store) << error;
    server = std::make_unique<SiteServer>(*store);
    const int port = server->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    serving = std::thread([this] { server->Serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_url_encode(false);  // queries are encoded here, as NuvoSite does
    client->set_connection_timeout(5);
    client->set_read_timeout(5);
  }

  void Shutdown() {
    if (!server) return;
    server->Stop();
    serving.join();
    client.reset();
    server.reset();
    store.reset();
  }

  httplib::Result Submit(const Fields& fields) { return client->Get("/sendscore.php?" + QueryString(fields)); }

  ScratchFolder folder;
  std::unique_ptr<ScoreStore> store;
  std::unique_ptr<SiteServer> server;
  std::thread serving;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(SiteServerTest, AcceptedScoreIsStoredAndListed) {
  const auto sent = Submit(With(ValidFields(987'654), "nome", "Niccolò"));
  ASSERT_TRUE(sent) << httplib::to_string(sent.error());
  EXPECT_EQ(sent->status, 200);
  EXPECT_EQ(sent->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(sent->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(store->Count(), 1);

  const auto listed = client->Get("/highscore.php");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->status, 200);
  EXPECT_NE(listed->body.find("Niccolò Rossi"), std::string::npos);
  EXPECT_NE(listed->body.find("9.876,54"), std::string::npos);
}

TEST_F(SiteServerTest, HostileRequestsAreRefusedWithNothingStoredAndNothingBroken) {
  std::string changed = EncodeScoreCode(123'456, 3'735'928'559u);
  changed[0] = changed[0] == 'c' ? 'd' : 'c';
  const struct {
    const char* what;
    Fields fields;
    int status;
  } cases[] = {
      {"one character changed", With(ValidFields(), "punteggio", changed), 400},
      {"invalid UTF-8", With(ValidFields(), "nome", "\xFF\xFE"), 400},
      {"SQL in the score code", With(ValidFields(), "punteggio", "'; DELETE FROM scores; --"), 400},
      {"no e-mail domain", With(ValidFields(), "email", "mario"), 400},
      // Longer than the request line the HTTP layer reads: refused before the site sees it.
      {"10 000-byte name", With(ValidFields(), "nome", std::string(10'000, 'a')), 414},
  };
  for (const auto& c : cases) {
    const auto result = Submit(c.fields);
    ASSERT_TRUE(result) << c.what << ": " << httplib::to_string(result.error());
    EXPECT_EQ(result->status, c.status) << c.what;
    EXPECT_NE(result->body.find("<html lang=\"it\">"), std::string::npos) << c.what << ": " << result->body;
  }
  EXPECT_EQ(store->Count(), 0);

  // The site still works afterwards.
  const auto accepted = Submit(ValidFields());
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 200);
  const auto replayed = Submit(With(ValidFields(), "email", "other@example.it"));
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->status, 400);
  EXPECT_NE(replayed->body.find("già stato inviato"), std::string::npos);
  EXPECT_EQ(store->Count(), 1);
}

TEST_F(SiteServerTest, HighScorePageEscapesWhatItShows) {
  ASSERT_EQ(Submit(With(With(ValidFields(), "nome", "<script>alert(1)</script>"), "cognome", "D'Angelo\"")).value().status,
            200);
  const auto listed = client->Get("/highscore.php");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->body.find("<script>"), std::string::npos);
  EXPECT_NE(listed->body.find("&lt;script&gt;alert(1)&lt;/script&gt; D&#39;Angelo&quot;"), std::string::npos)
      << listed->body;
}

TEST_F(SiteServerTest, UnknownPagesGetAnItalianPage) {
  const auto result = client->Get("/admin.php");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  EXPECT_NE(result->body.find("Pagina non trovata"), std::string::npos);
}

TEST_F(SiteServerTest, ARestartKeepsTheScores) {
  ASSERT_EQ(Submit(ValidFields(500)).value().status, 200);
  ASSERT_EQ(Submit(With(ValidFields(700, 9), "nome", "Anna")).value().status, 200);
  Shutdown();
  Start();
  const auto listed = client->Get("/highscore.php");
  ASSERT_TRUE(listed);
  EXPECT_LT(listed->body.find("Anna Rossi"), listed->body.find("Mario Rossi"));
  EXPECT_EQ(Submit(ValidFields(500)).value().status, 400);
}

// A stop that comes before or while the server starts must still end it.
TEST(SiteServerStop, EndsServeHoweverTheTwoRace) {
  ScratchFolder folder;
  std::string error;
  const auto store = ScoreStore::Open(folder.File("scores.db"), error);
  ASSERT_TRUE(store) << error;
  for (int round = 0; round < 20; ++round) {
    SiteServer server(*store);
    ASSERT_GT(server.Bind("127.0.0.1", 0), 0);
    if (round == 0) {
      server.Stop();
      EXPECT_TRUE(server.Serve());
    } else {
      std::thread serving([&] { server.Serve(); });
      server.Stop();
      serving.join();
    }
  }
}

}  // namespace
