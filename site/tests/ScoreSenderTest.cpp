#include "site/ScoreSender.h"

#include "site/ScoreFile.h"

#include "tests/kit/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace site {
namespace {

constexpr char kBase[] = "http://127.0.0.1:8080/";
constexpr char kCode[] = "ABCDEFGHIJKLMNOPQRSTUV";
const Entries kGoodEntries{"Mario", "Rossi", "mario@rossi.it", "R-123"};

TEST(ScoreSender, SubmitsALoadedCodeOnceAfterTheChecksPass) {
  TempFolder folder;
  // The stream is a temporary, so the file is complete and closed before LoadScoreCode looks for
  // it.
  std::ofstream(folder / kScoreFileName, std::ios::binary) << kCode;
  ScoreSender sender(kBase);
  EXPECT_FALSE(sender.CanSend());
  EXPECT_EQ(sender.LoadScoreCode(folder.Path()), "");
  EXPECT_TRUE(sender.CanSend());

  // A refused submission sends nothing and keeps the code.
  ScoreSender::Submission refused = sender.Submit({"Mario", "", "mario@rossi.it", "R-123"});
  EXPECT_EQ(refused.problem, EntryProblem::MissingName);
  EXPECT_EQ(refused.address, "");
  EXPECT_TRUE(sender.CanSend());

  // The refusal above left the code in place, so this second try can still carry it.
  ScoreSender::Submission sent = sender.Submit(kGoodEntries);
  EXPECT_EQ(sent.problem, EntryProblem::None);
  // The "@" of the e-mail appears as %40, while the hyphen in "R-123" is unreserved and stays.
  EXPECT_EQ(sent.address,
            "http://127.0.0.1:8080/sendscore.php?punteggio=ABCDEFGHIJKLMNOPQRSTUV&nome=Mario"
            "&cognome=Rossi&email=mario%40rossi.it&codice=R-123");
  EXPECT_FALSE(sender.CanSend());

  // Without a code, a further submission only shows the records.
  EXPECT_EQ(sender.Submit(kGoodEntries).address, "http://127.0.0.1:8080/highscore.php");
}

TEST(ScoreSender, ChecksTheEntriesAsTheyWillBeSent) {
  ScoreSender sender(kBase);
  // Blanks and control characters around an entry do not count towards it.
  EXPECT_EQ(sender.Submit({"\t", "Rossi", "a@b.it", "123"}).problem, EntryProblem::MissingName);
  EXPECT_EQ(sender.Submit({"Mario", "Rossi", "\ta@b\t", "123"}).problem, EntryProblem::InvalidEMail);
  EXPECT_EQ(sender.Submit({"Mario", "Rossi", "a@b.it", " 12\n"}).problem, EntryProblem::MissingCode);
}

TEST(ScoreSender, WithoutAScoreFileOnlyTheRecordsAreShown) {
  TempFolder folder;
  ScoreSender sender("https://example.org/nuvo/");
  // A missing score file is the normal case without a new score, so it yields no problem text.
  EXPECT_EQ(sender.LoadScoreCode(folder.Path()), "");
  EXPECT_FALSE(sender.CanSend());
  EXPECT_EQ(sender.RecordsAddress(), "https://example.org/nuvo/highscore.php");
}

TEST(ScoreSender, SendsTheReplayLeftBesideTheCodeOnce) {
  TempFolder folder;
  std::ofstream(folder / kScoreFileName, std::ios::binary) << kCode;
  std::ofstream(folder / kReplayFileName, std::ios::binary) << std::string("RPL\0x", 5);
  ScoreSender sender(kBase);
  EXPECT_EQ(sender.LoadScoreCode(folder.Path()), "");
  EXPECT_FALSE(std::filesystem::exists(folder / kReplayFileName));
  ScoreSender::Submission sent = sender.Submit(kGoodEntries);
  EXPECT_EQ(sent.replayAddress, "http://127.0.0.1:8080/sendreplay.php?punteggio=ABCDEFGHIJKLMNOPQRSTUV");
  EXPECT_EQ(sent.replay, std::string("RPL\0x", 5));
  EXPECT_EQ(sender.Submit(kGoodEntries).replay, "");
}

// A replay without a code beside it belongs to no score: it is taken and dropped.
TEST(ScoreSender, DropsAReplayWithoutACode) {
  TempFolder folder;
  std::ofstream(folder / kReplayFileName, std::ios::binary) << "RPL";
  ScoreSender sender(kBase);
  sender.LoadScoreCode(folder.Path());
  EXPECT_FALSE(std::filesystem::exists(folder / kReplayFileName));
  std::ofstream(folder / kScoreFileName, std::ios::binary) << kCode;
  sender.LoadScoreCode(folder.Path());
  const ScoreSender::Submission sent = sender.Submit(kGoodEntries);
  EXPECT_EQ(sent.replay, "");
  EXPECT_EQ(sent.replayAddress, "");
}

}  // namespace
}  // namespace site
