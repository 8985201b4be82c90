#include "site/Entries.h"

#include <gtest/gtest.h>

#include <string>

namespace site {
namespace {

TEST(CleanEntry, RemovesBlanksAndAmpersandsOnly) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Only the space and the ampersand go; a tab, an apostrophe and a hyphen stay.
  const Case cases[] = {
      {"Mario Rossi", "MarioRossi"},
      {"a&b", "ab"},
      {" & &&  ", ""},
      {"D'Amico-Bianchi", "D'Amico-Bianchi"},
      {"Nicolò\tX", "Nicolò\tX"},  // other whitespace is left for trimming
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string once = CleanEntry(c.typed);
    EXPECT_EQ(once, c.kept) << "typed: " << c.typed;
    // The window writes cleaned text back into the edit, which raises the change signal again; a
    // second pass that still changed something would keep that going.
    EXPECT_EQ(CleanEntry(once), once) << "writing the text back must change nothing";
  }
}

TEST(NormalizeEntries, TrimsBlanksAndControlsAndCutsToTheLimits) {
  Entries typed{"\t Mario\x01 ", "\x7FRossi\r\n", " a@b.it ",
                "\x1B"
                "123"};
  Entries sent = NormalizeEntries(typed);
  EXPECT_EQ(sent.firstName, "Mario");
  EXPECT_EQ(sent.surname, "Rossi");
  EXPECT_EQ(sent.eMail, "a@b.it");
  EXPECT_EQ(sent.code, "123");

  // Cut by characters, not bytes; a blank left at the cut is trimmed too.
  std::string longName = std::string(31, 'x') + " y";
  std::string accented;
  for (int i = 0; i < 40; ++i) accented += "è";
  sent = NormalizeEntries({longName, accented, std::string(100, 'e'), std::string(100, 'c')});
  EXPECT_EQ(sent.firstName, std::string(31, 'x'));
  EXPECT_EQ(sent.surname.size(), kMaxNameChars * 2);
  EXPECT_EQ(sent.eMail.size(), kMaxEMailChars);
  EXPECT_EQ(sent.code.size(), kMaxCodeChars);
}

TEST(CheckEntries, ReportsTheFirstProblemInOrder) {
  struct Case {
    Entries entries;
    EntryProblem expected;
  };
  const Case cases[] = {
      {{"Mario", "Rossi", "a@b.", "abc"}, EntryProblem::None},
      {{"Mario", "Rossi", ".a@b", "abc"}, EntryProblem::None},  // any order of "@" and "."
      {{"Mario", "Rossi", "è@b.", "abc"}, EntryProblem::None},  // four characters, five bytes
      {{"M", "R", "a@b.it", "ééé"}, EntryProblem::None},
      {{"", "Rossi", "a@b.it", "abc"}, EntryProblem::MissingName},
      {{"Mario", "", "a@b.it", "abc"}, EntryProblem::MissingName},
      {{"", "", "", ""}, EntryProblem::MissingName},                   // the name is checked first
      {{"Mario", "Rossi", "@b.", "abc"}, EntryProblem::InvalidEMail},  // three characters
      {{"Mario", "Rossi", "ab.it", "abc"}, EntryProblem::InvalidEMail},
      {{"Mario", "Rossi", "a@bit", "abc"}, EntryProblem::InvalidEMail},
      {{"Mario", "Rossi", "", ""}, EntryProblem::InvalidEMail},  // before the code
      {{"Mario", "Rossi", "a@b.it", "ab"}, EntryProblem::MissingCode},
      {{"Mario", "Rossi", "a@b.it", ""}, EntryProblem::MissingCode},
      // Lengths count characters: these are longer in bytes.
      {{"Mario", "Rossi", "è@.", "abc"}, EntryProblem::InvalidEMail},
      {{"Mario", "Rossi", "a@b.it", "éé"}, EntryProblem::MissingCode},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckEntries(c.entries), c.expected) << "entries: '" << c.entries.firstName << "' '" << c.entries.surname
                                                   << "' '" << c.entries.eMail << "' '" << c.entries.code << "'";
  }
}

TEST(CheckEntries, MessagesForThePlayer) {
  EXPECT_STREQ(EntryProblemMessage(EntryProblem::MissingName),
               "Inserisci il tuo nome e cognome prima di inviare il punteggio.");
  EXPECT_STREQ(EntryProblemMessage(EntryProblem::InvalidEMail), "Inserisci un indirizzo e-mail valido.");
  EXPECT_STREQ(EntryProblemMessage(EntryProblem::MissingCode), "Inserisci il Codice di Registrazione.");
  EXPECT_STREQ(EntryProblemMessage(EntryProblem::None), "");
  EXPECT_STREQ(kEntryProblemCaption, "Errore");
}

}  // namespace
}  // namespace site
