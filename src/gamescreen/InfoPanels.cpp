/*
 * Turns the state of a running game into text lines and small grids for display: recent plays, a
 * short box, skill players' figures, call tendencies, unavailable players, season averages and
 * usage limits. The builders take the game as const and return fresh values, so nothing here
 * changes it; where a calculation has to raise usage levels, it does so on a copied side. Builders
 * that take a side return an empty panel or grid unless it is 1 or 2. The player panel, usage grid
 * and card warning share SkillPlayer and SlotLabel, and the warning reads its text back out of the
 * usage grid by row and column.
 */
#include "gamescreen/InfoPanels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/Game.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "team/UsageLevels.h"

namespace fb {

namespace {

constexpr int kSkillSlots = 6;
constexpr int kGameLogLimit = kCallLogLength;

std::string InfoTrim(std::string_view text) { return std::string(TrimBlanks(text)); }

// Gives exactly `width` characters, losing the end of a longer text. LeftColumn below pads the
// same way but lets a longer text run over, and RightColumn drops the front instead, so the three
// are not interchangeable.
std::string PadOrCut(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(width, text.size())));
  out.resize(width, ' ');
  return out;
}

std::string LeftColumn(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "m:ss" of whole seconds.
std::string PossessionText(double seconds) {
  // The fraction is dropped rather than rounded, and a negative time reads as 0:00. 125.9 seconds
  // becomes 125 and prints as "2:05".
  const long whole = std::max(0L, static_cast<long>(std::floor(seconds)));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

bool ValidSide(int side) { return side == 1 || side == 2; }

// Both no-team marks are ruled out before the comparison, so an unowned slot cannot match a side
// whose own number happens to be such a mark. The slot is not range-checked here; the caller keeps
// it within the player table.
bool SideOwns(const PlaySide& side, int slot) {
  const std::uint8_t team = side.players[slot].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate && team == side.teamNumber;
}

// A figure of the tendency table: "###.0" keeps one decimal and drops a
// leading zero.
std::string TenthsText(double value) {
  // Only a zero at the very start is removed, after any minus sign: 0.5 gives ".5" and -0.5 gives
  // "-.5", while 10.0 stays "10.0".
  std::string text = fmt::format("{:.1f}", value);
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

// The label formation of the skill slots: the flex formations 1 and 2 read
// as the formation the plan maps them to.
int LabelFormation(const TeamGamePlan& plan, int formation) {
  // An unknown formation becomes 0, which SlotLabel in turn answers with an empty label, so
  // callers need no check of their own.
  if (formation < 1 || formation > kOffenseFormationCount) return 0;
  return EffectiveOffenseFormationOf(plan, formation);
}

std::string SlotLabel(int formation, int slot) {
  if (formation < 1 || formation > kOffenseFormationCount) return {};
  return InfoTrim(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(formation)][static_cast<std::size_t>(slot)]);
}

// The skill player in `slot` of the current offensive formation, 0 none.
int SkillPlayer(const Game& game, const PlaySide& side, int slot) {
  const int formation = game.offense.OffenseFormation;
  if (formation < 1 || formation > kOffenseFormationCount) return 0;
  // The lineup is looked up under the formation as called, not the one LabelFormation maps it to.
  // A number outside the player table counts as an empty slot, so a non-zero result can be used
  // directly as an index into the side's player arrays.
  const int p = side.offenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

void AppendRecentPlays(const Game& game, std::vector<std::string>& lines) {
  // Row 0 of the grid is never shown, hence the size less one. This also holds the count inside
  // the vector if the two disagree, and an empty vector gives -1 and leaves at the next line.
  const int count = std::min(game.situation.DriveGridRowCount, static_cast<int>(game.log.DriveGridRows.size()) - 1);
  if (count < 1) return;
  // Looks at the last 15 rows at most: with 40 rows it starts at 26. Rows skipped below are not
  // made up for by older ones, so fewer lines may appear.
  for (int row = std::max(1, count - 14); row <= count; ++row) {
    const DriveGridRow& r = game.log.DriveGridRows[static_cast<std::size_t>(row)];
    const std::string_view down = r.Column(DriveGridColumn::DownDistance);
    const std::string trimmed = InfoTrim(down);
    // The down's leading digit says whether this row was a snap.
    const bool snap = !trimmed.empty() && std::atoi(trimmed.c_str()) >= 1;
    if (!snap && trimmed != "KO") continue;
    // The trimmed copy serves only the test above; the column's own text goes into the line with
    // its blanks kept. The two play codes are forced to 20 characters each.
    lines.push_back(" " + std::string(down) + std::string(r.Column(DriveGridColumn::Spot)) +
                    std::string(r.Column(DriveGridColumn::Time)) + std::string(r.Column(DriveGridColumn::ResultText)) +
                    " " + PadOrCut(r.Column(DriveGridColumn::OffenseCode), 20) + " " +
                    PadOrCut(r.Column(DriveGridColumn::DefenseCode), 20));
  }
  lines.emplace_back();
}

// Each row starts its figures at a column chosen to suit their width, so that the visitor's
// figures end at column 17 and the home side's at 23. "Rushing" starts at 15 with three
// characters, "Penalties" at 12 with six; both end at 17. Changing a width means moving the start
// column too.
void AppendBox(const Game& game, std::vector<std::string>& lines) {
  const PerGameTables& t = game.tables;
  // Labels start a few characters in; figures stand at fixed columns.
  auto row = [&](const std::string& label, std::size_t column, const std::string& figures) {
    // `column` counts from 1, so the label is padded to one character less: for column 15 the line
    // is filled to 14. A label that is already longer is not cut and pushes its figures right.
    std::string line = " " + label;
    if (line.size() < column - 1) line.resize(column - 1, ' ');
    lines.push_back(line + figures);
  };
  auto pair = [](int v, int h) { return RightColumn(std::to_string(v), 3) + "   " + RightColumn(std::to_string(h), 3); };
  const std::string visitor = InfoTrim(game.Side(1).team.abbreviation);
  const std::string home = InfoTrim(game.Side(2).team.abbreviation);
  row("", 15, RightColumn(visitor, 3) + "   " + RightColumn(home, 3));
  row("First Downs", 15, pair(t.FirstDowns[1], t.FirstDowns[2]));
  row("Rushing", 15, pair(t.TeamRushYards[1], t.TeamRushYards[2]));
  // The same tally is taken off the passing yards here and in the total below, which keeps the
  // printed Total equal to Rushing plus Passing. Change both together.
  row("Passing", 15, pair(t.TeamPassYards[1] - t.YardageTally[1], t.TeamPassYards[2] - t.YardageTally[2]));
  row("Total", 15,
      pair(t.TeamRushYards[1] + t.TeamPassYards[1] - t.YardageTally[1],
           t.TeamRushYards[2] + t.TeamPassYards[2] - t.YardageTally[2]));
  auto joined = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
  row("Penalties", 12,
      RightColumn(joined(t.PenaltiesBySide[1], t.PenaltyYardsBySide[1]), 6) +
          RightColumn(joined(t.PenaltiesBySide[2], t.PenaltyYardsBySide[2]), 6));
  row("Turnovers", 15, pair(t.GameTurnovers[1], t.GameTurnovers[2]));
  const PlayBoxFlow& f = game.flow;
  row("Third Down", 13,
      RightColumn(joined(f.ThirdDownConversions[1], f.ThirdDownAttempts[1]), 5) + " " +
          RightColumn(joined(f.ThirdDownConversions[2], f.ThirdDownAttempts[2]), 5));
  row("Fourth Down", 14,
      RightColumn(joined(t.FourthDownConversions[1], t.FourthDownAttempts[1]), 4) + "  " +
          RightColumn(joined(t.FourthDownConversions[2], t.FourthDownAttempts[2]), 4));
  row("Possession", 12,
      RightColumn(PossessionText(t.TimeOfPossession[1]), 6) + " " +
          RightColumn(PossessionText(t.TimeOfPossession[2]), 5));
}

}  // namespace

// Aligns to the right and, when the text is too long, keeps its last characters: "1234" in width 3
// gives "234". The columns stay in line at the cost of the leading digits.
std::string RightColumn(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

std::vector<std::string> InfoBoxLines(const Game& game, InfoBoxMode mode) {
  // Every mode starts below two blank lines, and a mode the switch does not handle returns just
  // those two.
  std::vector<std::string> lines(2);
  switch (mode) {
    case InfoBoxMode::RecentPlays:
      AppendRecentPlays(game, lines);
      break;
    case InfoBoxMode::LastPlay:
      lines.emplace_back();
      // The 19 lines are added whether or not they hold text, so the result has a fixed length of
      // 22. A negative play index is read as play 0.
      for (int line = 1; line <= 19; ++line)
        lines.push_back(" " + std::string(game.log.PlayListLine(line, std::max(0, game.situation.PlayIndex))));
      break;
    case InfoBoxMode::Box:
      AppendBox(game, lines);
      break;
  }
  return lines;
}

// Builds one heading line and then one line for each skill slot, so that line n belongs to slot n.
// Slots 1 to 5 show rushing and receiving as attempts or catches over yards; slot 6 shows
// completions, attempts and passing yards.
PlayerStatsPanel BuildPlayerStatsPanel(const Game& game, int side) {
  PlayerStatsPanel panel;
  if (!ValidSide(side)) return panel;
  const PlaySide& team = game.Side(side);
  panel.teamName = InfoTrim(team.team.city);
  panel.fore = team.misc.primaryColor;
  panel.back = team.misc.secondaryColor;
  panel.lines.push_back("                  Rush   Rec");
  const int formation = side == game.situation.OffenseSide ? game.offense.OffenseFormation : 1;
  const int labels = LabelFormation(team.plan, formation);
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    const int p = SkillPlayer(game, team, slot);
    std::string line = RightColumn(SlotLabel(labels, slot), 3) + " ";
    // An empty slot still gets its line, holding only the label, because leaving it out would
    // shift the later slots up.
    if (p == 0) {
      panel.lines.push_back(line);
      continue;
    }
    const PlayerStatLine& g = team.gameStats[p];
    line += PadOrCut(InfoTrim(team.lastNames[p]), 12) + " ";
    if (slot < kSkillSlots) {
      line += RightColumn(std::to_string(g.rushingAttempts), 2) + "/" + LeftColumn(std::to_string(g.rushingYards), 3) +
              " " + RightColumn(std::to_string(g.receptions), 2) + "/" +
              LeftColumn(std::to_string(g.receivingYards), 3);
    } else {
      line += " " + RightColumn(std::to_string(g.completions), 2) + "/" + std::to_string(g.passAttempts) + "/" +
              std::to_string(g.passingYards) + "  ";
      // Interceptions appear only once there is one, so the usual line stays short.
      if (g.interceptionsThrown > 0) line += " " + std::to_string(g.interceptionsThrown) + " Int";
    }
    panel.lines.push_back(line);
  }
  return panel;
}

// The bounds are inclusive: 4 yards is band 2 and 5 is band 3. A negative distance shares band 5
// with 12 and more. The number is compared directly with the second byte of the call log entries,
// so the bounds here must agree with the bands stored there, and with the texts in
// TendencyBandLabel.
int TendencyBand(int yardsToGo) {
  if (yardsToGo < 0) return 5;
  if (yardsToGo <= 1) return 1;
  if (yardsToGo <= 4) return 2;
  if (yardsToGo <= 8) return 3;
  if (yardsToGo <= 11) return 4;
  return 5;
}

const char* TendencyBandLabel(int band) {
  static constexpr std::array<const char*, 6> kLabels{"", "0-1", "2-4", "5-8", "9-11", "12+"};
  return band >= 1 && band <= 5 ? kLabels[static_cast<std::size_t>(band)] : "";
}

namespace {

// Walks this game's entries and then the season log's used ones.
template <class Visit>
void WalkCallLogs(const std::array<CallLogEntry, kCallLogLength + 1>& game, int count, const ScoutingLog& season,
                  Visit visit) {
  // The game log is filled from index 1, so entry 0 is not visited, and the clamp keeps a count
  // beyond the table's length from reading past its end.
  const int used = std::clamp(count, 0, kGameLogLimit);
  for (int k = 1; k <= used; ++k) visit(std::span<const std::uint8_t>(game[static_cast<std::size_t>(k)]));
  for (int k = 0; k < ScoutingLog::kEntryCount; ++k) {
    const std::span<const std::uint8_t> entry(season.entries.data() + static_cast<std::size_t>(k) * ScoutingLog::kEntryLength,
                                              ScoutingLog::kEntryLength);
    // The first season entry whose leading byte is not 1 to 4 ends the walk, so used entries have
    // to stand together at the front; one placed after a gap would not be counted.
    if (entry[0] == 0 || entry[0] > 4) break;
    visit(entry);
  }
}

// Writes rows 1 to 12 as percentages of the total and the total itself in row 14. A count of zero
// leaves the cell blank rather than ".0". With 3 of 8 entries the cell reads " 37.5". Rows may
// overlap, so a column need not add up to 100.
void WriteShares(SituationTendencies& t, std::size_t column, const std::array<int, 13>& counts, int total) {
  for (std::size_t row = 1; row <= 12; ++row) {
    t.cells[row][column].clear();
    if (total > 0 && counts[row] > 0) t.cells[row][column] = " " + TenthsText(100.0 * counts[row] / total);
  }
  t.cells[14][column] = total > 0 ? std::to_string(total) : std::string();
}

// Reads a figure back from its printed cell; atof skips the leading blank and accepts ".5".
// Summaries built from it are therefore rounded twice: 37.46 is printed as 37.5 and then as 38.
double CellFigure(const std::string& cell) { return cell.empty() ? 0 : std::atof(cell.c_str()); }

std::string WholeFigure(const std::string& cell) {
  if (InfoTrim(cell).empty()) return {};
  return fmt::format("{:.0f}", CellFigure(cell));
}

const char* Ordinal(int down) {
  static constexpr std::array<const char*, 5> kOrdinals{"", "1st", "2nd", "3rd", "4th"};
  return down >= 1 && down <= 4 ? kOrdinals[static_cast<std::size_t>(down)] : "";
}

}  // namespace

// Fills a table whose columns 0 and 1 are the offence's labels and figures and 2 and 3 the
// defence's, counting only logged calls with the current down and distance band. The summary line
// is then composed from the finished cells, so it has to come after both columns are written.
SituationTendencies BuildSituationTendencies(const Game& game) {
  SituationTendencies t;
  const GameSituation& s = game.situation;
  if (!ValidSide(s.OffenseSide)) return t;
  // If the recorded defence is invalid or equals the offence, the other side is taken: 3 - 1 is 2
  // and 3 - 2 is 1.
  const int defenseSide = ValidSide(s.DefenseSide) && s.DefenseSide != s.OffenseSide ? s.DefenseSide : 3 - s.OffenseSide;
  t.built = true;
  t.band = TendencyBand(s.YardsToGo);
  t.heading = InfoTrim("Down:" + fmt::format("{:>2}", s.Down) + "        To Go: " + TendencyBandLabel(t.band));

  const PlaySide& offense = game.Side(s.OffenseSide);
  const PlaySide& defense = game.Side(defenseSide);
  const int offenseFormation = game.offense.OffenseFormation;
  const int defenseFormation = game.defense.DefenseFormation;
  const bool offenseCalling = s.PlayBoxState == PlayBoxCode::Offense;
  std::string offenseName;
  if (offenseFormation >= 1 && offenseFormation <= kOffenseFormationCount)
    offenseName = std::string(kFormationTables.offenseFormationNames[static_cast<std::size_t>(
        EffectiveOffenseFormationOf(offense, offenseFormation))]);
  // While the offence is calling, the defence's formation name is withheld and "Situation" stands
  // in its place, matching the count below, which then takes in calls from all its formations.
  std::string defenseName = "Situation";
  if (!offenseCalling && defenseFormation >= 1 && defenseFormation <= kDefenseFormationCount)
    defenseName = std::string(kFormationTables.defenseFormationNames[static_cast<std::size_t>(
        EffectiveDefenseFormationOf(defense, defenseFormation))]);
  t.cells[0][0] = " " + InfoTrim(offense.team.abbreviation) + ": " + InfoTrim(offenseName);
  t.cells[0][2] = " " + InfoTrim(defense.team.abbreviation) + ": " + InfoTrim(defenseName);
  // The position of a label is its row number, and the counters below use the same numbers. Moving
  // a label here means moving its counter as well. Row 13 has no label and gets no figure.
  static constexpr std::array<const char*, 15> kOffenseLabels{
      "", " Pass", "", " Screen", " Short", " Medium", " Long", " Bomb", " Misc-Pass", " Draw", " Inside",
      " Outside", " Misc-Run", "", " Plays"};
  static constexpr std::array<const char*, 15> kDefenseLabels{
      "", " Basic", " Run", " Pass", " Prevent", " Goal Line", "", " Blitz", " Keyed", " Doubled", " Cover Short",
      " Cover Deep", " Avg DB Tot", "", " Plays"};
  for (std::size_t row = 1; row < 15; ++row) {
    t.cells[row][0] = kOffenseLabels[row];
    t.cells[row][2] = kDefenseLabels[row];
  }

  // The offence: a platoon formation 1 to 3 matches any of them.
  std::array<int, 13> counts{};
  int total = 0;
  const bool platoon = offenseFormation >= 1 && offenseFormation <= 3;
  WalkCallLogs(game.tables.OffenseCallLogs[s.OffenseSide], game.tables.OffenseCallCount[s.OffenseSide],
               offense.load.scoutOffense, [&](std::span<const std::uint8_t> e) {
                 if (e[7] != 0 || e[0] != s.Down || e[1] != t.band) return;
                 if (platoon ? e[3] > 3 : e[3] != offenseFormation) return;
                 // The total rises before the code is sorted, so a call that fits none of the rows
                 // still lowers the shares of the others.
                 ++total;
                 const int code = e[4];
                 if (code >= 21 && code <= 29) ++counts[1];
                 if (code == 1) ++counts[9];
                 if (code >= 2 && code <= 4) ++counts[10];
                 if (code == 5 || code == 6) ++counts[11];
                 if (code == 7 || code == 9) ++counts[12];
                 // Codes 21 to 25 land on rows 3 to 7, Screen to Bomb: 23 - 18 is 5, Medium. They
                 // have already been counted in row 1, which covers passes as a whole.
                 if (code >= 21 && code <= 25) ++counts[static_cast<std::size_t>(code - 18)];
                 if (code == 26 || code == 29) ++counts[8];
               });
  WriteShares(t, 1, counts, total);

  // The defence: while the offence calls, every formation counts.
  counts = {};
  total = 0;
  int backs = 0;
  WalkCallLogs(game.tables.DefenseCallLogs[defenseSide], game.tables.DefenseCallCount[defenseSide],
               defense.load.scoutDefense, [&](std::span<const std::uint8_t> e) {
                 if (e[9] != 0 || e[0] != s.Down || e[1] != t.band) return;
                 if (e[3] != defenseFormation && !offenseCalling) return;
                 ++total;
                 if (e[4] >= 1 && e[4] <= 5) ++counts[e[4]];
                 if (e[6] > 0) ++counts[7];
                 if (e[7] == 1) ++counts[8];
                 if (e[7] == 2) ++counts[9];
                 if (e[5] == 2 || e[5] == 5) ++counts[10];
                 if (e[5] == 3 || e[5] == 6) ++counts[11];
                 if (e[3] >= 1 && e[3] <= kDefenseFormationCount)
                   backs += kFormationTables.formationDBCount[static_cast<std::size_t>(e[3])];
               });
  WriteShares(t, 3, counts, total);
  // Row 12 is an average, not a share, and must be written after WriteShares, which clears that
  // cell. 45 backs over 10 calls give " 4.5".
  t.cells[12][3] = total > 0 ? " " + TenthsText(static_cast<double>(backs) / total) : std::string();

  if (total > 0) {
    const std::string situation = std::string("(") + Ordinal(s.Down) + ", " + TendencyBandLabel(t.band) + ")";
    // The side making its call reads about its opponent: the defence sees the offence's habits and
    // the offence the defence's. In any other state only the down and distance are given.
    if (s.PlayBoxState == PlayBoxCode::Defense) {
      std::string text = InfoTrim(offense.team.city) + " Offense " + situation + "    " + "Pass " +
                         WholeFigure(t.cells[1][1]) + "%  ";
      auto add = [&](const char* label, double figure) {
        if (figure > 0) text += label + fmt::format("{:.0f}", figure) + "%";
      };
      add("   Scr ", CellFigure(t.cells[3][1]));
      add("   Sho ", CellFigure(t.cells[4][1]));
      add("   Med ", CellFigure(t.cells[5][1]));
      // Long and Bomb are merged into one figure here although the table keeps them apart. A sum
      // of zero is left out by `add`, label included.
      add("   Lg/Bmb ", CellFigure(t.cells[6][1]) + CellFigure(t.cells[7][1]));
      add("    Draw ", CellFigure(t.cells[9][1]));
      t.summary = text;
    } else if (offenseCalling) {
      std::string text = InfoTrim(defense.team.city) + " Defense " + situation + "    " + "DB Avg " +
                         fmt::format("{:.1f}", CellFigure(t.cells[12][3]));
      auto add = [&](const char* label, double figure) {
        if (figure > 0) text += label + fmt::format("{:.0f}", figure) + "%";
      };
      add("     Run ", CellFigure(t.cells[2][3]));
      add("     Pass ", CellFigure(t.cells[3][3]));
      add("     Blitz ", CellFigure(t.cells[7][3]));
      t.summary = text;
    } else {
      t.summary = situation;
    }
  }
  return t;
}

// Lists a side's tired, hurt and inactive players beneath a heading. `cells` and `players` grow
// together, so the entry at a row's index tells which player the row shows; the heading has 0.
SideGrid BuildOutGrid(const Game& game, int side, bool fatigueMeterRule) {
  SideGrid grid;
  if (!ValidSide(side)) return grid;
  const PlaySide& team = game.Side(side);
  const bool playing = game.modes.GameStarted && !game.modes.GameOver;
  grid.fore = team.misc.primaryColor;
  grid.back = team.misc.secondaryColor;
  grid.cells.push_back({"    " + InfoTrim(team.team.city)});
  grid.players.push_back(0);
  auto outToday = [&](int p) { return team.gameStats[p].games > 0 && team.gameStats[p].injuryMarker == 1; };
  // The pass number is the sort key, so no separate sort is needed: 0 lists tired players, 1 to
  // 100 plays left to miss, 101 to 151 one to 51 games to miss, and 152 the inactive list. Someone
  // out for 5 plays comes up in pass 5, someone out for 2 games in pass 102. A player who meets
  // several conditions is listed once for each.
  for (int pass = 0; pass <= 152; ++pass) {
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!SideOwns(team, p)) continue;
      const PlayerRecord& r = team.players[p].player;
      const double meter = team.fatigueMeter[p];
      const int playsOut = team.playsOut[p];
      int injuryGames = r.injuryGames;
      // A player put out today may have no games on his record yet. Counting him as one game
      // places him in pass 101. Only the local copy changes, so the tests on the record below
      // still see 0.
      if (playing && injuryGames == 0 && outToday(p)) injuryGames = 1;
      bool listed = false;
      if (pass == 0)
        listed = fatigueMeterRule && meter < 79.5 && r.injuryGames == 0 && !outToday(p) && playsOut == 0;
      else if (pass <= 100)
        listed = playsOut == pass;
      else if (pass <= 151)
        listed = injuryGames == pass - 100;
      else
        listed = r.status == kInactiveListMark;
      if (!listed) continue;

      std::string position = InfoTrim(r.offensePosition);
      if (position.empty()) position = InfoTrim(r.defensePosition);
      if (position.empty()) position = InfoTrim(r.specialTeamsPosition);
      // The status starts as the fatigue percentage and each later test that holds replaces it, so
      // the order sets the rank: plays out, games out, ejected, out today, and finally the
      // inactive mark.
      std::string status = std::to_string(static_cast<int>(std::floor(meter + 0.5))) + "%";
      if (r.injuryGames == 0 && playsOut > 0) {
        const std::string letter = InfoTrim(team.players[p].depth.injuryStatus);
        // The letters are matched by case, and an unlisted one leaves the status empty instead of
        // falling back to the percentage.
        status = letter == "P"   ? "Inj-P"
                 : letter == "D" ? "Inj-D"
                 : letter == "Q" ? "Inj-Q"
                 : letter == "o" ? "Out"
                 : letter == "R" ? "Temp"
                                 : "";
      }
      if (r.injuryGames > 0) status = "Inj-" + std::to_string(r.injuryGames);
      if (playing && game.tables.EjectedPlayers[side][p] == 1) status = "Eject";
      if (playing && outToday(p)) status = "Out";
      if (pass == 152) status = "I/A";
      // The outer trim removes the blank left over when the position or the status is empty.
      const std::string text = InfoTrim(position + " " + InfoTrim(team.shortNames[p]) + " " + status);
      grid.cells.push_back({(r.injuryGames > 0 ? "X " : "  ") + text});
      grid.players.push_back(p);
    }
  }
  return grid;
}

