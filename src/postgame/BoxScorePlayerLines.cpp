/*
 * Prints the players' game figures as two-column text, side 1 in the left half of each line and
 * side 2 in the right. A table of sections drives the work: each one says which players are
 * listed, what orders them and how their figures are printed. For each section both sides' lists
 * are gathered from the players' stat lines and sorted, then the rows are written left half first,
 * because the two halves share one output line. The side totals come from the caller and are not
 * summed here. The Game is only read.
 */
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "postgame/BoxScorePlayerText.h"
#include "postgame/PlayerTextFields.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

using player_text::OfTeam;
using player_text::Ratio;
using player_text::ShortNameField;

// Sides are numbered 1 and 2, and the loops over them start at 1.
constexpr int kPlayerLinesSides = 2;
// The home half of every line starts at column 45; its figures stand 45
// columns right of the visitor's, one further than its names.
constexpr int kHomeColumn = 45;
constexpr int kHomeShift = 45;
// A name starting at column 1 with this width ends at column 11, just before the leftmost figure
// column, 12. A larger width needs the figure columns of the 12-column sections moved as well.
constexpr std::size_t kBoxScorePlayerLinesNameWidth = 11;

// One section's players of one side, in the order they are printed.
struct SectionList {
  // Entry 0 stays unused, so the array needs one element more than the highest slot; even a side
  // with every slot listed fits.
  std::array<std::pair<int, long long>, kMaxPlayerSlot + 1> entries{};  // slot, key; from 1
  int count = 0;
};

// A section of the player lines: who is listed and in which order, the
// header and the figures of a player and of the side's totals.
struct Section {
  std::string_view title;
  // With 12 the visitor's figures start at column 12 and the home side's at 57. The visitor's
  // figures must end before column 45, where the home half begins; the widest section, receiving,
  // takes 31 characters and ends at column 42.
  int figureColumn;  // the visitor's; the home side's is kHomeShift further
  std::string_view heading;
  // Decides whether a player appears at all; the key below only orders those who do, so a listed
  // player may well have a key of 0.
  bool (*listed)(const PlayerStatLine&);
  long long (*key)(const PlayerStatLine&);
  void (*figures)(FixedColumnText&, const PlayerStatLine&);
  // Sections with totals put them in the row after the side's last player.
  void (*totals)(FixedColumnText&, const TeamTotals&) = nullptr;
  // Rows added below the longer list. A section with totals needs at least 1, or the side with
  // more players would never reach its totals row.
  int extraRows = 0;
};

// The larger key first. This selection sort does not keep equal keys in
// slot order (5, 5 and 7 yards come out 7, then the second 5, then the
// first), and the printed box scores of earlier games show that order.
void Order(SectionList& list) {
  for (int j = 1; j <= list.count; ++j) {
    for (int i = j; i <= list.count; ++i) {
      // The comparison must stay strict: swapping equal keys too would change the printed order of
      // ties.
      if (list.entries[static_cast<std::size_t>(i)].second > list.entries[static_cast<std::size_t>(j)].second)
        std::swap(list.entries[static_cast<std::size_t>(i)], list.entries[static_cast<std::size_t>(j)]);
    }
  }
}

// Collects one side's players in slot order, then sorts them. Each entry keeps its slot next to
// the key, since after sorting the position no longer tells whose stat line it is.
SectionList ListSide(const Game& game, int side, const Section& section) {
  SectionList list;
  const PlaySide& ps = game.Side(side);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    // Slots that do not belong to the side's current team number are passed over, whatever figures
    // they hold.
    if (!OfTeam(ps, p, game.SideTeamNumber[side])) continue;
    const PlayerStatLine& s = ps.gameStats[p];
    if (!section.listed(s)) continue;
    ++list.count;
    list.entries[static_cast<std::size_t>(list.count)] = {p, section.key(s)};
  }
  Order(list);
  return list;
}

// Takes the same widths in the same order as the rushing figures of a player, so the totals stand
// under their columns. A change to one must be made in the other.
void RushingTotals(FixedColumnText& out, const TeamTotals& t) {
  out.R(3, t.TeamRushAttempts)
      .R(4, t.TeamRushYards)
      .F(5, Ratio(t.TeamRushYards, t.TeamRushAttempts), "#0.0")
      .R(3, t.TeamRushFirstDowns)
      .R(3, t.TeamRunsOver10)
      .R(3, t.TeamLongRun)
      .R(3, t.TeamRushTDs);
}

