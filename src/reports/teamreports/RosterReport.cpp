// The roster report: one line a player, unit by unit, in fixed columns.

#include <algorithm>
#include <string_view>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"
#include "store/SeasonFactors.h"

namespace fb {

namespace {

// Keys of neighbouring groups lie this far apart, so a larger fall in the
// key starts a new group with an empty line before it.
constexpr int kRosterGroupGap = 4999;
// The special text is padded or cut to these widths, so the penalty column after it starts at the
// same place on every line.
constexpr std::size_t kQuarterbackSpecialWidth = 7;
constexpr std::size_t kSpecialWidth = 9;

struct RosterKeyed {
  int slot = 0;
  int key = 0;
};

// Compares the whole text, so "TE" does not match "TE-WR"; a mixed position must be named in the
// list.
bool RosterOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

std::string_view RosterOffensePosition(const PlayerBlock& b) { return TrimRightBlanks(b.player.offensePosition); }
std::string_view RosterDefensePosition(const PlayerBlock& b) { return TrimRightBlanks(b.player.defensePosition); }

// Joins the position without its blanks, the snapper and holder marks and the coverage rating,
// then forces the width. A holder with no position or rating gives "HLD" and four blanks at width
// 7; "K HLD ST-3" has ten characters and loses its last at width 9.
std::string RosterSpecialText(const PlayerBlock& b, std::size_t width) {
  std::string text;
  for (char c : b.player.specialTeamsPosition)
    if (c != ' ') text += c;
  const auto add = [&text](std::string_view more) { text = std::string(TrimBlanks(text)) + std::string(more); };
  if (b.player.longSnapper == 1) add(" LS");
  if (b.player.holder == 1) add(" HLD");
  if (b.profile.coverageRating != 0) add(" ST-" + std::to_string(b.profile.coverageRating));
  // Each addition starts with a blank, so a player without a special teams position would
  // otherwise begin with one and shift his text.
  text = std::string(TrimBlanks(text));
  text.resize(width, ' ');
  return text;
}

// Highest key first, as an exchange sort leaves equal keys.
void RosterExchangeSort(std::vector<RosterKeyed>& members) {
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = i + 1; j < members.size(); ++j)
      if (members[j].key > members[i].key) std::swap(members[i], members[j]);
}

// Takes its own copy of the members, sorts it and calls writeLine once per player. The callback
// must end its own line, or the empty line between groups would merely finish the player's line.
template <class WriteLine>
void WriteRosterGroups(FixedColumnText& out, std::vector<RosterKeyed> members, WriteLine writeLine) {
  RosterExchangeSort(members);
  for (std::size_t i = 0; i < members.size(); ++i) {
    // A running back with 200 carries has 18200 and a receiver with 60 catches 12060; the fall of
    // 6140 puts an empty line between them. A fall of exactly 4999 does not.
    if (i > 0 && members[i - 1].key - members[i].key > kRosterGroupGap) out.End();
    writeLine(members[i].slot);
  }
}

void WriteQuarterbacks(FixedColumnText& out, const PlaySide& side, int teamNumber) {
  out.Tab(7).Text("Quarterbacks").Tab(27).Text("Dur   Press Aud Special  Pen").End();
  // Quarterbacks stay in slot order, without keys or group gaps.
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    // QB-WR and QB-RB are accepted here and again in WriteSkillPlayers, so such a player appears
    // in both parts of the roster.
    if (!OnReportTeam(side, p, teamNumber) || !RosterOneOf(RosterOffensePosition(b), {"QB", "QB-WR", "QB-RB"}))
      continue;
    out.Text("QB").Tab(7).Text(LastCommaFirst(side, p)).Tab(27).Text(RosterDurabilityCell(b));
    out.Tab(30).Blanks(5).R(2, b.depth.pressureRating).Blanks(2).R(2, b.depth.audibleRating);
    out.Tab(41).Blanks(7).Text(RosterSpecialText(b, kQuarterbackSpecialWidth));
    out.Tab(56).Text(b.player.penaltyTendency).End();
  }
  out.End();
}