// Adds four parts, each held between 0 and 2.375, and rounds to one decimal. For 20 of 30, 250
// yards, 2 touchdowns and 1 interception the parts are about 1.833, 1.333, 1.542 and 1.333; their
// sum 6.042 times 16.666 gives 100.7. With the four parts at their limit the result is 158.3. No
// attempts gives 0, which also avoids dividing by zero.
double PasserRating(int attempts, int completions, int yards, int touchdowns, int interceptions) {
  if (attempts <= 0) return 0;
  auto held = [](double x) { return std::clamp(x, 0.0, 2.375); };
  const double n = attempts;
  const double a = held((completions / n * 100 - 30) / 47.5 * 2.375);
  const double b = held(touchdowns / n * 100 * 0.2);
  const double c = held((9.5 - interceptions / n * 100) / 9.5 * 2.375);
  const double d = held((yards / n - 3) / 9.5 * 2.375);
  const double rating = std::floor((a + b + c + d) * 16.666 * 10 + 0.5) / 10;
  return std::max(0.0, rating);
}

SideGrid BuildSeasonComparison(const Game& game, int side, bool wideScreen) {
  SideGrid grid;
  if (!ValidSide(side)) return grid;
  const PlaySide& team = game.Side(side);
  const TeamRecord& r = team.team;
  grid.fore = team.misc.primaryColor;
  grid.back = team.misc.secondaryColor;
  const std::string pad = wideScreen ? "     " : "";
  grid.cells.push_back({InfoTrim(r.abbreviation), pad + "  Off", pad + "  Def"});
  static constexpr std::array<const char*, 12> kLabels{"Pts",  "Yards", "Run", "Ave", "Pass",   "Rate",
                                                       "Comp%", "TD%",  "Int%", "To", "Third%", "Play"};
  // The labelled rows are made first with blank figures, so a team without games still shows its
  // labels, and the loop below can fill cells by index.
  for (const char* label : kLabels) grid.cells.push_back({label, "", ""});
  const int games = r.won + r.lost + r.tied;
  if (games <= 0) return grid;
  struct Totals {
    TeamTotal points, rushAttempts, rushYards, passAttempts, completions, passYards, touchdowns, interceptions,
        sacked, sackYards, turnovers, thirdPlayed, thirdConverted;
  };
  // Both sets are filled by position, so their order must follow the members of Totals; a swapped
  // pair would compile and show the wrong figure.
  static constexpr Totals kOwn{kPointsScored,   kRushingAttempts,      kRushingYards,   kPassAttempts,
                               kCompletions,    kPassingYards,         kTouchdownPasses, kInterceptionsThrown,
                               kTimesSacked,    kSackYardsLost,        kTurnovers,      kThirdDownsPlayed,
                               kThirdDownsConverted};
  static constexpr Totals kOpponents{kPointsAllowed,
                                     kOpponentRushingAttempts,
                                     kOpponentRushingYards,
                                     kOpponentPassAttempts,
                                     kOpponentCompletions,
                                     kOpponentPassingYards,
                                     kOpponentTouchdownPasses,
                                     kOpponentInterceptionsThrown,
                                     kOpponentTimesSacked,
                                     kOpponentSackYardsLost,
                                     kOpponentTurnovers,
                                     kOpponentThirdDownsPlayed,
                                     kOpponentThirdDownsConverted};
  auto figure = [](double x) { return fmt::format("{:.1f}", x); };
  auto share = [](int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole * 100 : 0.0; };
  for (std::size_t column = 1; column <= 2; ++column) {
    const Totals& k = column == 1 ? kOwn : kOpponents;
    const int rushAttempts = r.Total(k.rushAttempts), rushYards = r.Total(k.rushYards);
    const int attempts = r.Total(k.passAttempts), completions = r.Total(k.completions);
    const int passYards = r.Total(k.passYards), sackYards = r.Total(k.sackYards);
    // Sacks are added to rushes and passes as plays of their own, and their lost yards come off
    // the yardage, so the average per play takes account of both.
    const int plays = rushAttempts + attempts + r.Total(k.sacked);
    // The values stand in the order of kLabels, since row n + 1 receives value n. Yards, Pass and
    // Play are net of sack yards, while the passer rating uses the gross passing yards.
    const std::array<double, 12> values{
        static_cast<double>(r.Total(k.points)) / games,
        static_cast<double>(rushYards + passYards - sackYards) / games,
        static_cast<double>(rushYards) / games,
        rushAttempts > 0 ? static_cast<double>(rushYards) / rushAttempts : 0.0,
        static_cast<double>(passYards - sackYards) / games,
        PasserRating(attempts, completions, passYards, r.Total(k.touchdowns), r.Total(k.interceptions)),
        share(completions, attempts),
        share(r.Total(k.touchdowns), attempts),
        share(r.Total(k.interceptions), attempts),
        static_cast<double>(r.Total(k.turnovers)) / games,
        share(r.Total(k.thirdConverted), r.Total(k.thirdPlayed)),
        plays > 0 ? static_cast<double>(rushYards + passYards - sackYards) / plays : 0.0};
    for (std::size_t row = 0; row < values.size(); ++row) grid.cells[row + 1][column] = figure(values[row]);
  }
  return grid;
}

