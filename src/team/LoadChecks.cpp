/*
 * Checks the records of a team being loaded and resets, in memory, what cannot be true. Separate
 * functions handle the team and its misc record, the per-game counters, each player's records and
 * the won-lost-tied record; implausible figures are mostly set to 0, as a group where they depend
 * on each other. LoadTeamStat2000 then brings in the play breakdowns from the old statistics file.
 * It skips a team without games, so a record that ClearImpossibleSeasonRecord has zeroed
 * beforehand takes nothing from that file.
 */
#include "team/LoadChecks.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {
namespace {

// Season years that a statistics line can only carry by damage: 70 is 1920.
constexpr int kHighestBrokenYearByte = 70;
constexpr int kMostPlausibleGames = 20;

// The array holds two numbers per entry side by side, and kGameElement is the offset of the one to
// clear; the other keeps its value. By default all N / 2 entries are treated, so an array of 20
// has 10. A smaller `entryCount` spares the entries at the end.
template <class T, std::size_t N>
void ClearGameElements(std::array<T, N>& pairs, std::size_t entryCount = N / 2) {
  for (std::size_t entry = 0; entry < entryCount; ++entry) pairs[2 * entry + kGameElement] = 0;
}

// Assigns 0 to each argument in turn, so one call can mix fields of different integer types.
template <class... Field>
void Zero(Field&... fields) {
  ((fields = 0), ...);
}

// Judges a line group by group. One figure out of range clears its whole group, because the
// remaining figures would no longer agree with each other; the other groups stay. Limits are
// exclusive: 4000 rushing yards pass, 4001 clear the rushing group.
void RepairStatLine(PlayerStatLine& s) {
  if (s.rushingAttempts > 1000 || s.rushingYards > 4000 || s.rushingTouchdowns > 99 || s.rushingFirstDowns > 199) {
    Zero(s.longestRun, s.rushingTouchdowns, s.rushingFirstDowns, s.rushingYards, s.rushingAttempts, s.runsOf10Plus);
  }
  // Each touchdown catch is also a reception, so 3 receptions with 4 receiving touchdowns prove
  // damage even though both numbers are small.
  if (s.receivingYards > 5000 || s.receivingTouchdowns > 99 || s.receivingFirstDowns > 199 ||
      s.receptions < s.receivingTouchdowns) {
    Zero(s.longestReception, s.receivingTouchdowns, s.receivingFirstDowns, s.receivingYards, s.receptions,
         s.receptionsOf25Plus, s.drops);
  }
  // Completions are part of the attempts, so 20 completions from 15 attempts clear the group
  // although each is within its own limit.
  if (s.passAttempts > 2000 || s.completions > 1000 || s.passingTouchdowns > 199 || s.interceptionsThrown > 199 ||
      s.passingYards > 9999 || s.passAttempts < s.completions) {
    Zero(s.longestPass, s.passingTouchdowns, s.passingYards, s.completionsOf25Plus, s.completions,
         s.interceptionsThrown, s.timesSacked, s.passAttempts, s.badPasses);
  }
  if (s.kickReturnYards > 4000 || s.kickReturnTouchdowns > 29) {
    Zero(s.kickReturns, s.kickReturnTouchdowns, s.longestKickReturn, s.kickReturnYards);
  }
  if (s.puntReturns > 255 || s.puntReturnYards > 4000 || s.puntReturnTouchdowns > 29) {
    Zero(s.puntReturns, s.puntReturnTouchdowns, s.longestPuntReturn, s.puntReturnYards, s.fairCatches);
  }
  if (s.interceptionReturnYards > 4000 || s.interceptionReturnTouchdowns > 10) {
    Zero(s.interceptions, s.interceptionReturnTouchdowns, s.longestInterceptionReturn, s.interceptionReturnYards);
  }
  // Tackles and forced fumbles have no limit in this test but fall with the group: 100 sacks clear
  // them too.
  if (s.fumbles > 99 || s.fumblesRecovered > 19 || s.fumbleReturnTouchdowns > 9 || s.sacks > 99 || s.hurries > 99 ||
      s.stuffs > 99 || s.passesDeflected > 99) {
    Zero(s.tackles, s.fumbles, s.fumblesRecovered, s.fumbleReturnTouchdowns, s.sacks, s.hurries, s.stuffs,
         s.passesDeflected, s.forcedFumbles);
  }
  // Single fields cleared on their own, whether or not the group failed.
  if (s.passesDeflected > 99) s.passesDeflected = 0;
  if (s.stuffs > 99) s.stuffs = 0;
  if (s.hurries > 99) s.hurries = 0;
  // A second, tighter limit: 800 attempts pass the first test, which allows 1000, and are caught
  // here. Only attempts, yards and touchdowns go; the longest run, first downs and long runs stay.
  if (s.rushingAttempts > 750) Zero(s.rushingAttempts, s.rushingYards, s.rushingTouchdowns);
  // Punting and place kicking form one group, so a longest punt of 120 also clears the field
  // goals, extra points and two-point conversions.
  if (s.puntingYards > 8000 || s.longestPunt > 99 || s.puntsBlocked > 30 || s.fieldGoalsMade50Plus > 30) {
    Zero(s.puntTouchbacks, s.puntsBlocked, s.punts, s.puntingYards, s.puntsReturned, s.puntReturnYardsAllowed,
         s.longestPunt, s.puntsInside20, s.extraPointsAttempted, s.extraPointsMade, s.fieldGoalsAttempted,
         s.fieldGoalsMade, s.longestFieldGoal, s.fieldGoalsMade40Plus, s.fieldGoalsAttempted40Plus,
         s.fieldGoalsMade50Plus, s.fieldGoalsAttempted50Plus, s.twoPointConversions);
  }
}

// Tells whether the line shows that the player took part, which ValidatePlayerRecords uses to
// correct a games count of 0.
bool HasActivity(const PlayerStatLine& s) {
  return s.rushingAttempts != 0 || s.receptions != 0 || s.passAttempts != 0 || s.tackles != 0 || s.interceptions != 0 ||
         s.kickReturns != 0 || s.puntReturns != 0;
}

// Tests the upper limit only; a negative entry passes, as a loss of yards may.
template <class T, std::size_t N>
bool AllAtMost(const std::array<T, N>& table, int limit) {
  return std::all_of(table.begin(), table.end(), [limit](T v) { return v <= limit; });
}

// Empties the tables but keeps the record's slot and side. The gaining runs go too, though
// HasPlausibleTables does not test them.
void ClearTables(PlayerGameRecord& r) {
  r.passAttempts = r.passingYards = r.receivingYards = r.rushingYards = {};
  r.completions = r.touchdownPasses = r.interceptionsThrown = r.timesSacked = r.passTargets = r.receptions =
      r.receivingTouchdowns = r.runs = r.rushingTouchdowns = r.gainingRuns = {};
}

// Completions are stored as bytes but go into a 16-bit table, and arrays with different element
// types cannot be assigned to each other.
void CopyWidening(const PlayerGameRecord::ByteKinds& from, std::array<std::int16_t, 10>& to) {
  std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

// Corrects the two records together, since the further won, lost and tied counts in the misc
// record may not exceed the team's own: 9 further wins beside 7 wins become 0, not 7.
void ValidateTeamRecord(TeamRecord& team, TeamMiscRecord& misc, std::string_view slotCity) {
  if (misc.furtherWon > team.won) misc.furtherWon = 0;
  if (misc.furtherLost > team.lost) misc.furtherLost = 0;
  if (misc.furtherTied > team.tied) misc.furtherTied = 0;
  // Contact details the user never chose to keep.
  if (team.informationSaved != 1) {
    team.contactStreet.clear();
    team.contactCity.clear();
    team.contactState.clear();
    team.contactPostalCode.clear();
    team.contactTelephone.clear();
    team.contactEmail.clear();
  }
  // True for an empty abbreviation as well as a blank one. "Chicago" gives "Chi"; a city shorter
  // than three letters is taken whole.
  if (team.abbreviation.find_first_not_of(' ') == std::string::npos) {
    team.abbreviation = std::string(slotCity.substr(0, 3));
  }
  // A level code that is none of the three known ones makes the team professional.
  if (team.levelCode != kDevelopmentLeague && team.levelCode != kProfessionalLeague &&
      team.levelCode != kCollegeLeague) {
    team.levelCode = std::string(kProfessionalLeague);
  }
  // Each flag byte is tested and set by itself, in all three groups.
  for (auto* flags : {&team.flags223, &team.flags233, &team.flags283}) {
    // Only a 0 is raised to 1; other values stay as they are.
    for (auto& flag : *flags) {
      if (flag == 0) flag = 1;
    }
  }
  misc.validatedMark = TeamMiscRecord::kValidatedMark;
}

// Clears the game element of each counter and leaves its partner alone. The fields are listed by
// hand, so a new counter must be added here or it will carry over into the next game.
void ResetTeamMiscCounters(TeamMiscRecord& misc) {
  for (auto* pair : {&misc.pair67,
                     &misc.pair71,
                     &misc.pair339,
                     &misc.pair343,
                     &misc.pair347,
                     &misc.pair479,
                     &misc.pair483,
                     &misc.pair487,
                     &misc.pair491,
                     &misc.pair495,
                     &misc.pair503,
                     &misc.pair507,
                     &misc.pair511,
                     &misc.pair515,
                     &misc.pair519,
                     &misc.rushingFirstDowns,
                     &misc.passingFirstDowns,
                     &misc.penaltyFirstDowns,
                     &misc.opponentRushingFirstDowns,
                     &misc.opponentPassingFirstDowns,
                     &misc.opponentPenaltyFirstDowns,
                     &misc.fourthDownsTried,
                     &misc.fourthDownsMade,
                     &misc.opponentFourthDownsTried,
                     &misc.opponentFourthDownsMade}) {
    ClearGameElements(*pair);
  }
  // The list above can hold pointers of one type only; a field with another length or element type
  // needs a call of its own.
  ClearGameElements(misc.pairs75);
  ClearGameElements(misc.pairs103);
  ClearGameElements(misc.pairs127);
  ClearGameElements(misc.bytePair194);
  ClearGameElements(misc.bytePair196);
  ClearGameElements(misc.pointsByQuarter);
  ClearGameElements(misc.opponentPointsByQuarter);
  // Entries 11..20 of this table are kept across games.
  ClearGameElements(misc.pairs247, 10);
  ClearGameElements(misc.pairs351);
  ClearGameElements(misc.pairs411);
  ClearGameElements(misc.pairs471);
  ClearGameElements(misc.bytePairs615);
  ClearGameElements(misc.doublePair631);
  ClearGameElements(misc.doublePair647);
}

// Repairs both statistic lines first and settles the games of the real season afterwards, so that
// damaged figures do not count as proof that the player took part.
void ValidatePlayerRecords(PlayerBlock& block, int teamSeasonYear, int seasonGames) {
  // Depth values of charts 1..5.
  for (int chart = 0; chart < 5; ++chart) {
    auto& value = block.depth.depthValues[static_cast<std::size_t>(chart)];
    if (value > 10) value = 0;
  }
  PlayerStatLine& real = block.realSeason;
  // The byte counts years from kSeasonYearByteBase. With 70 standing for 1920, a team of 1985
  // gives 135. Only the real season's line is corrected.
  if (real.seasonYearByte <= kHighestBrokenYearByte) {
    real.seasonYearByte = static_cast<std::uint8_t>(teamSeasonYear - kSeasonYearByteBase);
  }
  for (PlayerStatLine* line : {&block.realSeason, &block.replaySeason}) {
    if (line->forcedFumbles > 30) line->forcedFumbles = 0;
    RepairStatLine(*line);
  }
  // Must follow RepairStatLine: a line whose only activity was an impossible figure is empty by
  // now and keeps 0 games.
  if (real.games == 0 && HasActivity(real)) real.games = 1;
  // A season of 21 games or more is a damaged figure; the durable
  // player is taken to have missed fewer of the side's games.
  if (real.games > kMostPlausibleGames) {
    // Index 0 is a filler, as the bases run from 1 to 5. In a 16-game season base 1 gives 9 games,
    // base 4 gives 15 and base 5 all 16. With any other base the stored count stays.
    static constexpr OneBased<int, 5> kGamesMissedByDurabilityBase = {0, -7, -5, -3, -1, 0};
    const int base = block.player.durabilityBase;
    if (base >= 1 && base <= 5) {
      const int games = seasonGames + kGamesMissedByDurabilityBase[base];
      // The clamp matters in a short season: 5 games with base 1 give -2, which would wrap to 254
      // in the byte but is stored as 0.
      real.games = static_cast<std::uint8_t>(std::clamp(games, 0, 255));
    }
  }
}

// The limit is the larger of the built-in figure and the rules' season length, so a league with a
// longer schedule keeps its record.
void ClearImpossibleSeasonRecord(TeamRecord& team, const LeagueRulesRecord& rules) {
  const int played = team.won + team.lost + team.tied;
  if (played > std::max<int>(kPlausibleSeasonGames, rules.GamesPerSeason)) {
    team.won = team.lost = team.tied = 0;
  }
  // Adds the three up again rather than using `played`, so the power figure goes both for a record
  // just cleared and for one that was already empty.
  if (team.won + team.lost + team.tied == 0) team.powerFigure = 0;
}

// One entry out of range fails the whole record. Pass attempts must also not be negative; the
// other tables have an upper limit only.
bool HasPlausibleTables(const PlayerGameRecord& r) {
  const bool aInRange =
      std::all_of(r.passAttempts.begin(), r.passAttempts.end(), [](std::int16_t v) { return v >= 0; }) &&
      AllAtMost(r.passAttempts, 222);
  return aInRange && AllAtMost(r.completions, 222) && AllAtMost(r.passingYards, 3000) &&
         AllAtMost(r.touchdownPasses, 55) && AllAtMost(r.interceptionsThrown, 55) && AllAtMost(r.timesSacked, 95) &&
         AllAtMost(r.passTargets, 155) && AllAtMost(r.receptions, 155) && AllAtMost(r.receivingYards, 2000) &&
         AllAtMost(r.receivingTouchdowns, 55) && AllAtMost(r.runs, 155) && AllAtMost(r.rushingYards, 2000) &&
         AllAtMost(r.rushingTouchdowns, 155);
}

// Reads the team's block of records, sorts them by player slot into `records` and copies each slot
// into the side's players. After a read error the user is told and the team goes on with empty
// tables.
void LoadTeamStat2000(FolderSession& leagueFolder, int teamNumber, PlaySide& side, ReplayGameRecords& records,
                      Prompt& prompt) {
  // Entries left by a team loaded into this side before would otherwise be
  // copied into this team's players.
  records = {};
  // A team without a game played takes nothing from the file.
  const bool hasPlayed = side.team.won + side.team.lost + side.team.tied >= 1;
  if (hasPlayed && teamNumber >= kFirstTeamNumber && teamNumber <= kLastTeamNumber) {
    constexpr int kCount = kStat2000RecordsPerTeam;
    std::vector<std::uint8_t> bytes;
    try {
      // The offset skips the blocks of the teams before this one: team 1 starts at 0, team 3 after
      // 2 * kCount records.
      bytes = leagueFolder.Read(kStat2000FileName,
                                static_cast<std::uint64_t>(teamNumber * kCount - kCount) * PlayerGameRecord::kLength,
                                static_cast<std::size_t>(kCount) * PlayerGameRecord::kLength);
    } catch (const FileError& error) {
      prompt.Inform(std::string("The old statistics file could not be read; the team loads without its play "
                                "breakdowns.\n") +
                        error.what(),
                    kStat2000FileName);
    }
    const std::span<const std::uint8_t> all(bytes);
    for (std::size_t i = 0; i * PlayerGameRecord::kLength < all.size(); ++i) {
      const auto record =
          DecodeRecord<PlayerGameRecord>(all.subspan(i * PlayerGameRecord::kLength, PlayerGameRecord::kLength));
      // The slot is used as an index just below, so a record with a slot or side out of range is
      // dropped first. If two records name the same slot, the later one replaces the earlier.
      if (record.slot < 1 || record.slot > kMaxPlayerSlot || record.side < 1 || record.side > 2) continue;
      PlayerGameRecord& stored = records[record.slot];
      stored = record;
      if (!HasPlausibleTables(stored)) ClearTables(stored);
    }
  }
  // Runs over all slots even when nothing was read, so the empty records wipe the tables of the
  // team that held this side before.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerGameRecord& r = records[slot];
    PlayerLineStats& line = side.players[slot].lineStats;
    PlayerPlayKindStats& kinds = side.players[slot].playKindStats;
    // The tables are told apart by position alone, so code that reads them depends on this order.
    line.kindIntegerTables[0] = r.passAttempts;
    CopyWidening(r.completions, line.kindIntegerTables[1]);
    line.kindIntegerTables[2] = r.passingYards;
    line.kindByteTables = {r.touchdownPasses, r.interceptionsThrown, r.timesSacked};
    kinds.byteTables = {r.passTargets, r.receptions, r.receivingTouchdowns, r.runs, r.rushingTouchdowns, r.gainingRuns};
    kinds.integerTables = {r.receivingYards, r.rushingYards};
  }
}

}  // namespace fb
