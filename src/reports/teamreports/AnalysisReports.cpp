// The analysis reports of the Team Reports window: passing and receiving by
// depth, rushing by kind of run, the offence's runners and receivers, the
// formations' blocking and defence, and the blocking and penalty lists.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/stats/StatLists.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"
#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

constexpr int kAnalysisFigureColumn = 14;
// The place of a name is also the row index into the depth tables, so a name moved here would
// label another row's figures.
constexpr std::array<std::string_view, 8> kPassDepthRows = {"Screen", "Short", "Medium",   "Long",
                                                            "Bomb",   "Misc",  "3rd Down", "4th Qtr"};
constexpr std::array<std::string_view, 7> kRunKindRows = {"Dive",  "Draw",  "Trap", "Off Tackle",
                                                          "Sweep", "Pitch", "Misc"};
// The breakdown tables in the order the records keep them.
enum AnalysisKindByteTable {
  kAnalysisTargets,
  kAnalysisReceptions,
  kAnalysisReceivingTouchdowns,
  kAnalysisRushes,
  kAnalysisRushTouchdowns,
  kAnalysisRushGains
};
// This and the next two enums start again at 0 because byte and integer tables are separate
// arrays. A constant is valid for its own array alone: kAnalysisRushYards is 1 among the integer
// tables, where 1 among the byte tables means receptions.
enum AnalysisKindIntegerTable { kAnalysisReceivingYards, kAnalysisRushYards };
enum AnalysisDepthIntegerTable { kAnalysisPassAttempts, kAnalysisPassCompletions, kAnalysisPassYards };
enum AnalysisDepthByteTable { kAnalysisPassTouchdowns, kAnalysisPassInterceptions, kAnalysisPassSacks };

// A template, so that byte and integer tables are read alike; the result is an int, which keeps
// later sums and divisions out of the narrow type.
template <class Table>
int AnalysisAt(const Table& table, std::size_t row) {
  return table[row];
}

// One decimal: the whole part of 10 x value + 0.5, over 10.
double Tenth(double value) { return std::floor(10.0 * value + 0.5) / 10.0; }
// A zero whole gives 0 instead of a division by zero. 100 yards on 7 catches is 14.2857, which
// prints as 14.3.
double AnalysisRatio(double part, double whole) { return whole == 0 ? 0 : Tenth(part / whole); }
// Multiplies before dividing and rounding, so 2 of 3 gives 66.7.
double AnalysisPercent(double part, double whole) { return whole == 0 ? 0 : Tenth(100 * part / whole); }

// Most of the figure first, by the exchange procedure over all 75 slots.
std::vector<int> SlotsByFigure(const std::function<long long(int)>& figure) {
  std::vector<int> slots(kMaxPlayerSlot);
  for (int p = 1; p <= kMaxPlayerSlot; ++p) slots[static_cast<std::size_t>(p - 1)] = p;
  // Equal figures do not swap with each other, yet an exchange can carry one past the other. If
  // slots 1 and 2 hold 5 and slot 3 holds 9, slot 3 trades places with slot 1 and the order
  // becomes 3, 2, 1.
  for (std::size_t x = 0; x < slots.size(); ++x)
    for (std::size_t y = x; y < slots.size(); ++y)
      if (figure(slots[y]) > figure(slots[x])) std::swap(slots[x], slots[y]);
  return slots;
}

// Cuts or pads to exactly ten characters, so the name ends before the figure column.
std::string ShortName10(const PlaySide& side, int slot) {
  std::string name = side.players[slot].player.shortName.substr(0, 10);
  name.resize(10, ' ');
  return name;
}

double DepthRating(int a, int c, int y, int t, int i) {
  if (a == 0) return 0;
  // Holds each of the four parts between 0 and 2.375, so one extreme figure cannot outweigh the
  // rest; four full parts give 158.3, the highest result.
  const auto held = [](double part) { return std::clamp(part, 0.0, 2.375); };
  const double completion = held((100.0 * c / a - 30) / 47.5 * 2.375);
  const double touchdown = held(0.2 * (100.0 * t / a));
  const double interception = held(std::max(0.0, 9.5 - 100.0 * i / a) / 9.5 * 2.375);
  const double yards = held((static_cast<double>(y) / a - 3) / 9.5 * 2.375);
  return std::max(0.0, Tenth(100 * (completion + touchdown + interception + yards) / 6));
}

