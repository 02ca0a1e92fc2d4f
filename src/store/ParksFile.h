#pragma once
// The parks table: the file "FBPARKS" of the program folder, one 65-byte
// record per park, shared by every league. A team's record holds the number
// of its home park; park 1 is always the neutral park.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Prompt.h"

namespace fb {

constexpr int kMaxParks = 3000;
constexpr int kNeutralPark = 1;
// This entry always carries the name "Noname" in memory.
constexpr int kNonamePark = 255;

// `StadiumKindCode` values.
constexpr std::uint8_t kStadiumDome = 1;
constexpr std::uint8_t kStadiumArtificialTurf = 2;
constexpr std::uint8_t kStadiumGrass = 3;

struct StadiumRecord {
  static constexpr int kLength = 65;
  static constexpr int kBytesUsed = 65;
  std::array<std::uint8_t, kLength> stored{};

  std::string StadiumName;
  std::string StadiumCity;  // city, a comma and the state abbreviation
  std::uint8_t StadiumKind = 0;
  std::uint8_t PrecipitationLevel = 0;  // 0..5, 0 for a dome
  std::uint8_t WindLevel = 0;           // 0..5; the game's wind draw is 1..this
  std::uint8_t HomeAdvantage = 0;       // 0..5
  // Degrees Fahrenheit of August, September, October, November, December and
  // January, in that order.
  std::array<std::uint8_t, 6> MonthTemperatures{};
  std::string StadiumReserved;

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 25, r.StadiumName);
    io.Text(25, 25, r.StadiumCity);
    io.Byte(50, r.StadiumKind);
    io.Byte(51, r.PrecipitationLevel);
    io.Byte(52, r.WindLevel);
    io.Byte(53, r.HomeAdvantage);
    io.Bytes(54, r.MonthTemperatures);
    io.Text(60, 5, r.StadiumReserved);
  }
};

// Twice the parks the table holds: the records past the last park are
// ignored, a file far longer is refused unread.
inline constexpr std::uintmax_t kMaxParksFileLength = std::uintmax_t{2} * kMaxParks * StadiumRecord::kLength;

struct ParkTable {
  // `Parks`, by park number 1..3000 (element 0 is not used).
  std::vector<StadiumRecord> Parks = std::vector<StadiumRecord>(kMaxParks + 1);
  int ParkCount = 0;

  StadiumRecord& Park(int number) { return Parks.at(static_cast<std::size_t>(number)); }
  const StadiumRecord& Park(int number) const { return Parks.at(static_cast<std::size_t>(number)); }
};

// The park that stands in wherever no park is known.
StadiumRecord NeutralPark();

// The number of parks in a file of `fileLength` bytes: a final partial
// record counts when it holds at least 40 percent of a record; never more
// than 3000.
int CountParkRecords(std::uintmax_t fileLength);

// Brings outdated names, cities and climates of the table up to date, in
// memory only.
void RepairParks(ParkTable& table);

// Fills `table` from "FBPARKS" of `programFolder`, first writing the neutral
// park as record 1 (a missing file is created with it alone), then repairs
// outdated entries in memory. Every failure is ignored: loading goes on with
// the next step, as the table is needed to play at all.
void LoadParks(const std::filesystem::path& programFolder, ParkTable& table);

// Writes parks 1..ParkCount (at most 3000) as the whole new content of
// "FBPARKS". A failure is reported through `prompt`, leaves the old file
// whole and returns false.
bool SaveParks(const std::filesystem::path& programFolder, ParkTable& table, Prompt& prompt);

}  // namespace fb
