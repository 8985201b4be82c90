#include "game/data/GameParams.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "game/data/DataLines.h"
#include "game/engine/Asset.h"
#include "game/engine/ShowError.h"

GameParams gameParams{};

namespace {

constexpr int kBull = 0;

// A breed's purchase price (index = breed number); the market values derived
// from it follow it.
struct PurchasePrice {
  int breed;
};

// An indexed key "KEY(i)=value": the list it fills, index 1 being element 0,
// and whether its values are written as integers.
struct IndexedList {
  std::span<float> (*list)(GameParams&);
  bool integerValues;
};

using Target = std::variant<float GameParams::*, int32_t GameParams::*, PurchasePrice, IndexedList>;

// A key as the upper-cased line starts with it, and what it sets. Every key
// ends in '=' or '(', so no key is the start of another.
struct Key {
  std::string_view text;
  Target target;
};

// A plain key named exactly like the field it sets.
#define NUMBER_KEY(field) \
  Key { #field "=", &GameParams::field }

constexpr Key kKeys[] = {
    NUMBER_KEY(BITS_PER_PIXEL),
    NUMBER_KEY(UNITA_CIBO_PER_UNITA_LATTE),
    NUMBER_KEY(UNITA_ACQUA_PER_UNITA_LATTE),
    NUMBER_KEY(VALORE_LATTE_BRUNE),
    NUMBER_KEY(VALORE_LATTE_JERSEY),
    NUMBER_KEY(VALORE_LATTE_FRISONE),
    NUMBER_KEY(VALORE_LATTE_MALATE),
    NUMBER_KEY(PERC_VARIAZIONE_VALORE_LATTE),
    NUMBER_KEY(VALORE_LATTE_INIZIALE),
    NUMBER_KEY(MAX_UNITA_ERBA_PER_UNITA_TERRENO),
    NUMBER_KEY(EURO_INIZIALI),
    NUMBER_KEY(COSTO_ABBEVERATOIO),
    NUMBER_KEY(COSTO_MANGIATOIA),
    NUMBER_KEY(COSTO_MANGIMAIA),
    NUMBER_KEY(COSTO_GIACIGLIO),
    NUMBER_KEY(COSTO_MUNGITRICE),
    NUMBER_KEY(COSTO_FREEZER),
    NUMBER_KEY(COSTO_MANGIME_ECONOMICO),
    NUMBER_KEY(COSTO_MANGIME_BUONO),
    NUMBER_KEY(COSTO_MANGIME_SPECIALE),
    NUMBER_KEY(COSTO_PAGLIA),
    NUMBER_KEY(COSTO_SMALTIMENTO_CONCIME),
    NUMBER_KEY(COSTO_FIENILE),
    NUMBER_KEY(COSTO_MIGLIORA_FIENILE),
    NUMBER_KEY(COSTO_SILOS),
    NUMBER_KEY(COSTO_SILOS_MANGIMI),
    NUMBER_KEY(COSTO_PAGLIAIO),
    NUMBER_KEY(COSTO_CENTRO_FORMATIVO),
    NUMBER_KEY(COSTO_DEPOSITO_CONCIME),
    NUMBER_KEY(COSTO_MIGLIORA_DEPOSITO_CONCIME),
    NUMBER_KEY(COSTO_TERRENO),
    NUMBER_KEY(MAX_LATTE_MUCCA_CONTIENE),
    {"COSTO_TORO=", PurchasePrice{0}},
    {"COSTO_BRUNA=", PurchasePrice{1}},
    {"COSTO_JERSEY=", PurchasePrice{2}},
    {"COSTO_FRISONA=", PurchasePrice{3}},
    NUMBER_KEY(MAX_CIBO_MANGIATOIA),
    NUMBER_KEY(MAX_CIBO_SILOS_MANGIMI),
    NUMBER_KEY(MAX_CIBO_FIENILE1),
    NUMBER_KEY(MAX_CIBO_FIENILE2),
    NUMBER_KEY(MAX_PAGLIA_GIACIGLIO),
    NUMBER_KEY(MAX_PAGLIA_PAGLIAIO),
    NUMBER_KEY(MAX_CIBO_TRASPORTATO),
    NUMBER_KEY(INCR_MAX_CIBO_TRASPORTATO),
    NUMBER_KEY(MAX_LATTE_TRASPORTATO),
    NUMBER_KEY(MAX_PAGLIA_TRASPORTATA),
    NUMBER_KEY(MAX_CONCIME_DEPOSITO1),
    NUMBER_KEY(MAX_CONCIME_DEPOSITO2),
    NUMBER_KEY(MAX_LATTE_FREEZER),
    NUMBER_KEY(MAX_LATTE_SILOS),
    NUMBER_KEY(COSTO_UPGRADE_TRASPORTO),
    NUMBER_KEY(COSTO_UPGRADE_MUNGITURA),
    NUMBER_KEY(COSTO_UPGRADE_PULITURA),
    NUMBER_KEY(COSTO_UPGRADE_AFFINITA),
    NUMBER_KEY(STIPENDIO_FATTORE),
    NUMBER_KEY(INCR_STIPENDIO_FATTORE),
    NUMBER_KEY(STIPENDIO_DIRIGENTE),
    NUMBER_KEY(STIPENDIO_VETERINARIO),
    NUMBER_KEY(CAPACITA_LATTE_APE),
    NUMBER_KEY(CAPACITA_LATTE_FURGONE),
    NUMBER_KEY(CAPACITA_LATTE_CAMION),
    {"PROB_MALATTIA_MAMMELLE(",
     IndexedList{[](GameParams& p) { return std::span<float>(p.PROB_MALATTIA_MAMMELLE); }, false}},
    NUMBER_KEY(PROB_PARASSITOSI_PASCOLO),
    NUMBER_KEY(PROB_PARASSITOSI_MANGIME_SCARSO),
    NUMBER_KEY(DECR_PROB_PARASSITOSI_MANGIME_BUONO),
    NUMBER_KEY(PROB_MALATTIA_RESPIRATORIA),
    NUMBER_KEY(INCR_PROB_MALATTIA_RESPIRATORIA_CONCIME),
    {"CRESCITA_ERBA(", IndexedList{[](GameParams& p) { return std::span<float>(p.CRESCITA_ERBA); }, true}},
    NUMBER_KEY(CRESCITA_ERBA_CONCIME),
    NUMBER_KEY(COSTO_DISPENSA_MEDICA),
    NUMBER_KEY(COSTO_FARMACO_1),
    NUMBER_KEY(COSTO_FARMACO_2),
    NUMBER_KEY(COSTO_FARMACO_3),
    NUMBER_KEY(MAX_FARMACO_DISPENSA),
    NUMBER_KEY(QUANT_FARMACO_SOMMINISTRATA),
    NUMBER_KEY(COSTO_DIAGNOSI),
    NUMBER_KEY(VELOCITA_FATTORE_MUNGE),
    NUMBER_KEY(VELOCITA_FATTORE_PULISCE),
    NUMBER_KEY(AFFINITA_FATTORE_MUCCHE),
    NUMBER_KEY(INCR_VELOCITA_FATTORE_MUNGE),
    NUMBER_KEY(INCR_VELOCITA_FATTORE_PULISCE),
    NUMBER_KEY(INCR_AFFINITA_FATTORE_MUCCHE),
    NUMBER_KEY(VAR_UMORE_MUCCHE_GIORNO),
    NUMBER_KEY(VAR_UMORE_MUCCHE_NOTTE),
    NUMBER_KEY(PERC_MALUS_3_RAZZE),
    NUMBER_KEY(PRODUZIONE_LATTE_MINIMA),
    NUMBER_KEY(PRODUZIONE_LATTE_MASSIMA),
    NUMBER_KEY(MULTA_POCO_LATTE),
    NUMBER_KEY(MULTA_TROPPO_LATTE),
    NUMBER_KEY(PRODUZIONE_LATTE_PREMIO),
    NUMBER_KEY(VALORE_LATTE_PREMIO),
    NUMBER_KEY(TASSA_SEMESTRALE_BRUNE),
    NUMBER_KEY(TASSA_SEMESTRALE_JERSEY),
    NUMBER_KEY(TASSA_SEMESTRALE_FRISONE),
    NUMBER_KEY(STATO_GRAV_PRIME_MUCCHE),
    NUMBER_KEY(MIN_RITARDO_RANDOM_FX),
    NUMBER_KEY(MAX_RITARDO_RANDOM_FX),
};

#undef NUMBER_KEY

size_t SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\v' || text[i] == '\f')) ++i;
  return i;
}

// Leading blanks and a sign; true for a minus. i is left on what follows.
bool ReadSign(std::string_view text, size_t& i) {
  i = SkipBlanks(text);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

// The number a value starts with, read like the C library reads it in the
// "C" locale (blanks, sign, digits with a point, exponent; whatever follows
// is ignored; no number gives 0), but never in hexadecimal and never
// depending on the user's locale.
float ParseFloat(std::string_view text) {
  size_t i = 0;
  const bool negative = ReadSign(text, i);
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  if (first == last || *first == '-') return 0.0f;  // "+-5" is no number
  float value = 0.0f;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0.0f;
  // Too large or too small for a float: the C library rounds to infinity or 0.
  if (error == std::errc::result_out_of_range) value = std::strtof(std::string(first, end).c_str(), nullptr);
  return negative ? -value : value;
}

// A base-10 integer like the C library's strtol reads it: blanks, sign,
// digits, stopping at anything else; beyond the 32-bit range it saturates.
int32_t ParseInt(std::string_view text) {
  size_t i = 0;
  const bool negative = ReadSign(text, i);
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
  }
  return static_cast<int32_t>(negative ? -magnitude : std::min(magnitude, kLimit - 1));
}

// A value that is no finite number (NaN, infinity, or too large for a float)
// would make every sum it enters meaningless: the file is reported damaged
// and the key keeps what it had.
std::optional<float> FiniteValue(std::string_view text, std::string_view line) {
  const float value = ParseFloat(text);
  if (std::isfinite(value)) return value;
  ShowError(kErrorFileInvalid, "Params.txt: valore non ammesso\n%.*s", static_cast<int>(line.size()), line.data());
  return std::nullopt;
}

// A bovine is worth 1/5 of its price at birth, gains 5/24 of that a month
// (5/48 for a bull) up to 24 months and loses 1/8 (1/11) a month beyond.
void SetPurchasePrice(GameParams& p, int breed, float price) {
  const bool bull = breed == kBull;
  p.purchasePrice[breed] = price;
  p.baseValue[breed] = price * 0.2f;
  p.monthlyGrowth[breed] = p.baseValue[breed] * (bull ? 0.104166664f : 0.20833333f);
  p.monthlyDecline[breed] = p.baseValue[breed] * (bull ? 0.09090909f : 0.125f);
}

// "KEY(i)=value", args being what follows the bracket. False when the index
// has no element or the line has no '='.
bool SetIndexed(GameParams& p, IndexedList target, std::string_view args, std::string_view line) {
  const std::span<float> list = target.list(p);
  const int32_t index = ParseInt(args);
  const size_t equals = args.find('=');
  if (index < 1 || static_cast<size_t>(index) > list.size() || equals == std::string_view::npos) return false;
  const std::string_view value = args.substr(equals + 1);
  if (target.integerValues) {
    list[index - 1] = static_cast<float>(ParseInt(value));
  } else if (const auto number = FiniteValue(value, line)) {
    list[index - 1] = *number;
  }
  return true;
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Applies one upper-cased line; false when it sets nothing.
bool ApplyLine(GameParams& p, std::string_view line) {
  for (const Key& key : kKeys) {
    if (!line.starts_with(key.text)) continue;
    const std::string_view value = line.substr(key.text.size());
    return std::visit(Overloaded{
                          [&](float GameParams::*field) {
                            if (const auto number = FiniteValue(value, line)) p.*field = *number;
                            return true;
                          },
                          [&](int32_t GameParams::*field) {
                            p.*field = ParseInt(value);
                            return true;
                          },
                          [&](PurchasePrice price) {
                            if (const auto number = FiniteValue(value, line)) SetPurchasePrice(p, price.breed, *number);
                            return true;
                          },
                          [&](IndexedList list) { return SetIndexed(p, list, value, line); },
                      },
                      key.target);
  }
  return false;
}

// Milk needs food and water in a fixed ratio; a ratio that is no finite number
// would turn every cow's water into NaN, so the file is reported damaged and
// the ratio left 0.
void SetWaterPerFood(GameParams& p) {
  const float food = p.UNITA_CIBO_PER_UNITA_LATTE;
  const float ratio = food != 0.0f ? p.UNITA_ACQUA_PER_UNITA_LATTE / food : 0.0f;
  if (food != 0.0f && std::isfinite(ratio)) {
    p.waterPerFood = ratio;
    return;
  }
  p.waterPerFood = 0.0f;
  ShowError(kErrorFileInvalid,
            "Params.txt: valore non ammesso\nUNITA_ACQUA_PER_UNITA_LATTE / UNITA_CIBO_PER_UNITA_LATTE = %g / %g",
            p.UNITA_ACQUA_PER_UNITA_LATTE, food);
}

}  // namespace

bool GameParams::Load() {
  const auto file = LoadAsset("Params.txt");
  if (!file) return false;
  Reset();
  Parse(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  return true;
}

void GameParams::Parse(std::string_view text) {
  LineReader<char> reader(text);
  LineReader<char>::Line line;
  while (reader.Next(line)) {
    std::string upper(line.text);
    UpperCaseAscii(upper.data(), upper.size());
    if (line.tooLong || !ApplyLine(gameParams, upper)) {
      ShowError(kErrorGeneral, "Error in Params.txt\n%s", upper.c_str());
    }
  }
  SetWaterPerFood(gameParams);
}

void GameParams::Reset() { gameParams = GameParams{}; }
