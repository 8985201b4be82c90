// The match telling the player what happened on the farm: the message
// panel's own message with the deaths it has gathered, and the notices.

#include <algorithm>
#include <string>
#include <utility>

#include "game/shell/Game.h"

void Game::TellFarmNews() {
  const std::vector<FarmEvent> events = farmEvents.Take();
  if (events.empty()) return;
  TellDeaths(events);
  for (std::u16string& line : NoticeTexts(events)) notices.Post(std::move(line));
}

void Game::ShowMessage(std::u16string text) {
  // A closed panel has told its deaths.
  if (!messageShown) deathTally = DeathTally{};
  panelMessage = std::move(text);
  ComposeMessage();
}

void Game::TellDeaths(const std::vector<FarmEvent>& events) {
  const bool anyDeath = std::any_of(events.begin(), events.end(),
                                    [](const FarmEvent& event) { return event.kind == FarmEvent::Kind::kDeath; });
  if (!anyDeath) return;
  if (!messageShown) {
    panelMessage.clear();
    deathTally = DeathTally{};
  }
  for (const FarmEvent& event : events) {
    if (event.kind == FarmEvent::Kind::kDeath) deathTally.Add(event);
  }
  ComposeMessage();
}

void Game::ComposeMessage() {
  messageText = panelMessage;
  if (!deathTally.Empty()) {
    if (!messageText.empty()) messageText += u"\n\n";
    messageText += deathTally.Text();
  }
  messageShown = !messageText.empty();
}

void Game::ForgetNews() {
  messageShown = false;
  messageText.clear();
  panelMessage.clear();
  deathTally = DeathTally{};
  farmEvents.Clear();
  notices.Clear();
}