// Must match the receiving figures of a player width for width, as the rushing totals do theirs.
void ReceivingTotals(FixedColumnText& out, const TeamTotals& t) {
  out.R(3, t.TeamReceptions)
      .R(3, t.TeamDrops)
      .R(4, t.TeamTargets)
      .R(4, t.TeamReceivingYards)
      .F(5, Ratio(t.TeamReceivingYards, t.TeamReceptions), "#0.0")
      .R(3, t.TeamReceivingFirstDowns)
      .R(3, t.TeamReceptionsOver25)
      .R(3, t.TeamLongReception)
      .R(3, t.TeamReceivingTDs);
}

// Sacks count for the listing but not for the order: a passer sacked twice without an attempt is
// listed with key 0, below everyone who threw.
const Section kPassingSection{"Passing",
                              12,
                              "Att Cmp Yds 25 In Td Sk  Rate",
                              [](const PlayerStatLine& s) { return s.passAttempts + s.timesSacked > 0; },
                              [](const PlayerStatLine& s) -> long long { return s.passAttempts; },
                              [](FixedColumnText& out, const PlayerStatLine& s) {
                                // The widths add up to the heading's length, 3+4+4+3+3+3+3+6 = 29,
                                // and each covers one label with the blanks before it. The other
                                // sections are built the same way, so a heading and its widths
                                // must change together.
                                out.R(3, s.passAttempts)
                                    .R(4, s.completions)
                                    .R(4, s.passingYards)
                                    .R(3, s.completionsOf25Plus)
                                    .R(3, s.interceptionsThrown)
                                    .R(3, s.passingTouchdowns)
                                    .R(3, s.timesSacked)
                                    .F(6, ComputePasserRating(s), "##0.0");
                              }};

// Yards other than 0 list a player even without an attempt. Yards are also the key, so a loss
// sorts last: 12, 0, -3.
const Section kRushingSection{"Rushing",
                              12,
                              "Att Yds  Avg FD 10 Lg TD",
                              [](const PlayerStatLine& s) { return s.rushingAttempts > 0 || s.rushingYards != 0; },
                              [](const PlayerStatLine& s) -> long long { return s.rushingYards; },
                              [](FixedColumnText& out, const PlayerStatLine& s) {
                                out.R(3, s.rushingAttempts)
                                    .R(4, s.rushingYards)
                                    .F(5, Ratio(s.rushingYards, s.rushingAttempts), "#0.0")
                                    .R(3, s.rushingFirstDowns)
                                    .R(3, s.runsOf10Plus)
                                    .R(3, s.longestRun)
                                    .R(3, s.rushingTouchdowns);
                              },
                              RushingTotals,
                              2};

// A target or a drop is enough to be listed. The order goes by receptions, not yards: 5 catches
// for 40 yards stand above 3 for 90.
const Section kReceivingSection{
    "Receiving",
    12,
    " No Dp Att Yds  Avg FD 25 Lg TD",
    [](const PlayerStatLine& s) { return s.receptions + s.drops + s.passTargets > 0 || s.receivingYards > 0; },
    [](const PlayerStatLine& s) -> long long { return s.receptions; },
    [](FixedColumnText& out, const PlayerStatLine& s) {
      out.R(3, s.receptions)
          .R(3, s.drops)
          .R(4, s.passTargets)
          .R(4, s.receivingYards)
          .F(5, Ratio(s.receivingYards, s.receptions), "#0.0")
          .R(3, s.receivingFirstDowns)
          .R(3, s.receptionsOf25Plus)
          .R(3, s.longestReception)
          .R(3, s.receivingTouchdowns);
    },
    ReceivingTotals,
    1};

