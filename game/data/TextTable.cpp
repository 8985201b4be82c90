#include "game/data/TextTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "game/data/DataLines.h"
#include "game/engine/Asset.h"
#include "game/engine/Cp1252.h"
#include "game/engine/ShowError.h"

namespace {

// A key as the file spells it. A list key holds "%i" where its index goes and
// names count texts, indexes 1..count, in consecutive slots.
struct TextKey {
  constexpr TextKey(const char* spelling, int listLength = 0) : text(spelling), count(listLength) {}
  std::string_view text;
  int count;  // 0: a plain key, one text
};

constexpr size_t Slots(const TextKey& key) { return key.count == 0 ? 1 : static_cast<size_t>(key.count); }

// Every key of the table: the plain keys, then the lists, then the keys
// added since, in the order the slots are laid out.
// clang-format off
constexpr TextKey kKeys[] = {
    "CLOSE_WINDOW=", "RESIZE_WINDOW=", "ICONIZE_WINDOW=", "ABOUT=", "CLOSE_ABOUT=", "NEW_DAY=",
    "DECR_TIME_SPEED=", "INCR_TIME_SPEED=", "MAIN_FARM=", "FARM_COWS=", "FARM_FARMERS=",
    "FARM_MANAGEMENT=", "FARM_MANAGEMENT_MILKING=", "FARM_MANAGEMENT_AUTOMILKING=",
    "FARM_MANAGEMENT_CLEANING=", "FARM_MANAGEMENT_FOODING=", "FARM_MANAGEMENT_PALLETING=",
    "FARM_MANAGEMENT_STABLING=", "FARM_MANAGEMENT_PASTURING=", "FARM_MANAGEMENT_REMOVE=",
    "FARM_MANAGEMENT_ADD=", "FARM_BALANCES=", "FARM_BALANCES_COWS=", "FARM_BALANCES_WORKERS=",
    "FARM_BALANCES_EQUIPMENT=", "FARM_BALANCES_PRODUCTION=", "FARM_BALANCES_GENERAL=", "MAIN_TOWN=",
    "TOWN_STORE=", "TOWN_STORE_ADDWATER=", "TOWN_STORE_ADDFODDER1=", "TOWN_STORE_ADDFODDER2=",
    "TOWN_STORE_ADDPALLET=", "TOWN_STORE_ADDMILKER=", "TOWN_STORE_ADDFREEZER=", "TOWN_STORE_ADDCUPBOARD=",
    "TOWN_STORE_SELLEQUIPMENT=", "TOWN_YARD=", "TOWN_YARD_BUILDGRANARY=", "TOWN_YARD_UPGRADEGRANARY=",
    "TOWN_YARD_BUILDSILOS=", "TOWN_YARD_BUILDFODDERSILOS=", "TOWN_YARD_BUILDSTRAWSTACK=",
    "TOWN_YARD_BUILDSCHOOL=", "TOWN_YARD_BUILDFERTILIZERDEPOT=", "TOWN_YARD_UPGRADEFERTILIZERDEPOT=",
    "TOWN_YARD_INCRFENCE=", "TOWN_YARD_SELLBUILDING=", "TOWN_FODDER=", "TOWN_FODDER_BUYECONOMICFOOD=",
    "TOWN_FODDER_BUYGOODFOOD=", "TOWN_FODDER_BUYSPECIALFOOD=", "TOWN_FODDER_BUYSTRAW=",
    "TOWN_FODDER_BUYFERTILIZER=", "TOWN_FODDER_USEFERTILIZER=", "TOWN_FODDER_DISCHARGEFERTILIZER=",
    "TOWN_PHARMACY=", "TOWN_PHARMACY_BUYMEDICINE1=", "TOWN_PHARMACY_BUYMEDICINE2=",
    "TOWN_PHARMACY_BUYMEDICINE3=", "TOWN_PHARMACY_DIAGNOSIS=", "TOWN_MARKET=", "TOWN_MARKET_ADDBRUNA=",
    "TOWN_MARKET_ADDJERSEY=", "TOWN_MARKET_ADDFRISONA=", "TOWN_MARKET_ADDBULL=", "TOWN_MARKET_SELLCOW=",
    "TOWN_EMPLOYMENT=", "TOWN_EMPLOYMENT_ADDFARMER=", "TOWN_EMPLOYMENT_ADDVETERINARY=",
    "TOWN_EMPLOYMENT_FIREFARMER=", "TOWN_EMPLOYMENT_FIREDIRECTOR=", "TOWN_EMPLOYMENT_FIREVETERINARY=",
    "TOWN_CONTACT_SITE=", "TOWN_CONTACT_SITE_SEND_SCORE=", "MAIN_OPTIONS=", "OPTIONS_PAUSE=",
    "OPTIONS_UNPAUSE=", "OPTIONS_AUDIO_ON=", "OPTIONS_AUDIO_OFF=", "OPTIONS_AUDIO_NONE=", "OPTIONS_SAVEGAME=",
    "OPTIONS_LOADGAME=", "OPTIONS_EXITGAME=", "FARMER_MOVE=", "FARMER_GETFOOD=", "FARMER_DROPFOOD=",
    "FARMER_GETMILK=", "FARMER_DROPMILK=", "FARMER_CLEANSTABLES=", "FARMER_GETSTRAW=", "FARMER_DROPSTRAW=",
    "FARMER_GETCOW=", "FARMER_DROPCOW=", "FARMER_TRANSPORTSKILL=", "FARMER_MILKINGSKILL=",
    "FARMER_CLEANINGSKILL=", "FARMER_AFFINITYSKILL=", "FARMER_ADVANCEMENT=", "LIST_UP=", "LIST_DOWN=",
    "MILK=", "MONEY=", "GOODS=", "TOTAL=", "SPEED=", "IN_USE=", "FOOD=", "ECONOMIC_FOOD=", "GOOD_FOOD=",
    "SPECIAL_FOOD=", "STRAW=", "FERTILIZER=", "BUILDINGS=", "EQUIPMENTS=", "FARMERS=", "FREE_FARMERS=",
    "DIRECTORS=", "VETERINARIES=", "VETERINARY_INHOUSE=", "VETERINARY_MISSING=", "SALARIES=", "SALARY=",
    "MEDICINE1=", "MEDICINE2=", "MEDICINE3=", "DRINKING_TROUGH=", "FODDER1_TROUGH=", "FODDER2_TROUGH=",
    "PALLET=", "MILKER=", "FREEZER=", "GRANARY1=", "GRANARY2=", "MILK_SILOS=", "FODDER_SILOS=",
    "CUPBOARD=", "STRAWSTACK=", "SCHOOL=", "FERTILIZER_DEPOT1=", "FERTILIZER_DEPOT2=", "TREE=", "OFFICE=",
    "VALUE=", "NAME=", "MOOD=", "HEALTH=", "AGE=", "MONTH=", "MONTHS=", "RACE=", "STATUS=", "DISEASE=",
    "UNKNOWN=", "CATTLE=", "BULLS=", "BRUNE=", "JERSEY=", "FRISONE=", "SHE_CALVES=", "CALVES=",
    "PREGNANT=", "SELECT_COW=", "SELECT_FARMER=", "BRINGS=", "NOONE=", "STORED_MILK=", "MILK_UNIT_VALUE=",
    "MILK_VALUE=", "EFFECTIVE_MILK_UNIT_VALUE=", "EFFECTIVE_VALUE=", "COST=", "CAPACITY=", "CASH=",
    "COWS_VALUE=", "EQUIPMENT_VALUE=", "BUILDINGS_VALUE=", "CAPITAL=", "TOTAL_CAPITAL=",
    "END_MONTH_PREVISION=", "REQUIRES_OFFICE=", "REQUIRES_FODDER_SILOS=", "REQUIRES_MILK_SILOS=",
    "REQUIRES_GRANARY1=", "REQUIRES_GRANARY2=", "REQUIRES_STRAWSTACK=", "REQUIRES_FERTILIZER_DEPOT=",
    "REQUIRES_CUPBOARD=", "REQUIRES_SCHOOL=", "REQUIRES_UPGRADES=", "REQUIRES_FREEZER=",
    "REQUIRES_FODDERTROUGH1=", "REQUIRES_PALLET=", "VERY_GOOD_QUALITY=", "GOOD_QUALITY=", "BAD_QUALITY=",
    "VERY_BAD_QUALITY=", "DEVELOPED_BY_QUADRIVELA=", "LOW_MILK_PENALTY=", "HIGH_MILK_PENALTY=",
    "TAX_PAYMENT=", "YOU_WON_THE_GAME=", "SCORE=", "CREDITS=",
    // What the farm tells the player: deaths, births, illnesses that show
    // and falls; a text's %s takes a name, its %i a number.
    "NEWS_DIED_FEMALE=", "NEWS_DIED_MALE=", "NEWS_DIED_COWS=", "NEWS_DIED_CATTLE=", "NEWS_DEATH_CAUSE=",
    "NEWS_DEATH_CAUSES=", "NEWS_BORN_FEMALE=", "NEWS_BORN_MALE=", "NEWS_BORN_MANY=", "NEWS_ILL_ONE=",
    "NEWS_ILL_MANY=", "NEWS_FELL_ONE=", "NEWS_FELL_MANY=",
    // The notice of the first Esc of play: a second one ends the game.
    "QUIT_ASK=",
    // The message panel's word that the match was saved.
    "GAME_SAVED=",
    {"MONTHNAMES(%i)=", 12}, {"GESTATION_TIME(%i)=", 9}, {"CARS_NAME(%i)=", 3}, {"DISEASE_NAME(%i)=", 4},
    {"COWS_RACE(%i)=", 4}, {"COWS_STATUS(%i)=", 18},
    // Five description lines for each kind of equipment, building and animal.
    {"DESC_DRINKINGTROUGH(%i)=", 5}, {"DESC_FODDER1TROUGH(%i)=", 5}, {"DESC_FODDER2TROUGH(%i)=", 5},
    {"DESC_PALLET(%i)=", 5}, {"DESC_FREEZER(%i)=", 5}, {"DESC_MILKER(%i)=", 5}, {"DESC_CUPBOARD(%i)=", 5},
    {"DESC_GRANARY1(%i)=", 5}, {"DESC_GRANARY2(%i)=", 5}, {"DESC_STRAWSTACK(%i)=", 5}, {"DESC_SCHOOL(%i)=", 5},
    {"DESC_FERTILIZERDEPOT1(%i)=", 5}, {"DESC_FERTILIZERDEPOT2(%i)=", 5}, {"DESC_SILOS(%i)=", 5},
    {"DESC_FODDERSILOS(%i)=", 5}, {"DESC_OFFICE(%i)=", 5}, {"DESC_BRUNA(%i)=", 5}, {"DESC_JERSEY(%i)=", 5},
    {"DESC_FRISONA(%i)=", 5}, {"DESC_BULL(%i)=", 5}, {"DESC_FARMER(%i)=", 5},
    // What a death was of, why an order of the player's farmer was refused,
    // and the first hint of a new match.
    {"DEATH_CAUSE_NAME(%i)=", 4}, {"ORDER_REFUSED(%i)=", 16}, {"FIRST_HINT(%i)=", 4},
    // Why the diagnosis and the land cannot be bought now.
    "REQUIRES_SICK_COW=", "REQUIRES_FREE_LAND=",
    // The notice of a placement refused only because it would cut a way.
    "PLACE_CUTS_A_WAY=",
    // The message panel's word that no program on the desktop opens the manual.
    "MANUAL_NO_VIEWER=",
    // The saved-game slots: an empty and a damaged one, the options list's
    // quick save and its rows' tool-tip, and the notice that asks before a
    // load replaces the running match.
    "SLOT_EMPTY=", "SLOT_DAMAGED=", "SLOT_QUICK=", "SELECT_SLOT=", "LOAD_ASK=",
};
// clang-format on

constexpr size_t kKeyCount = std::size(kKeys);

// The first slot of each key.
constexpr std::array<size_t, kKeyCount> kBases = [] {
  std::array<size_t, kKeyCount> bases{};
  size_t next = 0;
  for (size_t i = 0; i < kKeyCount; ++i) {
    bases[i] = next;
    next += Slots(kKeys[i]);
  }
  return bases;
}();

static_assert(kBases.back() + Slots(kKeys[kKeyCount - 1]) == TextTable::kSlotCount);

char16_t texts[TextTable::kSlotCount][TextTable::kSlotLength];

constexpr size_t kMaxText = TextTable::kSlotLength - 1;

// The index a list key's spelling with a number ("MONTHNAMES(3)=") gives:
// plain decimal, no sign, blank or leading zero, within the list.
std::optional<int> IndexIn(const TextKey& list, std::string_view spelled) {
  const size_t mark = list.text.find("%i");
  const std::string_view head = list.text.substr(0, mark);
  const std::string_view tail = list.text.substr(mark + 2);
  if (spelled.size() <= head.size() + tail.size() || !spelled.starts_with(head) || !spelled.ends_with(tail)) {
    return std::nullopt;
  }
  const std::string_view digits = spelled.substr(head.size(), spelled.size() - head.size() - tail.size());
  if (digits.size() > 2 || digits[0] == '0') return std::nullopt;  // no list is longer than 99
  int index = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + (c - '0');
  }
  if (index > list.count) return std::nullopt;
  return index;
}