namespace {

// Gives one to three stars for a penalty level, otherwise "Ok" with the uses left before the next
// limit. Margins of -4, 12 and 40 mean the first limit is passed, so the second gives "Ok-12". A
// margin of 0 reads as "Ok-1", and kNoUsageLimit as plain "Ok".
std::string UsageStatus(int level, const UsageMarginRow& margins, int realUses, bool noUsesOverride, bool runStars,
                        int threshold, const LeagueRulesRecord& rules) {
  std::string status;
  if (level > 0) {
    status = std::string(static_cast<std::size_t>(std::min(level, 3)), '*');
  } else {
    status = "Ok";
    int passed = 0;
    for (int k = 1; k <= 3; ++k)
      if (margins[k] < 0) passed = k;
    if (passed < 3) {
      const int next = margins[passed + 1];
      if (next <= 1)
        status = "Ok-1";
      else if (next != kNoUsageLimit)
        status = "Ok-" + std::to_string(next);
    }
  }
  // From here each condition overrides the ones before it, so the order matters: enough real uses
  // clear even the stars, switched-off penalties clear everything so far, and the alternate
  // reality mode has the last word.
  if (noUsesOverride) status = "Ok-1";
  if (runStars) status = "***";
  if (threshold > 0 && realUses >= threshold) status = "Ok";
  if (rules.SeasonUsagePenalties == 0 && rules.GameUsagePenalties == 0) status = "Ok";
  if (rules.AlternateRealityMode != 0) status = "n\\a";
  return status;
}

}  // namespace