// The order here is interceptions, sacks, touchdowns, while DepthRating takes touchdowns before
// interceptions. As these are plain ints, a mixed-up call still compiles.
void PasserFigures(FixedColumnText& out, int a, int c, int y, int i, int s, int t, double rating) {
  out.Tab(kAnalysisFigureColumn);
  // The widths 3, 4, 6, 5, 5, 4, 6, 5, 4, 6, 6 follow the heading text in
  // QuarterbackAnalysisLines; a change to one needs the same change to the other.
  out.Field(3, a, "##0").Field(4, c, "##0").Field(6, AnalysisPercent(c, a), "##0.0");
  out.Field(5, y, "###0").Field(5, AnalysisRatio(y, c), "##0.0").Field(4, i, "#0");
  out.Field(6, AnalysisPercent(i, a), "##0.0").Field(5, s, "##0").Field(4, t, "#0");
  out.Field(6, AnalysisPercent(t, a), "##0.0").Field(6, rating, "##0.0").End();
}

// The field widths match the heading in ReceivingAnalysisLines. The percentage is catches per
// target, the average is yards per catch.
void ReceiverFigures(FixedColumnText& out, int rc, int tg, int yd, int td) {
  out.Tab(kAnalysisFigureColumn);
  out.Field(3, rc, "##0").Field(4, tg, "##0").Field(6, AnalysisPercent(rc, tg), "##0.0");
  out.Field(5, yd, "###0").Field(5, AnalysisRatio(yd, rc), "##0.0").Field(4, td, "#0").End();
}

// The steps of 3000 put position groups in order and leave the figure to decide within a group: an
// RB with 900 yards gets 18900, a WR with 1000 gets 13000. The groups stay apart as long as the
// figure lies from 0 to 2999.
int PositionGroupBonus(std::string_view position) {
  if (position == "RB") return 18000;
  if (position == "RB-WR") return 15000;
  if (position == "WR") return 12000;
  if (position == "TE-WR") return 9000;
  if (position == "TE" || position == "HB") return 6000;
  if (position == "QB") return 3000;
  return 0;
}

// The first position that is not blank wins, in the order offence, special teams, defence. An
// empty result means the player has none, and KeyedRoster then drops him.
std::string ListedPosition(const PlayerRecord& r) {
  for (const std::string* position : {&r.offensePosition, &r.specialTeamsPosition, &r.defensePosition}) {
    const std::string_view trimmed = TrimBlanks(*position);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  return {};
}

// Styles other than inside, outside and both print a four-character text
// of their own, so that the columns after them keep their places.
std::string_view RushingStyleText(std::string_view style) {
  if (style == "I") return "  In";
  if (style == "O") return " Out";
  if (style == "E") return " End";
  if (style == "Q") return "  QB";
  return "Both";
}

// Filters first, then sorts by figure plus position bonus, highest first. The returned slots can
// index side.players directly.
std::vector<int> KeyedRoster(const PlaySide& side, int teamNumber, const std::function<bool(const PlayerBlock&)>& keep,
                             const std::function<long long(const PlayerBlock&)>& key) {
  std::vector<std::pair<int, long long>> list;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    if (!OnReportTeam(side, p, teamNumber) || ListedPosition(b.player).empty() || !keep(b)) continue;
    // The bonus looks at the offensive position alone, so a player listed through another unit
    // gets 0 and sorts by his bare figure.
    list.emplace_back(p, key(b) + PositionGroupBonus(TrimRightBlanks(b.player.offensePosition)));
  }
  for (std::size_t x = 0; x < list.size(); ++x)
    for (std::size_t y = x; y < list.size(); ++y)
      if (list[y].second > list[x].second) std::swap(list[x], list[y]);
  std::vector<int> slots;
  for (const auto& entry : list) slots.push_back(entry.first);
  return slots;
}

// The position is cut or padded to three characters to keep the names aligned, so RB-WR prints as
// "RB-".
FixedColumnText& PositionAndName(FixedColumnText& out, const PlaySide& side, int p) {
  std::string position = ListedPosition(side.players[p].player).substr(0, 3);
  position.resize(3, ' ');
  return out.Text(position).Text(" ").Text(LastCommaFirst(side, p));
}

