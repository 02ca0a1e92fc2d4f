#include "store/ParksFile.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr const char* kParksFileName = "FBPARKS";
constexpr const char* kParksMessageTitle = "Stadiums";

bool BeginsWith(std::string_view s, std::string_view prefix) { return TrimBlanks(s).starts_with(prefix); }

bool Is(std::string_view s, std::string_view value) { return TrimBlanks(s) == value; }

std::string FirstLettersUpper(std::string_view s, std::size_t count) {
  std::string out(s.substr(0, std::min(count, s.size())));
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Kind, precipitation, wind, home advantage and the six temperatures.
void CopyFigures(StadiumRecord& to, const StadiumRecord& from) {
  to.StadiumKind = from.StadiumKind;
  to.PrecipitationLevel = from.PrecipitationLevel;
  to.WindLevel = from.WindLevel;
  to.HomeAdvantage = from.HomeAdvantage;
  to.MonthTemperatures = from.MonthTemperatures;
}

void MakeDome(StadiumRecord& park) {
  park.MonthTemperatures.fill(70);
  park.WindLevel = 0;
  park.StadiumKind = kStadiumDome;
  park.PrecipitationLevel = 0;
  park.HomeAdvantage = 4;
}

bool NeedsDome(const StadiumRecord& park) {
  const auto& name = park.StadiumName;
  if (BeginsWith(name, "HHH") || BeginsWith(name, "Trans World") || BeginsWith(name, "TransWorld")) return true;
  return (Is(name, "Cowboys Stadium") || Is(name, "Reliant Stadium")) && park.PrecipitationLevel != 0;
}

void RepairOnePark(StadiumRecord& park, const StadiumRecord& park210) {
  if (Is(park.StadiumName, "Univ. of Phoenix Sta")) park.StadiumCity = "Glendale, AZ";
  if (Is(park.StadiumName, "Rentschler Field")) park.StadiumCity = "East Hartford, CT";
  if (BeginsWith(park.StadiumName, "Libery") && BeginsWith(park210.StadiumName, "Liberty")) {
    park.StadiumName = park210.StadiumName;
    CopyFigures(park, park210);
  }
  if (NeedsDome(park)) MakeDome(park);
  if (BeginsWith(park.StadiumCity, "Tuscon")) park.StadiumCity = "Tucson, AZ";
  if (BeginsWith(park.StadiumName, "Rose Bowl")) park.StadiumCity = "Pasadena, CA";
  if (BeginsWith(park.StadiumName, "League Park")) park.StadiumCity = "Canton, OH";
  if (BeginsWith(park.StadiumName, "Kezar")) park.StadiumCity = "San Francisco, CA";
}

struct RenameByNumber {
  int park;
  const char* firstLetters;
  const char* newName;
  int copyFrom;         // city (unless newCity is set) and every figure come from this park
  const char* newCity;  // nullptr: the city of `copyFrom`
};

// Parks whose stadium was renamed, replaced or left empty; applied in this
// order, after the repairs above have run over the whole table.
constexpr RenameByNumber kRenames[] = {
    {110, "3CO", "First Energy Stadium", 55, nullptr},
    {117, "ARR", "AT&T Stadium", 261, nullptr},
    {247, "CLE", "NRG Stadium", 127, nullptr},
    {210, "LIB", "Levi's Stadium", 245, "Santa Clara, CA"},
    {246, "M&T", "Available Stadium", kNeutralPark, "Anycity, USA"},
    {243, "RAY", "Available Stadium", kNeutralPark, "Anycity, USA"},
    {244, "RAY", "Available Stadium", kNeutralPark, "Anycity, USA"},
};

}  // namespace

StadiumRecord NeutralPark() {
  StadiumRecord park;
  park.StadiumName = "Neutral Park";
  park.StadiumCity = "Anycity";
  park.MonthTemperatures = {82, 67, 55, 45, 30, 25};
  park.WindLevel = 3;
  park.StadiumKind = kStadiumGrass;
  park.PrecipitationLevel = 3;
  park.HomeAdvantage = 3;
  return park;
}

int CountParkRecords(std::uintmax_t fileLength) {
  // Whole part of (length / 65 + 0.6), in integers: 156 bytes is exactly 3.
  constexpr std::uintmax_t unit = StadiumRecord::kLength;
  const auto count = (10 * fileLength + 6 * unit) / (10 * unit);
  return static_cast<int>(std::min<std::uintmax_t>(count, kMaxParks));
}

void RepairParks(ParkTable& table) {
  // Park 210 may itself be repaired on the way; each park sees it as it
  // stands when its own turn comes.
  for (int number = 1; number <= kMaxParks; ++number) RepairOnePark(table.Park(number), table.Park(210));
  for (const auto& rename : kRenames) {
    auto& park = table.Park(rename.park);
    if (FirstLettersUpper(park.StadiumName, 3) != rename.firstLetters) continue;
    const auto& source = table.Park(rename.copyFrom);
    park.StadiumName = rename.newName;
    park.StadiumCity = rename.newCity != nullptr ? std::string(rename.newCity) : source.StadiumCity;
    CopyFigures(park, source);
  }
}

void LoadParks(const fs::path& programFolder, ParkTable& table) {
  // Cleared in place: the table's storage is kept, not built anew.
  table.Parks.assign(kMaxParks + 1, StadiumRecord{});
  table.ParkCount = 0;
  table.Park(kNeutralPark) = NeutralPark();
  table.ParkCount = 1;
  const auto path = ResolveInFolder(programFolder, kParksFileName);
  try {
    WriteRecord(path, StadiumRecord::kLength, 1, EncodeRecord(table.Park(kNeutralPark)));
  } catch (const FileError&) {
    // A read-only program folder still lets the program play with the table
    // it can read.
  }
  try {
    const auto bytes = ReadWholeFile(path, kMaxParksFileLength).value_or(std::vector<std::uint8_t>{});
    const int count = CountParkRecords(bytes.size());
    for (int number = 1; number <= count; ++number) {
      const auto offset = static_cast<std::size_t>(number - 1) * StadiumRecord::kLength;
      const auto available = std::min<std::size_t>(StadiumRecord::kLength, bytes.size() - offset);
      table.Park(number) = DecodeRecord<StadiumRecord>(std::span(bytes).subspan(offset, available));
    }
    // Park 1 is the neutral park whatever the file says.
    table.Park(kNeutralPark) = NeutralPark();
    table.ParkCount = std::max(count, 1);
  } catch (const FileError&) {
    // Loading goes on with the neutral park alone.
  }
  table.Park(kNonamePark).StadiumName = "Noname";
  RepairParks(table);
}

bool SaveParks(const fs::path& programFolder, ParkTable& table, Prompt& prompt) {
  table.ParkCount = std::clamp(table.ParkCount, 0, kMaxParks);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(table.ParkCount) * StadiumRecord::kLength);
  for (int number = 1; number <= table.ParkCount; ++number) {
    const auto record = EncodeRecord(table.Park(number));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  try {
    ReplaceFileAtomically(ResolveInFolder(programFolder, kParksFileName), bytes);
  } catch (const FileError& e) {
    prompt.Inform(std::string("The stadiums could not be saved.\n") + e.what(), kParksMessageTitle);
    return false;
  }
  return true;
}

}  // namespace fb
