// The match telling the player what happened on the farm: the message
// panel's own message with the deaths it has gathered, and the notices.

#include <algorithm>
#include <string>
#include <utility>

#include "game/shell/Game.h"
#include "game/ui/MessagePanel.h"

void Game::TellFarmNews() {
  const std::vector<FarmEvent> events = farmEvents.Take();
  if (events.empty()) return;
  TellDeaths(events);
  for (std::u16string& line : NoticeTexts(events)) notices.Post(std::move(line));
}

void Game::ShowMessage(std::u16string text) {
  // A closed panel has told its deaths.
  if (!messagePanel.Visible()) deathTally = DeathTally{};
  panelMessage = std::move(text);
  ComposeMessage();
}

void Game::TellDeaths(const std::vector<FarmEvent>& events) {
  const bool anyDeath = std::any_of(events.begin(), events.end(),
                                    [](const FarmEvent& event) { return event.kind == FarmEvent::Kind::kDeath; });
  if (!anyDeath) return;
  if (!messagePanel.Visible()) {
    panelMessage.clear();
    deathTally = DeathTally{};
  }
  for (const FarmEvent& event : events) {
    if (event.kind == FarmEvent::Kind::kDeath) deathTally.Add(event);
  }
  ComposeMessage();
}

void Game::ComposeMessage() {
  std::u16string text = panelMessage;
  if (!deathTally.Empty()) {
    if (!text.empty()) text += u"\n\n";
    text += deathTally.Text();
  }
  if (text.empty()) {
    messagePanel.Hide();
  } else {
    messagePanel.Show();
  }
  messagePanel.SetText(std::move(text));
}

void Game::ForgetNews() {
  messagePanel.Hide();
  messagePanel.SetText(u"");
  panelMessage.clear();
  deathTally = DeathTally{};
  farmEvents.Clear();
  notices.Clear();
}
