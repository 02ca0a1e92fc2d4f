/*
 * Writes and reads the messages that carry game state: the full set-up, the scoreboard and the
 * statistics lines of a special play. For the first two, one field function serves both
 * directions, with NetRecordIo either putting game values into the message or taking them out, so
 * the offsets are stated once. Larger records are copied as encoded blocks by SetupPut and
 * SetupGet. Receiving follows one rule, that everything is checked before the caller's game
 * changes: the set-up and scoreboard are read into a separate Game first, and the special update
 * checks its pairs in a first pass.
 */
#include "net/NetGameSetup.h"

#include <algorithm>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"
#include "platform/TextTrim.h"
#include "platform/RecordCodec.h"

namespace fb {
namespace {

// Sections of the set-up message, each offset counted from the start of the tag. Each section
// holds side 1, then side 2: the misc records at steps of 1000, the coaches 1500, the plans 10000
// and the teams 420. The steps fill the gaps exactly, for instance 7020 + 2 * 1500 = 10020, so a
// wider record would need the later offsets moved on both copies.
constexpr int kSetupHeaderAt = 20;
constexpr int kSetupTeamMiscAt = 5020;
constexpr int kSetupCoachAt = 7020;
constexpr int kSetupPlanAt = 10020;
constexpr int kSetupTeamAt = 30020;
constexpr int kSetupScoringLines = 40;
constexpr int kSetupScoringLineWidth = 80;
// The lock's password text and its hash (marker, count, salt and digest).
constexpr int kCoachPasswordTextAt = 973;
constexpr int kCoachPasswordTextWidth = 12;
// These offsets count from the start of a coach record, not of the message.
constexpr int kCoachPasswordHashAt = 986;
constexpr int kCoachPasswordHashWidth = 53;
// The team fonts travel in fields wider than the plan's own.
constexpr int kSetupFontAt = kSetupHeaderAt + 4687;
// Two fields of 30 characters at 4707 and 4737, still inside the header section, which ends before
// 5020.
constexpr int kSetupFontWidth = 30;
constexpr std::size_t kSetupPlanFontWidth = 20;

// Both teams' font names, trimmed; read after the plans, whose own font
// field they replace.
bool SetupFonts(NetRecordIo& io, Game& g) {
  for (int k = 1; k <= 2; ++k) {
    std::string font = std::string(TrimBlanks(std::string_view(g.Side(k).plan.TeamFontName)));
    io.Text(kSetupFontAt + kSetupFontWidth * (k - 1), kSetupFontWidth, font, "TeamFontName");
    if (!io.Writing()) g.Side(k).plan.TeamFontName = font.substr(0, std::min(font.size(), kSetupPlanFontWidth));
  }
  return io.Fault().empty();
}

// Copies only the first kBytesUsed bytes of the encoded record and leaves the rest of its section
// as it was. Nothing here checks the bounds, so the message must already have its full length.
template <class R>
void SetupPut(std::string& message, int at, const R& record) {
  const auto bytes = EncodeRecord(record);
  const auto n = static_cast<std::size_t>(R::kBytesUsed);
  std::copy_n(reinterpret_cast<const char*>(bytes.data()), n, message.begin() + at);
}

// The counterpart of SetupPut. It does not check the length either; the callers compare the
// message with the table length before they read a record.
template <class R>
R SetupGet(std::string_view message, int at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(message.data()) + at;
  // A record's bytes past those sent read as zero, as past the end of a file.
  std::array<std::uint8_t, R::kLength> bytes{};
  std::copy_n(p, R::kBytesUsed, bytes.begin());
  return DecodeRecord<R>(bytes);
}

// Slots count from 1 and side 1 comes first, so side 2's slot 1 is block 75, right after side 1's
// slot 75. The 75 is written out here while the loops run to kMaxPlayerSlot; a larger slot count
// would make the two sides overlap.
int SetupBlockAt(int side, int slot) {
  return kGameComingPlayersAt + kGameComingBlockBytes * (75 * (side - 1) + slot - 1);
}

// The header's fields: the situation, the lineups, the jobs.
void SetupHeaderFields(NetRecordIo& io, Game& g, GameComingHeader& h) {
  const int at = kSetupHeaderAt;
  auto& s = g.situation;
  io.Byte(at + 0, h.RemoteSide, "RemoteSide");
  io.Byte(at + 1, h.HostSide, "HostSide");
  // One side must be 1 and the other 2; equal sides or a 0 would later pick the wrong team or
  // none.
  io.Require((h.RemoteSide == 1 && h.HostSide == 2) || (h.RemoteSide == 2 && h.HostSide == 1), "sides");
  io.Byte(at + 2, h.TwoPointConversions, "TwoPointConversions");
  io.Require(h.TwoPointConversions <= 1, "TwoPointConversions");
  for (int k = 1; k <= 2; ++k) io.Byte(at + 8 + k, g.SideTeamNumber[k], "team");
  io.Integer(at + 13, g.weather.StadiumIndex, "StadiumIndex");
  io.Byte(at + 15, s.Quarter, "Quarter");
  io.Require(s.Quarter >= 1 && s.Quarter <= 9, "Quarter");
  io.Integer(at + 16, s.ClockSeconds, "ClockSeconds");
  io.Require(s.ClockSeconds >= 0 && s.ClockSeconds <= 3600, "ClockSeconds");
  io.Byte(at + 18, s.Down, "Down");
  io.Require(s.Down >= 1 && s.Down <= 5, "Down");
  io.Byte(at + 19, s.YardsToGo, "YardsToGo");
  // The state travels as its code text and is turned back into a state only when reading.
  std::string box(PlayBoxCodeText(s.PlayBoxState));
  io.Text(at + 20, 30, box, "PlayBoxState");
  if (!io.Writing()) s.PlayBoxState = ParsePlayBoxCode(box);
  // The first 40 scoring lines; the count follows what was sent.
  int count = std::clamp(static_cast<int>(g.tables.ScoringSummaryLines.size()), 0, kSetupScoringLines);
  io.Byte(at + 52, count, "ScoringSummaryCount");
  io.Require(count <= kSetupScoringLines, "ScoringSummaryCount");
  // The list must have its size before the loop fills it. The limit of 40 is applied again because
  // a count that failed the check above still arrives here.
  if (!io.Writing()) g.tables.ScoringSummaryLines.assign(static_cast<std::size_t>(std::min(count, 40)), {});
  // Since n starts at 1, the first line lies at offset 133 of the header and the fortieth ends at
  // 3332, just before GameStarted at 3333.
  for (int n = 1; n <= std::min(count, kSetupScoringLines); ++n)
    io.Text(at + 53 + kSetupScoringLineWidth * n, kSetupScoringLineWidth,
            g.tables.ScoringSummaryLines[static_cast<std::size_t>(n - 1)], "ScoringSummaryLines");
  // The stored count is one more than the number of lines: three lines received give 4.
  if (!io.Writing()) g.tables.ScoringSummaryCount = count + 1;
  bool started = g.modes.GameStarted;
  io.YesNo(at + 3333, started, "GameStarted");
  g.modes.GameStarted = started;
  io.Byte(at + 3342, s.OffenseSide, "OffenseSide");
  io.Byte(at + 3343, s.DefenseSide, "DefenseSide");
  io.Require((s.OffenseSide == 1 && s.DefenseSide == 2) || (s.OffenseSide == 2 && s.DefenseSide == 1), "sides");
  io.Byte(at + 3344, g.offense.OffenseFormation, "OffenseFormation");
  io.Require(g.offense.OffenseFormation >= 1 && g.offense.OffenseFormation <= kOffenseFormationCount,
             "OffenseFormation");
  io.Byte(at + 3345, g.defense.DefenseFormation, "DefenseFormation");
  io.Require(g.defense.DefenseFormation >= 1 && g.defense.DefenseFormation <= kDefenseFormationCount,
             "DefenseFormation");
  io.Byte(at + 3346, s.BallSpot, "BallSpot");
  io.Require(s.BallSpot <= 100, "BallSpot");
  for (int k = 1; k <= 2; ++k) {
    // k starts at 1, so the scores lie at 3391 and 3392, behind the rain level at 3390. Seven
    // quarter scores for each side follow from 3393.
    io.Byte(at + 3390 + k, s.Score[k], "Score");
    for (int q = 1; q <= 7; ++q)
      io.Byte(at + 3393 + 7 * (k - 1) + (q - 1), g.tables.QuarterScores[k][static_cast<std::size_t>(q)],
              "QuarterScores");
  }
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = g.Side(k);
    // The sides alternate byte by byte within a slot, and a formation takes 22 bytes for 11 slots.
    // Side 2, formation 3, slot 4 lies at 3409 + 1 + 6 + 44 = 3460. The defence table starts at
    // 3695, which leaves room for 13 formations before it.
    for (int f = 1; f <= kOffenseFormationCount; ++f)
      for (int sl = 1; sl <= kFormationSlotCount; ++sl) {
        // The value passes through an int and is checked there against the highest slot before it
        // is narrowed to the table's byte. A 0 passes the check.
        int v = side.offenseLineups[f][sl];
        io.Byte(at + 3409 + (k - 1) + 2 * (sl - 1) + 22 * (f - 1), v, "OffenseLineups");
        io.Require(v <= kMaxPlayerSlot, "OffenseLineups");
        side.offenseLineups[f][sl] = static_cast<std::uint8_t>(v);
      }
    for (int f = 1; f <= kDefenseFormationCount; ++f)
      for (int sl = 1; sl <= kFormationSlotCount; ++sl) {
        int v = side.defenseLineups[f][sl];
        io.Byte(at + 3695 + (k - 1) + 2 * (sl - 1) + 22 * (f - 1), v, "DefenseLineups");
        io.Require(v <= kMaxPlayerSlot, "DefenseLineups");
        side.defenseLineups[f][sl] = static_cast<std::uint8_t>(v);
      }
    SpecialTeamsRoles& r = side.roles;
    // Moves one job's player slot in either direction with the same upper limit as the lineups.
    // The offset given must already include the header's start and the side.
    const auto job = [&](int offset, std::uint8_t& value, const char* name) {
      int v = value;
      io.Byte(offset, v, name);
      io.Require(v <= kMaxPlayerSlot, name);
      value = static_cast<std::uint8_t>(v);
    };
    job(at + 4047 + k - 1, r.kicker, "KickerBySide");
    job(at + 4049 + k - 1, r.kickoffKicker, "KickoffKickerBySide");
    job(at + 4051 + k - 1, r.punter, "PunterBySide");
    job(at + 4053 + k - 1, r.returner, "ReturnerBySide");
    job(at + 4055 + k - 1, r.secondReturner, "SecondReturnerBySide");
    // The three return men alternate by side as the lineups do, so side 2's second man lies at
    // 4057 + 1 + 2 = 4060.
    for (int n = 1; n <= 3; ++n) job(at + 4057 + (k - 1) + 2 * (n - 1), r.kickReturners[n], "KickReturners");
    job(at + 4679 + k - 1, r.longSnapper, "LongSnapperBySide");
    job(at + 4681 + k - 1, r.holder, "HolderBySide");
  }
  io.Integer(at + 4603, g.weather.Temperature, "Temperature");
  // The weather and the players' usage levels, which the client keeps until
  // a later message sets them.
  io.Byte(at + 3389, g.weather.SnowLevel, "SnowLevel");
  io.Require(g.weather.SnowLevel <= 7, "SnowLevel");
  io.Byte(at + 3390, g.weather.PrecipitationLevel, "RainLevel");
  io.Require(g.weather.PrecipitationLevel <= 7, "RainLevel");
  io.Text(at + 3377, 12, g.tables.PrecipitationText, "PrecipitationText");
  io.Text(at + 4605, 20, g.tables.WindText, "WindText");
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = g.Side(k);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      // The three usage tables start 150 bytes apart, 75 slots for each of two sides. Each pair
      // below joins a table's offset to the level it fills, so one loop body serves all three.
      const int slot = at + kMaxPlayerSlot * (k - 1) + (p - 1);
      for (auto [offset, level] : {std::pair{4133, &side.rushingUsageLevel[p]}, std::pair{4283, &side.passingUsageLevel[p]},
                                   std::pair{4433, &side.receivingUsageLevel[p]}}) {
        int v = *level;
        io.Byte(slot + offset, v, "UsagePenaltyLevels");
        io.Require(v <= 3, "UsagePenaltyLevels");
        *level = static_cast<std::uint8_t>(v);
      }
    }
  }
}

