/*
 * Packs the statistics booked for a play into one fixed-length UPDATE message on the host and
 * stores them into the client's game. Both directions pass through an UpdateRecord:
 * BuildStatsUpdate fills it from the game and UpdateFields writes it out, while ApplyStatsUpdate
 * has UpdateFields read it back and copies it into the game only if no field was faulted. The
 * seven player lines travel outside the record, at places that UpdateLineOwners assigns from the
 * booked sides and players. Sides, slots and periods count from 1 in the game and from 0 in the
 * record, hence the many shifts by one.
 */
#include "net/NetUpdate.h"

#include <array>
#include <cstdint>

#include "net/NetFraming.h"
#include "net/NetRecordIo.h"
#include "platform/RecordCodec.h"

namespace fb {
namespace {

// Offsets count from the message's first byte. The seven lines take 100 bytes apiece, so they run
// from 58 up to 757 and FirstDowns follows at 758.
constexpr int kUpdateLinesAt = 58;
constexpr int kUpdateLineCount = 7;
constexpr int kUpdateDriveRowAt = 878;
constexpr int kUpdateScoringLineAt = 979;
constexpr int kUpdateScoringLineWidth = 80;
// A count of timeouts, audibles or challenges that fits no rule is not
// stored: the client keeps its own.
constexpr int kUpdateHighestCount = 9;
// More drive rows than any game makes: a count beyond it is no host's.
constexpr int kUpdateHighestDriveRow = 1000;

using UpdatePair = std::array<int, 2>;

struct UpdateRecord {
  // Offence side, defence side, offence formation and defence formation as booked.
  // UpdateLineOwners takes its sides from here, not from OffenseSide and DefenseSide.
  std::array<int, 4> booked{1, 2, 1, 1};
  int OffenseSide = 1;
  int DefenseSide = 2;
  int OffenseFormation = 1;
  int DefenseFormation = 1;
  std::array<int, kFormationSlotCount> offenseSlots{};
  std::array<int, kFormationSlotCount> defenseSlots{};
  // BallCarrier, Passer, Tackler, PassDeflector, Interceptor, Hurrier.
  std::array<int, 6> players{};
  UpdatePair FirstDowns{}, FumbleTally{}, ThirdDownAttempts{}, ThirdDownConversions{}, FourthDownAttempts{},
      FourthDownConversions{};
  std::array<std::array<int, kScoredPeriodCount>, 2> QuarterScores{};
  UpdatePair kickReturns{}, kickReturnYards{}, fumbles{}, rushes{}, rushYards{}, passes{}, completions{},
      passYards{}, rushTouchdowns{}, interceptionsThrown{}, sacked{}, passTouchdowns{}, extraPointTries{},
      extraPointsMade{}, fieldGoalTries{}, fieldGoalsMade{}, punts{}, puntYards{}, puntReturns{},
      puntReturnYards{}, YardageTally{}, PenaltiesBySide{}, PenaltyYardsBySide{}, TimeoutsLeft{}, AudiblesLeft{},
      ChallengesLeft{};
  std::array<std::int32_t, 2> possession{};
  int DriveGridRowCount = 0;
  std::string driveRow;
  int ScoringSummaryCount = 0;
  std::string scoringLine;
  int twoPointConversions = 0;
  // By side: runs, passes and the third group, then the plays to sit out.
  std::array<std::array<std::array<int, kMaxPlayerSlot>, 2>, 4> byPlayer{};
  int Temperature = 0;
  std::string WindText;
  std::string PrecipitationText;
  int RainLevel = 0;
  int SnowLevel = 0;
  int PenalizedPlayer = 0;
  int PenalizedSide = 0;
};

// Slot 0 passes and stands for no player: the line loops in BuildStatsUpdate and ApplyStatsUpdate
// skip it. The upper bound matters because a slot later indexes `gameStats`.
void UpdateSlot(NetRecordIo& io, int offset, int& value, const char* name) {
  io.Byte(offset, value, name);
  io.Require(value <= kMaxPlayerSlot, name);
}

// A pair of one byte a side, or of a 16-bit integer a side.
void UpdateBytePair(NetRecordIo& io, int offset, UpdatePair& pair, const char* name) {
  for (int k = 0; k < 2; ++k) io.Byte(offset + k, pair[static_cast<std::size_t>(k)], name);
}
void UpdateIntegerPair(NetRecordIo& io, int offset, UpdatePair& pair, const char* name) {
  for (int k = 0; k < 2; ++k) io.Integer(offset + 2 * k, pair[static_cast<std::size_t>(k)], name);
}

// The one table of the message's layout, run in both directions: with a writing io it puts the
// record into the message, with a reading io it fills the record. Sharing it keeps host and client
// on the same offsets. A failed check does not end the run; ApplyStatsUpdate asks for the fault
// once, at the end.
void UpdateFields(NetRecordIo& io, UpdateRecord& r) {
  for (int i = 0; i < 4; ++i) io.Byte(20 + i, r.booked[static_cast<std::size_t>(i)], "booked play");
  // Only upper limits are tested here, so a booked side or formation of 0 passes, unlike the
  // current sides and formations below.
  io.Require(r.booked[0] <= 2 && r.booked[1] <= 2 && r.booked[2] <= kOffenseFormationCount &&
                 r.booked[3] <= kDefenseFormationCount,
             "booked play");
  io.Byte(24, r.OffenseSide, "OffenseSide");
  io.Byte(25, r.DefenseSide, "DefenseSide");
  // The two sides must be 1 and 2 in either order, so 1 and 1 or 0 and 2 are refused. After this
  // they can index the per-side tables.
  io.Require((r.OffenseSide == 1 && r.DefenseSide == 2) || (r.OffenseSide == 2 && r.DefenseSide == 1), "sides");
  io.Byte(26, r.OffenseFormation, "OffenseFormation");
  io.Require(r.OffenseFormation >= 1 && r.OffenseFormation <= kOffenseFormationCount, "OffenseFormation");
  io.Byte(27, r.DefenseFormation, "DefenseFormation");
  io.Require(r.DefenseFormation >= 1 && r.DefenseFormation <= kDefenseFormationCount, "DefenseFormation");
  for (int s = 0; s < kFormationSlotCount; ++s) {
    UpdateSlot(io, 28 + s, r.offenseSlots[static_cast<std::size_t>(s)], "OffenseLineups");
    UpdateSlot(io, 39 + s, r.defenseSlots[static_cast<std::size_t>(s)], "DefenseLineups");
  }
  for (int i = 0; i < 6; ++i) UpdateSlot(io, 52 + i, r.players[static_cast<std::size_t>(i)], "player of the play");
  UpdateBytePair(io, 758, r.FirstDowns, "FirstDowns");
  UpdateBytePair(io, 760, r.FumbleTally, "FumbleTally");
  UpdateBytePair(io, 762, r.ThirdDownAttempts, "ThirdDownAttempts");
  UpdateBytePair(io, 764, r.ThirdDownConversions, "ThirdDownConversions");
  UpdateBytePair(io, 766, r.FourthDownAttempts, "FourthDownAttempts");
  UpdateBytePair(io, 768, r.FourthDownConversions, "FourthDownConversions");
  // Seven bytes a side, one a period: the third period of side 2 has k = 1 and n = 2 and lies at
  // 770 + 7 + 2 = 779.
  for (int k = 0; k < 2; ++k)
    for (int n = 0; n < kScoredPeriodCount; ++n)
      io.Byte(770 + 7 * k + n, r.QuarterScores[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)],
              "QuarterScores");
  UpdateBytePair(io, 784, r.kickReturns, "kick returns");
  UpdateIntegerPair(io, 786, r.kickReturnYards, "kick return yards");
  UpdateBytePair(io, 790, r.fumbles, "fumbles");
  UpdateBytePair(io, 814, r.rushes, "rushes");
  UpdateIntegerPair(io, 816, r.rushYards, "rushing yards");
  UpdateBytePair(io, 820, r.passes, "passes");
  UpdateBytePair(io, 822, r.completions, "completions");
  UpdateIntegerPair(io, 824, r.passYards, "passing yards");
  UpdateBytePair(io, 828, r.rushTouchdowns, "rushing touchdowns");
  UpdateBytePair(io, 830, r.interceptionsThrown, "interceptions thrown");
  UpdateBytePair(io, 832, r.sacked, "times sacked");
  UpdateBytePair(io, 834, r.passTouchdowns, "passing touchdowns");
  UpdateBytePair(io, 836, r.extraPointTries, "extra points attempted");
  UpdateBytePair(io, 838, r.extraPointsMade, "extra points made");
  UpdateBytePair(io, 840, r.fieldGoalTries, "field goals attempted");
  UpdateBytePair(io, 842, r.fieldGoalsMade, "field goals made");
  UpdateBytePair(io, 844, r.punts, "punts");
  UpdateIntegerPair(io, 846, r.puntYards, "punt yards");
  UpdateBytePair(io, 850, r.puntReturns, "punt returns");
  UpdateIntegerPair(io, 852, r.puntReturnYards, "punt return yards");
  UpdateIntegerPair(io, 856, r.YardageTally, "YardageTally");
  UpdateBytePair(io, 860, r.PenaltiesBySide, "PenaltiesBySide");
  UpdateIntegerPair(io, 862, r.PenaltyYardsBySide, "PenaltyYardsBySide");
  for (int k = 0; k < 2; ++k) {
    io.Long(866 + 4 * k, r.possession[static_cast<std::size_t>(k)], "time of possession");
    io.Require(r.possession[static_cast<std::size_t>(k)] >= 0, "time of possession");
  }
  UpdateBytePair(io, 874, r.TimeoutsLeft, "TimeoutsLeft");
  io.Integer(876, r.DriveGridRowCount, "DriveGridRowCount");
  // The client uses this count as an index and grows its rows to reach it, so the limit also
  // bounds how much one message can make it allocate.
  io.Require(r.DriveGridRowCount >= 0 && r.DriveGridRowCount <= kUpdateHighestDriveRow, "DriveGridRowCount");
  io.Text(kUpdateDriveRowAt, DriveGridRow::kWidth, r.driveRow, "DriveGridRow");
  io.Byte(978, r.ScoringSummaryCount, "ScoringSummaryCount");
  io.Text(kUpdateScoringLineAt, kUpdateScoringLineWidth, r.scoringLine, "ScoringSummaryLines");
  io.Byte(1059, r.twoPointConversions, "two-point rule");
  // Four tables of 150 bytes, side 2 following side 1 within a table: table 3, the plays to sit
  // out, starts at 1060 + 450 = 1510. Only the three usage tables are held to levels up to 3; the
  // plays to sit out take whatever the byte holds.
  for (int table = 0; table < 4; ++table)
    for (int k = 0; k < 2; ++k)
      for (int p = 0; p < kMaxPlayerSlot; ++p) {
        int& value =
            r.byPlayer[static_cast<std::size_t>(table)][static_cast<std::size_t>(k)][static_cast<std::size_t>(p)];
        io.Byte(1060 + 150 * table + kMaxPlayerSlot * k + p, value, table < 3 ? "UsagePenaltyLevels" : "PlaysOut");
        if (table < 3) io.Require(value <= 3, "UsagePenaltyLevels");
      }
  UpdateIntegerPair(io, 1810, r.AudiblesLeft, "AudiblesLeft");
  UpdateIntegerPair(io, 1816, r.ChallengesLeft, "ChallengesLeft");
  io.Integer(1820, r.Temperature, "Temperature");
  io.Text(1822, 10, r.WindText, "WindText");
  io.Text(1832, 20, r.PrecipitationText, "PrecipitationText");
  io.Byte(1852, r.RainLevel, "RainLevel");
  io.Require(r.RainLevel <= 7, "RainLevel");
  io.Byte(1853, r.SnowLevel, "SnowLevel");
  io.Require(r.SnowLevel <= 7, "SnowLevel");
  UpdateSlot(io, 1917, r.PenalizedPlayer, "PenalizedPlayer");
  io.Byte(1918, r.PenalizedSide, "PenalizedSide");
  io.Require(r.PenalizedSide <= 2, "PenalizedSide");
}

// The side and slot each of the seven statistic lines belongs to: the line
// of no player first, then the offence's ball carrier and passer and the
// defence's tackler, deflector, interceptor and hurrier.
std::array<std::array<int, 2>, kUpdateLineCount> UpdateLineOwners(const UpdateRecord& r) {
  const int off = r.booked[0];
  const int def = r.booked[1];
  const auto& p = r.players;
  return {{{0, 0}, {off, p[0]}, {off, p[1]}, {def, p[2]}, {def, p[3]}, {def, p[4]}, {def, p[5]}}};
}

template <class T>
int Narrow(T value) {
  return static_cast<int>(value);
}

// Copies one side's figure between the game (by side) and the record (by
// side 1 then side 2), in the direction the io runs.
template <class Table>
void UpdateFromGame(UpdatePair& pair, const Table& table) {
  for (int k = 1; k <= 2; ++k) pair[static_cast<std::size_t>(k - 1)] = Narrow(table[k]);
}
template <class Table>
void UpdateIntoGame(const UpdatePair& pair, Table& table) {
  for (int k = 1; k <= 2; ++k) table[k] = pair[static_cast<std::size_t>(k - 1)];
}

// Every team figure with the game's table it comes from.
template <class Tables, class Flow, class Fn>
void ForEachTeamFigure(UpdateRecord& r, Tables& t, Flow& flow, Fn fn) {
  // The caller's `fn` picks the direction, copying out of the tables or into them, so build and
  // apply cannot disagree on which table a figure belongs to. A figure added here also needs its
  // offset in UpdateFields; otherwise the client would overwrite its own table with the record's
  // starting zeros. The third-down counts come from `flow`, the rest from the tables.
  fn(r.FirstDowns, t.FirstDowns);
  fn(r.ThirdDownAttempts, flow.ThirdDownAttempts);
  fn(r.ThirdDownConversions, flow.ThirdDownConversions);
  fn(r.FourthDownAttempts, t.FourthDownAttempts);
  fn(r.FourthDownConversions, t.FourthDownConversions);
  fn(r.kickReturns, t.TeamKickReturns);
  fn(r.kickReturnYards, t.TeamKickReturnYards);
  fn(r.fumbles, t.TeamFumbles);
  fn(r.rushes, t.TeamRushAttempts);
  fn(r.rushYards, t.TeamRushYards);
  fn(r.passes, t.TeamPassAttempts);
  fn(r.completions, t.TeamCompletions);
  fn(r.passYards, t.TeamPassYards);
  fn(r.rushTouchdowns, t.TeamRushTDs);
  fn(r.interceptionsThrown, t.TeamInterceptionsThrown);
  fn(r.sacked, t.TeamSacksTaken);
  fn(r.passTouchdowns, t.TeamTouchdownPasses);
  fn(r.extraPointTries, t.TeamExtraPointAttempts);
  fn(r.extraPointsMade, t.TeamExtraPointsMade);
  fn(r.fieldGoalTries, t.TeamFieldGoalAttempts);
  fn(r.fieldGoalsMade, t.TeamFieldGoalsMade);
  fn(r.punts, t.TeamPunts);
  fn(r.puntYards, t.TeamPuntYards);
  fn(r.puntReturns, t.TeamPuntReturns);
  fn(r.puntReturnYards, t.TeamPuntReturnYards);
  fn(r.YardageTally, t.YardageTally);
  fn(r.PenaltiesBySide, t.PenaltiesBySide);
  fn(r.PenaltyYardsBySide, t.PenaltyYardsBySide);
}

}  // namespace

