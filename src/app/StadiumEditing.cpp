/*
 * Checks and applies changes to an in-memory park table and works out the order in which its parks
 * are listed. Single edits and whole-form stores take the same path: the park number is checked
 * first, then the values against one table of ranges, and only then is the record written. A
 * refusal therefore leaves the table untouched, and the narrowing to one byte loses nothing. Edits
 * stay in memory until the table is saved and read back. The row order is a separate vector that
 * holds park numbers, so it has to be built again after a name changes or a park is added.
 */
#include "app/StadiumEditing.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kNoSuchParkMessage = "That park is not in the table.";

// Both bounds are inclusive, and `refusal` is the full text handed back for a value outside them.
struct FieldRule {
  ParkField field;
  int low;
  int high;
  std::string_view refusal;
};

// Name and City take any text, so they have no rule here.
constexpr FieldRule kFieldRules[] = {
    {ParkField::Surface, kStadiumDome, kStadiumGrass, "The surface must be Dome, Turf or Grass."},
    {ParkField::Wind, 0, kMaxParkLevel, "The wind level must be from 0 to 5."},
    {ParkField::Precipitation, 0, kMaxParkLevel, "The precipitation level must be from 0 to 5."},
    {ParkField::Advantage, 0, kMaxParkLevel, "The home advantage must be from 0 to 5."},
    {ParkField::August, 0, kMaxParkTemperature, "The August temperature must be from 0 to 120."},
    {ParkField::September, 0, kMaxParkTemperature, "The September temperature must be from 0 to 120."},
    {ParkField::October, 0, kMaxParkTemperature, "The October temperature must be from 0 to 120."},
    {ParkField::November, 0, kMaxParkTemperature, "The November temperature must be from 0 to 120."},
    {ParkField::December, 0, kMaxParkTemperature, "The December temperature must be from 0 to 120."},
    {ParkField::January, 0, kMaxParkTemperature, "The January temperature must be from 0 to 120."},
};

// Gives nullptr for a field without a rule, which CheckValue takes as "any value passes". A new
// numeric field needs a row in the table, or its values go unchecked into a one-byte member.
const FieldRule* RuleOf(ParkField field) {
  for (const auto& rule : kFieldRules) {
    if (rule.field == field) return &rule;
  }
  return nullptr;
}

Refusal CheckValue(ParkField field, int value) {
  const FieldRule* rule = RuleOf(field);
  if (rule != nullptr && (value < rule->low || value > rule->high)) return std::string(rule->refusal);
  return std::nullopt;
}

// Park numbers start at 1, so 0 is refused, and with a count of 0 or less every number is.
bool IsParkInTable(const ParkTable& table, int park) { return park >= 1 && park <= table.ParkCount; }

// The fixed-width field keeps 25 characters; its padding reads back as
// nothing, so the table holds what a reload would give.
std::string FitToField(std::string text) {
  // The cut comes before the trim because it can itself leave a blank at the end: 26 characters
  // with a single blank in 25th place are stored as 24.
  if (text.size() > static_cast<std::size_t>(kParkTextWidth)) text.resize(kParkTextWidth);
  return TrimRightBlanks(std::move(text));
}

// Gives every name the same length for sorting, so "Dome" and "Dome" with trailing blanks compare
// as equal.
std::string Padded(const std::string& name) {
  std::string padded = name.substr(0, std::min<std::size_t>(name.size(), kParkTextWidth));
  padded.resize(kParkTextWidth, ' ');
  return padded;
}

// True only when `a` sorts strictly after `b`, hence the swapped ranges; equal names give false
// and are not exchanged. The bytes are compared unsigned so that accented Windows-1252 letters,
// 0x80 and up, sort after the ASCII ones even where char is signed.
bool ComesAfter(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Relies on August to January standing together, in that order, in ParkField: August gives index 0
// and January 5. For a field before August the index turns into a huge number and at() throws.
std::uint8_t& TemperatureOf(StadiumRecord& park, ParkField field) {
  const auto month = static_cast<int>(field) - static_cast<int>(ParkField::August);
  return park.MonthTemperatures.at(static_cast<std::size_t>(month));
}

}  // namespace

StadiumRecord NewParkDefaults() {
  StadiumRecord park = NeutralPark();
  park.StadiumName = "Noname";
  return park;
}

// `order` and `names` are swapped together, so a name always stays beside its park number. The
// sort is not stable, and a library sort could order equal names differently: parks 1, 2 and 3
// named "B", "B" and "A" come out as 3, 2, 1, where a stable sort would give 3, 1, 2.
std::vector<int> SortParkOrder(const ParkTable& table) {
  const int count = table.ParkCount;
  std::vector<int> order(static_cast<std::size_t>(count) + 1);
  std::vector<std::string> names(order.size());
  for (int row = 1; row <= count; ++row) {
    order[static_cast<std::size_t>(row)] = row;
    names[static_cast<std::size_t>(row)] = Padded(table.Park(row).StadiumName);
  }
  for (std::size_t a = 1; a < order.size(); ++a) {
    for (std::size_t b = a; b < order.size(); ++b) {
      if (ComesAfter(names[a], names[b])) {
        std::swap(order[a], order[b]);
        std::swap(names[a], names[b]);
      }
    }
  }
  // Row 0 took no part in the sort, whose loops start at 1.
  order[0] = kNeutralPark;
  return order;
}