// Zeroes both forms of the coach's password in the outgoing message only; the host's own coach
// record keeps them.
void SetupScrubPassword(std::string& message, int at) {
  std::fill_n(message.begin() + at + kCoachPasswordTextAt, kCoachPasswordTextWidth, '\0');
  std::fill_n(message.begin() + at + kCoachPasswordHashAt, kCoachPasswordHashWidth, '\0');
}

bool SetupTextsClean(const PlayerRecord& p) { return NetTextClean(p.fullName) && NetTextClean(p.shortName); }

}  // namespace

// Returns the complete frame, ready to send. The host's game is changed on the way by the clamps
// below and by SettleTeamPlays, so this is not a pure read.
std::string BuildGameComing(Game& game, int remoteSide, int hostSide, bool twoPointConversions) {
  // The layout's own clamps, kept in the host's game too.
  if (game.situation.BallSpot < 0) game.situation.BallSpot = 0;
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = game.Side(k);
    for (int f = 1; f <= kOffenseFormationCount; ++f)
      for (int s = 1; s <= kFormationSlotCount; ++s)
        if (side.offenseLineups[f][s] > 100) side.offenseLineups[f][s] = 0;
    for (int f = 1; f <= kDefenseFormationCount; ++f)
      for (int s = 1; s <= kFormationSlotCount; ++s)
        if (side.defenseLineups[f][s] > 100) side.defenseLineups[f][s] = 0;
  }
  // Zero filler makes each byte that no field writes read as zero, while the tag itself stays
  // padded with blanks.
  std::string message = EncodeNetFrame(NetTag::GameComing, {}, '\0');
  NetRecordIo io(message, true);
  GameComingHeader header{remoteSide, hostSide, twoPointConversions ? 1 : 0};
  SetupHeaderFields(io, game, header);
  for (int k = 1; k <= 2; ++k) {
    // Must run before the side's records are encoded, so that the message carries what it settles.
    SettleTeamPlays(game.Side(k));
    const PlaySide& side = game.Side(k);
    SetupPut(message, kSetupTeamMiscAt + 1000 * (k - 1), side.misc);
    const int coachAt = kSetupCoachAt + 1500 * (k - 1);
    SetupPut(message, coachAt, side.coach);
    // Must follow the copy of the coach record, which would otherwise put the password back.
    SetupScrubPassword(message, coachAt);
    SetupPut(message, kSetupPlanAt + 10000 * (k - 1), side.plan);
    SetupPut(message, kSetupTeamAt + 420 * (k - 1), side.team);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const PlayerBlock& b = side.players[p];
      const int at = SetupBlockAt(k, p);
      // Eleven records at steps of 100 make up a slot's block. The order mixes the player's own
      // records with the side's tables for this game, and ApplyGameComing reads them back at the
      // same offsets.
      SetupPut(message, at + 0, b.player);
      SetupPut(message, at + 100, b.realSeason);
      SetupPut(message, at + 200, b.replaySeason);
      SetupPut(message, at + 300, side.gameStats[p]);
      SetupPut(message, at + 400, b.lineStats);
      SetupPut(message, at + 500, side.gameLineStats[p]);
      SetupPut(message, at + 600, b.playKindStats);
      SetupPut(message, at + 700, side.gamePlayKindStats[p]);
      SetupPut(message, at + 800, b.ratings);
      SetupPut(message, at + 900, b.depth);
      SetupPut(message, at + 1000, b.profile);
    }
  }
  SetupFonts(io, game);
  return message;
}

