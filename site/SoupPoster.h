#pragma once

// HTTP posts on the GLib main loop through libsoup, the HTTP library WebKit
// itself uses, so http and https both work as the browser's pages do.

#include "site/SubmissionSending.h"

#include <functional>
#include <string>

typedef struct _SoupSession SoupSession;
typedef struct _GCancellable GCancellable;

namespace site {

class SoupPoster {
 public:
  // The site plays the replay before it answers, which may take minutes.
  static constexpr unsigned kTimeoutSeconds = 300;

  SoupPoster();
  ~SoupPoster();
  SoupPoster(const SoupPoster&) = delete;
  SoupPoster& operator=(const SoupPoster&) = delete;

  // As SiteConnection::Post; done runs from the main loop, or at once when
  // the address is not one to post to. A post still under way when the
  // poster goes is cancelled and its done never runs.
  void Post(const std::string& address, const std::string& body, std::function<void(SiteConnection::PostResult)> done);

 private:
  SoupSession* session_;
  GCancellable* cancellable_;
};

}  // namespace site
