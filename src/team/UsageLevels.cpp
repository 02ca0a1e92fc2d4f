#include "team/UsageLevels.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "store/PositionWord.h"

namespace fb {

namespace {

constexpr int kFewestLeagueGames = 4;
constexpr int kUsageLevelsEarliestSeason = 1919;
constexpr int kUsageLevelsLatestSeason = 2100;
constexpr int kUsageLevelsFallbackSeason = 2006;
constexpr int kShortestRealSeason = 9;
constexpr int kCollegeShortening = 3;
constexpr int kLateCollegeShortening = 2;  // after 1977
constexpr double kLeastSeasonShare = 0.06;
constexpr int kTriggers = 3;
constexpr int kHighestLevel = 3;

// The season exemptions count real attempts in steps of these.
constexpr int kRushExemptionStep = 50;
constexpr int kReceptionExemptionStep = 10;
constexpr int kPassExemptionStep = 50;

// The game minimums: attempts a player of the group may have today before
// the game rule looks at him, and the allowance they give him.
constexpr int kBackCarriesAllowed = 4;
constexpr int kReceptionsAllowed = 2;
constexpr int kPasserAttemptsAllowed = 19;
constexpr double kBackAllowance = 5;
constexpr double kReceiverAllowance = 3;
constexpr double kPasserAllowance = 20;

// Below these real counts a player has no real pace worth comparing a game
// with: one game of use puts him at the heaviest level.
constexpr int kFewRealRushes = 10;
constexpr int kFewRealReceptions = 5;
constexpr int kFewRealPasses = 10;
constexpr int kFewRealForMargins = 10;

using MarginFigures = OneBased<double, kTriggers>;

struct SeasonFigures {
  int length = kShortestRealSeason;  // `SeasonLengthBySide`
  double proration = 1;              // `UsageProration`
};

SeasonFigures UsageLevelsTeamFigures(const PlaySide& side, const UsageContext& context) {
  const LeagueRulesRecord& rules = context.rules;
  int year = side.team.seasonYear;
  if (year < kUsageLevelsEarliestSeason || year > kUsageLevelsLatestSeason) year = kUsageLevelsFallbackSeason;
  int length = context.era.EraGames(1, year);
  if (side.team.levelCode == "C") {
    length -= kCollegeShortening;
    if (year > 1977) length -= kLateCollegeShortening;
  }
  SeasonFigures f;
  f.length = std::max(length, kShortestRealSeason);

  const int leagueGames = std::max<int>(rules.GamesPerSeason, kFewestLeagueGames);
  const int played = side.load.SideGamesPlayed;
  double proration = std::max(1.0, static_cast<double>(leagueGames) / f.length);
  if (rules.IsPlayoffFolder != 1) {
    if (leagueGames < played + 1) proration *= (played + 1.0) / f.length;
  } else {
    proration = (played + leagueGames + 1.0) / leagueGames;
  }
  f.proration = std::max(1.0, proration);
  return f;
}

double SeasonTrigger(const LeagueRulesRecord& rules, int k) {
  return (100.0 + rules.UsagePenaltyPercent[static_cast<std::size_t>(k)]) / 100;
}

double GameTrigger(const LeagueRulesRecord& rules, int k) {
  return (5.0 + rules.UsagePenaltyGameChoice[static_cast<std::size_t>(k)]) / 100;
}

// The heaviest trigger the ratio passes, 0 for none.
int SeasonTriggerPassed(const LeagueRulesRecord& rules, double ratio) {
  for (int k = kTriggers; k >= 1; --k) {
    if (ratio > SeasonTrigger(rules, k)) return k;
  }
  return 0;
}

int GameTriggerPassed(const LeagueRulesRecord& rules, double ratio) {
  for (int k = kTriggers; k >= 1; --k) {
    if (ratio > GameTrigger(rules, k)) return k;
  }
  return 0;
}

// One counted category of a player: his real-season count, what he has used
// of it (the regular season kept for a playoff folder, the replay season
// and this game) and this game's share.
struct UsageLevelsUsage {
  int real = 0;
  int used = 0;
  int today = 0;
  int realGames = 0;

