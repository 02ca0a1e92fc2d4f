// The Teams tab of the encyclopedia: the team-season search over the
// encyclopedia's team file and the rows of its six reports.

#include <string>
#include <vector>

#include "history/EncyclopediaSearch.h"
#include "history/SearchBoxes.h"
#include "platform/NumberFormat.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

// The grid never holds more; one more match stops the search instead.
constexpr int kTeamSearchLimit = 7999;
// Seasons outside these years are not seasons at all (a deleted team-season
// has year 0).
constexpr int kFirstSeason = 1918;
constexpr int kLastSeason = 2100;
// The Rushing report borrows the player report's headings, whose longest-run
// column a team-season has no figure for.
constexpr int kRushingLongestColumn = 7;
constexpr std::size_t kTeamSeasonSearchNameWidth = 15;
constexpr std::size_t kTeamSeasonSearchAbbreviationWidth = 3;

std::string Whole(long long value) { return std::to_string(value); }
std::string TeamSeasonSearchOneDecimal(double value) { return FormatFixed(value, 1); }
// A quotient whose guard fails shows as 0 in its column's pattern.
double Quotient(double numerator, double denominator, bool guard) { return guard ? numerator / denominator : 0.0; }

// Adds blanks on the right up to `width`; text already that long or longer comes back whole, never
// cut.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A tie counts as a game. AddGeneral and AddSide divide by this number without a guard, because
// Passes has already dropped the records where it is 0.
int TeamSeasonSearchGames(const TeamRecord& team) { return team.won + team.lost + team.tied; }

// One side's figures: the team's own for Offense, its opponents' for
// Defense, so that both reports share one layout.
struct SideFigures {
  // The order of the fields matters: OffenseFigures and DefenseFigures fill them by position, so a
  // field added or moved here has to be added or moved in both of those lists.
  int points, rushAttempts, rushYards, rushTouchdowns;
  int attempts, completions, grossYards, sackYardsLost, touchdownPasses, interceptions, sacked;
  int turnovers, firstDowns, thirdConverted, thirdPlayed, fumbles;

  // Passing yards after the yards lost to sacks: 3000 gross with 200 lost gives 2800. The yardage
  // filter and the net columns use this figure, while the ratings and the yards per completion
  // work from `grossYards`.
  int Net() const { return grossYards - sackYardsLost; }
};

// The team's own totals, in the field order of SideFigures. Besides the Offense report and its
// minimums, AddPassing takes its figures from here.
SideFigures OffenseFigures(const TeamRecord& t) {
  return {
      t.Total(kPointsScored),    t.Total(kRushingAttempts),     t.Total(kRushingYards),     t.Total(kRushingTouchdowns),
      t.Total(kPassAttempts),    t.Total(kCompletions),         t.Total(kPassingYards),     t.Total(kSackYardsLost),
      t.Total(kTouchdownPasses), t.Total(kInterceptionsThrown), t.Total(kTimesSacked),      t.Total(kTurnovers),
      t.Total(kFirstDowns),      t.Total(kThirdDownsConverted), t.Total(kThirdDownsPlayed), t.Total(kFumbles)};
}

// The opponents' interceptions thrown are the team's interceptions made,
// and the times they were sacked the team's sacks.
SideFigures DefenseFigures(const TeamRecord& t) {
  return {t.Total(kPointsAllowed),
          t.Total(kOpponentRushingAttempts),
          t.Total(kOpponentRushingYards),
          t.Total(kOpponentRushingTouchdowns),
          t.Total(kOpponentPassAttempts),
          t.Total(kOpponentCompletions),
          t.Total(kOpponentPassingYards),
          t.Total(kOpponentSackYardsLost),
          t.Total(kOpponentTouchdownPasses),
          t.Total(kOpponentInterceptionsThrown),
          t.Total(kOpponentTimesSacked),
          t.Total(kOpponentTurnovers),
          t.Total(kOpponentFirstDowns),
          t.Total(kOpponentThirdDownsConverted),
          t.Total(kOpponentThirdDownsPlayed),
          t.Total(kOpponentFumbles)};
}

// Other stands for any code outside the six reports: no minimums apply to it, and its rows get
// nothing after the four leading cells.
enum class TeamReport { General, Offense, Defense, Special, Rushing, Passing, Other };