// Returns the header when the whole set-up was accepted and nothing when a check fails. The size
// is compared first because the record reads below do not check bounds.
std::optional<GameComingHeader> ApplyGameComing(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::GameComing)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::GameComing) {
    return std::nullopt;
  }
  // Read into a game of its own, so that a refusal leaves the client's as it was.
  Game built;
  // The reader works on a string of its own, since the caller's view cannot be written to.
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  GameComingHeader header;
  SetupHeaderFields(io, built, header);
  // A header fault ends the work here, before its team numbers are used or the larger records are
  // decoded.
  if (!io.Fault().empty()) return std::nullopt;
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = built.Side(k);
    side.teamNumber = built.SideTeamNumber[k];
    side.misc = SetupGet<TeamMiscRecord>(message, kSetupTeamMiscAt + 1000 * (k - 1));
    side.coach = SetupGet<CoachRecord>(message, kSetupCoachAt + 1500 * (k - 1));
    side.plan = SetupGet<TeamGamePlan>(message, kSetupPlanAt + 10000 * (k - 1));
    side.team = SetupGet<TeamRecord>(message, kSetupTeamAt + 420 * (k - 1));
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      PlayerBlock& b = side.players[p];
      const int at = SetupBlockAt(k, p);
      b.player = SetupGet<PlayerRecord>(message, at + 0);
      // One name with control characters refuses the whole set-up. Only the separate game is lost
      // by it.
      if (!SetupTextsClean(b.player)) return std::nullopt;
      b.realSeason = SetupGet<PlayerStatLine>(message, at + 100);
      b.replaySeason = SetupGet<PlayerStatLine>(message, at + 200);
      side.gameStats[p] = SetupGet<PlayerStatLine>(message, at + 300);
      b.lineStats = SetupGet<PlayerLineStats>(message, at + 400);
      side.gameLineStats[p] = SetupGet<PlayerLineStats>(message, at + 500);
      b.playKindStats = SetupGet<PlayerPlayKindStats>(message, at + 600);
      side.gamePlayKindStats[p] = SetupGet<PlayerPlayKindStats>(message, at + 700);
      b.ratings = SetupGet<PlayerRatingsRecord>(message, at + 800);
      b.depth = SetupGet<PlayerDepthRecord>(message, at + 900);
      b.profile = SetupGet<PlayerProfile>(message, at + 1000);
    }
  }
  // Must come after the plans were decoded, because decoding a plan overwrites its font name.
  if (!SetupFonts(io, built)) return std::nullopt;
  // Everything read; the client's game takes it whole.
  for (int k = 1; k <= 2; ++k) game.Side(k) = built.Side(k);
  game.SideTeamNumber = built.SideTeamNumber;
  // The situation is taken whole, so a value the set-up does not carry, such as TimeoutsLeft,
  // falls back to that of a new Game.
  game.situation = built.situation;
  game.offense.OffenseFormation = built.offense.OffenseFormation;
  game.defense.DefenseFormation = built.defense.DefenseFormation;
  game.tables.ScoringSummaryLines = built.tables.ScoringSummaryLines;
  game.tables.ScoringSummaryCount = built.tables.ScoringSummaryCount;
  game.tables.QuarterScores = built.tables.QuarterScores;
  game.modes.GameStarted = built.modes.GameStarted;
  game.weather.StadiumIndex = built.weather.StadiumIndex;
  game.weather.Temperature = built.weather.Temperature;
  game.weather.SnowLevel = built.weather.SnowLevel;
  game.weather.PrecipitationLevel = built.weather.PrecipitationLevel;
  game.tables.PrecipitationText = built.tables.PrecipitationText;
  game.tables.WindText = built.tables.WindText;
  return header;
}

