#pragma once

// The score site's addresses: the high-score page and the submission with its query.

#include "site/Entries.h"

#include <string>
#include <string_view>

namespace site {

// The value as it may stand in a query: unreserved characters (letters,
// digits, "-", ".", "_", "~") kept, every other byte written as %XX.
std::string PercentEncode(std::string_view value);

// The score site's high-score page.
std::string HighScoreAddress(std::string_view baseUrl);

// The address that submits a score code with the player's entries, every
// value encoded; the entries are normalized first. Without a score code there
// is nothing to submit and the address is the high-score page.
std::string SubmissionAddress(std::string_view baseUrl, std::string_view scoreCode, const Entries& entries);

// Where the replay behind scoreCode is posted.
std::string ReplayAddress(std::string_view baseUrl, std::string_view scoreCode);

}  // namespace site
