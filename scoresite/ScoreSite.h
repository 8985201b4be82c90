#pragma once

// What the site answers to its two pages, apart from HTTP: tests and the load
// tools call these directly, the server only carries the result.

#include <chrono>
#include <string>

#include "scoresite/ScoreStore.h"
#include "scoresite/Submission.h"

// The high-score page lists this many of the best scores.
constexpr int kHighScoreRows = 100;

struct SitePage {
  int status;  // HTTP status
  std::string html;
};

// "sendscore.php": checks the submission and stores it as accepted at now.
// 200 when stored; 400 with the reason when refused, with nothing stored;
// 500 when the database fails.
SitePage SendScorePage(ScoreStore& store, const QueryParams& query, std::chrono::sys_seconds now);

// "highscore.php".
SitePage HighScorePage(ScoreStore& store);

// A page for a status the HTTP layer produces by itself (unknown page,
// request too long, ...).
SitePage StatusPage(int status);