namespace {

// Offsets here count from the start of the message, so 20 is the first byte after the tag.
// BuildScoreboard and ApplyScoreboard share this list; the ranges match those the set-up uses for
// the same fields.
void ScoreboardFields(NetRecordIo& io, Game& g) {
  auto& s = g.situation;
  io.Byte(20, s.Quarter, "Quarter");
  io.Require(s.Quarter >= 1 && s.Quarter <= 9, "Quarter");
  io.Byte(21, s.Down, "Down");
  io.Require(s.Down >= 1 && s.Down <= 5, "Down");
  io.Byte(22, s.YardsToGo, "YardsToGo");
  io.Byte(23, s.BallSpot, "BallSpot");
  io.Require(s.BallSpot <= 100, "BallSpot");
  io.Integer(24, s.ClockSeconds, "ClockSeconds");
  io.Require(s.ClockSeconds >= 0 && s.ClockSeconds <= 3600, "ClockSeconds");
  io.Byte(26, s.OffenseSide, "OffenseSide");
  io.Byte(27, s.DefenseSide, "DefenseSide");
  io.Require((s.OffenseSide == 1 && s.DefenseSide == 2) || (s.OffenseSide == 2 && s.DefenseSide == 1), "sides");
  io.Byte(28, g.offense.OffenseFormation, "OffenseFormation");
  io.Require(g.offense.OffenseFormation >= 1 && g.offense.OffenseFormation <= kOffenseFormationCount,
             "OffenseFormation");
  io.Byte(29, g.defense.DefenseFormation, "DefenseFormation");
  io.Require(g.defense.DefenseFormation >= 1 && g.defense.DefenseFormation <= kDefenseFormationCount,
             "DefenseFormation");
  io.Byte(30, s.Score[1], "Score");
  io.Byte(31, s.Score[2], "Score");
  io.Byte(32, s.TimeoutsLeft[1], "TimeoutsLeft");
  io.Byte(33, s.TimeoutsLeft[2], "TimeoutsLeft");
  io.Require(s.TimeoutsLeft[1] <= 9 && s.TimeoutsLeft[2] <= 9, "TimeoutsLeft");
  io.Byte(37, s.DrivePlays, "DrivePlays");
  io.Integer(38, g.flow.DriveYards, "DriveYards");
  io.Integer(40, g.flow.DriveSeconds, "DriveSeconds");
}

}  // namespace

