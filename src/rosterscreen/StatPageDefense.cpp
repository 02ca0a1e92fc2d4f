// The "Defense" page of eight defensive grids, and the "Injuries" page of
// the players who are tired, hurt, ejected or inactive.

#include <algorithm>
#include <array>
#include <cmath>

#include "rosterscreen/StatPageText.h"
#include "platform/TextGrid.h"

namespace fb {

namespace {

// Lays out defensive stats by walking a fixed table: an entry names a title, a player list and the
// byte figure to show, and a null figure selects the wider interceptions layout. A grid is
// appended to the page, filled with player rows and a totals line, then placed and capped in
// height. Grids that start a row carry their own top; the others take their place from the grid
// before, so table order is also screen order. The injuries page first clears stale plays-out
// counters, then hands its inputs to an overload that builds the rows.
constexpr int kDefenseHeightCap = 11;
constexpr int kInjuryHeightCap = 25;

// Pointers to members let one loop serve the whole table. A top of 0 doubles as the mark for
// "continues the row", so a row cannot start at exactly 0.
struct DefenseGridSpec {
  const char* title;
  StatPlayerList StatPlayerLists::*list;
  std::uint8_t PlayerStatLine::*figure;  // null for the interceptions grid
  double top;                            // a share of the height for the first grid of a row, else 0
};

// An entry's index plus 1 becomes its grid number. Entries 0 and 4 have a top above 0 and so start
// the two rows of four.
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

std::string Whole(long long value, int width) { return CutFigure(value, width); }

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
  // Player lists count from 1, so `slots[0]` is skipped; an empty list gives no rows and a totals
  // line of zeros.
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
  // The team average divides the sums, so players weigh by their interceptions: 1 for 30 yards and
  // 3 for 10 give 40 / 4 = 10.0, not the mean of 30.0 and 3.3.
  const double average = interceptions > 0 ? static_cast<double>(yards) / static_cast<double>(interceptions) : 0;
  grid.totalsLine = std::string(15, ' ');
  grid.totalsLine += InterceptionColumns(interceptions, 3, yards, average, longest, touchdowns);
}

void FillFigure(const StatPageSource& source, const StatPlayerList& list, std::uint8_t PlayerStatLine::*figure,
                StatGridBox& grid) {
  long long sum = 0;
  for (int i = 1; i <= list.count; ++i) {
    const int p = list.slots[i];
    // The byte is widened to int here, and the sum is a long long, so adding many players cannot
    // wrap at 255.
    const int value = source.Line(p).*figure;
    sum += value;
    AddPlayerRow(grid, NameColumn(source.Side(), p) + " " + Whole(value, 3), p);
  }
  grid.totalsLine = std::string(15, ' ');
  grid.totalsLine += Whole(sum, 4);
}

}  // namespace

void AddDefenseGrids(const StatPageSource& source, StatPage& page) {
  for (std::size_t i = 0; i < kDefenseGrids.size(); ++i) {
    const DefenseGridSpec& shape = kDefenseGrids[i];
    const bool startsRow = shape.top > 0;
    // Left and top must be read before the new grid is appended; afterwards `back()` would be the
    // new grid itself, not its left neighbour.
    const double left = startsRow ? kStatGridRowLeft : NextLeftInRow(page);
    const double top = startsRow ? shape.top : page.grids.back().top;
    StatGridBox& grid = AddStatGrid(page, static_cast<int>(i) + 1, shape.title);
    const StatPlayerList& list = source.lists.*shape.list;
    // A null member pointer must not reach `FillFigure`, which applies it to the stat line.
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
    // A game object can still exist when no game is running, so both of its sides are cleared
    // besides the screen's own side.
    if (context.game != nullptr) {
      for (int s = 1; s <= 2; ++s) context.game->Side(s).playsOut.fill(0);
    }
  }
  const bool inGame = context.program.GameInProgress;
  const InjuryGridInputs inputs{context.side, inGame, context.league.rules.GameFatigueMeter != 0,
                                inGame && context.game != nullptr
                                    ? &context.game->tables.EjectedPlayers[context.sideNumber]
                                    : nullptr};
  // This calls the overload taking `InjuryGridInputs`, not itself. The ejections pointer is null
  // unless a game is running and its object exists.
  CapHeight(AddInjuryGrid(inputs, page), kInjuryHeightCap);
}

}  // namespace fb