// In the default rounding mode a half goes to the even neighbour: 4.5 becomes 4 and 7.5 becomes 8.
// This matters for the 0.75 cuts in FormationAnalysisLines, which often end in a half.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

bool IsLineman(std::string_view p) { return p == "DL" || p == "DE" || p == "DT"; }
// DE-LB counts as a linebacker here and not as a lineman, which decides the cuts he gets in the
// formation figures.
bool IsLinebacker(std::string_view p) { return p == "DE-LB" || p == "ILB" || p == "OLB" || p == "LB"; }

}  // namespace

// Ranks by attempts of the replayed season. The slots are ordered before players of other teams
// and positions are skipped, so the ranking holds for those left. The position must be exactly QB;
// mixed ones such as QB-WR are passed over.
std::vector<std::string> QuarterbackAnalysisLines(const PlaySide& side, int teamNumber) {
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Quarterback Analysis").End().End();
  const auto order = SlotsByFigure([&side](int p) { return side.players[p].replaySeason.passAttempts; });
  for (const int p : order) {
    const PlayerBlock& b = side.players[p];
    if (!OnReportTeam(side, p, teamNumber) || TrimRightBlanks(b.player.offensePosition) != "QB") continue;
    out.Text(" ").Text(ShortName10(side, p)).Tab(kAnalysisFigureColumn);
    out.Text("Att Cmp    C%  Yds  Ave  In    I%   Sk  TD   TD%  Rate").End();
    const PlayerLineStats& d = b.lineStats;
    for (std::size_t row = 0; row < kPassDepthRows.size(); ++row) {
      const int a = AnalysisAt(d.kindIntegerTables[kAnalysisPassAttempts], row);
      const int c = AnalysisAt(d.kindIntegerTables[kAnalysisPassCompletions], row);
      const int y = AnalysisAt(d.kindIntegerTables[kAnalysisPassYards], row);
      const int i = AnalysisAt(d.kindByteTables[kAnalysisPassInterceptions], row);
      const int t = AnalysisAt(d.kindByteTables[kAnalysisPassTouchdowns], row);
      const int s = AnalysisAt(d.kindByteTables[kAnalysisPassSacks], row);
      out.Text(" ").Text(kPassDepthRows[row]);
      PasserFigures(out, a, c, y, i, s, t, DepthRating(a, c, y, t, i));
    }
    // The totals come from the season's stat line, not from adding up the rows, and their rating
    // comes from ComputePasserRating instead of DepthRating.
    const PlayerStatLine& l = b.replaySeason;
    out.Text(" Totals");
    PasserFigures(out, l.passAttempts, l.completions, l.passingYards, l.interceptionsThrown, l.timesSacked,
                  l.passingTouchdowns, ComputePasserRating(l));
    out.End();
  }
  return out.Lines();
}

std::vector<std::string> ReceivingAnalysisLines(const PlaySide& side, int teamNumber) {
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Receiving Analysis").End().End();
  const auto order = SlotsByFigure([&side](int p) { return side.players[p].replaySeason.receptions; });
  for (const int p : order) {
    const PlayerBlock& b = side.players[p];
    // The order follows receptions but the test looks at targets, so a player thrown to without a
    // catch is still listed, with 0.0 as percentage and average.
    if (!OnReportTeam(side, p, teamNumber) || b.replaySeason.passTargets <= 0) continue;
    out.Text(" ").Text(ShortName10(side, p)).Tab(kAnalysisFigureColumn).Text("Rec Att    C%  Yds  Ave  TD").End();
    const PlayerPlayKindStats& k = b.playKindStats;
    for (std::size_t row = 0; row < kPassDepthRows.size(); ++row) {
      out.Text(" ").Text(kPassDepthRows[row]);
      ReceiverFigures(out, AnalysisAt(k.byteTables[kAnalysisReceptions], row),
                      AnalysisAt(k.byteTables[kAnalysisTargets], row),
                      AnalysisAt(k.integerTables[kAnalysisReceivingYards], row),
                      AnalysisAt(k.byteTables[kAnalysisReceivingTouchdowns], row));
    }
    const PlayerStatLine& l = b.replaySeason;
    out.Text(" Totals");
    ReceiverFigures(out, l.receptions, l.passTargets, l.receivingYards, l.receivingTouchdowns);
    out.End();
  }
  return out.Lines();
}