// The comparison is exact, capitals included, so "Offense" would give Other.
TeamReport ReportOf(std::string_view code) {
  if (code == "GENERAL") return TeamReport::General;
  if (code == "OFFENSE") return TeamReport::Offense;
  if (code == "DEFENSE") return TeamReport::Defense;
  if (code == "SPECIAL") return TeamReport::Special;
  if (code == "RUSHING") return TeamReport::Rushing;
  if (code == "PASSING") return TeamReport::Passing;
  return TeamReport::Other;
}

// The filter boxes read once per search.
struct TeamFilter {
  // The boxes stay doubles, so 4.5 typed in one is compared as 4.5 with a whole total: 4 fails and
  // 5 passes. An empty box is 0, a minimum that any total of 0 or more meets.
  double rushAttempts, rushYards, passAttempts, passYards, sacks, interceptions, fumbles;
  double puntReturns, kickReturns, punts, fieldGoals;
  double firstYear, lastYear;
  std::string name;
  std::vector<std::string> abbreviations;  // the boxes that are not empty
};

// Converts the boxes once, before the loop over the seasons, so that Passes only compares. The
// values are listed by position and must follow the field order of TeamFilter. The name and the
// abbreviations are put in capitals here because Passes compares them with the record's text in
// capitals.
TeamFilter ReadFilter(const EncyclopediaFilter& f) {
  TeamFilter filter{BoxValue(f.rushAttempts),
                    BoxValue(f.rushYards),
                    BoxValue(f.passAttempts),
                    BoxValue(f.passYards),
                    BoxValue(f.sacks),
                    BoxValue(f.interceptions),
                    BoxValue(f.fumbles),
                    BoxValue(f.puntReturns),
                    BoxValue(f.kickReturns),
                    BoxValue(f.punts),
                    BoxValue(f.fieldGoals),
                    BoxValue(f.firstYear),
                    BoxValue(f.lastYear),
                    UpperAscii(TrimRightBlanks(f.name)),
                    {}};
  // Blank boxes are left out, so an empty list means that no abbreviation was asked for, and
  // Passes then skips that test.
  for (const std::string& box : f.abbreviations) {
    const std::string_view typed = TrimBlanks(box);
    if (!typed.empty()) filter.abbreviations.push_back(UpperAscii(typed));
  }
  return filter;
}

// The boxes are minimums and must all be met at once. Pass yards are compared net of sack yards: a
// box of 2900 rejects a side with 3000 gross and 200 lost. The sacks box reads `sacked`, which is
// the team's own times sacked for Offense and its opponents' for Defense.
bool MeetsSideMinimums(const TeamFilter& f, const SideFigures& s) {
  return f.rushAttempts <= s.rushAttempts && f.rushYards <= s.rushYards && f.passAttempts <= s.attempts &&
         f.passYards <= s.Net() && f.sacks <= s.sacked && f.interceptions <= s.interceptions && f.fumbles <= s.fumbles;
}

// Only Offense, Defense and Special have minimums. For the other reports, numbers left in these
// boxes have no effect on the search.
bool MeetsMinimums(const TeamFilter& f, TeamReport report, const TeamRecord& t) {
  switch (report) {
    case TeamReport::Offense:
      return MeetsSideMinimums(f, OffenseFigures(t));
    case TeamReport::Defense:
      return MeetsSideMinimums(f, DefenseFigures(t));
    case TeamReport::Special:
      // Special reads these four boxes and no others; the side reports in turn ignore them.
      return f.puntReturns <= t.Total(kPuntReturns) && f.kickReturns <= t.Total(kKickReturns) &&
             f.punts <= t.Total(kPunts) && f.fieldGoals <= t.Total(kFieldGoalsMade);
    default:
      return true;
  }
}

// A season has to pass each test in turn, so the order of the tests changes only the work done,
// not the result. The first two drop records that are not played seasons, whatever the boxes say.
bool Passes(const TeamFilter& f, TeamReport report, const TeamRecord& t) {
  if (t.seasonYear < kFirstSeason || t.seasonYear > kLastSeason) return false;
  // Besides leaving out teams that never played, this keeps the per-game averages of the rows from
  // dividing by 0.
  if (TeamSeasonSearchGames(t) == 0) return false;
  if (!MeetsMinimums(f, report, t)) return false;
  // A year of 0, which an empty box gives, leaves that end of the range open. Both ends include
  // the year typed: 1990 and 1995 keep 1990 through 1995.
  if (f.firstYear != 0 && f.firstYear > t.seasonYear) return false;
  if (f.lastYear != 0 && f.lastYear < t.seasonYear) return false;
  // The name box is compared with the start of the city, without regard to case: "san" finds "San
  // Diego".
  if (!f.name.empty() && !UpperAscii(TrimRightBlanks(t.city)).starts_with(f.name)) return false;
  if (f.abbreviations.empty()) return true;
  // One matching box is enough, but an abbreviation has to match in full, not just at its start as
  // the city does.
  const std::string abbreviation = UpperAscii(TrimBlanks(t.abbreviation));
  for (const std::string& box : f.abbreviations)
    if (box == abbreviation) return true;
  return false;
}

