/*
 * Writes a player's counts and shares into prepared stat grids, and words his last game as a
 * single caption. The three fill functions leave a cell as it was prepared when its figure is
 * zero, so the row numbers here must agree with the labels set beforehand. Game highs and the last
 * game come from the side's game data by slot and are read through Item. BuildLastGameLine tries
 * rushing and receiving, then passing, then defence, and the order decides which text wins.
 */
#include "reports/playercard/LinePlayGrids.h"

#include <string_view>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "store/TeamList.h"

namespace fb {

namespace {

// The game items of a player's game highs and last game (`GameStatItem`).
enum GameStatItem : int {
  kRushingAttemptsItem = 1,
  kRushingYardsItem = 2,
  kRushingTouchdownsItem = 3,
  kPassAttemptsItem = 5,
  kCompletionsItem = 6,
  kPassingYardsItem = 7,
  kTouchdownPassesItem = 8,
  kInterceptionsThrownItem = 9,
  kReceptionsItem = 15,
  kReceivingYardsItem = 16,
  kReceivingTouchdownsItem = 17,
  kTacklesItem = 20,
  kSacksItem = 21,
  kInterceptionsItem = 22,
  kFumblesItem = 25,
};

// Items count from 1 and the array from 0: kFumblesItem, 25, reads values[24].
int Item(const std::array<std::int16_t, PlayerGameDataRecord::kCategoryCount>& values, GameStatItem item) {
  return values[static_cast<std::size_t>(item - 1)];
}

std::string Count(int value) { return std::to_string(value); }

bool HoldsTeam(int teamNumber) { return teamNumber >= 1 && teamNumber <= kTeamSlotCount; }

// " Td" for one, " 2 Td" for two: the count only when there is more than one.
std::string Touchdowns(int count) {
  if (count == 1) return " Td";
  if (count > 1) return " " + Count(count) + " Td";
  return "";
}

std::string Framed(std::string_view text) { return " " + std::string(text) + " "; }

}  // namespace

void FillLinePlayGrid(const PlayerCardContext& context, StatGrid& grid) {
  const PlayerBlock& block = context.Player();
  const PlayerLineStats& line = block.lineStats;
  const PlayerStatLine& replay = block.replaySeason;
  const auto nonZero = [&grid](int row, int value) {
    if (value != 0) grid.Cell(row, 1) = Count(value);
  };
  // The count and the yards share one cell, so 5 penalties for 40 yards read "5-40". The count
  // alone decides whether the cell is filled.
  if (line.penalties != 0) grid.Cell(0, 1) = Count(line.penalties) + "-" + Count(line.penaltyYards);
  nonZero(1, line.bigHoles);
  nonZero(2, line.sacksAllowed);
  nonZero(3, line.badRuns);
  nonZero(4, line.kicksBlocked);
  nonZero(5, replay.safeties);
  nonZero(6, replay.twoPointConversions);
  nonZero(7, line.gameCounter);
}

// Column 1 takes his own count and column 2 his percentage of the team's plays or games. Playing
// 30 of 60 plays gives 30 and 50.0.
void FillPlayingTimeGrid(const PlayerCardContext& context, StatGrid& grid) {
  const PlayerDepthRecord& d = context.Player().depth;
  const int games = context.side.load.SideGamesPlayed;
  const auto plays = [&grid](int row, int own, int team) {
    if (own <= 0) return;
    grid.Cell(row, 1) = Count(own);
    // A team count of nothing is read as one play, so his own plays still
    // show as a share.
    grid.Cell(row, 2) = FormatFixed(100.0 * own / (team == 0 ? 1 : team), 1);
  };
  const auto starts = [&grid, games](int row, int own) {
    // Without games there is nothing to divide by, so both cells stay as they were. 12 starts in
    // 16 games give 75.0.
    if (games <= 0 || own == 0) return;
    grid.Cell(row, 1) = Count(own);
    grid.Cell(row, 2) = FormatFixed(100.0 * own / games, 1);
  };
  plays(1, d.offensivePlays[kSeasonElement], d.teamOffensivePlays[kSeasonElement]);
  starts(2, d.gamesStartedOffense[kSeasonElement]);
  plays(3, d.defensivePlays[kSeasonElement], d.teamDefensivePlays[kSeasonElement]);
  starts(4, d.gamesStartedDefense[kSeasonElement]);
}

void FillGameHighsGrid(const PlayerCardContext& context, StatGrid& grid) {
  if (context.outsidePlayer || !HoldsTeam(context.side.teamNumber)) return;
  const auto& highs = context.side.load.gameData[context.slot].bestValues;
  int row = 1;
  // The list order is the order of the grid's rows from 1 on. The row advances even when a high is
  // zero, so a later figure stays beside its own label.
  for (GameStatItem item : {kRushingYardsItem, kReceptionsItem, kReceivingYardsItem, kPassingYardsItem, kTacklesItem}) {
    if (Item(highs, item) > 0) grid.Cell(row, 1) = Count(Item(highs, item));
    ++row;
  }
}

// An empty optional tells the caller to leave the label alone, while a LastGameLine with `visible`
// false is a label with nothing to show. A roster player whose side has no team number in range
// gets the latter.
std::optional<LastGameLine> BuildLastGameLine(const PlayerCardContext& context) {
  if (context.outsidePlayer) return std::nullopt;
  LastGameLine label;
  const int team = context.side.teamNumber;
  if (!HoldsTeam(team)) return label;

  const PlayerGameDataRecord& record = context.side.load.gameData[context.slot];
  const auto f = [&record](GameStatItem item) { return Item(record.lastGameValues, item); };
  const std::string head = "Last Game (" + context.league.teams.TeamCities.OrNone(record.lastGameOpponent) + ")  ";
  // Each call replaces the whole caption, so a later text overrides an earlier one.
  const auto show = [&label](std::string_view text) {
    label.caption = Framed(text);
    label.visible = true;
  };

  // Either kind of touch is enough, and the parts without any are left out. 12 rushes for 85 yards
  // and 2 touchdowns read "Rushing: 12/85 2 Td".
  if (f(kRushingAttemptsItem) + f(kReceptionsItem) > 0) {
    std::string text = head;
    if (f(kRushingAttemptsItem) > 0) {
      text += "Rushing: " + Count(f(kRushingAttemptsItem)) + "/" + Count(f(kRushingYardsItem)) +
              Touchdowns(f(kRushingTouchdownsItem)) + "   ";
    }
    if (f(kReceptionsItem) > 0) {
      text += "Receiving: " + Count(f(kReceptionsItem)) + "/" + Count(f(kReceivingYardsItem)) +
              Touchdowns(f(kReceivingTouchdownsItem)) + "  ";
    }
    if (f(kFumblesItem) > 0) text += "  " + Count(f(kFumblesItem)) + " Fmb";
    show(text);
  }

  // A quarterback who threw is told by his passing, whatever else he did.
  const std::string_view position = TrimBlanks(context.Player().player.offensePosition);
  // Positions such as "QB-RB" pass this test too. Completions come before attempts: "Passing:
  // 18/27   240 Yds   2 Td".
  if (position.starts_with("QB") && f(kPassAttemptsItem) > 0) {
    std::string text = head + "Passing: " + Count(f(kCompletionsItem)) + "/" + Count(f(kPassAttemptsItem)) + "   " +
                       Count(f(kPassingYardsItem)) + " Yds ";
    const int interceptions = f(kInterceptionsThrownItem);
    if (interceptions == 1) text += "  Int";
    if (interceptions > 1) text += "  " + Count(interceptions) + " Int";
    const int touchdowns = f(kTouchdownPassesItem);
    if (touchdowns == 1) text += "  Td";
    if (touchdowns > 1) text += "  " + Count(touchdowns) + " Td";
    text += "  ";
    if (f(kFumblesItem) > 0) text += "   " + Count(f(kFumblesItem)) + " Fmb";
    show(text);
  }

  const int tackles = f(kTacklesItem);
  const int sacks = f(kSacksItem);
  const int interceptions = f(kInterceptionsItem);
  // Defence is told only when no text has been shown yet. Two tackles alone show nothing, but with
  // one sack they read "2 Tackles  Sack".
  if (!label.visible && (tackles > 2 || sacks > 0 || interceptions > 0)) {
    std::string text = head;
    if (tackles == 1) text += "1 Tackle  ";
    if (tackles > 1) text += Count(tackles) + " Tackles  ";
    if (sacks == 1) text += "Sack  ";
    if (sacks > 1) text += Count(sacks) + " Sacks  ";
    if (interceptions == 1) text += "Interception  ";
    if (interceptions > 1) text += Count(interceptions) + " Interceptions  ";
    // The trimmed view points into `text`; Framed copies it into the caption before `text` goes
    // out of scope.
    show(TrimBlanks(std::string_view(text)));
  }
  return label;
}

}  // namespace fb
