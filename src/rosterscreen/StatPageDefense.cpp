// The "Defense" page of eight defensive grids, and the "Injuries" page of
// the players who are tired, hurt, ejected or inactive.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/TextTrim.h"
#include "rosterscreen/StatPageText.h"
#include "platform/TextGrid.h"

namespace fb {

namespace {

constexpr int kDefenseHeightCap = 11;
constexpr int kInjuryHeightCap = 25;

// The meter below which a player counts as tired (100 is fresh).
constexpr double kTiredMeter = 79.5;
constexpr int kMostPlaysOut = 100;
constexpr int kMostInjuryGames = 51;
constexpr int kFirstGamesPass = kMostPlaysOut;
constexpr int kInactivePass = kFirstGamesPass + kMostInjuryGames + 1;

struct DefenseGridSpec {
  const char* title;
  StatPlayerList StatPlayerLists::*list;
  std::uint8_t PlayerStatLine::*figure;  // null for the interceptions grid
  double top;                            // a share of the height for the first grid of a row, else 0
};

constexpr std::array<DefenseGridSpec, 8> kDefenseGrids = {{
    {"Tackles", &StatPlayerLists::TacklerList, &PlayerStatLine::tackles, 0.01},
    {"Sacks", &StatPlayerLists::SackList, &PlayerStatLine::sacks, 0},
    {"Stuffs", &StatPlayerLists::StuffList, &PlayerStatLine::stuffs, 0},
    {"Interceptions   No  Yds   Avg  Lg TD", &StatPlayerLists::InterceptionList, nullptr, 0},
    {"Hurries", &StatPlayerLists::HurryList, &PlayerStatLine::hurries, 0.48},
    {"Forced Fumbles", &StatPlayerLists::ForcedFumbleList, &PlayerStatLine::forcedFumbles, 0},
    {"Fumble Recoveries", &StatPlayerLists::FumbleRecoveryList, &PlayerStatLine::fumblesRecovered, 0},
    {"Deflections", &StatPlayerLists::DeflectionList, &PlayerStatLine::passesDeflected, 0},
}};

std::string Whole(long long value, int width) { return RightAlign(WholeText(value), width); }

std::string InterceptionColumns(long long interceptions, int interceptionsWidth, long long yards, double average,
                                long long longest, long long touchdowns) {
  std::string line = Whole(interceptions, interceptionsWidth);
  line += ' ';
  line += Whole(yards, 4);
  line += ' ';
  line += RightAlign(TenthsText(average), 5);
  line += ' ';
  line += Whole(longest, 3);
  line += ' ';
  line += Whole(touchdowns, 2);
  return line;
}

void FillInterceptions(const StatPageSource& source, const StatPlayerList& list, StatGridBox& grid) {
  long long interceptions = 0, yards = 0, longest = 0, touchdowns = 0;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const PlayerStatLine& l = source.Line(p);
    interceptions += l.interceptions;
    yards += l.interceptionReturnYards;
    longest = std::max<long long>(longest, l.longestInterceptionReturn);
    touchdowns += l.interceptionReturnTouchdowns;
    const double average = l.interceptions > 0 ? static_cast<double>(l.interceptionReturnYards) / l.interceptions : 0;
    AddPlayerRow(grid,
                 NameColumn(source.Side(), p) + " " +
                     InterceptionColumns(l.interceptions, 2, l.interceptionReturnYards, average,
                                         l.longestInterceptionReturn, l.interceptionReturnTouchdowns),
                 p);
  }
  const double average = interceptions > 0 ? static_cast<double>(yards) / static_cast<double>(interceptions) : 0;
  grid.totalsLine = std::string(15, ' ');
  grid.totalsLine += InterceptionColumns(interceptions, 3, yards, average, longest, touchdowns);
}

void FillFigure(const StatPageSource& source, const StatPlayerList& list, std::uint8_t PlayerStatLine::*figure,
                StatGridBox& grid) {
  long long sum = 0;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    const int value = source.Line(p).*figure;
    sum += value;
    AddPlayerRow(grid, NameColumn(source.Side(), p) + " " + Whole(value, 3), p);
  }
  grid.totalsLine = std::string(15, ' ');
  grid.totalsLine += Whole(sum, 4);
}

