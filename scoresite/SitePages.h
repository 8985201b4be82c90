#pragma once

// The site's HTML pages, in Italian, all built on one template.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scoresite/ScoreStore.h"
#include "scoresite/Submission.h"

// Text made safe to place in an element or a quoted attribute.
std::string EscapeHtml(std::string_view text);

// A scaled result from a score code as the game showed it among its points
// ("Punti"): 50 times the gain, a whole number without separators ("6150").
std::string FormatScore(int32_t scaledScore);

// The day a score was accepted, "dd/mm/yyyy", in UTC.
std::string FormatDate(std::chrono::sys_seconds time);

// The shared template around a body that is already HTML.
std::string RenderPage(std::string_view title, std::string_view bodyHtml);

std::string RenderHighScorePage(const std::vector<RankedScore>& scores);
std::string RenderAcceptedPage(const Submission& submission);

// A page that only says something: a refusal or an error. Both texts are plain.
std::string RenderMessagePage(std::string_view title, std::string_view message);
