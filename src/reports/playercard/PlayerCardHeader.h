#pragma once
// The player card's header: the picture, the name line with number,
// positions and ratings, and the labels of year, team, contract, injury,
// age, college, size, value and special-teams roles; and the two figures
// the card's opening prepares, the total-defence rating and the run and
// receiving figures of a player from outside the rosters.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "reports/playercard/PlayerCardContext.h"
#include "store/EraTable.h"

namespace fb {

namespace fs = std::filesystem;

// The player's first and last name: for a player from outside the rosters
// split from his "Last,First", otherwise the side's name tables.
struct CardPlayerName {
  std::string first;
  std::string last;
};
CardPlayerName PlayerCardName(const PlayerCardContext& context);

// The positions after the name: the offensive one with the receiving or
// blocking rating, the defensive one with the total-defence rating, then
// the special-teams one ("WR(7) KR", "G(7.5)", "DE-OLB(8)").
std::string PlayerPositionText(const PlayerRecord& player, const PlayerRatingsRecord& ratings);

// The injury label; empty when he is healthy. `playedToday` is true while a
// game is in progress and his current-game line counts a game.
std::string PlayerInjuryText(int injuryWeeks, std::string_view statusLetter, bool playedToday);

// "##,###,##0" of a whole number.
std::string GroupedThousands(long long value);

struct PlayerCardHeader {
  // False when the side holds no team season: the card then shows only the
  // picture and the web caption.
  bool complete = false;
  std::string webCaption;
  // Empty outside the roster screen.
  std::string photoToolTip;
  std::string nameLine;
  std::string nickname;
  std::string yearText;
  std::string teamText;
  // Empty keeps the window's caption as it is (a player from outside).
  std::string windowCaption;
  // Empty when no original team is shown.
  std::string originalTeamText;
  // Each empty when its label is hidden.
  std::string contractText;
  std::string injuryText;
  std::string ageText;
  std::string collegeText;
  std::string heightWeightText;
  std::string valueText;
  std::string specialText;
  // `NAMELABEL`'s colours, which the year label takes as well; the team
  // label's; and the third colour of the line and border.
  GridRgb nameFore = 0xFFFFFF;
  GridRgb nameBack = 0;
  GridRgb teamFore = 0xFFFFFF;
  GridRgb teamBack = 0;
  GridRgb nicknameFore = 0;
  GridRgb thirdColor = 0;
};

// The season year the header checks for a loaded team and repairs a missing
// real-season year with: the player's own side's team season.
int PlayerCardSeasonYear(const PlayerCardContext& context);

// Gives a real season without a year the season of the player's own side
// (2013 when that yields no year) and drops his original-team reference;
// returns false, changing nothing, when his side holds no team season.
bool RepairPlayerSeasonYear(PlayerCardContext& context);

// Builds every text of the header from the tables; call after the repair.
PlayerCardHeader BuildPlayerCardHeader(const PlayerCardContext& context);

// What stands in the picture box: the photo when a usable one is found in
// `photoFolder`, else the stock figure of `stockKind`.
struct PlayerPicture {
  std::optional<fs::path> photo;
  std::string stockKind;
};
PlayerPicture ChoosePlayerPicture(const PlayerCardContext& context, const fs::path& photoFolder);

// The total-defence rating the opening stores for the player.
int ComputeTotalDefense(const PlayerRatingsRecord& ratings);

// The run and receiving figures of a player from outside the rosters, with
// the card's own constants; the team load computes them for roster players.
struct OutsidePlayerFigures {
  double keyedCorrectlyLoss = 0;
  double workhorseBonus = 0;
  int doubleCoveredPercent = 0;
  int receivingRacRating = 0;
};
OutsidePlayerFigures ComputeOutsidePlayerFigures(const PlayerBlock& block, const EraTables& era);

// The opening's two preparations: the total-defence rating, and for a
// player from outside the figures above, stored in the side's tables.
void PreparePlayerCard(PlayerCardContext& context);

// The original-team reference may be deleted: a roster player whose
// original team is not the team shown.
bool OriginalTeamDeletable(const PlayerCardContext& context);

// The player list: one entry per slot, in the order given: the first
// position he has (offence, defence, special teams) and his last name.
std::vector<std::string> PlayerListEntries(const PlaySide& side, const std::vector<int>& slots);

}  // namespace fb