// Appends eight cells in the order of the GENERAL headings in TeamReportHeaders; nothing but the
// position ties a cell to its heading, so change both together.
void AddGeneral(std::vector<std::string>& row, const TeamRecord& t) {
  // A double, so that the averages keep their fraction: 328 points in 16 games are 20.5, where
  // whole-number division would give 20.
  const double games = TeamSeasonSearchGames(t);
  const int scored = t.Total(kPointsScored);
  const int allowed = t.Total(kPointsAllowed);
  // A tie is worth half a win: 10 won, 5 lost and 1 tied make 10.5 / 16 = 0.65625, which the mask
  // then formats.
  row.insert(
      row.end(),
      {Whole(t.won), Whole(t.lost), Whole(t.tied), FormatMask((t.won + t.tied * 0.5) / games, "#.000"), Whole(scored),
       TeamSeasonSearchOneDecimal(scored / games), Whole(allowed), TeamSeasonSearchOneDecimal(allowed / games)});
}

// `DisplayTeamOffense` and `DisplayTeamDefense`.
void AddSide(std::vector<std::string>& row, const SideFigures& s, int gamesPlayed) {
  // Doubles again, for divisions with a fraction. `games` has no guard in the cells below, since a
  // season with 0 games does not get this far; the other divisors can be 0 and go through
  // Quotient.
  const double games = gamesPlayed;
  const double att = s.attempts;
  const int net = s.Net();
  // A sack is a play and a drop-back but not a pass attempt, so `sacked` is added to both counts.
  // With 400 runs, 500 attempts and 30 sacks there are 930 plays and 530 drop-backs, and the sack
  // percentage is taken of the 530.
  const int plays = s.rushAttempts + s.attempts + s.sacked;
  const int dropBacks = s.attempts + s.sacked;
  // Total yards use the net passing yards: 2000 rushing and 2800 net give 4800, which the last two
  // cells show per game and per play.
  const int gained = s.rushYards + net;
  // Appends 26 cells in the order of the headings that OFFENSE and DEFENSE share in
  // TeamReportHeaders. A cell added, removed or moved here needs the same change there, or the
  // later figures stand under the wrong headings.
  row.insert(row.end(),
             {Whole(gamesPlayed),
              Whole(s.points),
              TeamSeasonSearchOneDecimal(s.points / games),
              Whole(s.rushAttempts),
              Whole(s.rushYards),
              TeamSeasonSearchOneDecimal(Quotient(s.rushYards, s.rushAttempts, s.rushAttempts > 0)),
              Whole(s.rushTouchdowns),
              Whole(s.attempts),
              Whole(s.completions),
              TeamSeasonSearchOneDecimal(Quotient(100.0 * s.completions, att, s.attempts > 0)),
              Whole(net),
              TeamSeasonSearchOneDecimal(Quotient(net, att, s.attempts > 0)),
              Whole(s.touchdownPasses),
              TeamSeasonSearchOneDecimal(Quotient(100.0 * s.touchdownPasses, att, s.attempts >= 1)),
              Whole(s.interceptions),
              TeamSeasonSearchOneDecimal(Quotient(100.0 * s.interceptions, att, s.attempts >= 1)),
              Whole(s.sacked),
              TeamSeasonSearchOneDecimal(Quotient(100.0 * s.sacked, dropBacks, dropBacks >= 1)),
              TeamSeasonSearchOneDecimal(
                  TeamPassRate(s.attempts, s.completions, s.grossYards, s.touchdownPasses, s.interceptions)),
              Whole(s.turnovers),
              TeamSeasonSearchOneDecimal(s.firstDowns / games),
              TeamSeasonSearchOneDecimal(Quotient(100.0 * s.thirdConverted, s.thirdPlayed, s.thirdPlayed >= 1)),
              TeamSeasonSearchOneDecimal(s.rushYards / games),
              TeamSeasonSearchOneDecimal(net / games),
              TeamSeasonSearchOneDecimal(gained / games),
              TeamSeasonSearchOneDecimal(Quotient(gained, plays, plays >= 1))});
}

