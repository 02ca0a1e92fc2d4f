/*
 * Turns the free-agent pool into the text rows of the draft board. SortAgents filters the pool by
 * eligibility and group, gives each agent a sort key, orders the list, and then writes a heading
 * and one row per agent. The group number ties everything together: it indexes the captions and
 * headings and selects the membership test, the sort key and the row layout, so a new or moved
 * group must change in all of these. Columns line up only because each row part keeps the widths
 * its heading assumes.
 */
#include "office/DraftBoard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "store/PasserRating.h"
#include "store/SeasonFactors.h"

namespace fb {

namespace {

// Indexed by group number, in the same order as the cases of IsInDraftBoardGroup.
constexpr std::array<std::string_view, kDraftBoardGroupCount> kCaptions = {"Quarterbacks",
                                                                           "Running Backs",
                                                                           "Wide Receivers",
                                                                           "Tight Ends",
                                                                           "Centers",
                                                                           "Guards",
                                                                           "Tackles",
                                                                           "Defensive Tackles",
                                                                           "Defensive Ends",
                                                                           "Inside Linebackers",
                                                                           "Outside Linebackers",
                                                                           "Cornerbacks",
                                                                           "Safeties",
                                                                           "Kick Returners",
                                                                           "Punt Returners",
                                                                           "Kickers",
                                                                           "Punters",
                                                                           "Long Snappers",
                                                                           "Holders",
                                                                           "Special Teams",
                                                                           "All Players"};

// Each text stands above the part DraftBoardRow appends for the same group, so a changed width in
// one needs the same change in the other. The last four are empty because those groups list
// positions instead of figures.
constexpr std::array<std::string_view, kDraftBoardGroupCount> kHeadings = {
    "Att   C%  Int%  TD% Y/C  SK%  Rate  F  Dur   ",
    "Att  Yds  Ave Lg TD    Rec  No  Yds   Bk   F Dur",
    " Rec  Route  No  Yds  Ave Lg TD     Run     F Dur",
    " Rec  Route  No  Yds  Ave Lg TD     Run    Bk F Dur",
    "       Run  Pass  Dur",
    "       Run  Pass  Dur",
    "       Run  Pass  Dur",
    "      Tot  Run Pass Rush   Int Sacks   Dur",
    "      Tot  Run Pass Rush   Int Sacks   Dur",
    "      Tot  Run Pass Rush   Int Sacks   Dur",
    "      Tot  Run Pass Rush   Int Sacks   Dur",
    "      Tot  Run Pass Rush   Int Sacks   Dur",
    "      Tot  Run Pass Rush   Int Sacks   Dur",
    "       No Yards Lg TD  Ave  F",
    "       No  Fc Yards Lg TD  Ave  F",
    "       FGA  FG%  Lg XPA  XP%",
    "       No Bk Lg Gross   Net",
    "",
    "",
    "",
    ""};

// `DurabilityModifier` values that show beside the durability.
constexpr std::uint8_t kDraftBoardDurabilityMinus = 99;
constexpr std::uint8_t kDraftBoardDurabilityPlus = 101;

// Ratings above this show as "10+".
constexpr int kTopRating = 10;

bool DraftBoardIsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool InGroupRange(int group) { return group >= 0 && group < kDraftBoardGroupCount; }

// Halves to the even neighbour, as whole figures are kept.
int DraftBoardWhole(double x) { return static_cast<int>(std::nearbyint(x)); }

// Gives 0 for an empty denominator, so an agent without attempts shows 0.0 instead of a division
// by zero.
double DraftBoardRatio(double part, double whole) { return whole == 0 ? 0.0 : part / whole; }

// Pads but never cuts: a figure wider than its column keeps all its digits and pushes the rest of
// the row to the right.
std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Returns exactly `width` characters. Cutting first also keeps the unsigned subtraction below from
// wrapping around.
std::string DraftBoardPadCut(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.append(width - out.size(), ' ');
  return out;
}

// A figure in its column: its digits (with `decimals` places) right-aligned.
std::string Num(double value, int decimals, std::size_t width) { return PadLeft(FormatFixed(value, decimals), width); }
std::string Num(int value, std::size_t width) { return Num(static_cast<double>(value), 0, width); }

// Four characters in each case: 7 gives three blanks and the digit, 10 gives two blanks and the
// number, and 11 gives " 10+".
std::string RatingIn4(int rating) { return rating < kTopRating + 1 ? Num(rating, 4) : " 10+"; }

// Unpadded, so the text is one to three characters long and what follows it in the row moves
// accordingly.
std::string PlainRating(int rating) { return rating > kTopRating ? "10+" : std::to_string(rating); }

// Three characters wide: 7 gives "  7", 10 gives " 10" and 11 gives "10+".
std::string CatchText(int rating) {
  if (rating < kTopRating) return " " + Num(rating, 2);
  return rating == kTopRating ? " 10" : "10+";
}

// Two characters even without a mark, so that the columns after it stay in place.
std::string ConditionMarker(const PlayerDepthRecord& depth) {
  if (depth.durabilityQualifier == kDraftBoardDurabilityMinus) return "- ";
  if (depth.durabilityQualifier == kDraftBoardDurabilityPlus) return "+ ";
  return "  ";
}

std::string Durability4(const PlayerDepthRecord& depth) {
  return Num(depth.durabilityRating, 2) + ConditionMarker(depth);
}

// Builds the text that the returner and kicker groups compare as a whole. With a coverage rating
// of 3, "KR" becomes "KR ST3" and no longer equals "KR".
std::string SpecialTeamsGroupCode(const PlayerBlock& agent) {
  std::string code(TrimBlanks(agent.player.specialTeamsPosition));
  // A coverage man reads as his code with his coverage rating, which keeps
  // him out of the returner and kicker groups.
  if (agent.profile.coverageRating > 0) code += " ST" + std::to_string(agent.profile.coverageRating);
  return code;
}

std::string DraftBoardUpper(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: toupper is undefined for the negative values a plain char
  // can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The part common to all groups, 31 characters for a two-digit age: 17 name, 1 blank, 3 team, 3
// blanks, 2 age, 1 blank, 4 marks. DraftBoardHeading spends the same 31 before the group's own
// headings. The name must stay first because FindBoardRow matches from the start of the row.
std::string Prefix(const PlayerBlock& agent) {
  const PlayerRecord& p = agent.player;
  std::string team(TrimBlanks(agent.ratings.originalTeam));
  // The team code XX, in either letter case, is shown as blank.
  if (DraftBoardUpper(team) == "XX") team.clear();
  std::string marks;
  if (p.canHold == 1) marks += "H";
  if (p.canLongSnap == 1) marks += "LS";
  return DraftBoardPadCut(p.fullName, 17) + " " + DraftBoardPadCut(team, 3) + "   " + Num(p.age, 2) + " " +
         DraftBoardPadCut(marks, 4);
}

// The percentages, sacks included, are per pass attempt, while the yards are per completion. For
// example, 200 attempts with 120 completions for 1,500 yards show 60.0 and 12.5.
std::string PassingPart(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  const double att = s.passAttempts;
  return Num(s.passAttempts, 3) + Num(DraftBoardRatio(s.completions, att) * 100, 1, 5) +
         Num(DraftBoardRatio(s.interceptionsThrown, att) * 100, 1, 5) +
         Num(DraftBoardRatio(s.passingTouchdowns, att) * 100, 1, 5) +
         Num(att == 0 ? 0.0 : DraftBoardRatio(s.passingYards, s.completions), 1, 5) +
         Num(DraftBoardRatio(s.timesSacked, att) * 100, 1, 5) + Num(ComputePasserRating(s), 1, 6) + " " +
         Num(s.fumbles, 2) + "  " + Durability4(a.depth) + "   ";
}

// The first average is per rushing attempt and the second per reception. An agent with 250 runs
// for 1,000 yards starts with "250 1000  4.0".
std::string RushingPart(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  return Num(s.rushingAttempts, 3) + Num(s.rushingYards, 5) +
         Num(DraftBoardRatio(s.rushingYards, s.rushingAttempts), 1, 5) + Num(s.longestRun, 3) +
         Num(s.rushingTouchdowns, 3) + "   " + CatchText(a.ratings.receivingRating) + " " + Num(s.receptions, 4) +
         Num(DraftBoardRatio(s.receivingYards, s.receptions), 1, 5) + "    " + PlainRating(a.ratings.runBlockRating) +
         "  " + Num(s.fumbles, 2) + " " + Durability4(a.depth);
}

// Serves both receiver groups; the tight ends' heading has one more column, for the run-block
// rating. The route text is not a stored figure but is computed from the agent's season and the
// era tables.
std::string ReceivingPart(const PlayerBlock& a, bool tightEnd, const EraTables& era) {
  const PlayerStatLine& s = a.realSeason;
  const std::string_view range = RouteDepthCode(ComputePlayerSeasonFactors(a, era).routeDepthClass);
  std::string out = " " + CatchText(a.ratings.receivingRating) + "  " + PadLeft(std::string(range), 5) + " " +
                    Num(s.receptions, 3) + Num(s.receivingYards, 5) +
                    Num(DraftBoardRatio(s.receivingYards, s.receptions), 1, 5) + Num(s.longestReception, 3) +
                    Num(s.receivingTouchdowns, 3) + " " + Num(s.rushingAttempts, 4) +
                    Num(DraftBoardRatio(s.rushingYards, s.rushingAttempts), 1, 5) + "  ";
  if (tightEnd) out += " " + std::to_string(a.ratings.runBlockRating);
  return out + Num(s.fumbles, 2) + " " + Durability4(a.depth) + " ";
}

std::string BlockingPart(const PlayerBlock& a) {
  return DraftBoardPadCut(a.player.offensePosition, 5) + " " + RatingIn4(a.ratings.runBlockRating) + "  " +
         RatingIn4(a.ratings.passBlockRating) + "  " + Durability4(a.depth);
}

// Writes the durability itself instead of calling Durability4, because this layout gives the
// number three places rather than two.
std::string DefensePart(const PlayerBlock& a) {
  const PlayerRatingsRecord& r = a.ratings;
  return DraftBoardPadCut(a.player.defensePosition, 5) + RatingIn4(r.totalDefenseRating) +
         RatingIn4(r.runDefenseRating) + " " + RatingIn4(r.passDefenseRating) + " " + RatingIn4(r.passRushRating) +
         "   " + Num(a.realSeason.interceptions, 3) + "   " + Num(a.realSeason.sacks, 3) + "   " +
         Num(a.depth.durabilityRating, 3) + ConditionMarker(a.depth);
}

// The average shown divides by the returns alone, whereas the sort key divides by one more. Ten
// returns for 220 yards show 22.0 but sort as 20.
std::string KickReturnPart(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  return DraftBoardPadCut(a.player.specialTeamsPosition, 5) + Num(s.kickReturns, 4) + Num(s.kickReturnYards, 5) +
         Num(s.longestKickReturn, 4) + Num(s.kickReturnTouchdowns, 2) +
         Num(DraftBoardRatio(s.kickReturnYards, s.kickReturns), 1, 6) + " " + Num(s.fumbles, 2) + " ";
}

std::string PuntReturnPart(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  return DraftBoardPadCut(a.player.specialTeamsPosition, 5) + Num(s.puntReturns, 4) + Num(s.fairCatches, 4) +
         Num(s.puntReturnYards, 5) + Num(s.longestPuntReturn, 4) + Num(s.puntReturnTouchdowns, 2) +
         Num(DraftBoardRatio(s.puntReturnYards, s.puntReturns), 1, 6) + " " + Num(s.fumbles, 2) + " ";
}

// Both percentages are of the kicks attempted: 20 field goals made out of 25 show 80.0, and no
// attempts show 0.0.
std::string KickingPart(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  return DraftBoardPadCut(a.player.specialTeamsPosition, 5) + Num(s.fieldGoalsAttempted, 4) +
         Num(DraftBoardRatio(s.fieldGoalsMade, s.fieldGoalsAttempted) * 100, 1, 6) + Num(s.longestFieldGoal, 4) +
         Num(s.extraPointsAttempted, 4) + Num(DraftBoardRatio(s.extraPointsMade, s.extraPointsAttempted) * 100, 1, 6) +
         " " + Num(s.fumbles, 2) + " ";
}

std::string PuntingPart(const PlayerBlock& a) {
  const PlayerStatLine& s = a.realSeason;
  // Net yards take off the return yards and 20 for each touchback. For 50 punts, 2,100 yards, 300
  // returned and 5 touchbacks, 1,700 remain: 42.0 gross and 34.0 net.
  const double net = s.puntingYards - s.puntReturnYardsAllowed - 20.0 * s.puntTouchbacks;
  return DraftBoardPadCut(a.player.specialTeamsPosition, 5) + Num(s.punts, 4) + Num(s.puntsBlocked, 2) + " " +
         Num(s.longestPunt, 3) + Num(DraftBoardRatio(s.puntingYards, s.punts), 1, 5) + " " +
         Num(DraftBoardRatio(net, s.punts), 1, 6);
}

// Used for groups without figures of their own. The coverage rating comes last because it appears
// only when above 0 and would otherwise shift the three positions.
std::string PositionsPart(const PlayerBlock& a) {
  std::string out = DraftBoardPadCut(a.player.offensePosition, 5) + " " +
                    DraftBoardPadCut(a.player.defensePosition, 5) + " " +
                    DraftBoardPadCut(a.player.specialTeamsPosition, 5) + " ";
  if (a.profile.coverageRating > 0) out += "ST-" + std::to_string(a.profile.coverageRating);
  return out;
}

// What the sort needs of an agent, so that the exchanges move these small records and not the
// player blocks.
struct BoardEntry {
  std::string name;
  int key = 0;
  int salary = 0;
  int age = 0;
  // The agent's number in the pool, counted from 1; his block is at this number less one.
  int agent = 0;
};

// The board's own exchange passes: they fix where equal values land, which
// a library sort would not keep.
template <class SwapWhen>
void ExchangeAll(std::vector<BoardEntry>& list, SwapWhen swapWhen) {
  // Here j starts again at 0 on each pass, so the test also meets pairs with j before i, and the
  // result runs opposite to what swapWhen suggests. With the Rating test, keys 1 2 3 stay as they
  // are in the first pass, become 2 1 3 in the second and 3 2 1 in the third. Starting j at i + 1
  // would reverse the order.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = 0; j < list.size(); ++j)
      if (swapWhen(list[i], list[j])) std::swap(list[i], list[j]);
}

// Sorts in place. Tied entries do not keep their pool order; where they land follows from the
// exact sequence of exchanges, so the loops must not be reordered.
void SortEntries(std::vector<BoardEntry>& list, BoardSortOrder order) {
  switch (order) {
    case BoardSortOrder::Alphabetical:
      // Unlike ExchangeAll, j runs from the end down to i, so the smallest remaining name settles
      // at i and the result ascends. Names compare by character code, which puts capitals before
      // small letters.
      for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = list.size(); j-- > i;)
          if (list[j].name < list[i].name) std::swap(list[i], list[j]);
      break;
    case BoardSortOrder::Rating:
      // Puts the highest key first, and the salary test below likewise puts the highest salary
      // first.
      ExchangeAll(list, [](const BoardEntry& i, const BoardEntry& j) { return j.key < i.key; });
      break;
    case BoardSortOrder::Salary:
      ExchangeAll(list, [](const BoardEntry& i, const BoardEntry& j) { return j.salary < i.salary; });
      break;
    case BoardSortOrder::Age:
      // The comparison is turned round compared with the two above, which puts the youngest first.
      ExchangeAll(list, [](const BoardEntry& i, const BoardEntry& j) { return i.age < j.age; });
      break;
  }
}

}  // namespace

bool IsDraftEligible(const PlayerBlock& agent, const LeagueRulesRecord& rules) {
  if (agent.player.teamNumber != kInPoolTeamNumber) return false;
  const int age = agent.player.age;
  if (rules.DraftAgeMinimum > 0 && age < rules.DraftAgeMinimum) return false;
  if (rules.DraftAgeMaximum > 0 && age > rules.DraftAgeMaximum) return false;
  // The season year is stored as an offset, so the base is added before comparing it with the
  // limits.
  const int year = agent.realSeason.seasonYearByte + kSeasonYearByteBase;
  if (rules.DraftYearMinimum > 0 && year < rules.DraftYearMinimum) return false;
  if (rules.DraftYearMaximum > 0 && year > rules.DraftYearMaximum) return false;
  return true;
}

std::string_view DraftBoardGroupCaption(int group) {
  return InGroupRange(group) ? kCaptions[static_cast<std::size_t>(group)] : std::string_view{};
}

// Compares whole position codes, exact in letter case once outer blanks are trimmed. A combined
// code is listed under each of its groups, so one agent can appear on several boards: "LB-S"
// counts as inside linebacker, outside linebacker and safety.
bool IsInDraftBoardGroup(const PlayerBlock& agent, int group) {
  const std::string_view o = TrimBlanks(agent.player.offensePosition);
  const std::string_view d = TrimBlanks(agent.player.defensePosition);
  const std::string st = SpecialTeamsGroupCode(agent);
  switch (group) {
    case 0:
      return DraftBoardIsOneOf(o, {"QB", "QB-RB", "QB-WR"});
    case 1:
      return DraftBoardIsOneOf(o, {"RB", "QB-RB", "RB-WR", "HB"});
    case 2:
      return DraftBoardIsOneOf(o, {"WR", "TE-WR", "RB-WR"});
    case 3:
      return DraftBoardIsOneOf(o, {"TE", "TE-WR", "HB"});
    case 4:
      // "OL" appears in this case and the next two, so such a lineman is listed as center, guard
      // and tackle.
      return DraftBoardIsOneOf(o, {"C", "C-G", "C-T", "OL"});
    case 5:
      return DraftBoardIsOneOf(o, {"G", "C-G", "G-T", "OL"});
    case 6:
      return DraftBoardIsOneOf(o, {"T", "G-T", "C-T", "OL"});
    case 7:
      return DraftBoardIsOneOf(d, {"DT", "DL"});
    case 8:
      return DraftBoardIsOneOf(d, {"DE", "DL", "DE-LB"});
    case 9:
      return DraftBoardIsOneOf(d, {"ILB", "LB", "LB-S"});
    case 10:
      return DraftBoardIsOneOf(d, {"OLB", "LB", "DE-LB", "LB-S"});
    case 11:
      return DraftBoardIsOneOf(d, {"CB", "DB"});
    case 12:
      return DraftBoardIsOneOf(d, {"S", "DB", "LB-S"});
    case 13:
      // "ALL" fits this case and the next three, but only for an agent without a coverage rating,
      // since the rating changes the text in st.
      return DraftBoardIsOneOf(st, {"KR", "RET", "ALL"});
    case 14:
      return DraftBoardIsOneOf(st, {"PR", "RET", "ALL"});
    case 15:
      return DraftBoardIsOneOf(st, {"K", "K-P", "ALL"});
    case 16:
      return DraftBoardIsOneOf(st, {"P", "K-P", "ALL"});
    case 17:
      // The cases from here to 19 ignore the position codes and look at an ability alone.
      return agent.player.canLongSnap == 1;
    case 18:
      return agent.player.canHold == 1;
    case 19:
      return agent.profile.coverageRating > 0;
    case kAllPlayersGroup:
      return true;
    default:
      return false;
  }
}

// Higher keys come first on the board. Several groups add a fixed bonus above a workload
// threshold, which lifts regular players over those with a good average from a few plays.
int DraftBoardRatingKey(const PlayerBlock& agent, int group) {
  const PlayerStatLine& s = agent.realSeason;
  const PlayerRatingsRecord& r = agent.ratings;
  switch (group) {
    case 0:
      // A rating of 80 on 150 attempts gives 96, while 60 on 300 attempts gives 72 + 200 = 272 and
      // ranks ahead. Exactly 200 attempts earn no bonus.
      return DraftBoardWhole(ComputePasserRating(s) * 1.2) + (s.passAttempts > 200 ? 200 : 0);
    case 1:
      return s.rushingYards;
    case 2:
    case 3:
      return s.receptions;
    case 4:
    case 5:
    case 6:
      return r.runBlockRating + r.passBlockRating;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      return r.totalDefenseRating;
    case 13:
      // Adding 1 to the returns avoids a division by zero and pulls down averages from few
      // returns. With 400 yards on 16 returns the key is 400 / 17, rounded to 24; with 414 yards
      // on 17 it is 23 + 110 = 133.
      return DraftBoardWhole(static_cast<double>(s.kickReturnYards) / (s.kickReturns + 1)) +
             (s.kickReturns > 16 ? 110 : 0);
    case 14:
      return DraftBoardWhole(static_cast<double>(s.puntReturnYards) / (s.puntReturns + 1)) +
             (s.puntReturns > 16 ? 110 : 0);
    case 15:
      // Making 9 of 9 gives 9 / 10, or 90, while 20 of 24 gives 20 / 25, or 80, plus 200 for more
      // than 20 attempts. The cast keeps the division from dropping its fraction.
      return DraftBoardWhole(static_cast<double>(s.fieldGoalsMade) / (s.fieldGoalsAttempted + 1) * 100) +
             (s.fieldGoalsAttempted > 20 ? 200 : 0);
    case kPuntersGroup:
    case kAllPlayersGroup:
      // For example, 1,344 yards on 31 punts give 1,344 / 32 = 42, plus 110. An agent without
      // punting figures gets 0.
      return DraftBoardWhole(static_cast<double>(s.puntingYards) / (s.punts + 1)) + (s.punts > 30 ? 110 : 0);
    case 17:
    case 18:
      return s.games;
    case 19:
      return agent.profile.coverageRating;
    default:
      return 0;
  }
}

std::string DraftBoardHeading(int group, bool salaryCapOn) {
  if (!InGroupRange(group)) return {};
  // The caption is cut to 18 characters, so "Outside Linebackers" loses its final s here, though
  // not in the label SortAgents builds.
  std::string out = DraftBoardPadCut(DraftBoardGroupCaption(group), 18) + "     Age  " + "   " +
                    std::string(kHeadings[static_cast<std::size_t>(group)]);
  // Groups after the punters have no headings of their own, so the wider gap carries the word past
  // the position columns.
  if (salaryCapOn) out += group <= kPuntersGroup ? "   Salary" : "                  Salary";
  return out;
}

// The cases must pair each group with the part its entry in kHeadings describes. The salary goes
// last, after a part of any width.
std::string DraftBoardRow(const PlayerBlock& agent, int group, bool salaryCapOn, const EraTables& era) {
  std::string out = Prefix(agent);
  switch (group) {
    case 0:
      out += PassingPart(agent);
      break;
    case 1:
      out += RushingPart(agent);
      break;
    case 2:
      out += ReceivingPart(agent, false, era);
      break;
    case 3:
      out += ReceivingPart(agent, true, era);
      break;
    case 4:
    case 5:
    case 6:
      out += BlockingPart(agent);
      break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      out += DefensePart(agent);
      break;
    case 13:
      out += KickReturnPart(agent);
      break;
    case 14:
      out += PuntReturnPart(agent);
      break;
    case 15:
      out += KickingPart(agent);
      break;
    case 16:
      out += PuntingPart(agent);
      break;
    default:
      out += PositionsPart(agent);
      break;
  }
  if (salaryCapOn) out += " " + Num(agent.player.salary, 6);
  return out;
}

DraftBoard SortAgents(const FreeAgentPoolTables& pool, int group, BoardSortOrder order, const LeagueRulesRecord& rules,
                      const EraTables& era) {
  DraftBoard board;
  board.group = group;
  std::vector<BoardEntry> list;
  // Agent numbers start at 1 and the vector at 0, hence the subtraction here and again when the
  // rows are written.
  for (int a = 1; a <= pool.Count(); ++a) {
    const PlayerBlock& agent = pool.agents[static_cast<std::size_t>(a - 1)];
    if (!IsDraftEligible(agent, rules) || !IsInDraftBoardGroup(agent, group)) continue;
    // Filled by position, so the order must follow the fields of BoardEntry; the last four are all
    // int, and exchanging two of them would still compile.
    list.push_back({std::string(TrimRightBlanks(agent.player.fullName)), DraftBoardRatingKey(agent, group),
                    agent.player.salary, agent.player.age, a});
  }
  SortEntries(list, order);
  const bool salaryCapOn = rules.SalaryCapOn == 1;
  // The heading has to go in before the agents: it makes grid row r belong to BoardRows[r - 1].
  board.rows.push_back(DraftBoardHeading(group, salaryCapOn));
  for (const BoardEntry& e : list) {
    board.rows.push_back(DraftBoardRow(pool.agents[static_cast<std::size_t>(e.agent - 1)], group, salaryCapOn, era));
    // Added in step with the row above; skipping one of the two would tie later rows to the wrong
    // agents.
    board.BoardRows.push_back(e.agent);
  }
  // The count is that of BoardRows, so the label can be built only after the loop.
  board.AvailableLabel =
      std::to_string(board.BoardCount()) + "   " + std::string(DraftBoardGroupCaption(group)) + " available";
  return board;
}

int FindBoardRow(const DraftBoard& board, std::string_view searchText) {
  const std::string wanted = DraftBoardUpper(TrimBlanks(searchText));
  int found = 0;
  // Starts after the heading and does not stop at a match, so a later one replaces it. Empty
  // search text fits each row and picks the last. Rows hold only the first 17 characters of a
  // name, and longer text is compared with the columns that follow.
  for (std::size_t r = 1; r < board.rows.size(); ++r) {
    if (board.rows[r].size() >= wanted.size() && DraftBoardUpper(board.rows[r].substr(0, wanted.size())) == wanted)
      found = static_cast<int>(r);
  }
  return found;
}

std::vector<std::string> DraftBoardPrintLines(const DraftBoard& board) {
  // Tests the agent count, not the rows, because the rows contain a heading even on an empty
  // board.
  if (board.BoardCount() == 0) return {};
  return board.rows;
}

std::vector<std::string> DraftBoardPrintAllLines(const FreeAgentPoolTables& pool, BoardSortOrder order,
                                                 const LeagueRulesRecord& rules, const EraTables& era) {
  std::vector<std::string> lines = {"Free Agents", ""};
  // Each group is filtered and sorted afresh. An agent who belongs to several groups is printed in
  // each, and a group without agents still gives its heading and the empty line.
  for (int group = 0; group < kAllPlayersGroup; ++group) {
    const DraftBoard board = SortAgents(pool, group, order, rules, era);
    lines.insert(lines.end(), board.rows.begin(), board.rows.end());
    lines.emplace_back();
  }
  return lines;
}

DraftWindowLayout LayOutDraftWindow(double screenWidth, double screenHeight) {
  constexpr double kDesignWidthTwips = 12825;
  constexpr double kDesignHeightTwips = 10800;
  constexpr double kTwipsPerPixel = 15;
  constexpr double kShape = kDesignWidthTwips / kDesignHeightTwips;
  DraftWindowLayout layout;
  // Without a usable screen size the default layout is returned, 0 by 0 with scales of 1, and the
  // divisions below are not reached.
  if (screenWidth <= 0 || screenHeight <= 0) return layout;
  // The share is a fraction of the screen's width, chosen so that the height comes to 0.9 of the
  // screen's. At 1920 x 1080 it is 1.1875 / 1.778 * 0.9, about 0.601, giving a width near 1154 and
  // a height near 972.
  double share = kShape / (screenWidth / screenHeight) * 0.9;
  if (screenHeight <= 800) share += 0.1;
  // Adds to the step above, so a screen of 600 lines or fewer gains 0.2 in all before the width
  // limit applies.
  if (screenHeight <= 600) share += 0.1;
  const double width = std::min(screenWidth * share, screenWidth * 0.95);
  const double height = width / kShape;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  // The scales use the unrounded size, so both axes get the same factor: 972 * 15 / 10800 = 1.35
  // in the example above.
  layout.ScreenScaleY = height * kTwipsPerPixel / kDesignHeightTwips;
  layout.ScreenScaleX = width * kTwipsPerPixel / kDesignWidthTwips;
  return layout;
}

}  // namespace fb
