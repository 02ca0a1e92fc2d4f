#pragma once
// The milestone log "BIGGAME" of a season folder: one 80-byte record for
// each 100-yard rushing or receiving game, 300-yard passing game, 10-tackle,
// two-interception and two-sack game, and each team game of 400 yards of
// offence or a defence that held its opponent under 200. Only appended.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class FolderSession;
class Game;

inline constexpr std::string_view kBigGameFileName = "BIGGAME";

struct BigGameRecord {
  static constexpr int kLength = 80;
  static constexpr int kBytesUsed = 80;
  std::array<std::uint8_t, kLength> stored{};

  std::string Name;  // 10: the player's short name, or the team's name
  std::int16_t Figure = 0;
  std::string TeamAbbreviation;      // 3, blank for a team milestone
  std::string OpponentAbbreviation;  // 3
  std::string Description;           // 30
  std::string Category;              // 12: "RUSH100" ...
  std::int16_t Reserved = 0;
  std::string DateText;  // 10

  template <class Io, class Self>
  static constexpr void Describe(Io& io, Self& r) {
    io.Text(0, 10, r.Name);
    io.Integer(10, r.Figure);
    io.Text(12, 3, r.TeamAbbreviation);
    io.Text(15, 3, r.OpponentAbbreviation);
    io.Text(26, 30, r.Description);
    io.Text(56, 12, r.Category);
    io.Integer(68, r.Reserved);
    io.Text(70, 10, r.DateText);
  }
};

// The game's milestones in the order they are logged: the players of side
// 1, then side 2, then each side's team milestones. Dated `GameDateText`.
std::vector<BigGameRecord> BigGamesOf(const Game& game);

// Appends the records to "BIGGAME" as one write after its last whole record.
void StageBigGames(FolderSession& season, const std::vector<BigGameRecord>& records);

}  // namespace fb