void WriteSkillPlayers(FixedColumnText& out, const PlaySide& side, int teamNumber) {
  out.Tab(7).Text("Skill Players").Tab(28);
  out.Text("BkR BkP Dur  Run Att  Yds Lg  Ave  Rec  Route  No  Yds Lg  Ave   Special  Pen").End();
  std::vector<RosterKeyed> members;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    const std::string_view position = RosterOffensePosition(b);
    if (!OnReportTeam(side, p, teamNumber) ||
        !RosterOneOf(position, {"RB", "ALL", "WR", "TE", "TE-WR", "RB-WR", "HB", "QB-WR", "QB-RB"}))
      continue;
    const PlayerStatLine& s = b.realSeason;
    // Mixed positions keep this plain sum, while RB, WR and TE replace it with a base plus their
    // own figure. An RB-WR with 100 carries and 40 catches has 140 and comes after the tight ends,
    // whose keys start at 6000.
    int key = s.rushingAttempts + s.receptions;
    if (position == "RB") key = 18000 + s.rushingAttempts;
    if (position == "WR") key = 12000 + s.receptions;
    if (position == "TE") key = 6000 + s.receptions;
    members.push_back({p, key});
  }
  WriteRosterGroups(out, std::move(members), [&](int p) {
    const PlayerBlock& b = side.players[p];
    const PlayerStatLine& s = b.realSeason;
    // Zero carries or catches give an average of 0 instead of a division by zero.
    const double perRush = s.rushingAttempts > 0 ? static_cast<double>(s.rushingYards) / s.rushingAttempts : 0;
    const double perCatch = s.receptions > 0 ? static_cast<double>(s.receivingYards) / s.receptions : 0;
    out.Text(RosterOffensePosition(b)).Tab(7).Text(LastCommaFirst(side, p)).Tab(28);
    out.Text(RatingCell(b.ratings.runBlockRating)).Blanks(1).Text(RatingCell(b.ratings.passBlockRating)).Blanks(2);
    out.Text(RosterDurabilityCell(b)).Blanks(2).Text(b.player.rushingStyle.substr(0, 1)).Blanks(1);
    out.R(4, s.rushingAttempts).R(5, s.rushingYards).R(3, s.longestRun).F(5, perRush, "#0.0").Blanks(2);
    out.Text(CatchCell(b.ratings.receivingRating)).Blanks(2);
    out.RightAligned(5, RouteDepthCode(side.lossFactors.RouteDepthClass[p]));
    out.R(4, s.receptions).R(5, s.receivingYards).R(3, s.longestReception).F(5, perCatch, "#0.0");
    out.Tab(91).Blanks(3).Text(RosterSpecialText(b, kSpecialWidth)).Text(b.player.penaltyTendency).End();
  });
  out.End().End();
}

void WriteLinemen(FixedColumnText& out, const PlaySide& side, int teamNumber) {
  out.Tab(7).Text("Lineman").Tab(28).Text("BkR  BkP    Dur  Special  Pen").End();
  std::vector<RosterKeyed> members;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    const std::string_view position = RosterOffensePosition(b);
    if (!OnReportTeam(side, p, teamNumber) || !RosterOneOf(position, {"G", "T", "C", "C-G", "C-T", "G-T", "OL"}))
      continue;
    // The rating sum times 50 orders players within a position: a C rated 5 and 4 gets 15450.
    // Positions stay in order while the sum is below 100, as 100 would equal the step of 5000.
    // Mixed positions and OL get no base and come last.
    int key = (b.ratings.runBlockRating + b.ratings.passBlockRating) * 50;
    if (position == "C") key += 15000;
    if (position == "G") key += 10000;
    if (position == "T") key += 5000;
    members.push_back({p, key});
  }
  WriteRosterGroups(out, std::move(members), [&](int p) {
    const PlayerBlock& b = side.players[p];
    out.Text(RosterOffensePosition(b)).Tab(7).Text(LastCommaFirst(side, p)).Tab(28);
    out.Text(RatingCell(b.ratings.runBlockRating)).Blanks(2).Text(RatingCell(b.ratings.passBlockRating)).Blanks(4);
    out.Text(RosterDurabilityCell(b)).Tab(49).Blanks(3).Text(RosterSpecialText(b, kSpecialWidth));
    out.Text(b.player.penaltyTendency).End();
  });
  out.End().End();
}

