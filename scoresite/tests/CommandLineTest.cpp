/*
 * Checks ParseCommandLine by the alternative its Command result holds: ServeOptions, HelpRequest
 * or CommandLineError. The tests pass argument lists without a program name and compare the parsed
 * values, or look for a telling part of the Italian error message. Where many inputs share one
 * check, they sit in a table that a loop walks, and a failure to get the expected alternative
 * prints the arguments of the case. No server is started and no database is opened here.
 */
#include "scoresite/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Covers "--name value" and "--name=value", and the options in either order. The address cases
// include both ends of the port range, 0 and 65535, and an IPv6 host, whose brackets are removed:
// "[::1]:65535" gives host "::1".
TEST(CommandLine, ReadsServeOptionsInEitherForm) {
  const struct {
    std::vector<std::string> args;
    const char* database;
    const char* host;
    int port;
  } cases[] = {
      {{"serve", "--db", "s.db", "--listen", "127.0.0.1:8080"}, "s.db", "127.0.0.1", 8080},
      {{"serve", "--listen=0.0.0.0:0", "--db=/var/lib/s.db"}, "/var/lib/s.db", "0.0.0.0", 0},
      {{"serve", "--db", "s.db", "--listen", "[::1]:65535"}, "s.db", "::1", 65535},
      {{"serve", "--db", "s.db", "--listen", "localhost:80"}, "s.db", "localhost", 80},
  };
  for (const auto& c : cases) {
    const Command command = ParseCommandLine(c.args);
    const auto* options = std::get_if<ServeOptions>(&command);
    // ASSERT rather than EXPECT, because the lines below dereference options, which is null when
    // parsing gave another alternative.
    ASSERT_TRUE(options) << testing::PrintToString(c.args);
    EXPECT_EQ(options->databasePath, c.database);
    EXPECT_EQ(options->host, c.host);
    EXPECT_EQ(options->port, c.port);
  }
}

TEST(CommandLine, VerifyingTakesTheInstalledGameUnlessToldOtherwise) {
  const Command plain = ParseCommandLine({"serve", "--db", "s.db", "--listen", "127.0.0.1:80"});
  ASSERT_TRUE(std::holds_alternative<ServeOptions>(plain));
  EXPECT_FALSE(std::get<ServeOptions>(plain).verify);

  // --verify stands directly before --db here, which shows that it does not take the next argument
  // as its value. The paths and the 1024 MiB expected below are the defaults.
  const Command installed = ParseCommandLine({"serve", "--verify", "--db", "s.db", "--listen", "127.0.0.1:80"});
  ASSERT_TRUE(std::holds_alternative<ServeOptions>(installed));
  EXPECT_TRUE(std::get<ServeOptions>(installed).verify);
  EXPECT_EQ(std::get<ServeOptions>(installed).replayer, "/usr/games/nuvoplay");
  EXPECT_EQ(std::get<ServeOptions>(installed).gamePack, "/usr/share/games/nuvo/Nuvo.dat");
  EXPECT_EQ(std::get<ServeOptions>(installed).replayMemoryMiB, 1024u);

  // Each default is replaced, again with both ways of writing a value.
  const Command chosen =
      ParseCommandLine({"serve", "--db", "s.db", "--listen", "127.0.0.1:80", "--verify", "--replayer", "/opt/nuvoplay",
                        "--game-pack=/opt/Nuvo.dat", "--replay-memory", "2048"});
  ASSERT_TRUE(std::holds_alternative<ServeOptions>(chosen));
  EXPECT_EQ(std::get<ServeOptions>(chosen).replayer, "/opt/nuvoplay");
  EXPECT_EQ(std::get<ServeOptions>(chosen).gamePack, "/opt/Nuvo.dat");
  EXPECT_EQ(std::get<ServeOptions>(chosen).replayMemoryMiB, 2048u);
}

// "serve -h" lacks --db and --listen, yet must give help rather than an error about them.
TEST(CommandLine, HelpWinsAnywhere) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"help"}, {"serve", "-h"}}) {
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(ParseCommandLine(args))) << testing::PrintToString(args);
  }
}

// Each case has a mistake and the part of the message that must name it. An empty --db counts as
// missing, and a password inside an unknown option must come back masked. Port 65536 is one past
// the last valid one, and "::1:80" is refused for want of brackets. The memory cases cover a value
// too small, a unit suffix, and 99999999999, which does not fit in 32 bits.
TEST(CommandLine, MistakesAreNamed) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "manca il comando"},
      {{"start"}, "comando sconosciuto: start"},
      {{"serve", "--listen", "127.0.0.1:80"}, "manca --db"},
      {{"serve", "--db", "s.db"}, "manca --listen"},
      {{"serve", "--db"}, "manca il valore di --db"},
      {{"serve", "--db", "s.db", "--port", "80"}, "opzione sconosciuta: --port"},
      {{"serve", "--database=postgresql://u:pw@h/d"}, "opzione sconosciuta: --database=postgresql://u:***@h/d"},
      {{"serve", "--db", "s.db", "--listen", "8080"}, "indirizzo non valido"},
      {{"serve", "--db", "s.db", "--listen", "host:"}, "indirizzo non valido"},
      {{"serve", "--db", "s.db", "--listen", ":80"}, "indirizzo non valido"},
      {{"serve", "--db", "s.db", "--listen", "host:65536"}, "indirizzo non valido"},
      {{"serve", "--db", "s.db", "--listen", "host:-1"}, "indirizzo non valido"},
      {{"serve", "--db", "s.db", "--listen", "host:80x"}, "indirizzo non valido"},
      {{"serve", "--db", "s.db", "--listen", "::1:80"}, "indirizzo non valido"},
      {{"serve", "--db", "", "--listen", "host:80"}, "manca --db"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--replayer", "/x"}, "--replayer vale solo con --verify"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--game-pack=/x"}, "--game-pack vale solo con --verify"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--verify=yes"}, "--verify non vuole un valore"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--verify", "--replayer="}, "--replayer non può essere vuoto"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--replay-memory=512"},
       "--replay-memory vale solo con --verify"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--verify", "--replay-memory", "10"}, "memoria non valida"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--verify", "--replay-memory", "1G"}, "memoria non valida"},
      {{"serve", "--db", "s.db", "--listen", "host:80", "--verify", "--replay-memory", "99999999999"},
       "memoria non valida"},
  };
  for (const auto& c : cases) {
    const Command command = ParseCommandLine(c.args);
    const auto* error = std::get_if<CommandLineError>(&command);
    ASSERT_TRUE(error) << testing::PrintToString(c.args);
    // Searches for the text instead of comparing whole messages, so wording around it can change
    // without breaking the case.
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
  }
}

}  // namespace