SideGrid BuildUsageGrid(const Game& game, int side, const UsageRules& usage) {
  SideGrid grid;
  if (!ValidSide(side)) return grid;
  // The levels only rise while they are computed: raise them on a copy.
  PlaySide team = game.Side(side);
  grid.fore = team.misc.primaryColor;
  grid.back = team.misc.secondaryColor;
  grid.cells.push_back({InfoTrim(team.team.city), "Run", "Rec", "Pass"});
  const GameSituation& s = game.situation;
  int labels = side == s.OffenseSide ? game.offense.OffenseFormation : 1;
  if (ValidSide(s.OffenseSide)) labels = LabelFormation(game.Side(s.OffenseSide).plan, labels);
  const UsageContext context{usage.rules, usage.era, s.GameType, game.modes.GameStarted && !game.modes.GameOver};
  const LeagueRulesRecord& rules = usage.rules;
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    const int p = SkillPlayer(game, team, slot);
    if (p == 0) {
      // The blank row keeps row n belonging to slot n, which CardUsageWarning relies on when it
      // picks a row by marker.
      grid.cells.push_back({"", "", "", ""});
      continue;
    }
    std::vector<std::string> row{InfoTrim(team.lastNames[p]) + " " + SlotLabel(labels, slot)};
    // This must come before the UsageStatus calls, which read the levels it raises on `team`.
    // Without a result the default margins are used.
    const std::optional<UsageMargins> margins = ComputeUsagePenaltyLevels(team, p, context);
    const UsageMargins m = margins.value_or(UsageMargins{});
    const PlayerStatLine& real = PlayerStats(team, StatsKindCode::RealSeason, p);
    const PlayerStatLine& replay = PlayerStats(team, StatsKindCode::ReplaySeason, p);
    const PlayerStatLine& today = PlayerStats(team, StatsKindCode::CurrentGame, p);
    // Someone with no real rushing attempts shows "Ok-1" until he has run in the replay season or
    // today, and three stars from then on, unless a later rule in UsageStatus replaces them.
    const bool noRealRuns = real.rushingAttempts <= 0;
    const bool otherRuns = replay.rushingAttempts > 0 || today.rushingAttempts > 0;
    // The rule's setting counts in steps of 50 attempts, so 4 stands for 200. Receptions below go
    // in steps of 10, and a setting of 0 turns the test off.
    row.push_back(UsageStatus(team.rushingUsageLevel[p], m.RushUsageMargins, real.rushingAttempts,
                              noRealRuns && !otherRuns, noRealRuns && otherRuns, rules.RushingSeasonUsage * 50,
                              rules));
    row.push_back(UsageStatus(team.receivingUsageLevel[p], m.ReceivingUsageMargins, real.receptions,
                              real.receptions == 0, false, rules.ReceivingSeasonUsage * 10, rules));
    row.push_back(UsageStatus(team.passingUsageLevel[p], m.PassUsageMargins, real.passAttempts,
                              real.passAttempts <= 0, false, rules.PassingSeasonUsage * 50, rules));
    grid.cells.push_back(std::move(row));
  }
  return grid;
}

