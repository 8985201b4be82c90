// cpp-httplib glue: routes, headers, limits, and Italian pages for the
// errors the library answers by itself.
#include "scoresite/SiteServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "scoresite/ScoreSite.h"

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// A browser keeps one connection for a whole visit.
constexpr size_t kKeepAliveRequests = 100;

// Each open connection holds a worker while it lasts, so the pool bounds how
// many visitors are served at once; the library's default of 8 leaves a
// ninth browser waiting for one of them to go.
constexpr size_t kWorkers = 64;

void Send(httplib::Response& response, const SitePage& page) {
  response.status = page.status;
  response.set_content(page.html, kHtml);
}

std::chrono::sys_seconds Now() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

}  // namespace

SiteServer::SiteServer(ScoreStore& store)
    : store_(store), highScores_(store), server_(std::make_unique<httplib::Server>()) {
  Configure();
}

SiteServer::~SiteServer() = default;

void SiteServer::Configure() {
  // The query of a submission holds an e-mail address: it must not leak to
  // another site, nor be kept in a cache.
  server_->set_default_headers({
      {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'"},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cache-Control", "no-store"},
  });
  server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  server_->set_keep_alive_max_count(kKeepAliveRequests);
  // Headers and body leave in separate writes; without this the body waits
  // for the client's delayed acknowledgement, some 40 ms on every page.
  server_->set_tcp_nodelay(true);
  server_->set_payload_max_length(0);  // both pages are plain GETs

  server_->Get("/sendscore.php", [this](const httplib::Request& request, httplib::Response& response) {
    const SitePage page = SendScorePage(store_, request.params, Now());
    if (page.status == 200) highScores_.NoteStored();
    Send(response, page);
  });
  server_->Get("/highscore.php", [this](const httplib::Request&, httplib::Response& response) {
    Send(response, *highScores_.Page());
  });
  server_->Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("highscore.php");
  });

  // Errors the library answers itself (unknown page, request too long, ...)
  // come without a body; the site's own refusals already carry their page.
  const httplib::Server::HandlerWithResponse fillEmptyErrorPage = [](const httplib::Request&,
                                                                      httplib::Response& response) {
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Send(response, StatusPage(response.status));
    return httplib::Server::HandlerResponse::Handled;
  };
  server_->set_error_handler(fillEmptyErrorPage);
}

int SiteServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

// Each side raises its own flag before it reads the other's, so either Serve
// sees the request and never starts, or Stop sees Serve and repeats the
// library's stop until the accept loop has ended.
bool SiteServer::Serve() {
  serving_ = true;
  const bool served = stopRequested_ || server_->listen_after_bind();
  finished_ = true;
  return served;
}

void SiteServer::Stop() {
  stopRequested_ = true;
  while (serving_ && !finished_) {
    server_->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
