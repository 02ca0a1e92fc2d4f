#pragma once
// The information panels beside the field: the info box over the play calls
// ("Last Play", "Recent PBP", "Box") and the pages of the information tab
// that are text and tables ("Stat", "Use", "Out", "YTD", "Sct"). Each is a
// plain model built from a const Game; the window only shows it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/EraTable.h"
#include "store/LeagueRules.h"

namespace fb {

class Game;

// The info box's choice, as the set-up record keeps it.
enum class InfoBoxMode : std::uint8_t { LastPlay = 0, RecentPlays = 1, Box = 2 };

// The info box's text in fixed-pitch columns, one entry a printed line.
std::vector<std::string> InfoBoxLines(const Game& game, InfoBoxMode mode);

// A number right-aligned in `width` characters; a longer text keeps its
// last `width` characters, as the box's columns do.
std::string RightColumn(const std::string& text, std::size_t width);

// The "Stat" page of one side (1 visitor, 2 home): the header and the six
// skill slots with their game rushing, receiving and passing figures.
struct PlayerStatsPanel {
  std::string teamName;
  std::int32_t fore = 0;
  std::int32_t back = 0xFFFFFF;
  std::vector<std::string> lines;
};
PlayerStatsPanel BuildPlayerStatsPanel(const Game& game, int side);

// The tendency band of the yards to go: 1 "0-1" .. 5 "12+".
int TendencyBand(int yardsToGo);
const char* TendencyBandLabel(int band);

// The "Sct" page: the offence's calls and the defence's answers in the
// current down and band, this game and this season, and the summary the
// play-calling boxes show.
struct SituationTendencies {
  bool built = false;
  int band = 0;
  std::string heading;  // "Down: 3        To Go: 5-8"
  std::array<std::array<std::string, 4>, 15> cells{};
  std::string summary;
};
SituationTendencies BuildSituationTendencies(const Game& game);

// One side's grid of a table page: cells by row and column, row 0 the
// header; colours are Windows colour numbers.
struct SideGrid {
  std::vector<std::vector<std::string>> cells;
  std::int32_t fore = 0;
  std::int32_t back = 0xFFFFFF;
  // "Out": the roster slot behind each row (0 for the header).
  std::vector<int> players;
};

// The "Out" page: the tired, hurt, injured and inactive players of a side.
SideGrid BuildOutGrid(const Game& game, int side, bool fatigueMeterRule);

// The "YTD" page: the side's season per game, its offence against its
// defence. `wideScreen` pads the header as a wide game screen does.
SideGrid BuildSeasonComparison(const Game& game, int side, bool wideScreen);
// The published passer rating of the figures, 0 without attempts.
double PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions);

// The "Use" page: how near the six skill players of a side are to their
// usage penalties. The levels are raised on a copy of the side, so the
// game itself never changes for being watched.
struct UsageRules {
  const LeagueRulesRecord& rules;
  const EraTables& era;
};
SideGrid BuildUsageGrid(const Game& game, int side, const UsageRules& usage);

// The warning over the mouse-over card of offence marker 1..6: a penalty
// level the player has reached, or his usage status when he is close to
// the first one; empty otherwise and for any other marker.
std::string CardUsageWarning(const Game& game, int marker, const UsageRules& usage);

}  // namespace fb
