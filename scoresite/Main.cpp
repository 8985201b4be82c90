// scoresite: the contest's score site. Parses the command line, opens the
// database and serves until SIGTERM or SIGINT.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <thread>
#include <variant>

#include "scoresite/CommandLine.h"
#include "scoresite/DatabaseLocation.h"
#include "scoresite/ScoreStore.h"
#include "scoresite/SiteServer.h"

namespace {

// SIGTERM and SIGINT stay blocked in every thread and are taken by one
// watcher thread with sigwait, so stopping the server never runs inside a
// signal handler.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

std::string ShownAddress(const std::string& host, int port) {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// The replayer and the pack are checked before the site opens, so that a
// mistake shows at start and not as every score refused.
bool CanVerify(const ServeOptions& options) {
  if (access(options.replayer.c_str(), X_OK) != 0) {
    std::cerr << "scoresite: non si può eseguire il giocatore per le verifiche " << options.replayer << '\n';
    return false;
  }
  if (access(options.gamePack.c_str(), R_OK) != 0) {
    std::cerr << "scoresite: non si possono leggere i dati del gioco " << options.gamePack << '\n';
    return false;
  }
  return true;
}

int Serve(const ServeOptions& options) {
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts

  std::optional<ReplayChecker::Settings> verify;
  if (options.verify) {
    if (!CanVerify(options)) return 1;
    ReplayLimits limits;
    limits.addressSpaceBytes = options.replayMemoryMiB << 20;
    verify = ReplayChecker::Settings{options.replayer, options.gamePack, limits};
  }
  std::string error;
  const auto store = ScoreStore::Open(options.databasePath, error);
  if (!store) {
    std::cerr << "scoresite: impossibile aprire il database " << ShownLocation(options.databasePath) << ": " << error
              << '\n';
    return 1;
  }
  SiteServer server(*store, std::move(verify));
  const int port = server.Bind(options.host, options.port);
  if (port < 0) {
    std::cerr << "scoresite: impossibile ascoltare su " << ShownAddress(options.host, options.port) << '\n';
    return 1;
  }
  std::cout << "scoresite: in ascolto su http://" << ShownAddress(options.host, port) << "/" << std::endl;
  if (options.verify) {
    std::cout << "scoresite: verifica le partite con " << options.replayer << " su " << options.gamePack << std::endl;
  }

  std::thread watcher([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    server.Stop();
  });
  const bool ok = server.Serve();
  pthread_kill(watcher.native_handle(), SIGTERM);  // wakes the watcher if the server stopped by itself
  watcher.join();

  std::cout << "scoresite: fermato" << std::endl;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Command command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<CommandLineError>(&command)) {
    std::cerr << "scoresite: " << error->message << "\nProva 'scoresite --help'.\n";
    return 2;
  }
  if (std::holds_alternative<HelpRequest>(command)) {
    std::cout << kUsage;
    return 0;
  }
  return Serve(std::get<ServeOptions>(command));
}
