/*
 * Turns the lineups of the listed teams into sums, averages and star texts for each formation,
 * then lays one formation out as a grid of cell texts. The analysis loads and counts everything up
 * front; the grid functions sort and format what it holds, without going back to the loader. Both
 * grids share one display order, which a sort rewrites in place, so sorting the defence also moves
 * the offence rows, and the next sort starts from there.
 */
#include "reports/compare/TeamRatingsAnalysis.h"

#include <functional>
#include <memory>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/LeagueReportTeams.h"
#include "store/FormationLineups.h"
#include "store/League.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// Tested with "at least", while the defensive limit is tested with "more than", so 9 is the lowest
// star value in both units.
constexpr int kOffenseStarValue = 9;
constexpr int kDefenseStarValue = 8;
constexpr int kRatingsCap = 10;
constexpr int kFirstPassBlockSlot = 7;
constexpr int kQuarterbackFormationSlot = 6;

// A player who lines up in several formations counts in full in each of them. A slot without a
// valid player number is skipped, which leaves that formation with lower sums.
void AddDefense(const PlaySide& side, TeamRatingsRow& row) {
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    DefenseFormationFigures& d = row.defense[f];
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = side.defenseLineups[f][s];
      if (p < 1 || p > kMaxPlayerSlot) continue;
      const PlayerBlock& b = side.players[p];
      d.total += b.ratings.totalDefenseRating;
      d.run += b.ratings.runDefenseRating;
      d.pass += b.ratings.passDefenseRating;
      d.rush += b.ratings.passRushRating;
      d.interceptions += b.realSeason.interceptions;
      d.sacks += b.realSeason.sacks;
      const int rating = b.ratings.totalDefenseRating;
      if (rating > kDefenseStarValue) {
        d.stars += std::string(TrimRightBlanks(side.shortNames[p]));
        // A 9 or 10 prints as it is, an 11 as (10+).
        d.stars += rating > kRatingsCap ? " (10+)" : " (" + std::to_string(rating) + ")";
        d.stars += "   ";
      }
    }
  }
}

void AddOffense(const PlaySide& side, TeamRatingsRow& row) {
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    OffenseFormationFigures& o = row.offense[f];
    int rushYards = 0;
    int receivingYards = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = side.offenseLineups[f][s];
      if (p < 1 || p > kMaxPlayerSlot) continue;
      const PlayerBlock& b = side.players[p];
      o.runBlock += b.ratings.runBlockRating;
      // Slots 1 to 6, the quarterback's included, add nothing to pass blocking, though they do
      // count for run blocking.
      if (s >= kFirstPassBlockSlot) o.passBlock += b.ratings.passBlockRating;
      o.rushAttempts += b.realSeason.rushingAttempts;
      o.receptions += b.realSeason.receptions;
      rushYards += b.realSeason.rushingYards;
      receivingYards += b.realSeason.receivingYards;
      // The sum of both ratings is twice their average, which keeps halves in whole numbers: 9 and
      // 10 make 19, printed as 9.5. A sum of 18 is the lowest star, and 21 already prints as
      // (10+).
      const int twice = b.ratings.runBlockRating + b.ratings.passBlockRating;
      if (twice > 2 * kRatingsCap) {
        o.stars += std::string(TrimRightBlanks(side.shortNames[p])) + " (10+) ";
      } else if (twice >= 2 * kOffenseStarValue) {
        const std::string value = std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
        o.stars += std::string(TrimRightBlanks(side.shortNames[p])) + " (" + value + ") ";
      }
    }
    const int quarterback = side.offenseLineups[f][kQuarterbackFormationSlot];
    // Without a valid quarterback the rating is 0, and the player table is not indexed out of
    // range.
    o.passerRating = quarterback >= 1 && quarterback <= kMaxPlayerSlot
                         ? ComputePasserRating(side.players[quarterback].realSeason)
                         : 0;
    // The added one prevents a division by zero when the lineup has no attempts or receptions. It
    // also lowers the average a little: 400 yards on 99 attempts give 4.0.
    o.rushAverage = static_cast<double>(rushYards) / (o.rushAttempts + 1);
    o.receivingAverage = static_cast<double>(receivingYards) / (o.receptions + 1);
  }
}

// Largest first: for a = 1..n, for i = a..n, the teams change places when
// the value at a is below the value at i.
void ExchangeSort(std::vector<int>& order, const std::function<double(int)>& value) {
  // Equal teams can change places, because a swap moves the displaced team to wherever the larger
  // one stood: A 5, B 5, C 9 come out as C, B, A. A stable library sort would give C, A, B, so
  // replacing this loop would change the displayed order of ties.
  for (std::size_t a = 0; a < order.size(); ++a)
    for (std::size_t i = a; i < order.size(); ++i)
      if (value(order[a]) < value(order[i])) std::swap(order[a], order[i]);
}

}  // namespace

