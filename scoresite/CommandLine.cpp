// Parsing "scoresite serve --db FILE|URL --listen ADDR:PORT".
#include "scoresite/CommandLine.h"

#include <charconv>
#include <optional>

#include "scoresite/DatabaseLocation.h"

// The help text for users, in Italian like the error messages below. Its options and address forms
// must stay in step with ParseCommandLine and ParseListenAddress.
const char* const kUsage =
    "Uso: scoresite serve --db FILE|URL --listen INDIRIZZO:PORTA\n"
    "     scoresite --help\n"
    "\n"
    "Il sito del concorso di Nuvo: riceve i punteggi inviati da NuvoSite\n"
    "(sendscore.php) e mostra la classifica (highscore.php).\n"
    "\n"
    "  --db FILE                 il database SQLite dei punteggi, creato se manca\n"
    "  --db postgresql://...     oppure un database PostgreSQL, che più siti possono\n"
    "                            condividere; la password è meglio darla con\n"
    "                            PGPASSWORD o ~/.pgpass che nell'indirizzo\n"
    "  --listen INDIRIZZO:PORTA  dove ascoltare, per esempio 127.0.0.1:8080;\n"
    "                            un indirizzo IPv6 va tra parentesi quadre, [::1]:8080;\n"
    "                            la porta 0 sceglie una porta libera\n"
    "  --help                    mostra questo aiuto\n"
    "\n"
    "Il sito si ferma in ordine con SIGTERM o SIGINT (Ctrl+C).\n";

namespace {

bool IsHelpOption(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// "host:port" or "[v6 address]:port" into options; false when malformed.
bool ParseListenAddress(const std::string& text, ServeOptions& options) {
  // The last colon separates the port, so [::1]:8080 splits into [::1] and 8080.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  // The size test keeps a lone bracket from counting as both the opening and the closing one. "[]"
  // passes here and is refused below as an empty host.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    return false;  // an IPv6 address without brackets is ambiguous
  }
  if (host.empty() || port.empty()) return false;
  int value = -1;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole text must be a number from 0 to 65535: "80x" stops early, "65536" is out of range,
  // and a number too big for int sets error. options is changed only after this check.
  if (error != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535) return false;
  options.host = host;
  options.port = value;
  return true;
}

}  // namespace

// Returns a help request, an error or the finished options. Help is looked for first and anywhere,
// so "serve --db --help" shows the help instead of taking --help as a file name.
Command ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return CommandLineError{"manca il comando (serve)"};
  if (args[0] == "help") return HelpRequest{};
  for (const std::string& arg : args) {
    if (IsHelpOption(arg)) return HelpRequest{};
  }
  if (args[0] != "serve") return CommandLineError{"comando sconosciuto: " + args[0]};

  ServeOptions options;
  std::optional<std::string> database;
  std::optional<std::string> listen;
  // Accepts "--db FILE" and "--db=FILE". A repeated option replaces the earlier value.
  for (size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first '=', so a value may contain more of them, as a database URL with
    // parameters does.
    if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name != "--db" && name != "--listen") return CommandLineError{"opzione sconosciuta: " + ShownLocation(args[i])};
    if (!value) {
      if (i + 1 == args.size()) return CommandLineError{"manca il valore di " + name};
      // Moves past the value, so the loop does not read it as an option.
      value = args[++i];
    }
    (name == "--db" ? database : listen) = *value;
  }

  // "--db=" gives an empty value, which counts as missing. An empty --listen is refused by
  // ParseListenAddress instead.
  if (!database || database->empty()) return CommandLineError{"manca --db FILE|URL"};
  if (!listen) return CommandLineError{"manca --listen INDIRIZZO:PORTA"};
  if (!ParseListenAddress(*listen, options)) {
    return CommandLineError{"indirizzo non valido per --listen: " + *listen + " (atteso INDIRIZZO:PORTA)"};
  }
  options.databasePath = *database;
  return options;
}