// The slot that a key, as a line spells it, names.
std::optional<size_t> SlotOfSpelling(std::string_view spelled) {
  for (size_t i = 0; i < kKeyCount; ++i) {
    if (kKeys[i].count == 0) {
      if (spelled == kKeys[i].text) return kBases[i];
    } else if (const auto index = IndexIn(kKeys[i], spelled)) {
      return kBases[i] + static_cast<size_t>(*index - 1);
    }
  }
  return std::nullopt;
}

// The slot of a table key; index 0 for a plain key, 1..count for a list.
std::optional<size_t> SlotOf(std::string_view key, int index) {
  for (size_t i = 0; i < kKeyCount; ++i) {
    if (kKeys[i].text != key) continue;
    const bool plain = kKeys[i].count == 0;
    if (plain ? index != 0 : index < 1 || index > kKeys[i].count) return std::nullopt;
    return kBases[i] + static_cast<size_t>(plain ? 0 : index - 1);
  }
  return std::nullopt;
}

const char16_t* TextAt(std::optional<size_t> slot) { return slot ? texts[*slot] : u""; }

// Keys are plain ASCII; a key part with any other character names nothing.
std::optional<std::string> AsciiSpelling(std::u16string_view key) {
  std::string spelled;
  for (char16_t c : key) {
    if (c > 0x7F) return std::nullopt;
    spelled += static_cast<char>(c);
  }
  return spelled;
}