// `DisplayTeamSpecial`.
void AddSpecial(std::vector<std::string>& row, const TeamRecord& t) {
  // Each average and percentage below is guarded by its own divisor, so a team without a single
  // punt return shows 0 there while its other figures are still worked out.
  const int kickReturns = t.Total(kKickReturns), kickReturnYards = t.Total(kKickReturnYards);
  const int puntReturns = t.Total(kPuntReturns), puntReturnYards = t.Total(kPuntReturnYards);
  const int punts = t.Total(kPunts), puntYards = t.Total(kPuntingYards);
  const int xpMade = t.Total(kExtraPointsMade), xpTried = t.Total(kExtraPointsAttempted);
  const int fgMade = t.Total(kFieldGoalsMade), fgTried = t.Total(kFieldGoalsAttempted);
  // Sixteen cells in the order of the SPECIAL headings. The factor 100.0 makes the percentages
  // double divisions: 27 of 30 gives 90.0.
  row.insert(
      row.end(),
      {Whole(TeamSeasonSearchGames(t)), Whole(kickReturns), Whole(kickReturnYards),
       TeamSeasonSearchOneDecimal(Quotient(kickReturnYards, kickReturns, kickReturns > 0)), Whole(puntReturns),
       Whole(puntReturnYards), TeamSeasonSearchOneDecimal(Quotient(puntReturnYards, puntReturns, puntReturns > 0)),
       Whole(punts), Whole(puntYards), TeamSeasonSearchOneDecimal(Quotient(puntYards, punts, punts > 0)), Whole(xpMade),
       Whole(xpTried), TeamSeasonSearchOneDecimal(Quotient(100.0 * xpMade, xpTried, xpTried > 0)), Whole(fgMade),
       Whole(fgTried), TeamSeasonSearchOneDecimal(Quotient(100.0 * fgMade, fgTried, fgTried > 0))});
}

// The empty cell keeps the touchdowns under their own heading. After the four leading cells and
// the three before it, it falls in column 4 + 3 = 7, the one DisplayTeamGrid hides.
void AddRushing(std::vector<std::string>& row, const TeamRecord& t) {
  const int attempts = t.Total(kRushingAttempts), yards = t.Total(kRushingYards);
  row.insert(row.end(),
             {Whole(attempts), Whole(yards), TeamSeasonSearchOneDecimal(Quotient(yards, attempts, attempts >= 1)),
              std::string(), Whole(t.Total(kRushingTouchdowns))});
}

// Takes the same figures as the Offense report but a shorter choice of cells, with the rating from
// ComputePasserRating where AddSide calls TeamPassRate. Yards per attempt are net and yards per
// completion gross: 3000 gross, 200 lost, 500 attempts and 250 completions show 5.6 and 12.0.
void AddPassing(std::vector<std::string>& row, const TeamRecord& t) {
  const SideFigures s = OffenseFigures(t);
  const double att = s.attempts;
  const int net = s.Net();
  row.insert(
      row.end(),
      {Whole(s.attempts), Whole(s.completions),
       TeamSeasonSearchOneDecimal(Quotient(100.0 * s.completions, att, s.attempts >= 1)), Whole(net),
       // Net yards, as the column beside it and the Offense report's
       // average count them; the attempts guard keeps a damaged record
       // with completions but no attempts from dividing by 0.
       TeamSeasonSearchOneDecimal(Quotient(net, att, s.completions >= 1 && s.attempts >= 1)),
       TeamSeasonSearchOneDecimal(Quotient(s.grossYards, s.completions, s.completions >= 1)), Whole(s.touchdownPasses),
       TeamSeasonSearchOneDecimal(Quotient(100.0 * s.touchdownPasses, att, s.attempts >= 1)), Whole(s.interceptions),
       TeamSeasonSearchOneDecimal(Quotient(100.0 * s.interceptions, att, s.attempts >= 1)), Whole(s.sacked),
       TeamSeasonSearchOneDecimal(
           ComputePasserRating(s.attempts, s.completions, s.grossYards, s.touchdownPasses, s.interceptions))});
}