std::vector<std::string> RushingAnalysisLines(const PlaySide& side, int teamNumber) {
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Rushing Analysis").End().End();
  const auto order = SlotsByFigure([&side](int p) { return side.players[p].replaySeason.rushingYards; });
  // Shared by the kind rows and the totals line, so both use the same columns; zero attempts print
  // 0.0 for the average and the gain percentage.
  const auto figures = [&out](int at, int yd, int gains, int td) {
    out.Tab(kAnalysisFigureColumn).Field(3, at, "##0").Field(5, yd, "###0").Field(6, AnalysisRatio(yd, at), "##0.0");
    out.Field(7, AnalysisPercent(gains, at), "##0.0").Field(4, td, "#0").End();
  };
  for (const int p : order) {
    const PlayerBlock& b = side.players[p];
    if (!OnReportTeam(side, p, teamNumber) || b.replaySeason.rushingAttempts <= 0) continue;
    out.Text(" ").Text(ShortName10(side, p)).Tab(kAnalysisFigureColumn).Text("Att Yards  Ave  Gain%  TD").End();
    const PlayerPlayKindStats& k = b.playKindStats;
    // Gains are added up over the seven rows for the totals line, whose other figures come from
    // the season's stat line.
    int gains = 0;
    for (std::size_t row = 0; row < kRunKindRows.size(); ++row) {
      const int rowGains = AnalysisAt(k.byteTables[kAnalysisRushGains], row);
      gains += rowGains;
      out.Text(" ").Text(kRunKindRows[row]);
      figures(AnalysisAt(k.byteTables[kAnalysisRushes], row), AnalysisAt(k.integerTables[kAnalysisRushYards], row),
              rowGains, AnalysisAt(k.byteTables[kAnalysisRushTouchdowns], row));
    }
    const PlayerStatLine& l = b.replaySeason;
    out.Text(" Totals");
    figures(l.rushingAttempts, l.rushingYards, gains, l.rushingTouchdowns);
    out.End();
  }
  return out.Lines();
}

// Reads the real season, where the three analyses above read the replayed one. Runners and
// receivers are chosen separately, so one player can stand in both tables.
std::vector<std::string> OffenseAnalysisLines(const PlaySide& side, int teamNumber) {
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Offensive Analysis(Real)").End();
  const auto runners = KeyedRoster(
      side, teamNumber, [](const PlayerBlock& b) { return b.realSeason.rushingAttempts > 0; },
      [](const PlayerBlock& b) { return b.realSeason.rushingYards; });
  out.End().Tab(7).Text("Rushing").Tab(28).Text("Att  Yds Lg  Ave Td   Type Short Break   Key  Att/G").End();
  for (const int p : runners) {
    const PlayerBlock& b = side.players[p];
    const PlayerStatLine& l = b.realSeason;
    PositionAndName(out, side, p).Tab(27);
    out.R(4, l.rushingAttempts).R(5, l.rushingYards).R(3, l.longestRun);
    // Tests for zero attempts before dividing; the cast keeps the fraction, which a division of
    // two ints would drop.
    out.F(5, l.rushingAttempts > 0 ? static_cast<double>(l.rushingYards) / l.rushingAttempts : 0, "#0.0");
    out.R(3, l.rushingTouchdowns).Blanks(3).Text(RushingStyleText(TrimBlanks(b.player.rushingStyle)));
    out.Blanks(3).Number(b.depth.shortYardageRating).Blanks(5).Number(b.depth.breakawayRating);
    out.Blanks(3).F(5, side.lossFactors.KeyedRunLoss[p], "#0.0").Blanks(2);
    out.F(5, l.games > 0 ? static_cast<double>(l.rushingAttempts) / l.games : 0, "#0.0").End();
  }
  const auto receivers = KeyedRoster(
      side, teamNumber, [](const PlayerBlock& b) { return b.realSeason.receptions != 0; },
      [](const PlayerBlock& b) { return b.realSeason.receptions; });
  out.End().Tab(7).Text("Receiving").Tab(28).Text(" No  Yds Lg  Ave Td   Rate  Doubled   No/G").End();
  for (const int p : receivers) {
    const PlayerBlock& b = side.players[p];
    const PlayerStatLine& l = b.realSeason;
    PositionAndName(out, side, p).Tab(27);
    out.R(4, l.receptions).R(5, l.receivingYards).R(3, l.longestReception);
    out.F(5, l.receptions > 0 ? static_cast<double>(l.receivingYards) / l.receptions : 0, "#0.0");
    out.R(3, l.receivingTouchdowns).Blanks(3);
    const int catchRating = b.ratings.receivingRating;
    // A rating above 10 prints as "10+", which fills the same three columns as a padded number.
    // The temporary text object serves just to pad that number.
    out.Text(catchRating > 10 ? "10+" : FixedColumnText().RightAligned(3, PlainNumber(catchRating)).Buffer());
    out.Blanks(1).Blanks(3).F(5, side.lossFactors.DoubleCoverageLoss[p], "#0.0").Blanks(1).Blanks(2);
    out.F(5, l.games > 0 ? static_cast<double>(l.receptions) / l.games : 0, "#0.0").End();
  }
  return out.Lines();
}

