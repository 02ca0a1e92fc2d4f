#pragma once
// The playoff bracket of a league: record 1 of the file "PLAYOFFS" in its
// season folder. The record holds two bracket records side by side; the
// program works on the second and carries the first along unchanged.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "store/LeagueTypes.h"

namespace fb {

inline constexpr std::string_view kPlayoffsFileName = "PLAYOFFS";

// Marks a record that has the reseeding option and the playoff-picture data.
constexpr std::uint8_t kPlayoffsMarker = 99;

constexpr int kBracketGames = 15;
constexpr int kPlayoffSeeds = 16;

struct PlayoffRecord {
  static constexpr int kLength = 792;
  static constexpr int kBytesUsed = 792;
  std::array<std::uint8_t, kLength> stored{};

  // Per-game arrays are indexed by bracket game 1..15 and per-seed arrays by
  // seed 1..16.
  OneBased<std::uint8_t, kPlayoffSeeds> PlayoffSeedTeams{};
  OneBased<std::uint8_t, kBracketGames> PlayoffHomeTeams{};
  OneBased<std::uint8_t, kBracketGames> PlayoffVisitorTeams{};
  OneBased<std::uint8_t, kBracketGames> PlayoffWinners{};
  OneBased<std::uint8_t, kBracketGames> PlayoffVisitorScores{};
  OneBased<std::uint8_t, kBracketGames> PlayoffHomeScores{};
  std::uint8_t PlayoffUpdateStats = 0;
  OneBased<std::int16_t, kBracketGames> PlayoffBoxNumbers{};
  std::uint8_t PlayoffMarker130 = 0;
  std::uint8_t ReseedBetweenRounds = 0;
  std::uint8_t PlayoffMarker132 = 0;
  // Element (conference c 1..2, place s 1..20) at (s - 1) * 2 + (c - 1); use
  // PictureIndex.
  std::array<std::uint8_t, 40> PictureDivisionWinners{};
  std::array<std::uint8_t, 40> PictureWildCards{};
  // By team number 1..192.
  OneBased<std::uint8_t, kLeagueSlotCount> RegularSeasonWins{};
  OneBased<std::uint8_t, kLeagueSlotCount> RegularSeasonLosses{};
  OneBased<std::uint8_t, kLeagueSlotCount> RegularSeasonTies{};

  static constexpr std::size_t PictureIndex(int conference, int place) {
    return static_cast<std::size_t>((place - 1) * 2 + (conference - 1));
  }

  // A game counts as played once either score is not 0.
  bool GamePlayed(int game) const;

  template <class Io, class Self>
  static constexpr void DescribeAt(Io& io, Self& r, int base) {
    io.Bytes(base + 0, r.PlayoffSeedTeams);
    io.Bytes(base + 17, r.PlayoffHomeTeams);
    io.Bytes(base + 33, r.PlayoffVisitorTeams);
    io.Bytes(base + 49, r.PlayoffWinners);
    io.Bytes(base + 65, r.PlayoffVisitorScores);
    io.Bytes(base + 81, r.PlayoffHomeScores);
    io.Byte(base + 97, r.PlayoffUpdateStats);
    io.Integers(base + 98, r.PlayoffBoxNumbers);
    io.Byte(base + 130, r.PlayoffMarker130);
    io.Byte(base + 131, r.ReseedBetweenRounds);
    io.Byte(base + 132, r.PlayoffMarker132);
    io.Bytes(base + 133, r.PictureDivisionWinners);
    io.Bytes(base + 173, r.PictureWildCards);
    io.Bytes(base + 213, r.RegularSeasonWins);
    io.Bytes(base + 406, r.RegularSeasonLosses);
    io.Bytes(base + 599, r.RegularSeasonTies);
  }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    DescribeAt(io, r, 0);
  }
};

// Record 1 of "PLAYOFFS": the two bracket records, then bytes that nothing
// uses but that are written back as they were read.
constexpr int kPlayoffsFileRecordLength = 5000;

struct Playoffs {
  static constexpr int kLength = kPlayoffsFileRecordLength;
  static constexpr int kBytesUsed = 2 * PlayoffRecord::kLength;
  std::array<std::uint8_t, kLength> stored{};

  std::array<PlayoffRecord, 2> Records{};

  PlayoffRecord& InUse() { return Records[1]; }
  const PlayoffRecord& InUse() const { return Records[1]; }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    PlayoffRecord::DescribeAt(io, r.Records[0], 0);
    PlayoffRecord::DescribeAt(io, r.Records[1], PlayoffRecord::kLength);
  }
};

// Fills the defaults of the newer fields of a record read from an older file.
void FillPlayoffDefaults(PlayoffRecord& record);

// Re-pairs the second round and the two half finals by seed once their
// teams are known and before they are played. Game 15 and the first round
// are never re-paired.
void ReseedPlayoffs(PlayoffRecord& record);

// Record 1 of "PLAYOFFS" as read (a short record reads as zeros past its
// end) with the defaults of the record in use filled and, when the league
// reseeds, the bracket re-paired.
Playoffs DecodePlayoffs(std::span<const std::uint8_t> record);

// Reads record 1 of "PLAYOFFS" in `leagueFolder`, fills the defaults of the
// record in use and, when the league reseeds, re-pairs it. Nothing is
// written. A missing file reads as an empty bracket. A read failure is
// reported through `prompt`, leaves `playoffs` as it was and returns false.
bool LoadPlayoffs(const std::filesystem::path& leagueFolder, Playoffs& playoffs, Prompt& prompt);

// Writes record 1 of "PLAYOFFS"; anything the file holds after it is kept.
// A failure is reported through `prompt`, leaves the old file whole and
// returns false.
bool SavePlayoffs(const std::filesystem::path& leagueFolder, const Playoffs& playoffs, Prompt& prompt);

}  // namespace fb
