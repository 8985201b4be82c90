#include "scoresite/ReplayRun.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "scoresite/ReplayChecker.h"
#include "scoresite/ReplayReport.h"
#include "scoresite/VerifiedCodes.h"
#include "scoresite/tests/TestSupport.h"

namespace {

using namespace std::chrono_literals;

// Small enough for a test to reach each of them in a second or two.
ReplayLimits TestLimits() {
  ReplayLimits limits;
  limits.cpuTime = 1s;
  limits.wallTime = 3s;
  limits.addressSpaceBytes = size_t{256} << 20;
  limits.outputBytes = 64 * 1024;
  return limits;
}

class ReplayRunTest : public testing::Test {
 protected:
  void SetUp() override { std::ofstream(pack) << "pack"; }

  ReplayRun Run(const std::string& replay, const ReplayLimits& limits = TestLimits()) {
    return RunReplayer(FAKE_REPLAYER, pack, replay, limits);
  }

  ScratchFolder folder;
  std::string pack = folder.File("Nuvo.dat");
};

bool Gone(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, state;
    if (!(stat >> ignored >> ignored >> state) || state == "Z") return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST_F(ReplayRunTest, AReplayerThatEndsByItselfGivesItsStatusAndOutput) {
  const ReplayRun run = Run("exit 1\nprimo\nsecondo\n");
  EXPECT_EQ(run.end, ReplayRun::End::kExited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "primo\nsecondo\n");
  // Status 0 also tells the replayer ran with the pack, the file and an empty folder.
  EXPECT_EQ(Run("print\n{}\n").status, 0);
}

// Each limit ends a replayer that would run past it, and nothing else does.
TEST_F(ReplayRunTest, EachLimitEndsTheReplayerThatReachesIt) {
  const auto started = std::chrono::steady_clock::now();
  const ReplayRun burning = Run("burn\n", [] {
    ReplayLimits limits = TestLimits();
    limits.wallTime = 30s;  // the processor time must end it, not the clock
    return limits;
  }());
  EXPECT_EQ(burning.end, ReplayRun::End::kSignalled);
  EXPECT_EQ(burning.status, SIGXCPU);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);

  const ReplayRun flooding = Run("flood\n");
  EXPECT_EQ(flooding.end, ReplayRun::End::kOutputTooLong);
  EXPECT_LE(flooding.output.size(), TestLimits().outputBytes + 16 * 1024);

  // The memory cap: the same replayer gets its buffer once the cap is above it.
  EXPECT_EQ(Run("allocate\nfatto\n").status, 4);
  ReplayLimits roomy = TestLimits();
  roomy.addressSpaceBytes = size_t{2} << 30;
  const ReplayRun allocated = Run("allocate\nfatto\n", roomy);
  EXPECT_EQ(allocated.status, 0);
  EXPECT_EQ(allocated.output, "fatto\n");
}

TEST_F(ReplayRunTest, TheClockEndsTheReplayerWithEverythingItStarted) {
  const ReplayRun run = Run("sleep\n");
  EXPECT_EQ(run.end, ReplayRun::End::kTimedOut);
  const pid_t child = std::stoi(run.output);
  EXPECT_TRUE(Gone(child)) << child;
}

TEST_F(ReplayRunTest, AReplayerThatCannotStartIsToldApart) {
  const ReplayRun run = RunReplayer(folder.File("missing"), pack, "print\n", TestLimits());
  EXPECT_EQ(run.end, ReplayRun::End::kNotStarted);
  EXPECT_NE(run.error.find("missing"), std::string::npos) << run.error;
}

TEST(ReplayReport, ReadsTheLastLineOnlyWhenItIsTheSummary) {
  const auto report = ReadReplayReport(
      "checkpoint 1 "
      "ok\n{\"replay\":\"complete\",\"ticks\":123456,\"volumeSerial\":305419896,\"scaledScore\":612300}\n");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->replay, "complete");
  EXPECT_EQ(report->volumeSerial, 305419896u);
  EXPECT_EQ(report->scaledScore, 612300);
  const auto spaced =
      ReadReplayReport(R"( { "scaledScore" : 5, "other" : null, "replay" : "cut", "volumeSerial" : 0 } )");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->replay, "cut");

  for (const char* refused : {
           "",
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":2}\nfine\n",  // not the last line
           "{\"replay\":\"complete\",\"volumeSerial\":1}",                            // a member missing
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":2,\"scaledScore\":3}",
           "{\"replay\":\"complete\",\"volumeSerial\":-1,\"scaledScore\":2}",
           "{\"replay\":\"complete\",\"volumeSerial\":4294967296,\"scaledScore\":2}",
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":2.5}",
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":\"2\"}",
           "{\"replay\":1,\"volumeSerial\":1,\"scaledScore\":2}",
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":2,\"x\":{}}",
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":2} x",
           "{\"replay\":\"complete\",\"volumeSerial\":1,\"scaledScore\":2",
       }) {
    EXPECT_FALSE(ReadReplayReport(refused)) << refused;
  }
}

TEST(VerifiedCodes, ForgetACodeWhenItExpiresOrWhenTheTableIsFull) {
  using std::chrono::sys_seconds;
  VerifiedCodes codes(60s, 2);
  const sys_seconds start(1000s);
  codes.Remember("A", start);
  EXPECT_TRUE(codes.Holds("A", start + 59s));
  EXPECT_FALSE(codes.Holds("A", start + 60s));

  codes.Remember("B", start + 100s);
  codes.Remember("C", start + 101s);
  codes.Remember("D", start + 102s);  // pushes out the oldest, B
  EXPECT_FALSE(codes.Holds("B", start + 102s));
  EXPECT_TRUE(codes.Holds("C", start + 102s));
  EXPECT_TRUE(codes.Holds("D", start + 102s));
}

TEST(ReplayChecker, RefusesAtOnceWhenEveryRunIsTaken) {
  ScratchFolder folder;
  std::ofstream(folder.File("Nuvo.dat")) << "pack";
  ReplayChecker::Settings settings{FAKE_REPLAYER, folder.File("Nuvo.dat"), TestLimits(), 1};
  settings.limits.wallTime = 2s;
  ReplayChecker checker(settings);
  const DecodedScoreCode code{0, 0};
  std::atomic<bool> started = false;
  ReplayVerdict slowVerdict;
  std::thread slow([&] {
    started = true;
    slowVerdict = checker.Check("sleep\n", code);
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(200ms);  // lets the slow run take the one place
  EXPECT_EQ(checker.Check("exit 2\n", code).kind, ReplayVerdict::Kind::kBusy);
  slow.join();
  EXPECT_EQ(slowVerdict.kind, ReplayVerdict::Kind::kRefused);
  EXPECT_NE(slowVerdict.reason.find("tempo"), std::string::npos) << slowVerdict.reason;
  EXPECT_EQ(checker.Check("exit 2\n", code).kind, ReplayVerdict::Kind::kRefused);
}

}  // namespace
