/*
 * Takes players out through injury at the two ends of a game: just before kickoff and after the
 * final play. The pre-game pass surveys each side's bench once, then draws for its players and
 * removes the scratched from the lineups. The post-game pass chooses at most one player per roll,
 * works out how long he misses and writes that to his record, the injury list and the notes. Both
 * weigh games missed in the real season against games missed in the replay, so a player tends
 * towards his real absence. Random numbers come from the shared env.draws, so adding, dropping or
 * reordering a draw changes the results that follow it.
 */
#include "engine/injuries/ScratchesAndPostGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/injuries/InjuryHistory.h"
#include "engine/injuries/InjuryKinds.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Sides are numbered from 1, so loops run 1 to 2 and side 0 is free to mean nobody.
constexpr int kGameSides = 2;
constexpr int kScratchesFullDurability = 10;
constexpr int kScratchesInjuryNoteWidth = 25;
// A fit backup sits out fewer plays than this.
constexpr int kBackupPlaysOutLimit = 6;
// A roster where no draw finds a player who played gives up after this many.
constexpr int kMaxPostGameDraws = 1000;
constexpr int kFirstEraLeague = 1;

// A side whose team number is 0 has no players, even where the unused slots also hold 0.
bool OnTeam(const PlaySide& side, int slot) {
  return side.teamNumber != 0 && side.players[slot].player.teamNumber == side.teamNumber;
}

std::string_view OffensePosition(const PlaySide& side, int slot) {
  return TrimBlanks(side.players[slot].player.offensePosition);
}

int Durability(const PlaySide& side, int slot) { return side.players[slot].depth.durabilityRating; }

bool AlternateReality(const GameEnvironment& env) { return env.rules.AlternateRealityMode == 1; }

// Games a player of his durability misses in a season of his real season's
// era.
double DurabilityFigure(const GameEnvironment& env, const PlaySide& side, int slot) {
  const int year = side.players[slot].realSeason.seasonYearByte + kSeasonYearByteBase;
  // With a durability of 7 and EraGames returning 16, this gives (10 - 7) * 16 / 10.0 = 4.8 games;
  // a durability of 10 gives 0. Dividing by 10.0 keeps the fraction.
  return (kScratchesFullDurability - Durability(side, slot)) * env.era.EraGames(kFirstEraLeague, year) / 10.0;
}

// A playoff season counts the regular season's missed games too.
int RegularSeasonGamesMissed(const GameEnvironment& env, const PlaySide& side, int slot) {
  // Slots start at 1 but this array starts at 0, hence slot - 1; slot 0 must not be passed in.
  return env.rules.IsPlayoffFolder == 1 ? side.plan.UsageBaseGamesMissed[static_cast<std::size_t>(slot - 1)] : 0;
}

bool InLineup(const FormationLineup& lineup, int slot) {
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    if (lineup[k] == slot) return true;
  }
  return false;
}

// Pre-game scratches.

struct ScratchBackups {
  // One player can set two flags: an RB-WR with enough carries and catches covers both runner and
  // receiver. A flag once set stays set for the rest of the scan.
  bool quarterback = false;
  bool runner = false;
  bool receiver = false;
  bool tightEnd = false;
};