// Fumbles weigh ten times a recovery: 2 fumbles and no recovery give 20 and stand above 1 fumble
// and 3 recoveries, 13. A player listed for a return touchdown alone has key 0.
const Section kFumblesSection{
    "Fumbles",
    14,
    " No Rec TD",
    [](const PlayerStatLine& s) { return s.fumbles != 0 || s.fumblesRecovered != 0 || s.fumbleReturnTouchdowns != 0; },
    [](const PlayerStatLine& s) -> long long { return s.fumbles * 10LL + s.fumblesRecovered; },
    [](FixedColumnText& out, const PlayerStatLine& s) {
      out.R(3, s.fumbles).R(4, s.fumblesRecovered).R(3, s.fumbleReturnTouchdowns);
    }};

// Ordered by yards, so one return for 40 stands above three for 35.
const Section kKickReturnsSection{"Kick Returns",
                                  14,
                                  " No Yds  Avg  Lg TD",
                                  [](const PlayerStatLine& s) { return s.kickReturns != 0 || s.kickReturnYards != 0; },
                                  [](const PlayerStatLine& s) -> long long { return s.kickReturnYards; },
                                  [](FixedColumnText& out, const PlayerStatLine& s) {
                                    out.R(3, s.kickReturns)
                                        .R(4, s.kickReturnYards)
                                        .F(5, Ratio(s.kickReturnYards, s.kickReturns), "##0.0")
                                        .R(4, s.longestKickReturn)
                                        .R(3, s.kickReturnTouchdowns);
                                  }};

// A fair catch alone lists a player, with no return and key 0; he still stands above a returner
// who lost yards.
const Section kPuntReturnsSection{
    "Punt Returns",
    14,
    " No Fc Yds  Avg  Lg TD",
    [](const PlayerStatLine& s) { return s.puntReturns > 0 || s.puntReturnYards != 0 || s.fairCatches != 0; },
    [](const PlayerStatLine& s) -> long long { return s.puntReturnYards; },
    [](FixedColumnText& out, const PlayerStatLine& s) {
      out.R(3, s.puntReturns)
          .R(3, s.fairCatches)
          .R(4, s.puntReturnYards)
          .F(5, Ratio(s.puntReturnYards, s.puntReturns), "##0.0")
          .R(4, s.longestPuntReturn)
          .R(3, s.puntReturnTouchdowns);
    }};

// Ordered by field goals tried, not made or points scored; a kicker with extra points alone has
// key 0.
const Section kKickingSection{
    "Kicking",
    14,
    "   Fg  Lg   Xp  Pts",
    [](const PlayerStatLine& s) { return s.extraPointsAttempted != 0 || s.fieldGoalsAttempted != 0; },
    [](const PlayerStatLine& s) -> long long { return s.fieldGoalsAttempted; },
    [](FixedColumnText& out, const PlayerStatLine& s) {
      // Points come from kicks alone: 2 field goals and 4 extra points give 3 * 2 + 4 = 10.
      out.P(5, s.fieldGoalsMade, s.fieldGoalsAttempted)
          .R(4, s.longestFieldGoal)
          .P(5, s.extraPointsMade, s.extraPointsAttempted)
          .R(5, 3 * s.fieldGoalsMade + s.extraPointsMade);
    }};

// A player whose only entry is a blocked punt is listed too, with key 0 when it is not counted
// among his punts.
const Section kPuntingSection{"Punting",
                              14,
                              " No Yds  Avg Tb 20 Bk Lg",
                              [](const PlayerStatLine& s) { return s.punts != 0 || s.puntsBlocked != 0; },
                              [](const PlayerStatLine& s) -> long long { return s.punts; },
                              [](FixedColumnText& out, const PlayerStatLine& s) {
                                out.R(3, s.punts)
                                    .R(4, s.puntingYards)
                                    .F(5, Ratio(s.puntingYards, s.punts), "##0.0")
                                    .R(3, s.puntTouchbacks)
                                    .R(3, s.puntsInside20)
                                    .R(3, s.puntsBlocked)
                                    .R(3, s.longestPunt);
                              }};

