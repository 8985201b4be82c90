#include "site/SubmissionSending.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace site {
namespace {

// Records what is asked of the site; a post's answer comes only when the
// test gives it, as a network's would, later.
class RecordingConnection : public SiteConnection {
 public:
  void Post(const std::string& address, const std::string& body, std::function<void(PostResult)> done) override {
    steps.push_back("POST " + address + " " + body);
    pending = std::move(done);
  }
  void Load(const std::string& address) override { steps.push_back("GET " + address); }

  void Answer(PostResult result) {
    auto done = std::move(pending);
    done(std::move(result));
  }

  std::vector<std::string> steps;
  std::function<void(PostResult)> pending;
};

const ScoreSender::Submission kWithReplay{EntryProblem::None, "http://s/sendscore.php?punteggio=C&nome=M",
                                          "http://s/sendreplay.php?punteggio=C", "RPL"};

TEST(SendSubmission, PostsTheReplayAndLoadsTheScoreOnlyOnceThePostIsAnswered) {
  const struct {
    const char* what;
    SiteConnection::PostResult result;
    const char* logged;  // a part of the line logged; empty: nothing logged
  } cases[] = {
      {"taken", {200, ""}, ""},
      {"refused", {400, ""}, "HTTP status 400"},
      {"busy", {503, ""}, "HTTP status 503"},
      {"no route", {0, "Connection refused"}, "Connection refused"},
  };
  for (const auto& c : cases) {
    RecordingConnection site;
    std::vector<std::string> log;
    SendSubmission(kWithReplay, site, [&](const std::string& line) { log.push_back(line); });
    ASSERT_EQ(site.steps, std::vector<std::string>{"POST http://s/sendreplay.php?punteggio=C RPL"}) << c.what;
    site.Answer(c.result);
    EXPECT_EQ(site.steps.back(), "GET http://s/sendscore.php?punteggio=C&nome=M") << c.what;
    EXPECT_EQ(site.steps.size(), 2u) << c.what;
    if (*c.logged == '\0') {
      EXPECT_TRUE(log.empty()) << c.what;
    } else {
      ASSERT_EQ(log.size(), 1u) << c.what;
      EXPECT_NE(log[0].find(c.logged), std::string::npos) << c.what << ": " << log[0];
    }
  }
}

TEST(SendSubmission, WithoutAReplayOnlyTheScoreIsLoaded) {
  RecordingConnection site;
  ScoreSender::Submission plain = kWithReplay;
  plain.replay.clear();
  plain.replayAddress.clear();
  SendSubmission(plain, site, [](const std::string&) { ADD_FAILURE() << "nothing to log"; });
  EXPECT_EQ(site.steps, std::vector<std::string>{"GET http://s/sendscore.php?punteggio=C&nome=M"});
}

}  // namespace
}  // namespace site
