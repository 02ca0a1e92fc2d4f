#pragma once
// The league's running table of its top ten players in 24 categories:
// record 1 (30,000 bytes) of "FbLeaders" in the season folder. Element
// (category c, place p) of each table is element c + 31 p; categories 0..23
// and places 1..10 are used, place 1 the leader.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fb {

class FolderSession;

inline constexpr std::string_view kLeagueLeadersFileName = "FbLeaders";
inline constexpr std::uint8_t kLeagueLeadersMarker = 99;
inline constexpr int kLeaderCategorySlots = 31;
inline constexpr int kLeaderPlaces = 10;
inline constexpr int kLeaderElements = kLeaderCategorySlots * (kLeaderPlaces + 1);

struct LeagueLeadersRecord {
  static constexpr int kLength = 30000;
  static constexpr int kBytesUsed = 11254;
  std::array<std::uint8_t, kLength> stored{};

  std::uint8_t Marker = 0;
  std::array<std::string, kLeaderElements> Names{};              // 25
  std::array<std::string, kLeaderElements> TeamAbbreviations{};  // 3
  std::array<std::int16_t, kLeaderElements> Values{};
  std::array<std::uint8_t, kLeaderElements> Slots{};
  std::array<std::int16_t, kLeaderElements> TeamNumbers{};

  static constexpr int Element(int category, int place) { return category + kLeaderCategorySlots * place; }

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Byte(0, r.Marker);
    io.Texts(1, 25, r.Names);
    io.Texts(8526, 3, r.TeamAbbreviations);
    io.Integers(9549, r.Values);
    io.Bytes(10231, r.Slots);
    io.Integers(10572, r.TeamNumbers);
  }
};

// The table in memory with the folder it was read from: an update for
// another folder, or before any read, reads that folder's file first, so one
// game never replaces a league's leaders.
struct LeagueLeaders {
  LeagueLeadersRecord record;
  std::filesystem::path folder;
  bool read = false;
};

// Record 1 of "FbLeaders"; a missing file, or one too short to hold the whole
// record, gives an unmarked table.
// False, and `record` untouched, when the file cannot be read.
bool ReadLeagueLeaders(FolderSession& season, LeagueLeadersRecord& record);
// Writes record 1 whole in place.
void StageLeagueLeaders(FolderSession& season, const LeagueLeadersRecord& record);

}  // namespace fb