// Looks only at team members outside the current formation's lineup, since a starter cannot be his
// own replacement. Both random thresholds are drawn for each such player before his position is
// looked at, so the number of draws does not depend on who plays where.
ScratchBackups FindScratchBackups(const Game& game, GameEnvironment& env, const PlaySide& side) {
  FormulaDraws& draws = env.draws;
  // The clamp keeps a formation number outside the valid range from reading past the lineups.
  const FormationLineup& lineup =
      side.offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)];
  ScratchBackups backups;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!OnTeam(side, slot) || InLineup(lineup, slot)) continue;
    const PlayerBlock& block = side.players[slot];
    const PlayerStatLine& real = block.realSeason;
    const std::string_view position = OffensePosition(side, slot);
    const bool fit = side.playsOut[slot] < kBackupPlaysOutLimit && block.player.injuryGames == 0 &&
                     block.player.status != kInactiveListMark && side.gameStats[slot].injuryMarker == 0;
    // Carries needed per game. With Real() at 0.5 the bar is 2, and a runner with 40 carries in 16
    // games passes at 40 / 16.1, about 2.5. The 0.1 added to games below avoids dividing by zero
    // for a man who played none.
    const double carriesNeeded = 1 + 2 * draws.Real();
    // Roll(n) gives 1 to n, so a receiver needs 6 to 10 catches.
    const int catchesNeeded = draws.Roll(5) + 5;
    if (position == "QB" && real.passAttempts > 20 && fit) backups.quarterback = true;
    if ((position == "RB" || position == "QB-RB" || position == "RB-WR") &&
        real.rushingAttempts / (real.games + 0.1) >= carriesNeeded && fit)
      backups.runner = true;
    if ((position == "WR" || position == "RB-WR" || position == "TE-WR") && real.receptions >= catchesNeeded && fit)
      backups.receiver = true;
    if ((position == "TE" || position == "TE-WR") && (real.receptions > 5 || block.ratings.runBlockRating > 2) && fit)
      backups.tightEnd = true;
  }
  return backups;
}

// Positions outside these four groups need no backup and pass.
bool BackupReady(const ScratchBackups& backups, std::string_view group) {
  if (group == "QB") return backups.quarterback;
  if (group == "RB") return backups.runner;
  if (group == "WR") return backups.receiver;
  if (group == "TE") return backups.tightEnd;
  return true;
}

// With a draw of 1 to 10 the last wording comes up six times in ten.
std::string ScratchOpening(int draw) {
  if (draw <= 2) return "late injury report..";
  if (draw == 3) return "late scratch..";
  if (draw == 4) return "late inactive..";
  return "we have an injury scratch..";
}

std::string ScratchVerdict(int draw) {
  if (draw <= 2) return " is unavailable";
  if (draw <= 4) return " is out";
  if (draw <= 6) return " is inactive for today";
  return " is out for today";
}

// Decides whether one player is scratched, without changing the game. The cheap exclusions come
// first and use no draws; then his missed games, his backup and finally the odds are tested.
bool DrawsScratch(GameEnvironment& env, const PlaySide& side, int slot, const ScratchBackups& backups) {
  FormulaDraws& draws = env.draws;
  const PlayerBlock& block = side.players[slot];
  const int durability = Durability(side, slot);
  if (!TrimBlanks(block.player.specialTeamsPosition).empty() || block.player.injuryGames != 0 ||
      block.realSeason.injuryMarker != 0 || durability > 9)
    return false;

  // Takes the smaller of the games he really missed and his durability figure: 12 of 16 games
  // played and a figure of 4.8 give 4. Alternate reality ignores the real absence and uses the
  // figure alone.
  double realMissed =
      std::min<double>(side.load.SeasonGames - block.realSeason.games, DurabilityFigure(env, side, slot));
  if (AlternateReality(env)) realMissed = DurabilityFigure(env, side, slot);
  // Team games so far less his own appearances, so a player who has appeared in each one counts 0
  // here before any playoff carry-over.
  const int replayMissed =
      side.load.SideGamesPlayed - block.replaySeason.games + RegularSeasonGamesMissed(env, side, slot);
  if (realMissed == 0) return false;
  // A player who has missed his real-life games already is spared.
  const bool caughtUp = replayMissed >= realMissed;
  // Even a caught-up player stays at risk one time in ten, unless LimitInjury holds, which spares
  // him outright.
  const bool spared = draws.Roll(10) < 10;
  if (caughtUp && (spared || LimitInjury(env.rules))) return false;

  const std::string_view position = OffensePosition(side, slot);
  // The last two letters pick the backup group, so QB-RB is covered by a runner and both RB-WR and
  // TE-WR by a receiver.
  const std::string_view group = position.size() > 2 ? position.substr(position.size() - 2) : position;
  if (!BackupReady(backups, group)) return false;
  // A passer of durability 9 with a heavy real workload, at least 301 to 400 attempts depending on
  // the draw, is exempt nine times in ten.
  if (group == "QB" && durability == 9) {
    const bool rested = draws.Roll(10) <= 9;
    const int workload = draws.Roll(100) + 300;
    if (rested && block.realSeason.passAttempts >= workload) return false;
  }
  // Each of the first two draws succeeds in 10 - durability cases out of 9 for durability 1 to 9.
  // At durability 5 that is 5/9 twice, then 1 in 300, or about 1 in 972; at 9 it is 1 in 24,300.
  // Storing the results first means all three draws are made even when the first fails.
  const bool first = draws.Roll(9) >= durability;
  const bool second = draws.Roll(9) >= durability;
  const bool struck = draws.Roll(300) == 1;
  return first && second && struck;
}

