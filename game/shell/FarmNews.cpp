// The farm's news in the player's words, every text from the text table.

#include "game/shell/FarmNews.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/data/TextTable.h"
#include "game/farm/InfoText.h"

namespace {

// The paragraphs of the first hint (FIRST_HINT(%i)=).
constexpr int32_t kHintParagraphs = 4;

// A name as the herd list writes it, without its trailing blank.
std::u16string_view Bare(std::u16string_view name) {
  const size_t end = name.find_last_not_of(u' ');
  return end == std::u16string_view::npos ? std::u16string_view{} : name.substr(0, end + 1);
}

// The text of a key with its first placeholder (%s or %i) replaced by value.
std::u16string Filled(const char16_t* text, std::u16string_view value) {
  std::u16string filled = text;
  for (size_t at = filled.find(u'%'); at != std::u16string::npos && at + 1 < filled.size();
       at = filled.find(u'%', at + 1)) {
    if (filled[at + 1] == u's' || filled[at + 1] == u'i') return filled.replace(at, 2, value);
  }
  return filled;
}

std::u16string Filled(const char* key, std::u16string_view value) { return Filled(TextTable::Get(key), value); }

std::u16string Count(int32_t n) { return Widen(std::to_string(n).c_str()); }

std::u16string Born(const FarmEvent& birth) {
  return Filled(birth.male ? "NEWS_BORN_MALE=" : "NEWS_BORN_FEMALE=", Bare(birth.name));
}

// The disease follows the name once the veterinarian knows it.
std::u16string FallenIll(const FarmEvent& illness) {
  std::u16string who(Bare(illness.name));
  if (illness.knownDisease > 0) {
    who += u" (" + std::u16string(TextTable::Get("DISEASE_NAME(%i)=", illness.knownDisease + 1)) + u")";
  }
  return Filled("NEWS_ILL_ONE=", who);
}

std::u16string Fallen(const FarmEvent& collapse) { return Filled("NEWS_FELL_ONE=", Bare(collapse.name)); }

// The events of one kind on one line: a single one by its name, several by
// their number.
void TellKind(const std::vector<FarmEvent>& events, FarmEvent::Kind kind, std::u16string (*one)(const FarmEvent&),
              const char* manyKey, std::vector<std::u16string>& lines) {
  const auto ofKind = [kind](const FarmEvent& event) { return event.kind == kind; };
  const auto count = static_cast<int32_t>(std::count_if(events.begin(), events.end(), ofKind));
  if (count == 1) lines.push_back(one(*std::find_if(events.begin(), events.end(), ofKind)));
  if (count > 1) lines.push_back(Filled(manyKey, Count(count)));
}

}  // namespace

void DeathTally::Add(const FarmEvent& death) {
  if (++count_ == 1) first_ = death;
  anyMale_ = anyMale_ || death.male;
  const auto cause = static_cast<int32_t>(death.cause);
  if (cause >= 1 && cause <= kDeathCauses) causes_[static_cast<size_t>(cause - 1)] = true;
}

std::u16string DeathTally::Text() const {
  std::u16string text = count_ == 1 ? Filled(first_.male ? "NEWS_DIED_MALE=" : "NEWS_DIED_FEMALE=", Bare(first_.name))
                                    : Filled(anyMale_ ? "NEWS_DIED_CATTLE=" : "NEWS_DIED_COWS=", Count(count_));
  std::u16string causes;
  int32_t named = 0;
  for (size_t i = 0; i < causes_.size(); ++i) {
    if (!causes_[i]) continue;
    if (named++ > 0) causes += u", ";
    causes += TextTable::Get("DEATH_CAUSE_NAME(%i)=", static_cast<int>(i) + 1);
  }
  if (named == 0) return text;
  const char* label = named == 1 ? "NEWS_DEATH_CAUSE=" : "NEWS_DEATH_CAUSES=";
  return text + u"\n" + TextTable::Get(label) + u" " + causes;
}

std::vector<std::u16string> NoticeTexts(const std::vector<FarmEvent>& events) {
  std::vector<std::u16string> lines;
  TellKind(events, FarmEvent::Kind::kBirth, Born, "NEWS_BORN_MANY=", lines);
  TellKind(events, FarmEvent::Kind::kIllnessShows, FallenIll, "NEWS_ILL_MANY=", lines);
  TellKind(events, FarmEvent::Kind::kCollapse, Fallen, "NEWS_FELL_MANY=", lines);
  for (const FarmEvent& event : events) {
    if (event.kind != FarmEvent::Kind::kOrderRefused) continue;
    std::u16string why = TextTable::Get("ORDER_REFUSED(%i)=", static_cast<int>(event.refusal));
    if (std::find(lines.begin(), lines.end(), why) == lines.end()) lines.push_back(std::move(why));
  }
  return lines;
}

std::u16string FirstHint() {
  std::u16string hint;
  for (int index = 1; index <= kHintParagraphs; ++index) {
    const std::u16string_view paragraph = TextTable::Get("FIRST_HINT(%i)=", index);
    if (paragraph.empty()) continue;
    // An empty line sets the paragraphs apart.
    if (!hint.empty()) hint += u"\n\n";
    hint += paragraph;
  }
  return hint;
}