// Keeps what fits a slot: 127 characters, without splitting a surrogate pair.
void StoreText(size_t slot, std::u16string_view text) {
  size_t length = std::min(text.size(), kMaxText);
  if (length < text.size() && text[length - 1] >= 0xD800 && text[length - 1] < 0xDC00) --length;
  char16_t* target = texts[slot];
  std::fill(std::copy_n(text.begin(), length, target), target + TextTable::kSlotLength, u'\0');
}

// Stores the text of one line: the key runs up to and including the line's
// first '=', the text is all after it. Every key ends in its only '=', so this
// is the one key the line can start with. False when it names no key.
bool StoreLine(std::u16string_view line) {
  const size_t equals = line.find(u'=');
  if (equals == std::u16string_view::npos) return false;
  const auto spelled = AsciiSpelling(line.substr(0, equals + 1));
  const auto slot = spelled ? SlotOfSpelling(*spelled) : std::nullopt;
  if (!slot) return false;
  StoreText(*slot, line.substr(equals + 1));
  return true;
}

// The characters of a little-endian UTF-16 image after its first one.
std::u16string DecodeUtf16(std::span<const uint8_t> file) {
  std::u16string text;
  const size_t units = file.size() / 2;
  text.reserve(units);
  for (size_t i = 1; i < units; ++i) {
    text += static_cast<char16_t>(file[2 * i] | file[2 * i + 1] << 8);
  }
  return text;
}

}  // namespace