  // Real counts of 0 are taken as 1, so that a ratio can be formed.
  double RealForRatio() const { return real == 0 ? 1 : real; }
  double RealPerGame() const { return realGames > 0 ? static_cast<double>(real) / realGames : 0; }
};

UsageLevelsUsage CountUsage(int regular, int real, int replay, int today, int realGames) {
  return UsageLevelsUsage{real, regular + replay + today, today, realGames};
}

// The season rule's level for one category: a trigger passed sets it,
// none leaves it.
void ApplySeasonRule(const UsageContext& context, double proration, const UsageLevelsUsage& u, int exemptionIndex,
                     int exemptionStep, std::uint8_t& level) {
  if (exemptionIndex > 0 && u.real >= exemptionIndex * exemptionStep) return;
  const int passed = SeasonTriggerPassed(context.rules, u.used / (proration * u.RealForRatio()));
  if (passed > 0) level = static_cast<std::uint8_t>(passed);
}

bool GameExempt(const UsageLevelsUsage& u, int perGameIndex) {
  return perGameIndex > 0 && u.RealPerGame() >= perGameIndex;
}

double GameRatio(const UsageLevelsUsage& u, double seasonShare) { return u.today * seasonShare / u.RealForRatio(); }

void SeasonMargins(const UsageContext& context, double proration, const UsageLevelsUsage& u, MarginFigures& m) {
  for (int k = 1; k <= kTriggers; ++k) m[k] = u.real * proration * SeasonTrigger(context.rules, k) - u.used;
}

// The game allowance of trigger k: his real count spread over a whole
// season, at least `floor` (0 for none).
MarginFigures GameAllowances(const UsageContext& context, const UsageLevelsUsage& u, double seasonShare, double floor) {
  MarginFigures a{};
  for (int k = 1; k <= kTriggers; ++k) a[k] = std::max(u.real / seasonShare * GameTrigger(context.rules, k), floor);
  return a;
}

void LowerToAllowances(const MarginFigures& allowances, const UsageLevelsUsage& u, MarginFigures& m) {
  for (int k = 1; k <= kTriggers; ++k) m[k] = std::min(m[k], allowances[k] - u.today);
}

UsageMarginRow Floored(const MarginFigures& m) {
  UsageMarginRow row{};
  for (int k = 1; k <= kTriggers; ++k) row[k] = static_cast<int>(std::floor(m[k]));
  return row;
}

MarginFigures Unlimited() {
  MarginFigures m{};
  m.fill(kNoUsageLimit);
  return m;
}

// What the levels and the margins of one player read alike.
struct PlayerUsage {
  double proration = 1;
  double seasonShare = 1;
  UsageLevelsUsage rush;
  UsageLevelsUsage receive;
  UsageLevelsUsage pass;
  bool back = false;
  bool quarterback = false;
  bool playoffFolder = false;
};

// Sets the side's season length and proration, as every evaluation does.
SeasonFigures NoteTeamFigures(PlaySide& side, const UsageContext& context) {
  const SeasonFigures team = UsageLevelsTeamFigures(side, context);
  side.load.SeasonGames = team.length;
  side.load.UsageProration = team.proration;
  return team;
}

// The player's figures. A playoff folder's game plan keeps what the regular
// season used.
PlayerUsage ReadPlayerUsage(const PlaySide& side, int slot, const UsageContext& context, const SeasonFigures& team) {
  const PlayerBlock& block = side.players[slot];
  const LeagueRulesRecord& rules = context.rules;
  PlayerUsage u;
  u.proration = team.proration;
  u.playoffFolder = rules.IsPlayoffFolder == 1;
  const PlayerStatLine& real = block.realSeason;
  const PlayerStatLine& replay = block.replaySeason;
  const PlayerStatLine& today = side.gameStats[slot];
  const auto regular = [&](const auto& table) {
    return u.playoffFolder ? static_cast<int>(table[static_cast<std::size_t>(slot)]) : 0;
  };
  const TeamGamePlan& plan = side.plan;
  u.seasonShare = std::clamp(static_cast<double>(real.games) / team.length, kLeastSeasonShare, 1.0);
  u.rush = CountUsage(regular(plan.UsageBaseRushes), real.rushingAttempts, replay.rushingAttempts,
                      today.rushingAttempts, real.games);
  u.receive =
      CountUsage(regular(plan.UsageBaseReceptions), real.receptions, replay.receptions, today.receptions, real.games);
  u.pass =
      CountUsage(regular(plan.UsageBasePasses), real.passAttempts, replay.passAttempts, today.passAttempts, real.games);

  const std::string_view position = position_word::TrimStoredBlanks(block.player.offensePosition);
  u.back = position == "RB" || position == "RB-WR" || position == "HB";
  u.quarterback = position == "QB" || position == "QB-RB";
  return u;
}

void RaiseLevels(PlaySide& side, int slot, const UsageContext& context, const PlayerUsage& u) {
  const LeagueRulesRecord& rules = context.rules;
  const bool exhibition = context.gameType == GameTypeCode::Exhibition;
  const double proration = u.proration;
  const double seasonShare = u.seasonShare;
  const UsageLevelsUsage& rush = u.rush;
  const UsageLevelsUsage& receive = u.receive;
  const UsageLevelsUsage& pass = u.pass;
  const bool back = u.back;
  const bool quarterback = u.quarterback;
  std::uint8_t& rushLevel = side.rushingUsageLevel[slot];
  std::uint8_t& receiveLevel = side.receivingUsageLevel[slot];
  std::uint8_t& passLevel = side.passingUsageLevel[slot];
  const std::uint8_t rushBefore = rushLevel;
  const std::uint8_t receiveBefore = receiveLevel;
  const std::uint8_t passBefore = passLevel;

  // Season rule.
  if (rules.SeasonUsagePenalties != 0 && !exhibition) {
    ApplySeasonRule(context, proration, rush, rules.RushingSeasonUsage, kRushExemptionStep, rushLevel);
    ApplySeasonRule(context, proration, receive, rules.ReceivingSeasonUsage, kReceptionExemptionStep, receiveLevel);
    ApplySeasonRule(context, proration, pass, rules.PassingSeasonUsage, kPassExemptionStep, passLevel);
  }

  // Game rule, exhibitions too. A group's minimum spares its players the
  // few-real-attempts rule as well; a per-game exemption spares them only
  // the triggers.
  if (rules.GameUsagePenalties != 0) {
    if (!(rules.MinimumRbGame != 0 && back && rush.today <= kBackCarriesAllowed)) {
      if (!GameExempt(rush, rules.RushingGameUsage)) {
        const int passed = GameTriggerPassed(rules, GameRatio(rush, seasonShare));
        if (passed == kHighestLevel) {
          rushLevel = kHighestLevel;
        } else if (passed == 2) {
          rushLevel = std::max<std::uint8_t>(rushLevel, 2);
        } else if (passed == 1 && rushLevel == 0) {
          rushLevel = 1;
        }
      }
      if (rush.real < kFewRealRushes && rush.today >= 1) rushLevel = kHighestLevel;
    }
    if (!(rules.MinimumWrGame != 0 && receive.today <= kReceptionsAllowed)) {
      if (!GameExempt(receive, rules.ReceivingGameUsage)) {
        const int passed = GameTriggerPassed(rules, GameRatio(receive, seasonShare));
        if (passed > 0) receiveLevel = static_cast<std::uint8_t>(passed);
      }
      if (receive.real < kFewRealReceptions) receiveLevel = kHighestLevel;
    }
    if (!(rules.MinimumQbGame != 0 && quarterback && pass.today <= kPasserAttemptsAllowed)) {
      if (!GameExempt(pass, rules.PassingGameUsage)) {
        const int passed = GameTriggerPassed(rules, GameRatio(pass, seasonShare));
        if (passed > 0) passLevel = static_cast<std::uint8_t>(passed);
      }
      if (pass.real < kFewRealPasses && !quarterback) passLevel = kHighestLevel;
    }
  }

  // Levels never fall within a game.
  rushLevel = std::max(rushLevel, rushBefore);
  receiveLevel = std::max(receiveLevel, receiveBefore);
  passLevel = std::max(passLevel, passBefore);
}

bool EvaluatedSlot(const PlaySide& side, int slot) {
  return slot >= 1 && slot <= kMaxPlayerSlot && side.players[slot].player.teamNumber == side.teamNumber;
}

}  // namespace

void RaiseUsagePenaltyLevels(PlaySide& side, int slot, const UsageContext& context) {
  if (!EvaluatedSlot(side, slot)) return;
  const SeasonFigures team = NoteTeamFigures(side, context);
  // A play books its carrier and its passer here: where no rule can raise a
  // level, the man's own figures are not read at all.
  const LeagueRulesRecord& rules = context.rules;
  const bool seasonRule = rules.SeasonUsagePenalties != 0 && context.gameType != GameTypeCode::Exhibition;
  if (!seasonRule && rules.GameUsagePenalties == 0) return;
  RaiseLevels(side, slot, context, ReadPlayerUsage(side, slot, context, team));
}

std::optional<UsageMargins> ComputeUsagePenaltyLevels(PlaySide& side, int slot, const UsageContext& context) {
  if (!EvaluatedSlot(side, slot)) return std::nullopt;
  const PlayerUsage u = ReadPlayerUsage(side, slot, context, NoteTeamFigures(side, context));
  RaiseLevels(side, slot, context, u);

  const PlayerBlock& block = side.players[slot];
  const LeagueRulesRecord& rules = context.rules;
  const bool exhibition = context.gameType == GameTypeCode::Exhibition;
  const double proration = u.proration;
  const double seasonShare = u.seasonShare;
  const UsageLevelsUsage& rush = u.rush;
  const UsageLevelsUsage& receive = u.receive;
  const UsageLevelsUsage& pass = u.pass;
  const PlayerStatLine& real = block.realSeason;
  const PlayerStatLine& replay = block.replaySeason;
  const PlayerStatLine& today = side.gameStats[slot];
  const TeamGamePlan& plan = side.plan;
  const auto regular = [&](const auto& table) {
    return u.playoffFolder ? static_cast<int>(table[static_cast<std::size_t>(slot)]) : 0;
  };

  // Margins of the three groups.
  const bool seasonMargins = rules.SeasonUsagePenalties != 0 && (!exhibition || !context.gameInProgress);
  MarginFigures rushMargins = Unlimited();
  MarginFigures receiveMargins = Unlimited();
  MarginFigures passMargins = Unlimited();
  if (seasonMargins) {
    SeasonMargins(context, proration, rush, rushMargins);
    SeasonMargins(context, proration, receive, receiveMargins);
    SeasonMargins(context, proration, pass, passMargins);
  }
  if (rules.GameUsagePenalties != 0) {
    if (!GameExempt(rush, rules.RushingGameUsage)) {
      const double least = rules.MinimumRbGame != 0 && u.back ? kBackAllowance : 0;
      LowerToAllowances(GameAllowances(context, rush, seasonShare, least), rush, rushMargins);
      if (rush.real < kFewRealForMargins && rush.today >= 1) rushMargins[3] = -1;
    }
    if (!GameExempt(receive, rules.ReceivingGameUsage)) {
      const double least = rules.MinimumWrGame != 0 ? kReceiverAllowance : 0;
      LowerToAllowances(GameAllowances(context, receive, seasonShare, least), receive, receiveMargins);
      if (receive.real < kFewRealForMargins && receive.today >= 1) receiveMargins[3] = -1;
    }
    if (!GameExempt(pass, rules.PassingGameUsage)) {
      const double least = rules.MinimumQbGame != 0 && u.quarterback ? kPasserAllowance : 0;
      MarginFigures allowances = GameAllowances(context, pass, seasonShare, least);
      allowances[2] = std::max<double>(allowances[2], rules.PassingGameUsage);
      LowerToAllowances(allowances, pass, passMargins);
    }
  }

  // Margins of the kicking jobs. A playoff folder counts the regular
  // season's kicks, returns and field goals that its game plan keeps, as it
  // counts the carries, catches and passes.
  const bool kickMargins = seasonMargins && rules.SpecialTeamsUsagePenalties != 0;
  const auto kickingMargins = [&](const auto& regularTable, int realCount, int replayCount, int todayCount) {
    MarginFigures m = Unlimited();
    if (kickMargins) {
      SeasonMargins(context, proration, CountUsage(regular(regularTable), realCount, replayCount, todayCount, 0), m);
    }
    return Floored(m);
  };

  UsageMargins margins;
  margins.RushUsageMargins = Floored(rushMargins);
  margins.ReceivingUsageMargins = Floored(receiveMargins);
  margins.PassUsageMargins = Floored(passMargins);
  margins.KickReturnUsageMargins =
      kickingMargins(plan.UsageBaseKickReturns, real.kickReturns, replay.kickReturns, today.kickReturns);
  margins.PuntReturnUsageMargins =
      kickingMargins(plan.UsageBasePuntReturns, real.puntReturns, replay.puntReturns, today.puntReturns);
  margins.PuntUsageMargins = kickingMargins(plan.UsageBasePunts, real.punts, replay.punts, today.punts);
  margins.FieldGoalUsageMargins = kickingMargins(plan.UsageBaseFieldGoals, real.fieldGoalsAttempted,
                                                 replay.fieldGoalsAttempted, today.fieldGoalsAttempted);
  return margins;
}

}  // namespace fb
