#include "scoresite/DatabaseLocation.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseLocation, TellsPostgresUrlsFromFiles) {
  EXPECT_TRUE(IsPostgresUrl("postgresql://host/db"));
  EXPECT_TRUE(IsPostgresUrl("postgres:///db"));
  EXPECT_FALSE(IsPostgresUrl("scores.db"));
  EXPECT_FALSE(IsPostgresUrl("/var/lib/postgresql://x.db"));
}

TEST(DatabaseLocation, ShowsEveryPartButThePasswords) {
  const struct {
    const char* location;
    const char* shown;
  } cases[] = {
      {"/var/lib/scores.db", "/var/lib/scores.db"},
      {"postgresql://site:s3cret@db.example:5432/scores", "postgresql://site:***@db.example:5432/scores"},
      {"postgresql://site@db/scores", "postgresql://site@db/scores"},
      {"postgresql://db/scores?user=site&password=s3cret&sslmode=require",
       "postgresql://db/scores?user=site&password=***&sslmode=require"},
      {"postgres://u:p%40ss@h1,h2/d?sslpassword=k", "postgres://u:***@h1,h2/d?sslpassword=***"},
      {"postgresql:///scores?host=/run/pg", "postgresql:///scores?host=/run/pg"},
      {"--database=postgresql://u:pw@h/d", "--database=postgresql://u:***@h/d"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownLocation(c.location), c.shown);
}

TEST(DatabaseLocation, HidesThePasswordAsWrittenAndDecoded) {
  const std::string url = "postgresql://u:p%40ss@h/d?password=other";
  EXPECT_EQ(HideSecrets("token \"p%40ss\", user p@ss, and other", url), "token \"***\", user ***, and ***");
  EXPECT_EQ(HideSecrets("nothing secret", "scores.db"), "nothing secret");
}

}  // namespace
