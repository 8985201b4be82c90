#include "scoresite/SiteServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "scoresite/tests/RawHttp.h"
#include "scoresite/tests/TestSupport.h"

namespace {

// The site on a free loopback port, served from a thread of this process.
class SiteServerTest : public testing::Test {
 protected:
  // Start and Shutdown are separate from the hooks so that a test can restart the site on the same
  // database, and derived fixtures can prepare verify first.
  void SetUp() override { Start(); }
  void TearDown() override { Shutdown(); }

  void Start() {
    std::string error;
    store = ScoreStore::Open(folder.File("scores.db"), error);
    ASSERT_TRUE(store) << error;
    // The server works on the store it is given here, so the store must outlive it.
    server = std::make_unique<SiteServer>(*store, verify);
    // Port 0 lets the system choose a free one, and Bind returns the choice, which the client
    // needs.
    port = server->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    serving = std::thread([this] { server->Serve(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_url_encode(false);  // queries are encoded here, as NuvoSite does
    // Both timeouts are in seconds; they turn a server that never answers into a failed test
    // instead of a hang.
    client->set_connection_timeout(5);
    client->set_read_timeout(5);
  }

  void Shutdown() {
    // Null when Start could not open the store, or when the test has already shut the site down.
    if (!server) return;
    // Stop makes Serve return, so the join can finish; only then are the server and, after it, the
    // store it uses released.
    server->Stop();
    serving.join();
    client.reset();
    server.reset();
    store.reset();
  }

  // The result is false when no answer came at all, so tests check it before they read the status.
  httplib::Result Submit(const Fields& fields) { return client->Get("/sendscore.php?" + QueryString(fields)); }
  // The replay of the fields' score, as NuvoSite posts it before the score.
  httplib::Result SendReplay(const Fields& fields, const std::string& replay) {
    // Relies on the score code being the first field. It is percent-encoded here because the
    // client's own encoding is off.
    return client->Post("/sendreplay.php?punteggio=" + PercentEncode(fields[0].second), replay,
                        "application/octet-stream");
  }

  // Outlives a Shutdown and Start within one test, which is what lets the scores survive the
  // restart.
  ScratchFolder folder;
  // Empty means the site takes scores without asking for replays.
  std::optional<ReplayChecker::Settings> verify;
  std::unique_ptr<ScoreStore> store;
  std::unique_ptr<SiteServer> server;
  // Must be joined before the fixture is destroyed, since destroying a running std::thread ends
  // the whole process.
  std::thread serving;
  std::unique_ptr<httplib::Client> client;
  int port = 0;
};

// Builds the exact bytes of a request for RawConnection. Each line in headers must bring its own
// CRLF, as the last CRLF added here is the blank line that ends the head; a body is appended by
// the caller.
std::string Get(const std::string& target, const std::string& headers = "", const char* method = "GET",
                const char* version = "HTTP/1.1") {
  return std::string(method) + " " + target + " " + version + "\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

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
  // 987,654 hundredths of gain are shown as 987,654 / 2 = 493,827 points.
  EXPECT_NE(listed->body.find("493827"), std::string::npos);
}

TEST_F(SiteServerTest, HostileRequestsAreRefusedWithNothingStoredAndNothingBroken) {
  std::string changed = EncodeScoreCode(123'456, 3'735'928'559u);
  // Picks c or d, whichever the first character is not, so the code surely changes.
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
    // Refusals made by the HTTP layer must also carry the site's Italian page, not a bare status.
    EXPECT_NE(result->body.find("<html lang=\"it\">"), std::string::npos) << c.what << ": " << result->body;
  }
  EXPECT_EQ(store->Count(), 0);

  // The site still works afterwards.
  const auto accepted = Submit(ValidFields());
  // This code already came in the refused request with the bad e-mail; acceptance now shows that a
  // refusal does not use a code up.
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->status, 200);
  // Another e-mail address does not make a used code new again.
  const auto replayed = Submit(With(ValidFields(), "email", "other@example.it"));
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->status, 400);
  EXPECT_NE(replayed->body.find("già stato inviato"), std::string::npos);
  EXPECT_EQ(store->Count(), 1);
}

TEST_F(SiteServerTest, HighScorePageEscapesWhatItShows) {
  ASSERT_EQ(
      Submit(With(With(ValidFields(), "nome", "<script>alert(1)</script>"), "cognome", "D'Angelo\"")).value().status,
      200);
  const auto listed = client->Get("/highscore.php");
  ASSERT_TRUE(listed);
  // The page has no script element of its own, so a raw tag could only come from the stored name.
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
  // The port may change with the restart, so Start also builds a new client; only the folder and
  // its database carry over.
  Shutdown();
  Start();
  const auto listed = client->Get("/highscore.php");
  ASSERT_TRUE(listed);
  // Better scores come first: Anna's 700 before Mario's 500. Were Anna missing, find would give
  // npos, the largest value, and the check would fail.
  EXPECT_LT(listed->body.find("Anna Rossi"), listed->body.find("Mario Rossi"));
  // The memory of used codes is in the database, so a restart does not open the way for sending
  // one again.
  EXPECT_EQ(Submit(ValidFields(500)).value().status, 400);
}

// The high-score page is answered on the spot once it is kept and by a worker
// otherwise (first after a score is stored); either way the answer must be
// the library's own, to the byte, and close the connection when it should.
TEST_F(SiteServerTest, AnswersAreTheSameWhicheverWayTheyAreMade) {
  // head tells the reader that no body follows, though the headers may announce a length; closes
  // is what the server should do with the connection after answering.
  const struct {
    const char* what;
    std::string request;
    bool head;
    bool closes;
  } cases[] = {
      {"plain", Get("/highscore.php"), false, false},
      {"with a query", Get("/highscore.php?x=1"), false, false},
      {"HEAD", Get("/highscore.php", "", "HEAD"), true, false},
      {"a range", Get("/highscore.php", "Range: bytes=0-9\r\n"), false, false},
      {"compressed", Get("/highscore.php", "Accept-Encoding: gzip\r\n"), false, false},
      {"closing", Get("/highscore.php", "Connection: close\r\n"), false, true},
      {"HTTP/1.0", Get("/highscore.php", "", "GET", "HTTP/1.0"), false, true},
  };
  // A new serial for each case gives a new code, so each submission is accepted and the page kept
  // from the case before is out of date.
  uint32_t serial = 0;
  for (const auto& c : cases) {
    const std::string visitor = "Visitatore" + std::to_string(++serial);
    ASSERT_EQ(Submit(With(ValidFields(1000, serial), "nome", visitor))->status, 200);
    std::optional<RawResponse> answers[2];
    // The same bytes go out on two new connections: the first answer comes just after a score was
    // stored, the second when the page can already be kept.
    for (auto& answer : answers) {
      RawConnection connection(port);
      ASSERT_TRUE(connection.Send(c.request)) << c.what;
      answer = connection.Read(c.head);
      ASSERT_TRUE(answer) << c.what;
      if (c.closes) {
        EXPECT_TRUE(connection.ClosedByServer()) << c.what;
      } else {
        // A further request answered on the same connection proves that it was left open.
        EXPECT_TRUE(connection.Send(c.request) && connection.Read(c.head)) << c.what << ": kept open";
      }
    }
    EXPECT_EQ(answers[0]->bytes, answers[1]->bytes) << c.what;
    EXPECT_EQ(answers[1]->Header("cache-control"), "no-store") << c.what;
    // A HEAD answer has no body, a range holds only ten bytes and a compressed body is not plain
    // text, so the name is looked for in the other cases only.
    if (!c.head && c.request.find("Range") == std::string::npos && c.request.find("gzip") == std::string::npos) {
      EXPECT_NE(answers[1]->body.find(visitor), std::string::npos) << c.what;
    }
  }
}

TEST_F(SiteServerTest, RequestsOutsideThePagesGetTheirStatusAndPage) {
  // A body sent to a page that takes none gives 413, an unknown method 400, and a known method or
  // path without a page 404.
  const struct {
    std::string request;
    int status;
  } cases[] = {
      {Get("/sendscore.php", "Content-Length: 5\r\n", "POST") + "hello", 413},
      {Get("/highscore.php", "", "BREW"), 400},
      {Get("/highscore.php", "", "DELETE"), 404},
      {Get("/admin.php"), 404},
  };
  for (const auto& c : cases) {
    // A connection for each case, so that one the server closes after a refusal cannot affect the
    // next.
    RawConnection connection(port);
    ASSERT_TRUE(connection.Send(c.request));
    const auto answer = connection.Read();
    ASSERT_TRUE(answer) << c.request;
    EXPECT_EQ(answer->status, c.status) << c.request;
    EXPECT_NE(answer->body.find("<html lang=\"it\">"), std::string::npos) << c.request;
  }
  RawConnection connection(port);
  ASSERT_TRUE(connection.Send(Get("/")));
  const auto redirect = connection.Read();
  ASSERT_TRUE(redirect);
  EXPECT_EQ(redirect->status, 302);
  // The target is relative, so the redirect works under whatever host and port the visitor used.
  EXPECT_EQ(redirect->Header("location"), "highscore.php");
}

// Requests sent ahead on one connection are answered in order, each after
// the ones before it have taken effect, whether answered on the spot or by a
// worker.
TEST_F(SiteServerTest, RequestsSentAheadAreAnsweredInOrder) {
  RawConnection connection(port);
  // All four requests leave in one write, before any answer is read. The score sits between page
  // requests so that the list must lack it before and show it after.
  ASSERT_TRUE(connection.Send(Get("/highscore.php") + Get("/sendscore.php?" + QueryString(ValidFields(555))) +
                              Get("/highscore.php") + Get("/highscore.php")));
  const auto before = connection.Read();
  const auto stored = connection.Read();
  const auto after = connection.Read();
  const auto again = connection.Read();
  ASSERT_TRUE(before && stored && after && again);
  EXPECT_EQ(before->body.find("Mario Rossi"), std::string::npos);
  EXPECT_NE(stored->body.find("Punteggio registrato"), std::string::npos) << stored->body;
  EXPECT_NE(after->body.find("Mario Rossi"), std::string::npos);
  // Nothing was stored between the last two, so they must match to the byte, headers included.
  EXPECT_EQ(again->bytes, after->bytes);
}

// A connection answers its limit of requests, the last saying it closes,
// even when they all come at once and the answers wait to be read.
TEST_F(SiteServerTest, AConnectionClosesAfterItsLimitOfRequests) {
  constexpr int kLimit = 1000;
  RawConnection connection(port);
  std::string requests;
  // The whole batch is built first so that it can be sent without reading anything in between.
  for (int i = 0; i < kLimit; ++i) requests += Get("/highscore.php");
  ASSERT_TRUE(connection.Send(requests));
  for (int i = 1; i <= kLimit; ++i) {
    const auto answer = connection.Read();
    ASSERT_TRUE(answer) << i;
    ASSERT_EQ(answer->status, 200) << i;
    if (i < kLimit) {
      // The announced maximum stays at 1000 and does not count down; only the last answer differs,
      // with connection: close.
      ASSERT_EQ(answer->Header("keep-alive"), "timeout=5, max=1000") << i;
    } else {
      EXPECT_EQ(answer->Header("connection"), "close");
    }
  }
  EXPECT_TRUE(connection.ClosedByServer());
}

TEST_F(SiteServerTest, AHeadSentInPiecesIsAnsweredOnceWhole) {
  const std::string request = Get("/highscore.php");
  RawConnection connection(port);
  // The 48 bytes go out as six pieces of 7 and one of 6, and only the last brings the blank line.
  // An answer made earlier would come from an incomplete head.
  for (size_t at = 0; at < request.size(); at += 7) {
    ASSERT_TRUE(connection.Send(request.substr(at, 7)));
    // The pause gives the server a chance to read each piece by itself rather than several joined
    // together.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto answer = connection.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

TEST_F(SiteServerTest, WithoutVerifyingThereIsNoReplayPageAndScoresStayUnmarked) {
  const auto posted =
      client->Post("/sendreplay.php?punteggio=" + ValidFields()[0].second, "print\n", "application/octet-stream");
  ASSERT_TRUE(posted);
  // With verify empty the replay address is answered like an unknown page, and the score below is
  // accepted without a replay.
  EXPECT_EQ(posted->status, 404);
  EXPECT_NE(posted->body.find("Pagina non trovata"), std::string::npos);
  ASSERT_EQ(Submit(ValidFields()).value().status, 200);
  EXPECT_EQ(client->Get("/highscore.php").value().body.find("✓ verificato"), std::string::npos);
}

// The site verifying scores, with the stand-in replayer under limits small
// enough to reach in a test.
class VerifyingSiteTest : public SiteServerTest {
 protected:
  // Replaces the base SetUp rather than calling it, because that would start the server before
  // verify is set.
  void SetUp() override {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the server starts.
    std::ofstream(folder.File("Nuvo.dat")) << "pack";
    ReplayChecker::Settings settings{FAKE_REPLAYER, folder.File("Nuvo.dat"), {}, 2};
    // The processor limit is below the wall limit, so a replay that computes without end meets the
    // first and one that only sleeps meets the second. The wall limit of 3 seconds in turn stays
    // below the client's read timeout of 5.
    settings.limits.cpuTime = std::chrono::seconds(1);
    settings.limits.wallTime = std::chrono::seconds(3);
    // 256 shifted left by 20 bits is 256 MiB.
    settings.limits.addressSpaceBytes = size_t{256} << 20;
    settings.limits.outputBytes = 64 * 1024;
    verify = settings;
    Start();
  }


  static std::string Summary(const char* replay, uint32_t serial, int32_t scaledScore) {
    return "print\n{\"replay\":\"" + std::string(replay) +
           "\",\"ticks\":99,\"volumeSerial\":" + std::to_string(serial) +
           ",\"scaledScore\":" + std::to_string(scaledScore) + "}\n";
  }
};

TEST_F(VerifyingSiteTest, AMatchingReplayLetsItsScoreBeStoredMarked) {
  const Fields fields = ValidFields(612'300, 305'419'896);
  // The serial and the score in the summary both equal those in the code, and the replay is
  // complete; the cases of the next test break these conditions.
  const auto posted = SendReplay(fields, Summary("complete", 305'419'896, 612'300));
  ASSERT_TRUE(posted) << httplib::to_string(posted.error());
  EXPECT_EQ(posted->status, 200) << posted->body;
  EXPECT_NE(posted->body.find("Partita verificata"), std::string::npos);
  EXPECT_EQ(store->Count(), 0);  // the replay alone stores nothing

  ASSERT_EQ(Submit(fields).value().status, 200);
  const auto best = store->Best(10);
  ASSERT_TRUE(best && best->size() == 1);
  EXPECT_TRUE(best->front().verified);
  EXPECT_NE(client->Get("/highscore.php").value().body.find("✓ verificato"), std::string::npos);
  EXPECT_EQ(Submit(fields).value().status, 400);  // already sent
}

// Every replay that does not show the code's score, or that a limit ends, is
// refused, and the score sent after it is refused too, with nothing stored.
TEST_F(VerifyingSiteTest, AReplayThatDoesNotShowTheScoreLetsNothingBeStored) {
  constexpr uint32_t kSerial = 77;
  constexpr int32_t kScore = 50'000;
  // The summaries each differ from a good one in a single point: serial 78 instead of 77, a score
  // of 49,900 against a claim of 50,000, or cut instead of complete. In the memory case substr(6)
  // drops the leading print line, so allocate takes its place before a summary that would
  // otherwise match.
  const struct {
    const char* what;
    std::string replay;
    const char* reason;
  } cases[] = {
      {"burns the processor", "burn\n", "limiti"},
      {"takes too much memory", "allocate\n" + Summary("complete", kSerial, kScore).substr(6), "non è riuscita"},
      {"never ends", "sleep\n", "tempo"},
      {"prints without end", "flood\n", "troppi dati"},
      {"a checkpoint differs", "exit 1\n", "controllo"},
      {"not a replay", "exit 2\n", "non è una partita"},
      {"another machine", Summary("complete", kSerial + 1, kScore), "altro computer"},
      {"a higher score than the replay's", Summary("complete", kSerial, kScore - 100), "punteggio"},
      {"a cut replay", Summary("cut", kSerial, kScore), "incompleta"},
      {"no summary", "print\nfine\n", "non è leggibile"},
  };
  // All cases share one code, so a refusal that wrongly left it verified would show at the next
  // Submit.
  const Fields fields = ValidFields(kScore, kSerial);
  for (const auto& c : cases) {
    const auto posted = SendReplay(fields, c.replay);
    ASSERT_TRUE(posted) << c.what << ": " << httplib::to_string(posted.error());
    EXPECT_EQ(posted->status, 400) << c.what;
    EXPECT_NE(posted->body.find(c.reason), std::string::npos) << c.what << ": " << posted->body;
    const auto sent = Submit(fields);
    ASSERT_TRUE(sent) << c.what;
    // 403 says that the fields are in order but no replay has verified the code; malformed or
    // repeated submissions get 400.
    EXPECT_EQ(sent->status, 403) << c.what;
  }
  EXPECT_EQ(store->Count(), 0);
}

TEST_F(VerifyingSiteTest, RefusesScoresWithoutAReplayAndBodiesOutsideTheReplayPage) {
  const auto sent = Submit(ValidFields());
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 403);
  EXPECT_NE(sent->body.find("verificato"), std::string::npos) << sent->body;

  // A replay for another code verifies only that code.
  ASSERT_EQ(SendReplay(ValidFields(1, 1), Summary("complete", 1, 1)).value().status, 200);
  EXPECT_EQ(Submit(ValidFields()).value().status, 403);

  // The replay that is too long only declares kMaxReplayBytes + 1 bytes and sends none, so the 413
  // must come from the header alone. A missing replay or an unreadable code is a 400.
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"a body on the score page",
       Get("/sendscore.php?" + QueryString(ValidFields()), "Content-Length: 5\r\n") + "hello", 413},
      {"a POST of the score page", Get("/sendscore.php", "Content-Length: 5\r\n", "POST") + "hello", 413},
      {"a replay too long",
       Get("/sendreplay.php?punteggio=" + ValidFields()[0].second,
           "Content-Length: " + std::to_string(kMaxReplayBytes + 1) + "\r\n", "POST"),
       413},
      {"no replay", Get("/sendreplay.php?punteggio=" + ValidFields()[0].second, "Content-Length: 0\r\n", "POST"), 400},
      {"a bad code", Get("/sendreplay.php?punteggio=XYZ", "Content-Length: 6\r\n", "POST") + "print\n", 400},
  };
  for (const auto& c : cases) {
    RawConnection connection(port);
    ASSERT_TRUE(connection.Send(c.request)) << c.what;
    const auto answer = connection.Read();
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what;
    EXPECT_NE(answer->body.find("<html lang=\"it\">"), std::string::npos) << c.what;
  }
  // A body refused unread is never taken for a request of its own.
  const std::string hidden = Get("/sendscore.php?" + QueryString(ValidFields()));
  RawConnection connection(port);
  // The declared length covers the hidden request exactly, making it the body of the first one.
  ASSERT_TRUE(
      connection.Send(Get("/highscore.php", "Content-Length: " + std::to_string(hidden.size()) + "\r\n") + hidden));
  const auto answer = connection.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 413);
  // Closing is what keeps the unread body from being parsed as the next request on this
  // connection.
  EXPECT_TRUE(connection.ClosedByServer());
  EXPECT_EQ(store->Count(), 0);
}

// A stop that comes before or while the server starts must still end it.
TEST(SiteServerStop, EndsServeHoweverTheTwoRace) {
  // The store is shared by all rounds, while each round needs a new server because stopping ends
  // it.
  ScratchFolder folder;
  std::string error;
  const auto store = ScoreStore::Open(folder.File("scores.db"), error);
  ASSERT_TRUE(store) << error;
  for (int round = 0; round < 20; ++round) {
    SiteServer server(*store);
    ASSERT_GT(server.Bind("127.0.0.1", 0), 0);
    // The first round fixes the order on one thread: Stop comes first, and Serve must still
    // return, with true. The other 19 leave the order to the scheduler.
    if (round == 0) {
      server.Stop();
      EXPECT_TRUE(server.Serve());
    } else {
      std::thread serving([&] { server.Serve(); });
      server.Stop();
      // Were a stop lost in the race, Serve would go on and this join would never return.
      serving.join();
    }
  }
}

}  // namespace

// The site verifying with the real headless player on the generated pack:
// replays of real matches, recorded as the game records them.
class RealReplaySiteTest : public SiteServerTest {
 protected:
  // Starts the site itself, as the other verifying fixture does, with limits wide enough for the
  // real player to replay whole matches.
  void SetUp() override {
    ReplayChecker::Settings settings{NUVOPLAY_PROGRAM, NUVO_TEST_PACK, {}, 2};
    settings.limits.cpuTime = std::chrono::seconds(10);
    settings.limits.wallTime = std::chrono::seconds(60);
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer reserves far more address space than it uses.
    settings.limits.addressSpaceBytes = SIZE_MAX;
#endif
    verify = settings;
    Start();
    // A replay that runs into the limits takes their time to answer.
    client->set_read_timeout(90);
  }