std::string ParkListText(const StadiumRecord& park) {
  return std::string(TrimRightBlanks(park.StadiumName)) + " " + std::string(TrimRightBlanks(park.StadiumCity));
}

// The search starts at row 0, so for an order from SortParkOrder the neutral park is found there
// and not at its second place among the sorted names.
int RowOfPark(const std::vector<int>& order, int park) {
  const auto found = std::find(order.begin(), order.end(), park);
  return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

// The text of a Name or City request is never refused; EditPark trims and cuts it to fit instead.
Refusal CheckParkEdit(const ParkTable& table, const ParkEditRequest& request) {
  if (!IsParkInTable(table, request.park)) return std::string(kNoSuchParkMessage);
  return CheckValue(request.field, request.value);
}

Refusal EditPark(ParkTable& table, const ParkEditRequest& request) {
  if (auto refusal = CheckParkEdit(table, request)) return refusal;
  auto& park = table.Park(request.park);
  // For Name and City this value was not checked, and their cases below do not use it.
  const auto value = static_cast<std::uint8_t>(request.value);
  switch (request.field) {
    case ParkField::Name:
      park.StadiumName = FitToField(std::string(TrimBlanks(request.text)));
      break;
    case ParkField::City:
      park.StadiumCity = FitToField(std::string(TrimBlanks(request.text)));
      break;
    case ParkField::Surface:
      park.StadiumKind = value;
      break;
    case ParkField::Wind:
      park.WindLevel = value;
      break;
    case ParkField::Precipitation:
      park.PrecipitationLevel = value;
      break;
    case ParkField::Advantage:
      park.HomeAdvantage = value;
      break;
    case ParkField::August:
    case ParkField::September:
    case ParkField::October:
    case ParkField::November:
    case ParkField::December:
    case ParkField::January:
      TemperatureOf(park, request.field) = value;
      break;
  }
  return std::nullopt;
}

Refusal CheckAddStadium(const ParkTable& table) {
  if (table.ParkCount >= kMaxParks) return std::string(kParkTableFullMessage);
  return std::nullopt;
}

Refusal AddStadium(ParkTable& table) {
  if (auto refusal = CheckAddStadium(table)) return refusal;
  // A negative count is treated as an empty table, so the first park added gets number 1. The
  // count is raised first because it is then the new record's number.
  table.ParkCount = std::max(table.ParkCount, 0) + 1;
  // A whole new record: an entry past the end may still hold a name the
  // loader set there.
  table.Park(table.ParkCount) = NewParkDefaults();
  return std::nullopt;
}

// Stops at the first value out of range, so with a wind of 6 and an August of 130 only the wind
// message is returned.
Refusal CheckParkFormValues(const ParkTable& table, const ParkFormValues& values) {
  if (!IsParkInTable(table, values.park)) return std::string(kNoSuchParkMessage);
  const std::pair<ParkField, int> checks[] = {
      {ParkField::Wind, values.wind},
      {ParkField::Precipitation, values.precipitation},
      {ParkField::Advantage, values.advantage},
      {ParkField::August, values.temperatures[0]},
      {ParkField::September, values.temperatures[1]},
      {ParkField::October, values.temperatures[2]},
      {ParkField::November, values.temperatures[3]},
      {ParkField::December, values.temperatures[4]},
      {ParkField::January, values.temperatures[5]},
  };
  for (const auto& [field, value] : checks) {
    if (auto refusal = CheckValue(field, value)) return refusal;
  }
  return std::nullopt;
}

// All nine numbers are checked before the first assignment, so one bad temperature also keeps the
// new name and city out of the record.
Refusal StoreParkFormValues(ParkTable& table, const ParkFormValues& values) {
  if (auto refusal = CheckParkFormValues(table, values)) return refusal;
  auto& park = table.Park(values.park);
  park.StadiumName = FitToField(values.name);
  park.StadiumCity = FitToField(values.city);
  park.WindLevel = static_cast<std::uint8_t>(values.wind);
  park.PrecipitationLevel = static_cast<std::uint8_t>(values.precipitation);
  park.HomeAdvantage = static_cast<std::uint8_t>(values.advantage);
  // Copies by position: both arrays run from August at 0 to January at 5.
  for (std::size_t month = 0; month < park.MonthTemperatures.size(); ++month) {
    park.MonthTemperatures[month] = static_cast<std::uint8_t>(values.temperatures[month]);
  }
  return std::nullopt;
}

bool SaveAndReloadParks(const std::filesystem::path& programFolder, ParkTable& table, Prompt& prompt) {
  if (!SaveParks(programFolder, table, prompt)) return false;
  LoadParks(programFolder, table);
  return true;
}

}  // namespace fb