// Picks the kind of usage from the marker's position label and returns a penalty notice, a notice
// that the first limit is near, or an empty text. Labels other than RB, WR, TE and QB give no
// warning.
std::string CardUsageWarning(const Game& game, int marker, const UsageRules& usage) {
  const GameSituation& s = game.situation;
  if (marker < 1 || marker > kSkillSlots || !ValidSide(s.OffenseSide)) return {};
  const int p = SkillPlayer(game, game.Offense(), marker);
  if (p == 0) return {};
  PlaySide copy = game.Offense();
  const UsageContext context{usage.rules, usage.era, s.GameType, game.modes.GameStarted && !game.modes.GameOver};
  const std::optional<UsageMargins> margins = ComputeUsagePenaltyLevels(copy, p, context);
  if (!margins) return {};
  const std::string label = SlotLabel(LabelFormation(copy.plan, game.offense.OffenseFormation), marker);
  // The whole grid is built for a single cell, but only when the margin is close, as the call sits
  // inside that branch.
  auto usageCell = [&](std::size_t column) {
    const SideGrid grid = BuildUsageGrid(game, s.OffenseSide, usage);
    const auto row = static_cast<std::size_t>(marker);
    return row < grid.cells.size() && column < grid.cells[row].size() ? grid.cells[row][column] : std::string();
  };
  auto warning = [&](const char* kind, int level, int margin, int near, const char* usageLabel, std::size_t column) {
    if (level > 0) return std::string(kind) + " Penalty Level " + std::to_string(level) + "!";
    // With no penalty level, a running back 7 uses from the first limit is under 10 and gets
    // "Rushing Usage: Ok-7", provided no override in UsageStatus applies. The column passed in has
    // to match the grid's Run, Rec and Pass order.
    if (margin < near) return std::string(usageLabel) + usageCell(column);
    return std::string();
  };
  if (label == "RB")
    return warning("Rushing", copy.rushingUsageLevel[p], margins->RushUsageMargins[1], 10, "Rushing Usage: ", 1);
  if (label == "WR" || label == "TE")
    return warning("Receiving", copy.receivingUsageLevel[p], margins->ReceivingUsageMargins[1], 5,
                   "Receiving Usage: ", 2);
  if (label == "QB")
    return warning("Passing", copy.passingUsageLevel[p], margins->PassUsageMargins[1], 20, "Passing Usage: ", 3);
  return {};
}

}  // namespace fb
