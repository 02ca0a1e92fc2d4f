/*
 * Compares two loaded teams with a folder's roster files and stops at the first difference. The
 * sides are read and checked in turn, so a difference on side 1 is reported before side 2's file
 * is read. Within a side the team settings come first, then the players in slot order, ratings
 * before statistics. The outcome is a verdict with its texts, or nullopt when a file gave no
 * roster.
 */
#include "office/VerifyTeamData.h"

#include <tuple>

#include "office/SeasonBrowse.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kMismatchTitle = "Teams DO NOT match!";

// std::tie holds references, so two keys compare field by field without copying; a key must not
// outlive its block. The season year byte belongs to this key, so a different year is reported as
// a ratings difference.
auto RatingsKey(const PlayerBlock& b) {
  return std::tie(b.ratings.runDefenseRating, b.ratings.passRushRating, b.ratings.passDefenseRating,
                  b.ratings.runBlockRating, b.ratings.passBlockRating, b.player.rushingStyle, b.player.kickoffAverage,
                  b.player.kickoffReturnAdjustment, b.realSeason.seasonYearByte);
}

// Only the fields tied here are compared; a new statistic takes part once it is added to the list.
auto StatisticsKey(const PlayerStatLine& s) {
  return std::tie(s.sacks, s.stuffs, s.fumbles, s.fumbleReturnTouchdowns, s.fumblesRecovered, s.passAttempts,
                  s.completions, s.interceptionsThrown, s.timesSacked, s.passingYards, s.passingTouchdowns,
                  s.longestPass, s.rushingAttempts, s.rushingYards, s.rushingTouchdowns, s.longestRun, s.receptions,
                  s.receivingYards, s.receivingTouchdowns, s.longestReception, s.interceptions,
                  s.interceptionReturnYards, s.interceptionReturnTouchdowns, s.longestInterceptionReturn, s.kickReturns,
                  s.kickReturnYards, s.kickReturnTouchdowns, s.longestKickReturn, s.puntReturns, s.puntReturnYards,
                  s.puntReturnTouchdowns, s.longestPuntReturn, s.fieldGoalsAttempted, s.fieldGoalsMade,
                  s.longestFieldGoal, s.punts, s.puntingYards, s.puntsReturned, s.longestPunt, s.puntsBlocked);
}

// Lets names that differ only in the blanks around them count as equal, such as "Smith" and "Smith
// ".
std::string VerifyTeamDataTrimmed(const std::string& text) { return std::string(TrimBlanks(std::string_view(text))); }

// The first difference of one side, empty when it matches.
std::optional<std::string> SideDifference(const PlaySide& side, const BrowsedRoster& file) {
  const std::string team = VerifyTeamDataTrimmed(side.team.city);
  if (file.team.penaltySetting != side.team.penaltySetting) return team + " penalty rating doesn't match!";
  if (file.team.scheduleStrength != side.team.scheduleStrength)
    return team + " strength of schedule rating doesn't match!";
  if (file.team.seasonYear != side.team.seasonYear) return team + " team year doesn't match!";

  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& stored = file.players[slot];
    const PlayerBlock& loaded = side.players[slot];
    // Goes by the file's team number: empty slots and players the file has elsewhere are passed
    // over.
    if (stored.player.teamNumber == 0 || stored.player.teamNumber != side.teamNumber) continue;
    const std::string name = VerifyTeamDataTrimmed(stored.player.fullName);
    // Players are paired by slot, then confirmed by name. A slot that has since gone to someone
    // else is skipped, and the player is not looked for in other slots.
    if (name.empty() || name != VerifyTeamDataTrimmed(loaded.player.fullName)) continue;
    const std::string who = VerifyTeamDataTrimmed(loaded.player.shortName) + " (" + team + ")";
    if (RatingsKey(stored) != RatingsKey(loaded)) return who + " RATINGS don't match the current game files!";
    if (StatisticsKey(stored.realSeason) != StatisticsKey(loaded.realSeason))
      return who + " REAL LIFE STATISTICS don't match the current game files!";
  }
  return std::nullopt;
}

}  // namespace

// Keeps "could not compare" (nullopt) apart from "does not match" (a verdict with match false);
// callers must test for a value first.
std::optional<TeamDataVerdict> VerifyTeamData(const PlaySide& side1, const PlaySide& side2,
                                              const std::filesystem::path& folder, Prompt& prompt) {
  for (const PlaySide* side : {&side1, &side2}) {
    // The loaded side's team number picks the team to read from the folder.
    const auto file = ReadSeasonRoster(folder, side->teamNumber, prompt);
    if (!file) return std::nullopt;
    if (auto difference = SideDifference(*side, *file))
      return TeamDataVerdict{false, std::string(kMismatchTitle), std::move(*difference)};
  }
  return TeamDataVerdict{true, "Teams match.", "Both teams match the files in " + folder.string()};
}

std::string VerifyTeamDataPrompt(const PlaySide& side1, const PlaySide& side2) {
  return "Choose a folder to verify ratings and real life statistics for " + VerifyTeamDataTrimmed(side1.team.city) +
         " and " + VerifyTeamDataTrimmed(side2.team.city) + ".";
}

}  // namespace fb
