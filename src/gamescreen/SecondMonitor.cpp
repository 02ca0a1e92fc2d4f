/*
 * Assembles a display-ready view of a running game without changing it. BuildSecondMonitor takes
 * its middle text from CompactBoxLines, which writes both box score sections into one text buffer
 * from a private copy of the game. It then walks sides 1 and 2, pairing formation slots with
 * rostered players to fill an offense and a defense grid, and adds each side's record. Per-side
 * arrays are indexed by side number, so their entry 0 keeps its defaults.
 */
#include "gamescreen/SecondMonitor.h"

#include <cstdio>

#include "postgame/BoxScorePlayerText.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

// Strips blanks only, not tabs, from both ends; text that is empty or all blanks gives an empty
// string. For "  AB ", first is 2 and last is 3, so two characters are kept.
std::string SecondMonitorTrimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Whole values print without a decimal and others with one: 7 gives "7", 7.5 gives "7.5". Exactly
// 10 is still "10"; only values above it become "10+".
std::string RatingText(double value) {
  if (value > 10) return "10+";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, value == static_cast<int>(value) ? "%.0f" : "%.1f", value);
  return buffer;
}

bool KickBox(PlayBoxCode box) {
  return box == PlayBoxCode::Kickoff || box == PlayBoxCode::KickReturn || box == PlayBoxCode::PuntReturn ||
         box == PlayBoxCode::FieldGoal;
}

}  // namespace

std::vector<std::string> CompactBoxLines(const Game& game, BoxTextSettings settings) {
  // A copy: the box text settles tallies in the game it reads.
  Game copy = game;
  // Overrides whatever the caller passed, so the team section is written compact here regardless.
  settings.compact = true;
  FixedColumnText out;
  WriteBoxScoreTeamSection(out, copy, settings);
  WriteBoxScorePlayerPart(out, copy, settings.setup.GameScreenLayout, {.compact = true});
  out.End();
  std::vector<std::string> lines;
  for (const std::string& line : out.Lines()) lines.push_back(" " + line);
  return lines;
}

SecondMonitorView BuildSecondMonitor(const Game& game, BoxTextSettings settings) {
  SecondMonitorView view;
  const GameSituation& s = game.situation;
  view.caption =
      SecondMonitorTrimmed(game.Side(1).team.nickname) + " @ " + SecondMonitorTrimmed(game.Side(2).team.nickname);

  view.boxLines = CompactBoxLines(game, settings);

  const bool kick = KickBox(s.PlayBoxState);
  for (int side : {1, 2}) {
    const PlaySide& team = game.Side(side);
    auto& grids = view.grids[static_cast<std::size_t>(side)];
    // Only the side on offense, outside kicking plays, takes its players from the current
    // formation; otherwise lineup 1 is used. Defense follows the same rule below.
    const int offenseFormation =
        !kick && side == s.OffenseSide ? game.offense.OffenseFormation : 1;
    const int defenseFormation =
        !kick && side == s.DefenseSide ? game.defense.DefenseFormation : 1;
    const int shownOffense = game.offense.OffenseFormation;
    const int shownDefense = game.defense.DefenseFormation;
    grids[0].heading = SecondMonitorTrimmed(team.team.nickname) + " Offense";
    grids[1].heading = "Defense";
    for (SecondMonitorGrid& grid : grids) {
      grid.back = team.misc.secondaryColor;
      grid.text = team.misc.primaryColor;
    }
    for (int k = 1; k <= 11; ++k) {
      LineupGridRow offense;
      LineupGridRow defense;
      // Slot labels accept formation 0, while the player lookups below start at 1. Out of range,
      // the label stays empty.
      if (shownOffense >= 0 && shownOffense <= kOffenseFormationColumns)
        offense.position = std::string(kFormationTables.offenseSlotPositions[static_cast<std::size_t>(shownOffense)]
                                                                             [static_cast<std::size_t>(k)]);
      if (shownDefense >= 0 && shownDefense <= kDefenseFormationCount)
        defense.position = std::string(kFormationTables.defenseSlotPositions[static_cast<std::size_t>(shownDefense)]
                                                                             [static_cast<std::size_t>(k)]);
      if (offenseFormation >= 1 && offenseFormation <= kOffenseFormationCount) {
        const int p = team.offenseLineups[offenseFormation][k];
        // Slots count from 1 but rows are appended from 0, so players[k] belongs to rows[k - 1].
        grids[0].players[static_cast<std::size_t>(k)] = p;
        if (p != 0) {
          const PlayerRatingsRecord& r = team.players[p].ratings;
          offense.player = SecondMonitorTrimmed(team.firstNames[p]) + " " + SecondMonitorTrimmed(team.lastNames[p]);
          // Slots 1 to 5 show receiving, 7 to 11 the mean of both blocking ratings (7 and 8 give
          // 7.5), and slot 6 a name alone.
          if (k <= 5) offense.player += " " + RatingText(r.receivingRating);
          if (k >= 7) offense.player += " " + RatingText((r.runBlockRating + r.passBlockRating) / 2.0);
        }
      }
      if (defenseFormation >= 1 && defenseFormation <= kDefenseFormationCount) {
        const int p = team.defenseLineups[defenseFormation][k];
        grids[1].players[static_cast<std::size_t>(k)] = p;
        if (p != 0)
          defense.player = SecondMonitorTrimmed(team.firstNames[p]) + " " + SecondMonitorTrimmed(team.lastNames[p]) +
                           " " + RatingText(team.players[p].ratings.totalDefenseRating);
      }
      // Added even when no player was found, which keeps every grid at 11 rows.
      grids[0].rows.push_back(offense);
      grids[1].rows.push_back(defense);
    }
    const TeamRecord& record = team.team;
    // A side with no games recorded keeps an empty record and tip.
    if (record.won != 0 || record.lost != 0 || record.tied != 0) {
      std::string text = std::to_string(record.won) + "-" + std::to_string(record.lost);
      if (record.tied != 0) text += "-" + std::to_string(record.tied);
      view.records[static_cast<std::size_t>(side)] = text;
      view.recordTips[static_cast<std::size_t>(side)] =
          SecondMonitorTrimmed(record.city + " " + record.nickname) + " record: " + text;
    }
  }
  return view;
}

}  // namespace fb
