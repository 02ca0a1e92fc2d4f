// The rating and roster reports: "Defensive Rating", "Blocking Rating",
// "Skill Ratings" and "Roster Info".

#include <algorithm>
#include <array>
#include <cmath>

#include "history/DatabaseReportLayouts.h"
#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "store/EraTable.h"
#include "store/SeasonFactors.h"

namespace fb {
namespace {

using Row = std::vector<std::string>;

// Ratings run 0..10; a player rated past the scale shows as "10+".
constexpr int kDatabaseRatingReportsTopRating = 10;
constexpr int kNflLeague = 1;
// Receiving figures of a season outside the era table's trusted span read
// the 2008 season.
constexpr int kFirstEraSeason = 1920;
constexpr int kLastEraSeason = 2050;
constexpr int kReceivingFallbackSeason = 2008;

std::string DatabaseRatingReportsRatingText(int rating) {
  return rating > kDatabaseRatingReportsTopRating ? "10+" : std::to_string(rating);
}

// Halves go to the even number: 6.5 gives 6, 7.5 gives 8.
int BlockAverage(const PlayerRatingsRecord& r) {
  return static_cast<int>(std::nearbyint((r.runBlockRating + r.passBlockRating) / 2.0));
}

// The multi-game rating, the in-game mark and a closing blank: "7+ ".
std::string DatabaseRatingReportsDurabilityCell(const PlayerDepthRecord& d) {
  std::string cell = std::to_string(d.durabilityRating);
  cell += d.durabilityQualifier == 'e' ? '+' : d.durabilityQualifier == 'c' ? '-' : ' ';
  cell += ' ';
  return cell;
}

// A one-character field kept at its width, so a blank mark stays a blank.
char Letter(const std::string& field) { return field.empty() ? ' ' : field.front(); }

std::string PenaltyCell(const PlayerRecord& p, std::string_view lead) {
  std::string cell(lead);
  cell += Letter(p.penaltyTendency);
  return cell;
}

// A five-character position field as stored, its padding included.
std::string StoredPosition(const std::string& field) {
  std::string cell = field;
  if (cell.size() < 5) cell.resize(5, ' ');
  return cell;
}

void AppendDefensiveRating(Row& row, DatabaseEntry& entry, int, const DatabaseReportSources&) {
  const PlayerRatingsRecord& r = entry.block.ratings;
  row.push_back(DatabaseRatingReportsRatingText(r.totalDefenseRating));
  row.push_back(DatabaseRatingReportsRatingText(r.runDefenseRating));
  row.push_back(DatabaseRatingReportsRatingText(r.passDefenseRating));
  row.push_back(std::to_string(r.passRushRating));
  row.push_back(PenaltyCell(entry.block.player, "   "));
  row.push_back(DatabaseRatingReportsDurabilityCell(entry.block.depth));
}

void AppendBlockingRating(Row& row, DatabaseEntry& entry, int, const DatabaseReportSources&) {
  const PlayerRatingsRecord& r = entry.block.ratings;
  row.push_back(DatabaseRatingReportsRatingText(BlockAverage(r)));
  row.push_back(DatabaseRatingReportsRatingText(r.runBlockRating));
  row.push_back(DatabaseRatingReportsRatingText(r.passBlockRating));
  row.push_back(PenaltyCell(entry.block.player, "   "));
  row.push_back(DatabaseRatingReportsDurabilityCell(entry.block.depth));
}

// The special-teams cell: the position, then snapper, holder and coverage
// marks, e.g. "KR LS HLD ST-3". A player the built-in table names keeps its
// coverage rating in his profile from then on.
std::string SpecialTeamsCell(DatabaseEntry& entry, const SpecialTeamsMarkTable& table) {
  PlayerBlock& b = entry.block;
  if (!table.rows.empty() && entry.SeasonYear() == table.seasonYear) {
    const std::string_view name = TrimBlanks(std::string_view(b.player.fullName));
    for (const SpecialTeamsMark& mark : table.rows)
      if (mark.fullName == name) b.profile.coverageRating = static_cast<std::uint8_t>(mark.coverageRating);
  }
  std::string marks;
  if (b.player.canLongSnap == 1) marks += "LS";
  if (b.player.canHold == 1) marks += " HLD";
  if (b.profile.coverageRating != 0)
    marks = std::string(TrimBlanks(std::string(TrimBlanks(marks)) + " ST-" + std::to_string(b.profile.coverageRating)));
  return TrimBlanks(std::string(TrimBlanks(std::string_view(b.player.specialTeamsPosition))) + " " +
                    std::string(TrimBlanks(marks)));
}

void AppendRosterInfo(Row& row, DatabaseEntry& entry, int, const DatabaseReportSources& sources) {
  const PlayerRatingsRecord& r = entry.block.ratings;
  row.push_back(StoredPosition(entry.block.player.offensePosition));
  row.push_back(StoredPosition(entry.block.player.defensePosition));
  row.push_back(SpecialTeamsCell(entry, sources.specialTeamsMarks));
  row.emplace_back();
  row.push_back(DatabaseRatingReportsRatingText(r.totalDefenseRating));
  row.push_back(DatabaseRatingReportsRatingText(r.runDefenseRating));
  row.push_back(DatabaseRatingReportsRatingText(r.passDefenseRating));
  row.push_back(DatabaseRatingReportsRatingText(r.passRushRating));
  row.emplace_back();
  row.push_back(DatabaseRatingReportsRatingText(r.receivingRating));
  row.push_back(DatabaseRatingReportsRatingText(BlockAverage(r)));
  row.push_back(DatabaseRatingReportsRatingText(r.runBlockRating));
  row.push_back(DatabaseRatingReportsRatingText(r.passBlockRating));
  row.push_back(DatabaseRatingReportsDurabilityCell(entry.block.depth));
  row.push_back(PenaltyCell(entry.block.player, "   "));
}

// What double coverage costs a receiver, in completion percentage points:
// the better his hands and his yards a catch, the less, but never under 15.
int DoubleCoverageAdjustment(const PlayerStatLine& s, int catchRating) {
  double d = (catchRating - 6) * 1.5 - 25 + 0.4 * s.receivingYards / (s.receptions + 1);
  if (catchRating == 0) d = -25;
  if (d > -15) d = -15;
  return static_cast<int>(std::floor(d));
}

// 1..5: how deep the routes go on which the receiver does best, from his
// yards a catch against the era's, his long gain and his touchdown rate.
int RouteDepth(const PlayerStatLine& s, std::string_view o, double yardsPerCompletion) {
  const double base = std::max(yardsPerCompletion - 0.5, 9.0);
  const int n = s.receptions;
  const int longest = s.longestReception;
  // His longest catch counts half, so one long gain does not make a deep
  // receiver.
  const double perCatch = n == 0 ? 0.0 : (s.receivingYards - 0.5 * longest) / n;
  const double tdRate = n >= 10 ? static_cast<double>(s.receivingTouchdowns) / n : 0.0;
  const double r = perCatch / base;

  int depth = 1;
  if (r >= 1.2) {
    depth = 4;
    if ((r >= 1.3 && tdRate > 0.1 && longest >= 50) || (r >= 1.4 && tdRate > 0.05 && longest >= 50)) depth = 5;
  } else if (r >= 1) {
    depth = 3;
    if (r >= 1.05 && tdRate > 0.05 && s.receivingTouchdowns > 4 && longest >= 50) depth = 4;
  } else if (r >= 0.8) {
    depth = 2;
  }

  const bool endsInWr = o.ends_with("WR");
  if (o == "RB" || o == "QB-RB") {
    if (depth > 3 && (n < 40 || r < 1)) depth = 3;
    if (depth >= 2 && n < 10) depth = 2;
    if (n < 5) depth = 1;
  }
  if (o == "WR" || o == "TE-WR") depth = std::max(depth, 2);
  if (endsInWr && depth < 3 && (r > 0.85 || longest > 29)) depth = 3;
  if (o == "TE" || o == "WR" || o == "TE-WR") {
    depth = std::max(depth, 3);
    if (depth < 4 && endsInWr && perCatch > 1.1 * base && longest > 39) depth = 4;
  }
  if ((o == "RB" || o == "HB" || o == "RB-WR") && depth > 3 && s.yardsAfterCatch / (n + 0.1) > 10) depth = 3;

  if (depth > 3 && longest < 35 && r < 1.2) depth = 3;
  if (depth > 2 && longest < 25 && r < 1.1) depth = 2;
  if (depth > 4 && longest < 50) depth = 4;
  return std::clamp(depth, kShortRoutes, kDeepestRoutes);
}

// Below 1 without the leading zero (.4); nothing at all for 0.
std::string WorkhorseText(double w) {
  if (w == 0) return {};
  std::string text = FormatFixed(w, 1);
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

void AppendSkillRatings(Row& row, DatabaseEntry& entry, int, const DatabaseReportSources& sources) {
  const PlayerBlock& b = entry.block;
  const PlayerStatLine& s = b.realSeason;
  // The keyed, workhorse and after-the-catch figures are the ones a game
  // uses; double coverage and route depth are the report's own measures.
  const PlayerSeasonFactors factors = ComputePlayerSeasonFactors(b, sources.era);
  const int year = entry.SeasonYear();
  const int receivingYear = year < kFirstEraSeason || year > kLastEraSeason ? kReceivingFallbackSeason : year;
  const std::string offense(TrimRightBlanks(std::string_view(b.player.offensePosition)));

  row.push_back(CountCell(s.rushingAttempts));
  row.push_back(RatioFromOneCell(s.rushingYards, s.rushingAttempts));
  row.push_back(std::string("   ") + Letter(b.player.rushingStyle));
  row.push_back(CountCell(b.depth.shortYardageRating));
  row.push_back(CountCell(b.depth.breakawayRating));
  row.push_back(FormatFixed(factors.keyedRunLoss, 1));
  row.push_back(WorkhorseText(factors.runWorkload));
  row.push_back(CountCell(s.receptions));
  row.push_back(RatioCell(s.receivingYards, s.receptions));
  row.push_back(DatabaseRatingReportsRatingText(b.ratings.receivingRating));
  row.push_back(" " + std::string(RouteDepthCode(
                          RouteDepth(s, offense, sources.era.EraYardsPerCompletion(kNflLeague, receivingYear)))));
  row.push_back(CountCell(factors.runAfterCatchRating));
  row.push_back(CountCell(DoubleCoverageAdjustment(s, b.ratings.receivingRating)));
  row.push_back(DatabaseRatingReportsDurabilityCell(b.depth));
  row.push_back(PenaltyCell(b.player, " "));
}

}  // namespace

std::span<const DatabaseReportLayout> DatabaseRatingLayouts() {
  static const std::array<DatabaseReportLayout, 4> kLayouts = {
      DatabaseReportLayout{
          "DEFENSIVE RATING", {"    Tot", "  Run", "Pass", "Rush", " Pen", " Dur"}, AppendDefensiveRating},
      DatabaseReportLayout{"BLOCKING RATING", {"    Tot", "  Run", "Pass", " Pen", " Dur"}, AppendBlockingRating},
      DatabaseReportLayout{"SKILL RATINGS",
                           {"Rush", "  Avg", "Style", " Sho", " Brk", " Key", "Work", " Rec", "  Avg", "Rate", "Route",
                            " RAC", "  Dbl", " Dur", " Pen"},
                           AppendSkillRatings},
      DatabaseReportLayout{"ROSTER INFO",
                           {"Off", "Def", "Spe", "", "   Def", "  Run", " Pass", "Rush", "", "  Rec", "   Blk", "  Run",
                            " Pass", " Dur", " Pen"},
                           AppendRosterInfo}};
  return kLayouts;
}

}  // namespace fb
