#pragma once

// What the site answers to its two pages, apart from HTTP: tests and the load
// tools call these directly, the server only carries the result.

#include <chrono>
#include <string>

#include <string_view>

#include "scoresite/ReplayChecker.h"
#include "scoresite/ScoreStore.h"
#include "scoresite/Submission.h"
#include "scoresite/VerifiedCodes.h"

// The high-score page lists this many of the best scores.
constexpr int kHighScoreRows = 100;

struct SitePage {
  int status;  // HTTP status
  std::string html;
};

// "sendscore.php": checks the submission and stores it as accepted at now.
// 200 when stored; 400 with the reason when refused, with nothing stored;
// 500 when the database fails. With verified, the site verifies scores: one
// is stored, marked verified, only when its code is among verified (where
// it stays there until it expires: the store takes a code once anyway),
// else refused with 403.
SitePage SendScorePage(ScoreStore& store, const QueryParams& query, std::chrono::sys_seconds now,
                       VerifiedCodes* verified = nullptr);

// "sendreplay.php": plays the replay in body and, when it shows the score of
// the code in the query, remembers the code in verified from now on. 200 when
// verified; 400 with the reason when refused; 503 when too many replays are
// being played; 500 when the replayer cannot be started.
SitePage SendReplayPage(ReplayChecker& checker, VerifiedCodes& verified, const QueryParams& query,
                        std::string_view body, std::chrono::sys_seconds now);

// "highscore.php".
SitePage HighScorePage(ScoreStore& store);

// A page for a status the HTTP layer produces by itself (unknown page,
// request too long, ...).
SitePage StatusPage(int status);
