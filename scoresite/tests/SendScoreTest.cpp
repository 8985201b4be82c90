/*
 * Checks a score's way from query string through validation and storage to the rendered pages,
 * with no HTTP server in between. Send turns a list of fields into a query and hands it to
 * SendScorePage with a fixed acceptance time and a store opened on a new SQLite file. The tests
 * then compare the returned status and HTML with what the store holds, because a refusal must both
 * explain itself and leave no row behind.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "scoresite/ScoreSite.h"
#include "scoresite/ScoreStore.h"
#include "scoresite/SitePages.h"
#include "scoresite/tests/TestSupport.h"

namespace {

using std::chrono::sys_seconds;

// A fixed clock makes the stored time and the date on the high-score page predictable.
const sys_seconds kNoon{std::chrono::seconds(1'714'564'800)};  // 2024-05-01 12:00 UTC

// Google Test builds a new fixture for each test, so scores stored by one test cannot make a code
// look already sent in another.
class SendScoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    store = ScoreStore::Open(folder.File("scores.db"), error);
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use store
    // without checking it for null.
    ASSERT_TRUE(store) << error;
  }

  SitePage Send(const Fields& fields) { return SendScorePage(*store, ToQuery(fields), kNoon); }

  // Declared before store so that it is destroyed after it: the database is let go before its
  // folder.
  ScratchFolder folder;
  std::unique_ptr<ScoreStore> store;
};

TEST_F(SendScoreTest, AcceptedScoreIsStoredWithEveryField) {
  const Fields fields = ValidFields(123'456, 1234);
  const SitePage page = Send(fields);
  EXPECT_EQ(page.status, 200);
  // The page shows game points, not the stored number: 123,456 hundredths times 50 is 61,728.
  EXPECT_NE(page.html.find("<strong>61728</strong>"), std::string::npos);

  // Read the row back with SQLite itself, past the store's own queries.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(folder.File("scores.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* row = nullptr;
  // The checks below pick columns by their position in this list, so a change of order here must
  // be followed there.
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT first_name, surname, email, registration_code, score, volume_serial, "
                               "score_code, accepted_at FROM scores",
                               -1, &row, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
  // Copies the text at once, because SQLite's pointer is valid only until the next step or
  // finalize.
  const auto text = [&](int column) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
  };
  EXPECT_EQ(text(0), "Mario");
  EXPECT_EQ(text(1), "Rossi");
  EXPECT_EQ(text(2), "mario.rossi@example.it");
  EXPECT_EQ(text(3), "ABC123");
  EXPECT_EQ(sqlite3_column_int64(row, 4), 123'456);
  EXPECT_EQ(sqlite3_column_int64(row, 5), 1234);
  // The first field is the score code, which is stored as it was sent, beside the score and serial
  // decoded from it.
  EXPECT_EQ(text(6), fields[0].second);
  EXPECT_EQ(sqlite3_column_int64(row, 7), kNoon.time_since_epoch().count());
  // A second step that finds nothing more shows that exactly one row was written.
  EXPECT_EQ(sqlite3_step(row), SQLITE_DONE);
  // The statement has to go first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(row);
  sqlite3_close(db);
}

TEST_F(SendScoreTest, HostileButWellFormedTextIsStoredAsItCame) {
  const std::string name = "<script>alert('x')</script>";
  const std::string surname = "O'Brien\"; DROP TABLE scores; --";
  // Markup and SQL are legal text in a name, so they are accepted; escaping belongs to rendering
  // and must not alter what is stored.
  ASSERT_EQ(Send(With(With(ValidFields(), "nome", name), "cognome", surname)).status, 200);

  const auto best = store->Best(10);
  ASSERT_TRUE(best && best->size() == 1);
  EXPECT_EQ((*best)[0].firstName, name);
  EXPECT_EQ((*best)[0].surname, surname);
}

TEST_F(SendScoreTest, LimitsCountCharactersNotBytes) {
  std::string name;
  for (int i = 0; i < 64; ++i) name += "è";  // 128 bytes, 64 characters
  EXPECT_EQ(Send(With(ValidFields(), "nome", name)).status, 200);
  // The 65th character is one too many. The other score gives another code, so the 400 cannot come
  // from the first submission's code being sent again.
  EXPECT_EQ(Send(With(ValidFields(1), "nome", name + "è")).status, 400);
}

TEST_F(SendScoreTest, RefusalsExplainAndStoreNothing) {
  std::string tampered = EncodeScoreCode(123'456, 3'735'928'559u);
  // Swapping between two letters guarantees a real change whatever the character was: A becomes B,
  // anything else becomes A.
  tampered[4] = tampered[4] == 'A' ? 'B' : 'A';
  const std::string wrongCheck = [] {
    std::string code = EncodeScoreCode(5, 7);
    // Moves the character to its neighbour, stepping back from Z, so the code keeps its length and
    // differs in one place.
    code[10] = code[10] == 'Z' ? 'Y' : static_cast<char>(code[10] + 1);
    return code;
  }();
  Fields repeated = ValidFields();
  // Both values are valid by themselves; only the repetition is wrong, and neither may be silently
  // preferred.
  repeated.emplace_back("nome", "Luigi");

  // Each case spoils one thing in otherwise valid fields, so the message can only come from that.
  // The long e-mail has 250 + 5 = 255 characters, and the zero byte needs the explicit length 4,
  // or the string would end at AB.
  const struct {
    const char* what;
    Fields fields;
    const char* message;
  } cases[] = {
      {"missing name", Without(ValidFields(), "nome"), "Manca il nome."},
      {"empty surname", With(ValidFields(), "cognome", ""), "Manca il cognome."},
      {"blank name", With(ValidFields(), "nome", "   "), "Manca il nome."},
      {"missing code", With(ValidFields(), "codice", ""), "Manca il codice di registrazione."},
      {"missing score", Without(ValidFields(), "punteggio"), "Manca il codice del punteggio."},
      {"name too long", With(ValidFields(), "nome", std::string(65, 'a')), "Il nome è troppo lungo"},
      {"10 000-byte surname", With(ValidFields(), "cognome", std::string(10'000, 'x')), "Il cognome è troppo lungo"},
      {"e-mail too long", With(ValidFields(), "email", std::string(250, 'a') + "@x.it"), "troppo lungo"},
      {"code too long", With(ValidFields(), "codice", std::string(65, '1')), "troppo lungo"},
      {"e-mail without at", With(ValidFields(), "email", "mario.rossi.example.it"), "L'indirizzo e-mail non è valido."},
      {"e-mail without dot", With(ValidFields(), "email", "mario@example"), "L'indirizzo e-mail non è valido."},
      {"lone lead byte", With(ValidFields(), "nome", "Mari\xC3"), "Il nome contiene caratteri non validi."},
      {"overlong slash", With(ValidFields(), "cognome", "\xC0\xAF"), "Il cognome contiene caratteri non validi."},
      {"Latin-1 e-mail", With(ValidFields(), "email", "jos\xE9@example.it"), "contiene caratteri non validi."},
      {"line break", With(ValidFields(), "nome", "Mario\nRossi"), "Il nome contiene caratteri non validi."},
      {"zero byte", With(ValidFields(), "codice", std::string("AB\0C", 4)), "contiene caratteri non validi."},
      {"one score character changed", With(ValidFields(), "punteggio", tampered),
       "Il codice del punteggio non è valido."},
      {"check character changed", With(ValidFields(), "punteggio", wrongCheck), "non è valido."},
      {"short score code", With(ValidFields(), "punteggio", "ABC"), "non è valido."},
      {"SQL as score code", With(ValidFields(), "punteggio", "x' OR '1'='1"), "non è valido."},
      {"repeated key", repeated, "La richiesta contiene più volte il nome."},
  };
  for (const auto& c : cases) {
    const auto read = ReadSubmission(ToQuery(c.fields));
    // Null when the submission was accepted, which fails the case before refusal is used.
    const auto* refusal = std::get_if<Refusal>(&read);
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_NE(refusal->message.find(c.message), std::string::npos) << c.what << ": " << refusal->message;

    const SitePage page = Send(c.fields);
    EXPECT_EQ(page.status, 400) << c.what;
    // The page must carry the same reason, escaped, followed by the assurance that nothing was
    // stored.
    EXPECT_NE(page.html.find(EscapeHtml(refusal->message + " Nessun dato è stato registrato.")), std::string::npos)
        << c.what;
  }
  EXPECT_EQ(store->Count(), 0);
}

TEST_F(SendScoreTest, ACodeIsAcceptedOnceOnly) {
  ASSERT_EQ(Send(ValidFields()).status, 200);
  // Only the name differs, so it is the score code that counts as already sent, not the whole set
  // of fields.
  const SitePage replay = Send(With(ValidFields(), "nome", "Luigi"));
  EXPECT_EQ(replay.status, 400);
  EXPECT_NE(replay.html.find("Questo punteggio è già stato inviato."), std::string::npos);
  EXPECT_EQ(store->Count(), 1);
}

TEST_F(SendScoreTest, HighScorePageShowsNamesButNeverAddresses) {
  ASSERT_EQ(Send(With(ValidFields(), "nome", "<b>Mario</b>")).status, 200);
  const SitePage page = HighScorePage(*store);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.html.find("&lt;b&gt;Mario&lt;/b&gt; Rossi"), std::string::npos) << page.html;
  EXPECT_EQ(page.html.find("<b>Mario"), std::string::npos);
  // Neither the e-mail address nor the registration code of the stored row may reach the public
  // page.
  EXPECT_EQ(page.html.find("example.it"), std::string::npos);
  EXPECT_EQ(page.html.find("ABC123"), std::string::npos);
  EXPECT_NE(page.html.find("01/05/2024"), std::string::npos);
}

}  // namespace