// The keys form three bands: linemen from 17000, linebackers from 9000 and backs from 1000. Bands
// lie 6000 apart and positions within one 1000 or 2000, so on these bases the gap test parts the
// units and not the positions inside them.
int DefensePositionKey(std::string_view position) {
  if (position == "DT") return 19000;
  if (position == "DE") return 18000;
  if (position == "DL") return 17000;
  if (position == "ILB") return 11000;
  if (position == "OLB") return 10000;
  if (RosterOneOf(position, {"LB", "LB-S", "DE-LB"})) return 9000;
  if (position == "CB") return 3000;
  if (position == "S") return 2000;
  if (position == "DB") return 1000;
  return 0;
}

void WriteDefense(FixedColumnText& out, const PlaySide& side, int teamNumber) {
  out.Tab(7).Text("Defense").Tab(28).Text("Overall  Run  Pass Rush   Dur  Sacks  Int  Special  Pen").End();
  std::vector<RosterKeyed> members;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    // Any text in the defensive position is enough to be listed; one that DefensePositionKey does
    // not know gets no base and sorts after the known ones.
    if (!OnReportTeam(side, p, teamNumber) || TrimBlanks(b.player.defensePosition).empty()) continue;
    // A DE with overall 8, 10 sacks and 1 interception gets 400 + 18000 + 11 = 18411. Twenty
    // points of overall rating weigh as much as the step from DE to DT, while sacks and
    // interceptions mainly settle near ties.
    members.push_back({p, b.ratings.totalDefenseRating * 50 + DefensePositionKey(RosterDefensePosition(b)) +
                              b.realSeason.interceptions + b.realSeason.sacks});
  }
  WriteRosterGroups(out, std::move(members), [&](int p) {
    const PlayerBlock& b = side.players[p];
    out.Text(RosterDefensePosition(b)).Tab(7).Text(LastCommaFirst(side, p)).Blanks(2).Tab(29);
    out.Text(RatingCell(b.ratings.totalDefenseRating)).Blanks(5).Text(RatingCell(b.ratings.runDefenseRating));
    out.Blanks(2).Text(RatingCell(b.ratings.passDefenseRating)).Blanks(3).Text(RatingCell(b.ratings.passRushRating));
    out.Blanks(4).Text(RosterDurabilityCell(b)).R(5, b.realSeason.sacks).Blanks(1).R(5, b.realSeason.interceptions);
    out.Tab(70).Blanks(3).Text(RosterSpecialText(b, kSpecialWidth)).Text(b.player.penaltyTendency).End();
  });
  out.End();
}

void WriteSpecialTeams(FixedColumnText& out, const PlaySide& side, int teamNumber) {
  out.Tab(4).Text("Special Teams").End();
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerRecord& r = side.players[p].player;
    // Lists players whose special teams position is their only one; anyone with an offensive or
    // defensive position is left out here.
    if (!OnReportTeam(side, p, teamNumber) || TrimBlanks(r.specialTeamsPosition).empty() ||
        !TrimBlanks(r.offensePosition).empty() || !TrimBlanks(r.defensePosition).empty())
      continue;
    out.Text(TrimRightBlanks(r.specialTeamsPosition)).Tab(6).Text(LastCommaFirst(side, p)).End();
  }
}

}  // namespace

// The writers append to one text in turn, and those before the last add the empty lines that
// follow their part, so a new order also moves the spacing.
std::vector<std::string> RosterReportLines(const PlaySide& side, int teamNumber) {
  FixedColumnText out;
  out.Text(TeamReportName(side.team)).Text("    Coach: ").Text(TrimRightBlanks(side.team.coachName)).End();
  out.End();
  WriteQuarterbacks(out, side, teamNumber);
  WriteSkillPlayers(out, side, teamNumber);
  WriteLinemen(out, side, teamNumber);
  WriteDefense(out, side, teamNumber);
  WriteSpecialTeams(out, side, teamNumber);
  return out.Lines();
}

}  // namespace fb
