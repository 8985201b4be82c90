#include "tools/nuvoplay/FarmPlan.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

struct Field {
  const char* name;
  int32_t FarmPlan::*whole = nullptr;
  float FarmPlan::*fraction = nullptr;
};

constexpr std::array<Field, 14> kFields = {{
    {"breed", &FarmPlan::breed},
    {"herd", &FarmPlan::herd},
    {"reserve", nullptr, &FarmPlan::reserve},
    {"directors", &FarmPlan::directors},
    {"staffAt", &FarmPlan::staffAt},
    {"parlourAt", &FarmPlan::parlourAt},
    {"machines", &FarmPlan::machines},
    {"cleanAt", &FarmPlan::cleanAt},
    {"treat", &FarmPlan::treat},
    {"vetAt", &FarmPlan::vetAt},
    {"sellAge", &FarmPlan::sellAge},
    {"graze", &FarmPlan::graze},
    {"land", &FarmPlan::land},
    {"goodFodder", &FarmPlan::goodFodder},
}};

// A new player's farm: the stall kept, the own farmer milking, feeding and
// bedding, heifers of the best milkers bought only once twelve thousand euro
// stay in the bank, and managed staff once five cows give milk.
constexpr FarmPlan kSensible{};

// Written to win: the most valuable milk, a herd as large as the stall
// keeps well, heifers bought early while the reserve is small, two directors
// for the staff the work needs, ill cows diagnosed and cured in the nursery,
// and old cows sold while they are still worth something. The parlour, the
// veterinarian, grazing by day and land stay off: at this size the balance
// runs measured each of them costing more than it brought.
constexpr FarmPlan kExpert{
    .breed = 3,
    .herd = 18,
    .reserve = 4.0f,
    .directors = 2,
    .staffAt = 4,
    .parlourAt = 0,
    .machines = 2,
    .cleanAt = 6,
    .treat = 1,
    .vetAt = 0,
    .sellAge = 58,
    .graze = 0,
    .land = 0,
    .goodFodder = 0,
};

bool ParseValue(std::string_view text, const Field& field, FarmPlan& plan) {
  const char* end = text.data() + text.size();
  if (field.whole) {
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc{} || result.ptr != end || value < 0) return false;
    plan.*field.whole = value;
  } else {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc{} || result.ptr != end || value < 0.0f) return false;
    plan.*field.fraction = value;
  }
  return true;
}

}  // namespace

bool PlanOf(std::string_view strategy, FarmPlan& plan) {
  if (strategy == "sensible") {
    plan = kSensible;
  } else if (strategy == "expert") {
    plan = kExpert;
  } else {
    return false;
  }
  return true;
}

bool ParsePlan(std::string_view text, FarmPlan& plan, std::string& error) {
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view setting = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const size_t equals = setting.find('=');
    const std::string_view key = setting.substr(0, equals);
    const Field* field = nullptr;
    for (const Field& candidate : kFields) field = key == candidate.name ? &candidate : field;
    if (!field || equals == std::string_view::npos) {
      error = "\"" + std::string(setting) + "\" is no setting of a plan";
      return false;
    }
    if (!ParseValue(setting.substr(equals + 1), *field, plan)) {
      error = "\"" + std::string(setting) + "\" has no number a plan takes";
      return false;
    }
  }
  return true;
}

std::string PlanText(const FarmPlan& plan) {
  std::string text;
  for (const Field& field : kFields) {
    char value[32];
    if (field.whole) {
      std::snprintf(value, sizeof value, "%d", plan.*field.whole);
    } else {
      std::snprintf(value, sizeof value, "%g", static_cast<double>(plan.*field.fraction));
    }
    text += (text.empty() ? "" : ",") + std::string(field.name) + "=" + value;
  }
  return text;
}