// Tackles dominate the order, then sacks: 5 tackles, 1 sack and 2 hurries give 512, above 4
// tackles and 3 sacks, 430. Interception return yards count one each, so a long return can
// outweigh sacks: 4 tackles and one interception for 35 yards give 436.
const Section kDefenseSection{"Defense",
                              12,
                              "Tkl Sk Def Stf Hur FF   INT",
                              [](const PlayerStatLine& s) {
                                return s.interceptionReturnYards + s.interceptions + s.tackles + s.sacks + s.stuffs +
                                           s.hurries + s.passesDeflected + s.forcedFumbles >
                                       0;
                              },
                              [](const PlayerStatLine& s) -> long long {
                                return s.tackles * 100LL + s.sacks * 10LL + s.hurries + s.passesDeflected +
                                       s.forcedFumbles + s.interceptionReturnYards + s.interceptions;
                              },
                              [](FixedColumnText& out, const PlayerStatLine& s) {
                                out.R(3, s.tackles)
                                    .R(3, s.sacks)
                                    .R(4, s.passesDeflected)
                                    .R(4, s.stuffs)
                                    .R(4, s.hurries)
                                    .R(3, s.forcedFumbles)
                                    .P(6, s.interceptions, s.interceptionReturnYards);
                              }};

// City and nickname with outer blanks removed. When both are the same text it is printed once, so
// "Miami" and "Miami" give "Miami".
std::string TeamTitle(const TeamRecord& team) {
  std::string title(TrimBlanks(team.city));
  const std::string_view second = TrimBlanks(team.nickname);
  if (second != title) title.append(" ").append(second);
  return title;
}

void WriteSection(FixedColumnText& out, const Game& game, const BySide<TeamTotals>& totals, const Section& section) {
  BySide<SectionList> lists;
  // Both lists must be complete before the first row, because the longer one sets the number of
  // rows.
  for (int side = 1; side <= kPlayerLinesSides; ++side) lists[side] = ListSide(game, side, section);
  out.Text(section.title)
      .Tab(section.figureColumn)
      .Text(section.heading)
      .Tab(kHomeColumn)
      .Text(section.title)
      .Tab(section.figureColumn + kHomeShift)
      .Text(section.heading)
      .End();

  // With 3 and 1 rushers and 2 extra rows there are 5 rows: the home totals stand in row 2, the
  // visitor's in row 4, and row 5 is empty. A side without players gets its totals in row 1.
  const int rows = std::max(lists[1].count, lists[2].count) + section.extraRows;
  for (int j = 1; j <= rows; ++j) {
    for (int side = 1; side <= kPlayerLinesSides; ++side) {
      const int shift = side == 1 ? 0 : kHomeShift;
      // Needed in every row, also when the visitor's list has run out and its half is empty;
      // otherwise the home name would start at the left.
      if (side == 2) out.Tab(kHomeColumn);
      const SectionList& list = lists[side];
      if (j <= list.count) {
        const int p = list.entries[static_cast<std::size_t>(j)].first;
        out.Text(ShortNameField(game.Side(side), p, kBoxScorePlayerLinesNameWidth, false))
            .Tab(section.figureColumn + shift);
        section.figures(out, game.Side(side).gameStats[p]);
      } else if (section.totals && j == list.count + 1) {
        out.Tab(section.figureColumn + shift);
        section.totals(out, totals[side]);
      }
    }
    out.End();
  }
}

}  // namespace

void WriteBoxScorePlayerStats(FixedColumnText& out, const Game& game, const BySide<TeamTotals>& totals,
                              const PlayerTextOptions& options) {
  // Outside a team report the line in progress is ended first, so the team titles start on a line
  // of their own.
  if (!options.teamReport) out.End();
  out.Tab(1).Text(TeamTitle(game.Side(1).team)).Tab(kHomeColumn).Text(TeamTitle(game.Side(2).team)).End();

  // Passing follows the team titles directly; each later section is preceded by an extra line end
  // that sets it apart.
  WriteSection(out, game, totals, kPassingSection);
  for (const Section* section : {&kRushingSection, &kReceivingSection}) {
    out.End();
    WriteSection(out, game, totals, *section);
  }
  // The compact form stops after passing, rushing and receiving.
  if (options.compact) return;
  for (const Section* section : {&kFumblesSection, &kKickReturnsSection, &kPuntReturnsSection, &kKickingSection,
                                 &kPuntingSection, &kDefenseSection}) {
    out.End();
    WriteSection(out, game, totals, *section);
  }
}

}  // namespace fb