// Negative ball spots and yards to go are set to 0 in the host's game itself before they are
// written.
std::string BuildScoreboard(Game& game) {
  auto& s = game.situation;
  if (s.BallSpot < 0) s.BallSpot = 0;
  if (s.YardsToGo < 0) s.YardsToGo = 0;
  std::string message = EncodeNetFrame(NetTag::Scoreboard, {}, '\0');
  NetRecordIo io(message, true);
  ScoreboardFields(io, game);
  // A kick caught deep in the end zone puts the ball past the goal line,
  // which the scoreboard does not show: it is sent at the line.
  if (s.BallSpot > 100) message[23] = static_cast<char>(100);
  return message;
}

bool ApplyScoreboard(std::string_view message, Game& game) {
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Scoreboard)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Scoreboard) {
    return false;
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  // The fields land in a separate game first, because a fault may show up only after several of
  // them were read.
  Game trial;
  ScoreboardFields(io, trial);
  if (!io.Fault().empty()) return false;
  // The fields are copied one by one, since the situation also holds values the scoreboard does
  // not carry, such as PlayBoxState. A new field in ScoreboardFields needs its own line here.
  game.situation.Quarter = trial.situation.Quarter;
  game.situation.Down = trial.situation.Down;
  game.situation.YardsToGo = trial.situation.YardsToGo;
  game.situation.BallSpot = trial.situation.BallSpot;
  game.situation.ClockSeconds = trial.situation.ClockSeconds;
  game.situation.OffenseSide = trial.situation.OffenseSide;
  game.situation.DefenseSide = trial.situation.DefenseSide;
  game.offense.OffenseFormation = trial.offense.OffenseFormation;
  game.defense.DefenseFormation = trial.defense.DefenseFormation;
  game.situation.Score = trial.situation.Score;
  game.situation.TimeoutsLeft = trial.situation.TimeoutsLeft;
  game.situation.DrivePlays = trial.situation.DrivePlays;
  game.flow.DriveYards = trial.flow.DriveYards;
  game.flow.DriveSeconds = trial.flow.DriveSeconds;
  return true;
}