// The first of his positions that is not blank.
std::string FirstPosition(const PlayerRecord& player) {
  for (const std::string* position : {&player.offensePosition, &player.defensePosition, &player.specialTeamsPosition}) {
    const std::string_view trimmed = TrimBlanks(*position);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return {};
}

bool ListedInPass(const PlaySide& side, int slot, int pass, bool fatigueRule) {
  const PlayerRecord& player = side.players[slot].player;
  const int gameInjury = side.gameStats[slot].injuryMarker;
  const int playsOut = side.playsOut[slot];
  if (pass == 0)
    return fatigueRule && side.fatigueMeter[slot] < kTiredMeter && player.injuryGames == 0 && gameInjury == 0 &&
           playsOut == 0;
  if (pass <= kMostPlaysOut) return playsOut == pass;
  if (pass < kInactivePass) return player.injuryGames == pass - kFirstGamesPass || gameInjury == pass - kFirstGamesPass;
  return player.status == kInactiveListMark;
}

std::string InjuryStatus(const RosterContext& context, int slot, int pass) {
  const PlaySide& side = context.side;
  const PlayerBlock& block = side.players[slot];
  const bool inGame = context.program.GameInProgress;
  const int games = block.player.injuryGames;
  const int playsOut = side.playsOut[slot];
  std::string status;
  if (inGame) status = WholeText(static_cast<long long>(std::floor(side.fatigueMeter[slot] + 0.5))) + "%";
  if ((games == 0 && playsOut > 0) || (!inGame && games == 1)) {
    const std::string_view letter = TrimBlanks(block.depth.injuryStatus);
    if (letter == "P" || letter == "p")
      status = "Injured-Probable";
    else if (letter == "D" || letter == "d")
      status = "Injured-Doubtful";
    else if (letter == "Q" || letter == "q")
      status = "Injured-Questionable";
    else if (letter == "O" || letter == "o")
      status = "Injured-Out";
    else if (letter == "R")
      status = playsOut <= 1 ? "1 Play" : WholeText(playsOut) + " Plays";
  }
  if (games > 1 || (inGame && games >= 1)) status = "Injured-" + WholeText(games) + (games == 1 ? " game" : " games");
  if (inGame && context.game != nullptr && context.game->tables.EjectedPlayers[context.sideNumber][slot] != 0)
    status = "Ejected";
  if (pass == kInactivePass) status = "Inactive";
  return status;
}

}  // namespace

void AddDefenseGrids(const StatPageSource& source, StatPage& page) {
  for (std::size_t i = 0; i < kDefenseGrids.size(); ++i) {
    const DefenseGridSpec& shape = kDefenseGrids[i];
    const bool startsRow = shape.top > 0;
    const double left = startsRow ? kStatGridRowLeft : NextLeftInRow(page);
    const double top = startsRow ? shape.top : page.grids.back().top;
    StatGridBox& grid = AddStatGrid(page, static_cast<int>(i) + 1, shape.title);
    const StatPlayerList& list = source.lists.*shape.list;
    if (shape.figure == nullptr)
      FillInterceptions(source, list, grid);
    else
      FillFigure(source, list, shape.figure, grid);
    grid.left = left;
    grid.top = top;
    grid.width = shape.figure == nullptr ? 0.28 : 0.17;
    CapHeight(grid, kDefenseHeightCap);
  }
}

void AddInjuryGrid(RosterContext& context, StatPage& page) {
  // Plays out belong to a running game; left over after it they would list
  // players as hurt who are not.
  if (!context.program.GameInProgress) {
    context.side.playsOut.fill(0);
    if (context.game != nullptr) {
      for (int s = 1; s <= 2; ++s) context.game->Side(s).playsOut.fill(0);
    }
  }

  StatGridBox& grid = page.grids.emplace_back();
  grid.number = 1;
  grid.rows.push_back({"", "Injuries", ""});
  grid.columnShares = {0.15, 0.45, 0.40};
  grid.hasHeader = false;

  const PlaySide& side = context.side;
  const bool fatigueRule = context.league.rules.GameFatigueMeter != 0;
  for (int pass = 0; pass <= kInactivePass; ++pass) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (side.players[p].player.teamNumber != side.teamNumber || !ListedInPass(side, p, pass, fatigueRule)) continue;
      grid.rows.push_back({FirstPosition(side.players[p].player), PadCut(side.players[p].player.fullName, 20),
                           InjuryStatus(context, p, pass)});
      grid.rowPlayers.push_back(0);
    }
  }
  grid.left = kStatGridRowLeft;
  grid.top = 0.01;
  grid.width = 0.5;
  CapHeight(grid, kInjuryHeightCap);
}

}  // namespace fb