void ScratchPlayer(Game& game, GameEnvironment& env, int s, int slot) {
  FormulaDraws& draws = env.draws;
  PlaySide& side = game.Side(s);
  game.injury.InjuryLength = 1;
  const int colours = s == game.situation.DefenseSide ? kDefenseColoursCode : 0;
  // The name is copied before the player is removed, because the narration and the note both need
  // it.
  const std::string name = LastNameOf(side, slot);
  AppendNarrationLine(game, ScratchOpening(draws.Roll(10)), colours);
  AppendNarrationLine(game, name + ScratchVerdict(draws.Roll(10)), colours);
  AppendNarrationLine(game, "    ", colours);
  game.injury.InjuryNarration = name + " out this game";

  game.tables.InjuryNotes[s].push_back(
      FitText(std::to_string(game.situation.Quarter) + "   Pre " + AbbreviationField(side) + " " + name,
              kScratchesInjuryNoteWidth) +
      "Out");
  AppendInjuryHistory(game, s, slot, InjuryHistoryKind::PreGame);

  // The kickoff must find every place filled; the play-by-play tallies of
  // the injury check are not this pass's.
  InjuryCheckState& check = game.injuryCheck;
  // This must be a copy, not a reference, because the two calls below may change the live state.
  // Only the two tallies are put back; other changes to the check state stay.
  const InjuryCheckState tallies = check;
  RemoveScratchedPlayer(game, env, s, slot);
  RefillLineupsAfterInjury(game, env, s);
  check.InjuriesThisPlay = tallies.InjuriesThisPlay;
  check.AutofillPending = tallies.AutofillPending;
}

// Post-game injuries.

struct InjuredPick {
  // Side 0 means nobody was picked, and callers test the side rather than the player.
  int side = 0;
  int player = 0;
};

// The result may be 0 when a role is unfilled, so callers must check it before using it as a slot.
int SpecialTeamsPlayer(const SpecialTeamsRoles& roles, int draw) {
  switch (draw) {
    case 1:
      return roles.kicker;
    case 2:
      return roles.kickoffKicker;
    case 3:
      return roles.punter;
    case 4:
      return roles.kickReturners[1];
    case 5:
      return roles.kickReturners[2];
    default:
      return roles.returner;
  }
}

// The position must match exactly after trimming, which is why callers list K-P alongside K or P.
bool TeamHasHurtSpecialist(const PlaySide& side, std::initializer_list<std::string_view> positions) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (!OnTeam(side, slot) || side.players[slot].player.injuryGames == 0) continue;
    const std::string_view position = TrimBlanks(side.players[slot].player.specialTeamsPosition);
    if (std::find(positions.begin(), positions.end(), position) != positions.end()) return true;
  }
  return false;
}

// Stricter than the pre-game bench survey: here any plays still to sit out rule the backup out,
// not just six or more.
bool HasFitBackupQuarterback(const PlaySide& side, int starter) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (slot == starter || !OnTeam(side, slot)) continue;
    const PlayerBlock& block = side.players[slot];
    if (OffensePosition(side, slot) == "QB" && block.realSeason.passAttempts > 20 && side.playsOut[slot] == 0 &&
        block.player.injuryGames == 0 && block.player.status != kInactiveListMark &&
        side.gameStats[slot].injuryMarker == 0)
      return true;
  }
  return false;
}