// Five pairs of player slot and side fill bytes 20 to 29, and five statistics records follow from
// 30 at steps of 100. Each record replaces the player's line for this game and is not added to it.
bool ApplyUpdateSpecial(std::string_view message, Game& game) {
  constexpr int kPairs = 5;
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::UpdateSpecial))) return false;
  const auto byteAt = [&](int at) {
    // Going through unsigned char matters where char is signed: a byte of 200 would otherwise read
    // as -56 and pass the upper limits below.
    return static_cast<int>(static_cast<unsigned char>(message[static_cast<std::size_t>(at)]));
  };
  // This pass only checks, so a bad fifth pair refuses the message before the first four have
  // changed anything.
  for (int n = 0; n < kPairs; ++n) {
    const int slot = byteAt(20 + 2 * n);
    const int side = byteAt(21 + 2 * n);
    // A pair without its player or its side (nobody returned or tackled the
    // punt) names no line: the host's builder sends an empty one for it.
    const bool none = slot == 0 || side == 0;
    if (!none && (side > 2 || slot > kMaxPlayerSlot)) return false;
  }
  for (int n = 0; n < kPairs; ++n) {
    const int slot = byteAt(20 + 2 * n);
    const int side = byteAt(21 + 2 * n);
    // A record keeps its place even when earlier pairs are empty: pair 2 has its slot at 24, its
    // side at 25 and its record at 230. If two pairs name the same player, the later one stands.
    if (slot != 0 && side != 0) game.Side(side).gameStats[slot] = SetupGet<PlayerStatLine>(message, 30 + 100 * n);
  }
  return true;
}

}  // namespace fb