std::string BuildStatsUpdate(const Game& game, bool twoPointConversions) {
  UpdateRecord r;
  const GameSituation& s = game.situation;
  r.booked = {s.OffenseSide, s.DefenseSide, game.offense.OffenseFormation, game.defense.DefenseFormation};
  r.OffenseSide = s.OffenseSide;
  r.DefenseSide = s.DefenseSide;
  r.OffenseFormation = game.offense.OffenseFormation;
  r.DefenseFormation = game.defense.DefenseFormation;
  const bool sidesKnown = (s.OffenseSide == 1 || s.OffenseSide == 2) && (s.DefenseSide == 1 || s.DefenseSide == 2);
  if (sidesKnown) {
    // The clamp guards the lineup lookup alone: with a formation of 0 the slots come from
    // formation 1, while the record still carries the 0.
    for (int sl = 1; sl <= kFormationSlotCount; ++sl) {
      const auto i = static_cast<std::size_t>(sl - 1);
      r.offenseSlots[i] = game.Side(s.OffenseSide).offenseLineups[std::clamp(r.OffenseFormation, 1, kOffenseFormationCount)][sl];
      r.defenseSlots[i] = game.Side(s.DefenseSide).defenseLineups[std::clamp(r.DefenseFormation, 1, kDefenseFormationCount)][sl];
    }
  }
  r.players = {game.offense.BallCarrier, game.snap.Passer, game.result.Tackler,
               game.result.PassDeflector, game.result.Interceptor, game.result.Hurrier};
  ForEachTeamFigure(r, game.tables, game.flow,
                    [](UpdatePair& pair, const auto& table) { UpdateFromGame(pair, table); });
  for (int k = 1; k <= 2; ++k) {
    const auto side = static_cast<std::size_t>(k - 1);
    for (int n = 1; n <= kScoredPeriodCount; ++n)
      r.QuarterScores[side][static_cast<std::size_t>(n - 1)] = game.tables.QuarterScores[k][static_cast<std::size_t>(n)];
    // Negative time becomes 0, as the reader refuses a negative one, and the rest is rounded to
    // the nearest whole: 754.6 travels as 755.
    r.possession[side] = static_cast<std::int32_t>(std::lround(std::max(game.tables.TimeOfPossession[k], 0.0)));
    r.TimeoutsLeft[side] = s.TimeoutsLeft[k];
    r.AudiblesLeft[side] = s.AudiblesLeft[k];
    r.ChallengesLeft[side] = s.ChallengesLeft[k];
    const PlaySide& team = game.Side(k);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const auto slot = static_cast<std::size_t>(p - 1);
      r.byPlayer[0][side][slot] = team.rushingUsageLevel[p];
      r.byPlayer[1][side][slot] = team.passingUsageLevel[p];
      r.byPlayer[2][side][slot] = team.receivingUsageLevel[p];
      r.byPlayer[3][side][slot] = std::max<int>(team.playsOut[p], 0);
    }
  }
  r.DriveGridRowCount = s.DriveGridRowCount;
  // The drive count is itself the index of the newest row: a count of 12 sends `rows[12]`. The
  // scoring count is one more than its index, so a count of 3 sends `lines[2]`. Where no such row
  // or line exists the text stays empty.
  const auto& rows = game.log.DriveGridRows;
  if (s.DriveGridRowCount >= 0 && static_cast<std::size_t>(s.DriveGridRowCount) < rows.size())
    r.driveRow = std::string(rows[static_cast<std::size_t>(s.DriveGridRowCount)].Text());
  r.ScoringSummaryCount = game.tables.ScoringSummaryCount;
  const auto& lines = game.tables.ScoringSummaryLines;
  if (r.ScoringSummaryCount >= 1 && static_cast<std::size_t>(r.ScoringSummaryCount) <= lines.size())
    r.scoringLine = lines[static_cast<std::size_t>(r.ScoringSummaryCount - 1)];
  r.twoPointConversions = twoPointConversions ? 1 : 0;
  r.Temperature = game.weather.Temperature;
  r.WindText = game.tables.WindText;
  r.PrecipitationText = game.tables.PrecipitationText;
  r.RainLevel = game.weather.PrecipitationLevel;
  r.SnowLevel = game.weather.SnowLevel;
  r.PenalizedPlayer = game.penalty.PenalizedPlayer;
  r.PenalizedSide = game.penalty.PenalizedSide;

  std::string message = EncodeNetFrame(NetTag::Update, {}, '\0');
  NetRecordIo io(message, true);
  UpdateFields(io, r);
  const auto owners = UpdateLineOwners(r);
  for (int n = 0; n < kUpdateLineCount; ++n) {
    const auto [side, slot] = owners[static_cast<std::size_t>(n)];
    if (side < 1 || side > 2 || slot < 1 || slot > kMaxPlayerSlot) continue;
    const auto image = EncodeRecord(game.Side(side).gameStats[slot]);
    std::copy(image.begin(), image.end(), message.begin() + kUpdateLinesAt + 100 * n);
  }
  return message;
}

