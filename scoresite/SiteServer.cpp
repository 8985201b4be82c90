// cpp-httplib glue: routes, headers, limits, and Italian pages for the
// errors the library answers by itself.
#include "scoresite/SiteServer.h"

#include <httplib.h>

#include <chrono>
#include <functional>

#include "scoresite/ScoreSite.h"

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// An idle connection costs the event loop a buffer, not a thread, so a
// browser may keep one for a whole visit and more.
constexpr size_t kKeepAliveRequests = 1000;
constexpr std::chrono::seconds kKeepAliveTimeout{5};

void Send(httplib::Response& response, const SitePage& page) {
  response.status = page.status;
  response.set_content(page.html, kHtml);
}

std::chrono::sys_seconds Now() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

bool IsHighScoreRequest(std::string_view head) {
  for (const std::string_view start : {"GET /highscore.php", "HEAD /highscore.php"}) {
    if (head.substr(0, start.size()) == start && head.size() > start.size() &&
        (head[start.size()] == ' ' || head[start.size()] == '?')) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The library's request processing, reached by the event loops.
class SiteServer::Pages : public httplib::Server {
 public:
  using httplib::Server::process_request;

  bool Process(httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
    return process_request(stream, closeConnection, connectionClosed, nullptr);
  }
};

namespace {

// Set while a request is processed when its connection must close after the
// answer: the library tells its caller only of closes the request asked for.
thread_local bool closeAfterAnswer = false;

bool CarriesBody(const httplib::Request& request) {
  return request.has_header("Transfer-Encoding") ||
         (request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0");
}

// A replay whose announced length is already too long, refused before a byte
// of it is read; one sent in chunks is held to the limit as it is read.
bool AnnouncesTooLongReplay(const httplib::Request& request) {
  return request.has_header("Content-Length") && request.get_header_value<uint64_t>("Content-Length") > kMaxReplayBytes;
}

// Answers status before the request's body is read; the body left unread
// must not be taken for a request, so the connection closes.
httplib::Server::HandlerResponse RefuseUnread(httplib::Response& response, int status) {
  Send(response, StatusPage(status));
  response.set_header("Connection", "close");
  closeAfterAnswer = true;
  return httplib::Server::HandlerResponse::Handled;
}

// A site that does not verify has no replay page: a replay posted to it is
// told so, unread, rather than refused as too long as any other body is.
void AnswerReplaysAsMissing(SiteServer::Pages& pages) {
  pages.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.path != "/sendreplay.php" || !CarriesBody(request)) return httplib::Server::HandlerResponse::Unhandled;
    return RefuseUnread(response, 404);
  });
}

// The one route that takes a body: the replay, up to its limit. Every other
// request that announces a body is refused before it is read, as the pages
// refuse every body when the site does not verify.
void AddReplayRoute(SiteServer::Pages& pages, ReplayChecker& checker, VerifiedCodes& verified) {
  pages.set_payload_max_length(kMaxReplayBytes);
  pages.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    const bool replay = request.method == "POST" && request.path == "/sendreplay.php";
    if (replay ? !AnnouncesTooLongReplay(request) : !CarriesBody(request)) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    return RefuseUnread(response, 413);
  });
  pages.Post("/sendreplay.php", [&checker, &verified](const httplib::Request& request, httplib::Response& response) {
    Send(response, SendReplayPage(checker, verified, request.params, request.body, Now()));
  });
}

void Configure(SiteServer::Pages& pages, ScoreStore& store, HighScoreCache& highScores, ReplayChecker* checker,
               VerifiedCodes& verified, std::function<std::shared_ptr<const SitePage>()> highScorePage) {
  // The query of a submission holds an e-mail address: it must not leak to
  // another site, nor be kept in a cache.
  pages.set_default_headers({
      {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'"},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cache-Control", "no-store"},
  });
  // The Keep-Alive header the library writes tells what the event loops do.
  pages.set_keep_alive_max_count(kKeepAliveRequests);
  pages.set_keep_alive_timeout(kKeepAliveTimeout.count());
  pages.set_payload_max_length(0);  // the pages are plain GETs
  if (checker != nullptr) {
    AddReplayRoute(pages, *checker, verified);
  } else {
    AnswerReplaysAsMissing(pages);
  }

  VerifiedCodes* const requireVerified = checker != nullptr ? &verified : nullptr;
  pages.Get("/sendscore.php",
            [&store, &highScores, requireVerified](const httplib::Request& request, httplib::Response& response) {
              const SitePage page = SendScorePage(store, request.params, Now(), requireVerified);
              if (page.status == 200) highScores.NoteStored();
              Send(response, page);
            });
  pages.Get("/highscore.php", [highScorePage](const httplib::Request&, httplib::Response& response) {
    Send(response, *highScorePage());
  });
  pages.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("highscore.php"); });

  // Errors the library answers itself (unknown page, request too long, ...)
  // come without a body; the site's own refusals already carry their page.
  const httplib::Server::HandlerWithResponse fillEmptyErrorPage = [](const httplib::Request&,
                                                                     httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Send(response, StatusPage(response.status));
    return httplib::Server::HandlerResponse::Handled;
  };
  pages.set_error_handler(fillEmptyErrorPage);
}

}  // namespace

SiteServer::SiteServer(ScoreStore& store, std::optional<ReplayChecker::Settings> verify)
    : store_(store),
      highScores_(store),
      checker_(verify ? std::make_unique<ReplayChecker>(std::move(*verify)) : nullptr),
      blocking_(std::make_unique<Pages>()),
      atOnce_(std::make_unique<Pages>()) {
  Configure(*blocking_, store_, highScores_, checker_.get(), verified_, [this] { return highScores_.Page(); });
  Configure(*atOnce_, store_, highScores_, checker_.get(), verified_, [this] { return highScores_.Last(); });
  EventServer::Options options;
  options.keepAliveRequests = kKeepAliveRequests;
  options.idleTimeout = kKeepAliveTimeout;
  const auto process = [](Pages& pages) {
    return [&pages](httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
      closeAfterAnswer = false;
      const bool ok = pages.Process(stream, closeConnection, connectionClosed);
      if (closeAfterAnswer) connectionClosed = true;
      return ok;
    };
  };
  events_ = std::make_unique<EventServer>(
      options, [this](std::string_view head) { return IsHighScoreRequest(head) && highScores_.Ready(); },
      process(*atOnce_), process(*blocking_));
}

SiteServer::~SiteServer() { events_->Stop(); }
