#pragma once

// The order in which a submission reaches the score site: the replay first,
// posted, then the page of the score, loaded in the browser. A replay that
// cannot be posted is told and the score goes all the same.

#include "site/ScoreSender.h"

#include <functional>
#include <string>

namespace site {

// The way to the score site: the window's browser and an HTTP client, or a
// stand-in in the tests.
class SiteConnection {
 public:
  virtual ~SiteConnection() = default;

  // What came of a post: the HTTP status of the answer, or 0 with why none came.
  struct PostResult {
    int status = 0;
    std::string failure;
  };

  // Posts body as application/octet-stream to address; done runs once, later,
  // with the result.
  virtual void Post(const std::string& address, const std::string& body, std::function<void(PostResult)> done) = 0;

  // Shows the page at address.
  virtual void Load(const std::string& address) = 0;
};

// Sends a submission whose entries passed the checks; log receives one line
// for a replay that did not reach the site or was refused by it.
void SendSubmission(ScoreSender::Submission submission, SiteConnection& site,
                    std::function<void(const std::string&)> log);

}  // namespace site