  // A balance run of the months recorded into file, as the game records a match.
  static void Record(const std::string& file, int months, int clock) {
    // The command goes through the shell with its paths unquoted, so the scratch folder's path
    // must hold no spaces or shell characters.
    const std::string command = std::string(NUVOPLAY_PROGRAM) + " --pack " + NUVO_TEST_PACK +
                                " --strategy sensible --csv /dev/null --months " + std::to_string(months) +
                                " --clock " + std::to_string(clock) + " --record " + file;
    // A failure here ends only Record, not the test that called it.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The score and serial the headless player finds at the replay's end.
  static std::pair<int32_t, uint32_t> ScoreOf(const std::string& file) {
    const std::string command = std::string(NUVOPLAY_PROGRAM) + " --pack " + NUVO_TEST_PACK + " --replay " + file;
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    // c is an int so that EOF stays distinct from all byte values. If popen fails, the loop is
    // skipped and the empty text leads to the -1 result.
    for (int c; out && (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    if (out) pclose(out);
    std::smatch found;
    // The two keys must follow each other directly in the player's output, serial first. The
    // returned pair has them the other way round.
    const std::regex last(R"re("volumeSerial":(\d+),"scaledScore":(\d+))re");
    // The score -1 fails the test's check for a positive score.
    if (!std::regex_search(text, found, last)) return {-1, 0};
    // A serial can exceed the range of int, so it is read as unsigned long.
    return {std::stoi(found[2]), static_cast<uint32_t>(std::stoul(found[1]))};
  }

  static std::string Bytes(const std::string& file) {
    // Replays are binary, so the bytes must come through without any translation.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(RealReplaySiteTest, AcceptsAPlayedMatchsScoreAndRefusesEveryOtherClaim) {
  const std::string played = folder.File("played.rpl"), other = folder.File("other.rpl");
  Record(played, 8, 7919);
  Record(other, 2, 99);
  const auto [score, serial] = ScoreOf(played);
  ASSERT_GT(score, 0) << "eight months of the sensible plan score";
  // The two matches must differ in score, or the other match's replay would rightly prove this
  // claim.
  ASSERT_NE(ScoreOf(other).first, score);
  const std::string bytes = Bytes(played);

  std::string edited = bytes;
  // The last action before the end record, its first argument changed.
  const size_t end = edited.size() - 21;
  // Holds the end of a possible 27-byte record and moves back until the byte 27 before it is A; if
  // the last action stands right before the end record, the loop stops at once.
  size_t action = end;
  while (action > 27 && edited[action - 27] != 'A') --action;
  ASSERT_GT(action, 27u);
  // Flipping the lowest bit changes the value but not the length, so the file can still be read
  // and the refusal has to come from a checkpoint.
  edited[action - 27 + 7] ^= 1;
  // The four bytes after the first 20 are a little-endian length, here 2,147,483,647, while the
  // file stops at 24 bytes.
  std::string hostile = bytes.substr(0, 20) + std::string("\xff\xff\xff\x7f", 4);  // a saved game of 2 GiB
  // An end record whose four-byte field has its largest value, 4,294,967,295, so the player is
  // stopped by a limit long before it gets there.
  std::string endless = bytes.substr(0, 24) + std::string("E\xff\xff\xff\xff", 5) + std::string(16, '\0');

  const struct {
    const char* what;
    std::string replay;
    int32_t claimed;
    const char* reason;
  } refused[] = {
      {"a higher score than the replay gives", bytes, score + 1, "punteggio"},
      {"another match's replay", Bytes(other), score, "punteggio"},
      {"the replay cut in two", bytes.substr(0, bytes.size() / 2), score, "incompleta"},
      {"an action changed", edited, score, "controllo"},
      {"a saved game longer than the file", hostile, score, "non è una partita"},
      {"a match that never reaches its end", endless, score, "limiti"},
  };
  for (const auto& c : refused) {
    // A claim of score + 1 makes a code of its own; the other five use the code of the true claim.
    const Fields fields = ValidFields(c.claimed, serial);
    const auto posted = SendReplay(fields, c.replay);
    ASSERT_TRUE(posted) << c.what << ": " << httplib::to_string(posted.error());
    EXPECT_EQ(posted->status, 400) << c.what << ": " << posted->body;
    EXPECT_NE(posted->body.find(c.reason), std::string::npos) << c.what << ": " << posted->body;
    EXPECT_EQ(Submit(fields).value().status, 403) << c.what;
  }
  EXPECT_EQ(store->Count(), 0);

  // The same code that was refused with wrong replays is accepted with the right one, so a failed
  // replay does not spoil it.
  const Fields fields = ValidFields(score, serial);
  const auto posted = SendReplay(fields, bytes);
  ASSERT_TRUE(posted) << httplib::to_string(posted.error());
  ASSERT_EQ(posted->status, 200) << posted->body;
  ASSERT_EQ(Submit(fields).value().status, 200);
  const auto best = store->Best(10);
  ASSERT_TRUE(best && best->size() == 1);
  EXPECT_TRUE(best->front().verified);
}