std::vector<std::string> FormationAnalysisLines(const PlaySide& lineupSide) {
  // The figures follow the current depth charts: a copy's lineups are
  // rebuilt, the caller's side stays as it is.
  auto copy = std::make_unique<PlaySide>(lineupSide);
  BuildGameLineups(*copy, LineupBuildContext{});
  const PlaySide& side = *copy;
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Formation Analysis").End().End();
  out.Text("Offense").Tab(17).Text("Run Block  Pass Block").End();
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    int runAll = 0, runLine = 0, passAll = 0, passLine = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = side.offenseLineups[f][s];
      // An empty place adds nothing.
      if (p < 1 || p > kMaxPlayerSlot) continue;
      const EffectiveRatings r = ComputeBlockerRatings(side, p, f, s);
      runAll += r.EffectiveRunRating;
      passAll += r.EffectivePassRating;
      // Places from 7 up count towards the line figures as well as the full ones, so the first
      // number of a printed pair is contained in the second.
      if (s >= 7) {
        runLine += r.EffectiveRunRating;
        passLine += r.EffectivePassRating;
      }
    }
    out.Text(kFormationTables.offenseFormationNames[static_cast<std::size_t>(f)]);
    out.Tab(19).Plain(runLine).Text("-").Plain(runAll).Tab(31).Plain(passLine).Text("-").Plain(passAll).End();
  }
  out.End().Text("Defense").Tab(17).Text("   Run    Sack     Pass").End();
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    const auto fi = static_cast<std::size_t>(f);
    // These two counts split the places: up to dl is the line, up to dl + lb the linebackers, the
    // rest the backs. With 4 and 3 that means places 1 to 4, 5 to 7, and 8 upward.
    const int dl = kFormationTables.formationDLCount[fi];
    const int lb = kFormationTables.formationLBCount[fi];
    int run = 0, front = 0, sacks = 0, cover = 0, back = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = side.defenseLineups[f][s];
      if (p < 1 || p > kMaxPlayerSlot) continue;
      const PlayerBlock& b = side.players[p];
      const std::string_view position = TrimBlanks(b.player.defensePosition);
      // True when the player's position does not fit this place under the side's plan; it switches
      // on most of the cuts below.
      const bool out75 = !CheckDefensiveSlotFit(side.plan, f, s, position).inPosition;
      const auto cut = [](int value) { return RoundHalfEven(0.75 * value); };
      int r = b.ratings.runDefenseRating;
      // Cuts pile up, and each one rounds before the next. With 4 linemen and 3 linebackers, a
      // misplaced lineman rated 8 in place 9 goes to 6, then 4, then 3, and the cap makes it 2.
      // Changing the order or rounding once at the end would change the figures.
      if (out75) {
        r = cut(r);
        if (IsLineman(position)) {
          if (s > dl) r = cut(r);
          if (s > dl + lb) r = std::min(cut(r), 2);
        }
        // Linebackers lose in both directions: a misplaced one rated 8 drops to 6, then to 4 on
        // the line or to the cap of 3 among the backs.
        if (IsLinebacker(position)) {
          if (s > dl + lb) r = std::min(cut(r), 3);
          if (s <= dl) r = cut(r);
        }
      }
      // Being out of position does not by itself lower the pass rush. A misplaced lineman loses
      // once he stands behind the line, and a misplaced linebacker once he stands among the backs.
      int k = b.ratings.passRushRating;
      if (out75 && IsLineman(position)) {
        if (s > dl) k = cut(k);
        if (s > dl + lb) k = std::min(cut(k), 2);
      }
      if (out75 && IsLinebacker(position) && s > dl + lb) k = std::min(cut(k), 3);
      int c = b.ratings.passDefenseRating;
      if (out75) c = cut(c);
      const std::string_view slotPosition = kFormationTables.defenseSlotPositions[fi][static_cast<std::size_t>(s)];
      // A place on the line adds nothing to pass defence, whatever the player's rating; the cuts
      // that follow leave a 0 as it is.
      if (slotPosition == "DE" || slotPosition == "DT" || slotPosition == "DL") c = 0;
      // This cut and the next do not depend on the fit, so they can come on top of the one above:
      // a misplaced linebacker rated 8 among the backs goes to 6 and then 4.
      if (IsLinebacker(position) && s > dl + lb) c = cut(c);
      if ((position == "S" || position == "CB" || position == "DB") && s <= dl + lb) c = cut(c);
      run += r;
      sacks += k;
      if (s <= dl) front += k;
      // The first pass figure takes the backs and any player whose own pass rush rating is 0; the
      // second takes everyone behind the line. A linebacker who can rush therefore counts in the
      // second alone.
      if (s > dl + lb || b.ratings.passRushRating == 0) cover += c;
      if (s > dl) back += c;
    }
    out.Text(kFormationTables.defenseFormationNames[fi]).Tab(21).Plain(run);
    std::string sack = PlainNumber(front) + "-" + PlainNumber(sacks);
    // Keeps the last six characters so that the text fits its column: "100-120" would print as
    // "00-120".
    if (sack.size() > 6) sack = sack.substr(sack.size() - 6);
    out.Tab(25).RightAligned(6, sack).Tab(34).Text(" ").Plain(cover).Text("-").Plain(back).End();
  }
  return out.Lines();
}

