// Parsing "scoresite serve --db FILE|URL --listen ADDR:PORT".
#include "scoresite/CommandLine.h"

#include <charconv>
#include <optional>

#include "scoresite/DatabaseLocation.h"

// The header's extern declaration gives these constants external linkage, which a namespace-scope
// const would otherwise lack. They fill the defaults of ServeOptions, and kUsage repeats both
// paths as plain text, so a change here needs one there.
const char* const kDefaultReplayer = "/usr/games/nuvoplay";
const char* const kDefaultGamePack = "/usr/share/games/nuvo/Nuvo.dat";

const char* const kUsage =
    "Uso: scoresite serve --db FILE|URL --listen INDIRIZZO:PORTA\n"
    "                     [--verify [--replayer PERCORSO] [--game-pack FILE] [--replay-memory MIB]]\n"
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
    "  --verify                  registra un punteggio solo dopo averne rigiocato la\n"
    "                            partita registrata (sendreplay.php) e averla trovata\n"
    "                            uguale; i punteggi così registrati sono segnati\n"
    "                            come verificati\n"
    "  --replayer PERCORSO       il giocatore senza finestra che rigioca le partite\n"
    "                            (predefinito /usr/games/nuvoplay)\n"
    "  --game-pack FILE          i dati del gioco pubblicato, \"Nuvo.dat\"\n"
    "                            (predefinito /usr/share/games/nuvo/Nuvo.dat)\n"
    "  --replay-memory MIB       la memoria che ogni partita rigiocata può occupare,\n"
    "                            in MiB (predefinito 1024)\n"
    "  --help                    mostra questo aiuto\n"
    "\n"
    "Il sito si ferma in ordine con SIGTERM o SIGINT (Ctrl+C).\n";

namespace {

bool IsHelpOption(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Each name listed here needs its own assignment in ParseCommandLine's loop; without one, the
// option would be accepted and its value silently dropped.
bool TakesValue(const std::string& name) {
  return name == "--db" || name == "--listen" || name == "--replayer" || name == "--game-pack" ||
         name == "--replay-memory";
}

// "host:port" or "[v6 address]:port" into options; false when malformed.
bool ParseListenAddress(const std::string& text, ServeOptions& options) {
  // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8080"
  // splits into "[::1]" and "8080".
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  // The size test comes first because the host may be empty here, as in ":8080", and has no front
  // or back then.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    return false;  // an IPv6 address without brackets is ambiguous
  }
  // Checked after the brackets are gone, so that "[]:8080" is refused too.
  if (host.empty() || port.empty()) return false;
  int value = -1;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The number has to use up the whole text, so "80x" fails although 80 was read. "-1" parses as
  // an int and is caught by the range.
  if (error != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535) return false;
  // Written only once both parts are valid, so a refused address leaves options as they were.
  options.host = host;
  options.port = value;
  return true;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return CommandLineError{"manca il comando (serve)"};
  if (args[0] == "help") return HelpRequest{};
  // Help wins over every other mistake and is looked for in all arguments, even where a value is
  // expected: "serve --db --help" shows the help.
  for (const std::string& arg : args) {
    if (IsHelpOption(arg)) return HelpRequest{};
  }
  if (args[0] != "serve") return CommandLineError{"comando sconosciuto: " + args[0]};

  ServeOptions options;
  // Optionals keep "not given" apart from "given but empty", which the checks after the loop treat
  // differently.
  std::optional<std::string> database;
  std::optional<std::string> listen;
  std::optional<std::string> replayer;
  std::optional<std::string> gamePack;
  std::optional<std::string> replayMemory;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "--verify") {
      // Refused so that "--verify=no" cannot be taken as switching verification on.
      if (value) return CommandLineError{"--verify non vuole un valore"};
      options.verify = true;
      continue;
    }
    // The whole argument is quoted, value included, and goes through ShownLocation because a
    // misspelt --db=URL may carry a password.
    if (!TakesValue(name)) return CommandLineError{"opzione sconosciuta: " + ShownLocation(args[i])};
    if (!value) {
      if (i + 1 == args.size()) return CommandLineError{"manca il valore di " + name};
      // Takes the next argument whatever it looks like, and moves past it: in "--db --listen", the
      // database is named "--listen".
      value = args[++i];
    }
    // An option given twice keeps its last value.
    if (name == "--db") database = *value;
    if (name == "--listen") listen = *value;
    if (name == "--replayer") replayer = *value;
    if (name == "--game-pack") gamePack = *value;
    if (name == "--replay-memory") replayMemory = *value;
  }

  if (!database || database->empty()) return CommandLineError{"manca --db FILE|URL"};
  if (!listen) return CommandLineError{"manca --listen INDIRIZZO:PORTA"};
  // An empty --listen value needs no check of its own, since it has no colon and fails here.
  if (!ParseListenAddress(*listen, options)) {
    return CommandLineError{"indirizzo non valido per --listen: " + *listen + " (atteso INDIRIZZO:PORTA)"};
  }
  // Without --verify they would do nothing, and the operator would think the
  // scores checked.
  if (!options.verify && (replayer || gamePack || replayMemory)) {
    // Names just one of the misplaced options, in this fixed order, even when several were given.
    const char* name = replayer ? "--replayer" : gamePack ? "--game-pack" : "--replay-memory";
    return CommandLineError{std::string(name) + " vale solo con --verify"};
  }
  if (replayMemory) {
    const std::string& text = *replayMemory;
    // The target is unsigned, so a minus sign is an error, as are a suffix ("512M") and a number
    // too large for the type. What parses must still lie between 64 and 134217728 MiB.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.replayMemoryMiB);
    if (error != std::errc() || end != text.data() + text.size() || options.replayMemoryMiB < 64 ||
        options.replayMemoryMiB > kMaxReplayMemoryMiB) {
      return CommandLineError{"memoria non valida per --replay-memory: " + text + " (da 64 a " +
                              std::to_string(kMaxReplayMemoryMiB) + " MiB)"};
    }
  }
  // "--replayer=" gives an empty value, which would otherwise replace the default path with
  // nothing.
  if ((replayer && replayer->empty()) || (gamePack && gamePack->empty())) {
    return CommandLineError{std::string(replayer && replayer->empty() ? "--replayer" : "--game-pack") +
                            " non può essere vuoto"};
  }
  options.databasePath = *database;
  // Options not given leave the defaults of ServeOptions in place.
  if (replayer) options.replayer = *replayer;
  if (gamePack) options.gamePack = *gamePack;
  return options;
}