std::optional<TeamRatingsAnalysis> AnalyseTeamRatings(const ProgramState& state, const League& league, Prompt& prompt) {
  TeamRatingsAnalysis analysis;
  ReportTeamLoader loader(state, league, prompt);
  auto side = std::make_unique<PlaySide>();
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (!IsListedTeam(league.teams.TeamCities, slot)) continue;
    // One team that cannot be loaded abandons the whole analysis, including the teams already
    // counted.
    if (!loader.Load(slot)) return std::nullopt;
    *side = loader.Side();
    // Works on the analysis's own side, which is overwritten for each team. It has to come before
    // the two Add functions, since they read the lineup tables.
    BuildGameLineups(*side, LineupBuildContext{});
    TeamRatingsRow row;
    row.slot = slot;
    row.city = league.teams.TeamCities[slot];
    AddDefense(*side, row);
    AddOffense(*side, row);
    // Taken before the row is added, so the size is the new row's own position: 0 for the first
    // team, whatever its slot number.
    analysis.order.push_back(static_cast<int>(analysis.teams.size()));
    analysis.teams.push_back(std::move(row));
  }
  return analysis;
}

// An unknown formation returns an empty grid before the sort, so the shared order stays as it was.
TeamRatingsGrid OffenseRatingsGrid(TeamRatingsAnalysis& analysis, int formation, int column) {
  TeamRatingsGrid grid;
  if (formation < 1 || formation > kOffenseFormationCount) return grid;
  const auto figures = [&analysis, formation](int team) -> const OffenseFormationFigures& {
    return analysis.teams[static_cast<std::size_t>(team)].offense[formation];
  };
  // Sort columns match the header positions counted from 0. City (0) and the star texts (8) fall
  // outside the range and leave the order alone.
  if (column >= 1 && column <= 7) {
    ExchangeSort(analysis.order, [&](int team) -> double {
      const OffenseFormationFigures& o = figures(team);
      switch (column) {
        case 1:
          return o.runBlock;
        case 2:
          return o.passBlock;
        case 3:
          return o.passerRating;
        case 4:
          return o.rushAttempts;
        case 5:
          return o.rushAverage;
        case 6:
          return o.receptions;
        default:
          return o.receivingAverage;
      }
    });
  }
  grid.headers = {"Offense",  "     Run",  "   Pass",
                  "Passing",  "   Rush",   "      Avg",
                  "     Rec", "      Avg", "Star Offensive Linemen"};
  // Headers, widths and row cells run in parallel, nine each, so a new column needs an entry in
  // all three and a sort case.
  grid.widthTwips = {1800, 770, 770, 790, 770, 770, 770, 770, 8000};
  for (const int team : analysis.order) {
    const OffenseFormationFigures& o = figures(team);
    // The averages and the passer rating are sorted at full precision but shown with one decimal,
    // so rows that look tied may still be ranked by value.
    grid.rows.push_back({analysis.teams[static_cast<std::size_t>(team)].city, PlainNumber(o.runBlock),
                         PlainNumber(o.passBlock), FormatNumber(o.passerRating, "##0.0"), PlainNumber(o.rushAttempts),
                         FormatNumber(o.rushAverage, "##0.0"), PlainNumber(o.receptions),
                         FormatNumber(o.receivingAverage, "##0.0"), o.stars});
  }
  return grid;
}

TeamRatingsGrid DefenseRatingsGrid(TeamRatingsAnalysis& analysis, int formation, int column) {
  TeamRatingsGrid grid;
  if (formation < 1 || formation > kDefenseFormationCount) return grid;
  const auto figures = [&analysis, formation](int team) -> const DefenseFormationFigures& {
    return analysis.teams[static_cast<std::size_t>(team)].defense[formation];
  };
  // The guard leaves just column 6 for the default case, which is sacks; column 7 holds the star
  // texts.
  if (column >= 1 && column <= 6) {
    ExchangeSort(analysis.order, [&](int team) -> double {
      const DefenseFormationFigures& d = figures(team);
      switch (column) {
        case 1:
          return d.total;
        case 2:
          return d.run;
        case 3:
          return d.pass;
        case 4:
          return d.rush;
        case 5:
          return d.interceptions;
        default:
          return d.sacks;
      }
    });
  }
  grid.headers = {"Defense", "     Tot",  "    Run",  "   Pass",
                  "  Rush",  "      Int", "      Sk", "Star Defensive Players"};
  grid.widthTwips = {1800, 700, 700, 700, 700, 700, 700, 8500};
  for (const int team : analysis.order) {
    const DefenseFormationFigures& d = figures(team);
    grid.rows.push_back({analysis.teams[static_cast<std::size_t>(team)].city, PlainNumber(d.total), PlainNumber(d.run),
                         PlainNumber(d.pass), PlainNumber(d.rush), PlainNumber(d.interceptions), PlainNumber(d.sacks),
                         d.stars});
  }
  return grid;
}

}  // namespace fb