// A passer used far beyond his real season, in a random side order: the
// first one of a team is taken when a backup can stand in and he has not yet
// missed his real-life games.
InjuredPick FindOverusedQuarterback(Game& game, GameEnvironment& env) {
  FormulaDraws& draws = env.draws;
  const int first = draws.Roll(2);
  // The second entry is the other side: a first draw of 2 gives 3 - 2 = 1.
  for (const int s : {first, kGameSides + 1 - first}) {
    const PlaySide& side = game.Side(s);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!OnTeam(side, slot)) continue;
      const PlayerBlock& block = side.players[slot];
      const PlayerStatLine& thisGame = side.gameStats[slot];
      const int replay = block.replaySeason.passAttempts;
      const bool passer = OffensePosition(side, slot).starts_with("QB") && block.player.injuryGames == 0 &&
                          thisGame.injuryMarker == 0 && thisGame.games != 0 &&
                          Durability(side, slot) < kScratchesFullDurability && thisGame.passAttempts > 0;
      // The chance grows with replay attempts: 25 attempts pass in 24 of 50 draws, and more than
      // 50 always do. Both this and the next draw are made for every team member reached, passer
      // or not.
      const bool busy = draws.Roll(50) < replay;
      // The bar is a share of his real attempts: with Real() at 0.5 it is 0.875, so 400 real
      // attempts make 350 replay attempts enough.
      const bool beyond = replay >= (0.8 + 0.15 * draws.Real()) * block.realSeason.passAttempts;
      if (!passer || !busy || !beyond) continue;

      const int replayMissed =
          std::max(side.load.SideGamesPlayed - block.replaySeason.games, 0) + RegularSeasonGamesMissed(env, side, slot);
      const double figure = DurabilityFigure(env, side, slot);
      double realMissed = std::min<double>(side.load.SeasonGames - block.realSeason.games, figure);
      if (AlternateReality(env)) realMissed = 0.8 * figure;
      if (HasFitBackupQuarterback(side, slot) && replayMissed < realMissed) return {s, slot};
      // A passer who fails the last test ends the search of his team; the other side is still
      // tried if it comes second.
      break;
    }
  }
  return {};
}