bool TextTable::Load() {
  const auto file = LoadAsset("Strings.txt");
  if (!file) return false;
  Reset();
  Parse(*file);
  return true;
}

void TextTable::Parse(std::span<const uint8_t> file) {
  const std::u16string text = DecodeUtf16(file);
  LineReader<char16_t> reader(text);
  LineReader<char16_t>::Line line;
  while (reader.Next(line)) {
    // Keys match whatever their case: everything before the line's last '='
    // is upper-cased, which in a text holding '=' reaches into the text too.
    std::u16string upper(line.text);
    const size_t lastEquals = upper.rfind(u'=');
    if (lastEquals != std::u16string::npos) UpperCaseAscii(upper.data(), lastEquals);
    if (line.tooLong || !StoreLine(upper)) {
      ShowError(kErrorGeneral, "Error in Strings.txt\n%s", Utf16ToCp1252(upper).c_str());
    }
  }
}

void TextTable::Reset() {
  for (auto& slot : texts) std::fill(std::begin(slot), std::end(slot), u'\0');
}

const char16_t* TextTable::Get(std::string_view key) { return TextAt(SlotOf(key, 0)); }

const char16_t* TextTable::Get(std::string_view key, int index) { return index < 1 ? u"" : TextAt(SlotOf(key, index)); }