// Works in two stages: length, tag and fields are judged on a private copy and a fresh record, and
// only then is the game written. No `return false` lies beyond the first write, which keeps a
// refused message from leaving the game half changed.
bool ApplyStatsUpdate(std::string_view message, Game& game) {
  // The exact length comes first, because the player lines below are read through a bare pointer
  // at fixed offsets.
  if (message.size() != static_cast<std::size_t>(NetTagLength(NetTag::Update)) ||
      FindNetTag(message.substr(0, kNetTagWidth)) != NetTag::Update) {
    return false;
  }
  std::string bytes(message);
  NetRecordIo io(bytes, false);
  UpdateRecord r;
  UpdateFields(io, r);
  if (!io.Fault().empty()) return false;

  const auto owners = UpdateLineOwners(r);
  for (int n = 0; n < kUpdateLineCount; ++n) {
    const auto [side, slot] = owners[static_cast<std::size_t>(n)];
    if (side < 1 || side > 2 || slot < 1 || slot > kMaxPlayerSlot) continue;
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data()) + kUpdateLinesAt + 100 * n;
    game.Side(side).gameStats[slot] = DecodeRecord<PlayerStatLine>(std::span<const std::uint8_t>(at, 100));
  }
  GameSituation& s = game.situation;
  s.OffenseSide = r.OffenseSide;
  s.DefenseSide = r.DefenseSide;
  game.offense.OffenseFormation = r.OffenseFormation;
  game.defense.DefenseFormation = r.DefenseFormation;
  ForEachTeamFigure(r, game.tables, game.flow, [](UpdatePair& pair, auto& table) { UpdateIntoGame(pair, table); });
  for (int k = 1; k <= 2; ++k) {
    const auto side = static_cast<std::size_t>(k - 1);
    for (int n = 1; n <= kScoredPeriodCount; ++n)
      game.tables.QuarterScores[k][static_cast<std::size_t>(n)] = r.QuarterScores[side][static_cast<std::size_t>(n - 1)];
    game.tables.TimeOfPossession[k] = r.possession[side];
    s.TimeoutsLeft[k] = r.TimeoutsLeft[side];
    // A count of 0 to 9 is stored; -1 or 10 is passed over without refusing the rest of the
    // message.
    if (r.AudiblesLeft[side] >= 0 && r.AudiblesLeft[side] <= kUpdateHighestCount) s.AudiblesLeft[k] = r.AudiblesLeft[side];
    if (r.ChallengesLeft[side] >= 0 && r.ChallengesLeft[side] <= kUpdateHighestCount)
      s.ChallengesLeft[k] = r.ChallengesLeft[side];
    PlaySide& team = game.Side(k);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      const auto slot = static_cast<std::size_t>(p - 1);
      team.rushingUsageLevel[p] = static_cast<std::uint8_t>(r.byPlayer[0][side][slot]);
      team.passingUsageLevel[p] = static_cast<std::uint8_t>(r.byPlayer[1][side][slot]);
      team.receivingUsageLevel[p] = static_cast<std::uint8_t>(r.byPlayer[2][side][slot]);
      team.playsOut[p] = static_cast<std::int16_t>(r.byPlayer[3][side][slot]);
    }
  }
  game.platoons.MenChanged();
  game.weather.Temperature = r.Temperature;
  game.tables.WindText = r.WindText;
  game.tables.PrecipitationText = r.PrecipitationText;
  game.weather.PrecipitationLevel = r.RainLevel;
  game.weather.SnowLevel = r.SnowLevel;
  game.penalty.PenalizedPlayer = r.PenalizedPlayer;
  game.penalty.PenalizedSide = r.PenalizedSide;
  // Only a newer drive row brings a row and a scoring line: an update sent
  // twice for one play changes nothing the second time.
  if (r.DriveGridRowCount > s.DriveGridRowCount) {
    // With no score yet there is no line to store. Otherwise a count of 3 grows the list to at
    // least 3 and fills `lines[2]`; earlier lines the client missed stay as they are.
    if (r.ScoringSummaryCount >= 1) {
      auto& lines = game.tables.ScoringSummaryLines;
      if (lines.size() < static_cast<std::size_t>(r.ScoringSummaryCount))
        lines.resize(static_cast<std::size_t>(r.ScoringSummaryCount));
      lines[static_cast<std::size_t>(r.ScoringSummaryCount - 1)] = r.scoringLine;
      game.tables.ScoringSummaryCount = r.ScoringSummaryCount;
    }
    auto& rows = game.log.DriveGridRows;
    // The row's index equals the count, so a count of 12 needs 13 rows. If the client held rows up
    // to 10, row 11 is created but left as a new row, and only row 12 is filled.
    if (rows.size() <= static_cast<std::size_t>(r.DriveGridRowCount))
      rows.resize(static_cast<std::size_t>(r.DriveGridRowCount) + 1);
    DriveGridRow& row = rows[static_cast<std::size_t>(r.DriveGridRowCount)];
    static constexpr std::array<int, 9> kWidths{5, 6, 6, 25, 3, 21, 7, 21, 6};
    std::size_t at = 0;
    std::string text = r.driveRow;
    // Padding to the full width keeps the slices inside the text: `substr` throws when its start
    // lies past the end.
    text.resize(DriveGridRow::kWidth, ' ');
    // `at` runs along the row, so the fourth column starts at 5 + 6 + 6 = 17 and takes 25
    // characters, up to 41.
    for (std::size_t c = 0; c < kWidths.size(); ++c) {
      row.SetColumn(static_cast<DriveGridColumn>(c), std::string_view(text).substr(at, kWidths[c]));
      at += static_cast<std::size_t>(kWidths[c]);
    }
    s.DriveGridRowCount = r.DriveGridRowCount;
  }
  return true;
}

}  // namespace fb