std::vector<std::string> BlockingReportLines(const PlaySide& side, int teamNumber, StatsKindCode set) {
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Blocking ").End();
  out.Tab(15).Text("Big Holes   Bad Runs   Sacks Allowed").End();
  // For the real season the report ends after its headings, since the figures below would come
  // from lineStats whichever set was chosen.
  if (set == StatsKindCode::RealSeason) return out.Lines();
  // BuildStatPlayerLists fills the totals along with the lists; this report reads just the
  // blocking list.
  TeamTotals totals;
  const StatPlayerLists lists = BuildStatPlayerLists(side, teamNumber, set, totals);
  // The list counts from 1, so its last entry is at count itself.
  for (int i = 1; i <= lists.BlockingList.count; ++i) {
    const int p = lists.BlockingList.slots[i];
    const PlayerLineStats& l = side.players[p].lineStats;
    out.Text(side.players[p].player.shortName).Tab(16).Field(4, l.bigHoles, "##0").Blanks(7);
    out.Field(5, l.badRuns, "###0").Blanks(7).Field(5, l.sacksAllowed, "###0").End();
  }
  return out.Lines();
}

std::vector<std::string> PenaltyReportLines(const PlaySide& side, int teamNumber, StatsKindCode set) {
  FixedColumnText out;
  out.Text(TeamHeading(side.team)).Text(" Penalties").End();
  out.Text("Penalties").Tab(17).Text(" No Yards").End();
  // As in the blocking report, the real season gives the two heading lines and no players.
  if (set == StatsKindCode::RealSeason) return out.Lines();
  TeamTotals totals;
  const StatPlayerLists lists = BuildStatPlayerLists(side, teamNumber, set, totals);
  for (int i = 1; i <= lists.PenaltyList.count; ++i) {
    const int p = lists.PenaltyList.slots[i];
    const PlayerLineStats& l = side.players[p].lineStats;
    out.Text(side.players[p].player.shortName).Tab(16).Field(4, l.penalties, "###").Field(5, l.penaltyYards, "###0");
    out.End();
  }
  return out.Lines();
}

}  // namespace fb