// Builds one row: four leading cells that are the same for each report, then the report's own.
// `number` is the place among the found seasons, not the record number in the file, which
// DisplayTeamGrid returns in `foundRecords`.
std::vector<std::string> TeamRow(int number, const TeamRecord& t, TeamReport report) {
  std::vector<std::string> row = {Whole(number), Whole(t.seasonYear), Padded(t.city, kTeamSeasonSearchNameWidth),
                                  Padded(t.abbreviation, kTeamSeasonSearchAbbreviationWidth)};
  switch (report) {
    case TeamReport::General:
      AddGeneral(row, t);
      break;
    case TeamReport::Offense:
      AddSide(row, OffenseFigures(t), TeamSeasonSearchGames(t));
      break;
    case TeamReport::Defense:
      AddSide(row, DefenseFigures(t), TeamSeasonSearchGames(t));
      break;
    case TeamReport::Special:
      AddSpecial(row, t);
      break;
    case TeamReport::Rushing:
      AddRushing(row, t);
      break;
    case TeamReport::Passing:
      AddPassing(row, t);
      break;
    // The row keeps its four leading cells; DisplayTeamGrid fills the remaining columns with empty
    // ones.
    case TeamReport::Other:
      break;
  }
  return row;
}

}  // namespace

// Gives only the headings that follow the four leading columns, in the order in which AddGeneral,
// AddSide and AddSpecial append their cells. RUSHING and PASSING get an empty list here, just as
// an unknown code does.
std::vector<std::string> TeamReportHeaders(std::string_view reportCode) {
  switch (ReportOf(reportCode)) {
    case TeamReport::General:
      return {"  W", "  L", "  T", " Pct", "  Pts", "  Avg", " Opp", "  Avg"};
    case TeamReport::Offense:
    case TeamReport::Defense:
      return {"  G",    "  Pts", " Avg",  " Run", "  Yds", "  Avg", " TD",   "Pass", " Cmp",
              "   %",   "  Yds", "  Avg", " TD",  "   %",  " Int",  "   %",  " Sk",  "   %",
              "  Rate", " To",   "  FD",  "  3%", " R/G",  " P/G",  "  Tot", "Play"};
    case TeamReport::Special:
      return {"  G",   " KR",   "  Yds", "  Avg", " PR",   "  Yds", "  Avg", "  PT",
              "  Yds", "  Avg", "XPM",   " XPA",  "    %", "FGM",   "FGA",   "    %"};
    default:
      return {};
  }
}

// Filters the whole file first and builds the rows afterwards, so a search that hits the limit
// returns with the grid untouched.
TeamSearchOutcome DisplayTeamGrid(ReportGrid& grid, std::string_view reportCode, const EncyclopediaFilter& filter,
                                  const fs::path& teamFile) {
  const TeamReport report = ReportOf(reportCode);
  const TeamFilter boxes = ReadFilter(filter);
  std::vector<TeamRecord> seasons = ReadTeamSeasons(teamFile);

  TeamSearchOutcome outcome;
  // Counts all records read from the file, also those that the filter then leaves out.
  outcome.entryCount = static_cast<int>(seasons.size());
  for (std::size_t k = 0; k < seasons.size(); ++k) {
    if (!Passes(boxes, report, seasons[k])) continue;
    // Tested before the season is added, so exactly 7999 matches are still listed and the 8000th
    // sets `limitReached`. The outcome then keeps the first 7999 found, though no row shows them.
    if (static_cast<int>(outcome.foundTeams.size()) == kTeamSearchLimit) {
      outcome.limitReached = true;
      return outcome;
    }
    // Record numbers count from 1, so k = 0 is record 1. `foundRecords` and `foundTeams` grow
    // together: the same index in both means the same team-season.
    outcome.foundRecords.push_back(static_cast<int>(k) + 1);
    // The record can be moved out because `seasons[k]` is not read again after this.
    outcome.foundTeams.push_back(std::move(seasons[k]));
  }

  const auto columns = static_cast<std::size_t>(grid.ColumnCount());
  // The rows are added after any the grid already holds, while their numbers start at 1 in each
  // search.
  grid.rows.reserve(grid.rows.size() + outcome.foundTeams.size());
  for (std::size_t n = 0; n < outcome.foundTeams.size(); ++n) {
    std::vector<std::string> row = TeamRow(static_cast<int>(n) + 1, outcome.foundTeams[n], report);
    // Cuts or fills the row to the headings already set, since ReportGrid wants each row as long
    // as `headers`.
    row.resize(columns);
    grid.rows.push_back(std::move(row));
  }
  // Width 0 hides the column. The column count is tested first because `widths` is indexed
  // directly and a grid with fewer columns has no such entry.
  if (report == TeamReport::Rushing && !grid.rows.empty() && grid.ColumnCount() > kRushingLongestColumn)
    grid.widths[kRushingLongestColumn] = 0;
  return outcome;
}

}  // namespace fb