// Draws players until one who played in the game comes up; a kick returner of
// note or a one-in-forty draw ends the search with nobody.
InjuredPick ChoosePostGamePlayer(Game& game, GameEnvironment& env, bool& overusedQuarterbackChosen) {
  FormulaDraws& draws = env.draws;
  const bool internet = env.program.InternetHost || env.program.InternetClient;
  for (int attempt = 0; attempt < kMaxPostGameDraws; ++attempt) {
    int s = draws.Roll(2);
    int slot = draws.Roll(kMaxPlayerSlot);
    {
      const PlaySide& side = game.Side(s);
      const PlayerBlock& block = side.players[slot];
      // A player already hurt uses up an attempt, so a badly injured roster still reaches the
      // limit.
      if (block.player.injuryGames != 0 || side.gameStats[slot].injuryMarker != 0) continue;
      if (OffensePosition(side, slot) == "QB" && Durability(side, slot) == kScratchesFullDurability) continue;
    }

    // Now and then a kicker or a returner.
    {
      const PlaySide& side = game.Side(s);
      const bool often = draws.Roll(4) == 1;
      const bool online = draws.Roll(5) == 1 && internet;
      const int played = side.team.won + side.team.lost + side.team.tied;
      const bool seasonUnderway = played >= draws.Roll(5);
      const bool anyway = draws.Roll(3) == 1;
      // Offline this happens one time in four once five games are played. Before the first game
      // seasonUnderway cannot hold, since the roll is at least 1, so the one-in-three draw must
      // also succeed, making it 1 in 12. Internet play raises the first part from 1/4 to 2/5.
      if ((often || online) && (seasonUnderway || anyway)) slot = SpecialTeamsPlayer(side.roles, draws.Roll(6));
      // A team keeps one healthy kicker and one healthy punter.
      if (slot != 0 && slot == side.roles.kicker && TeamHasHurtSpecialist(side, {"K", "K-P"}))
        slot = draws.Roll(kMaxPlayerSlot);
      if (slot != 0 && slot == side.roles.punter && TeamHasHurtSpecialist(side, {"P", "K-P"}))
        slot = draws.Roll(kMaxPlayerSlot);
    }

    if (env.rules.OverusedInjuryProne == 1) {
      const InjuredPick passer = FindOverusedQuarterback(game, env);
      // An overused passer displaces whoever was drawn, his side included, which is why the side
      // is looked up again below. The flag is only ever set here; the caller clears it beforehand.
      if (passer.side != 0) {
        s = passer.side;
        slot = passer.player;
        overusedQuarterbackChosen = true;
      }
    }

    const PlaySide& side = game.Side(s);
    // An unfilled special teams role leaves slot at 0, so each player lookup below is guarded by
    // this.
    const bool someone = slot >= 1 && slot <= kMaxPlayerSlot;
    const bool played = someone && OnTeam(side, slot) && side.gameStats[slot].games != 0;
    const bool coin = draws.Roll(2) == 1;
    const int passesNeeded = draws.Roll(5) + 20;
    // Half the time a quarterback with fewer real passes than a bar of 21 to 25 is passed over and
    // the search goes on.
    const bool littleUsedPasser = someone && OffensePosition(side, slot) == "QB" && coin &&
                                  side.players[slot].realSeason.passAttempts < passesNeeded;
    const bool returner = someone && side.players[slot].realSeason.kickReturns > 19;
    const bool giveUp = draws.Roll(40) == 1;
    if (returner || giveUp) return {};
    if (played && !littleUsedPasser) return {s, slot};
  }
  return {};
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // toupper is undefined for negative values other than EOF, so the character goes through
  // unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// How long he is out: about what his durability says over a season, cut to
// the real-life games he has still to miss.
int PostGameInjuryLength(Game& game, GameEnvironment& env, int s, int slot) {
  FormulaDraws& draws = env.draws;
  PlaySide& side = game.Side(s);
  const PlayerBlock& block = side.players[slot];
  const int durability = Durability(side, slot);
  const int seasonLength = side.load.SeasonGames;
  // Rounds to the nearest whole game: durability 7 over 16 games gives 4.8 + 0.5, cut to 5.
  double length = std::floor((kScratchesFullDurability - durability) / 10.0 * seasonLength + 0.5);
  // Refreshed from the team's record before replayMissed is computed from it on the next line.
  side.load.SideGamesPlayed = side.team.won + side.team.lost + side.team.tied;
  const int replayMissed =
      std::max(side.load.SideGamesPlayed - block.replaySeason.games, 0) + RegularSeasonGamesMissed(env, side, slot);
  const double figure = DurabilityFigure(env, side, slot);
  double realMissed = std::min<double>(std::max(seasonLength - block.realSeason.games, 0), figure);
  if (AlternateReality(env)) realMissed = figure;

  if (length > realMissed - replayMissed) length = realMissed - replayMissed;
  // Nine times in ten a length that falls short is replaced by the games still owed, give or take
  // one. With 6.4 owed, none missed and a length of 6, the result is 5.4, 6.4 or 7.4, which rounds
  // to 5, 6 or 7.
  if (draws.Roll(10) < 10 && replayMissed + length < realMissed) {
    const int longer = draws.Roll(2);
    const int shorter = draws.Roll(2);
    length = realMissed - replayMissed + longer - shorter;
  }
  // A player who has missed more than he owes would otherwise come out negative.
  length = std::max(length, 0.0);
  // The caller ignores lengths under 2, so a man who owes at least one game and has missed none is
  // raised to the shortest length that counts.
  if (length < 2 && replayMissed == 0 && realMissed >= 1) length = 2;
  if (durability == kScratchesFullDurability) length = 0;
  if (length > 1 && realMissed == 0) length = 1;
  // A caught-up player normally gets 0, overriding everything above. Only a length of 2 gets past
  // the caller, and that needs the 1 in 100 draw and then a 2, or 1 in 200, with at least two real
  // games missed.
  if (replayMissed >= realMissed) {
    length = 0;
    if (draws.Roll(20) == 1 && realMissed >= 1) length = 1;
    if (draws.Roll(100) == 1 && realMissed >= 2) length = draws.Roll(2);
  }
  // Under the default rounding mode halves go to the even number, so 2.5 becomes 2.
  return static_cast<int>(std::nearbyint(length));
}

}  // namespace

void RollPreGameScratches(Game& game, GameEnvironment& env) {
  for (int s = 1; s <= kGameSides; ++s) {
    // The bench is surveyed once per side before any scratch, so all candidates on that side are
    // judged against the same backups.
    const ScratchBackups backups = FindScratchBackups(game, env, game.Side(s));
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!OnTeam(game.Side(s), slot)) continue;
      if (DrawsScratch(env, game.Side(s), slot, backups)) ScratchPlayer(game, env, s, slot);
    }
  }
}

// Makes one post-game attempt, which may well hurt nobody. A rate of 0 turns it off, 1 lets a
// quarter of attempts through, 2 lets 70 in 100 through, and other values let all through.
void RollPostGameInjuries(Game& game, GameEnvironment& env, bool& overusedQuarterbackChosen) {
  const LeagueRulesRecord& rules = env.rules;
  if (rules.PostGameInjuryRoll != 1 || game.tables.PlayoffGameFlag || env.program.PlayoffGameFlag) return;
  FormulaDraws& draws = env.draws;
  switch (rules.InjuryRate) {
    case 0:
      return;
    case 1:
      if (draws.Roll(100) <= 75) return;
      break;
    case 2:
      if (draws.Roll(100) <= 30) return;
      break;
    default:
      break;
  }
  // Cleared only once the attempt goes ahead; the early returns above leave the caller's flag as
  // it was.
  overusedQuarterbackChosen = false;

  InjuryState& injury = game.injury;
  const InjuredPick pick = ChoosePostGamePlayer(game, env, overusedQuarterbackChosen);
  injury.InjuredSide = pick.side;
  injury.InjuredPlayer = pick.player;
  if (pick.side == 0) {
    injury.InjuryLength = 0;
    return;
  }
  const int length = PostGameInjuryLength(game, env, pick.side, pick.player);
  injury.InjuryLength = length;

  PlaySide& side = game.Side(pick.side);
  PlayerBlock& block = side.players[pick.player];
  // Specialists and redrawn players are chosen after the search's own health test, so one who is
  // already hurt is stopped here and keeps his existing injury.
  if (block.player.injuryGames != 0 || length < 2) return;
  PickInjuryType(game, env);
  // The field is one byte: without the cap a length of 256 would wrap to 0 and read as healthy.
  block.player.injuryGames = static_cast<std::uint8_t>(std::min(length, 255));

  const std::string name = LastNameOf(side, pick.player);
  std::string& list = game.tables.PlayInjuryList;
  // A list holding just the word none, in any case, is a placeholder and must go before the first
  // name is added.
  if (UpperCase(TrimBlanks(list)) == "NONE") list.clear();
  if (!TrimBlanks(list).empty()) list += ", *";
  // The number shown is one less than the stored length, so a length of 4 is listed as 3.
  list +=
      name + "      (" + std::string(TrimRightBlanks(side.team.abbreviation)) + "-" + std::to_string(length - 1) + ")";
  game.tables.InjuryNotes[pick.side].push_back(
      FitText("   Post " + AbbreviationField(side) + " " + name, kScratchesInjuryNoteWidth) + "Out");

  static constexpr std::string_view kNextGameStatus[] = {"p", "q", "d", "o"};
  // Roll(4) gives 1 to 4, so subtracting 1 keeps the index inside the table, each entry being
  // equally likely.
  const std::string status(kNextGameStatus[static_cast<std::size_t>(draws.Roll(4) - 1)]);
  block.depth.injuryStatus = status;
  side.gameStats[pick.player].injuryStatus = status;
  // An exhibition's injuries stay out of the league's history.
  if (game.situation.GameType != GameTypeCode::Exhibition)
    AppendInjuryHistory(game, pick.side, pick.player, InjuryHistoryKind::PostGame);
}

// Makes one to eight attempts: the first, a follow-up if an overused passer was chosen, then three
// rounds of up to two. In a round the second call depends on the flag alone, so it can run even
// when the one-in-three draw fails.
void RollPostGameInjuryRounds(Game& game, GameEnvironment& env) {
  if (env.rules.PostGameInjuries != 1) return;
  bool overused = false;
  RollPostGameInjuries(game, env, overused);
  if (overused) RollPostGameInjuries(game, env, overused);
  for (int round = 0; round < 3; ++round) {
    if (env.draws.Roll(3) == 1) RollPostGameInjuries(game, env, overused);
    if (overused) RollPostGameInjuries(game, env, overused);
  }
}

}  // namespace fb
