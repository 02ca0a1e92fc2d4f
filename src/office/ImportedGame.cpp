/*
 * Turns the game values of one box score into changes of season records held in memory; nothing
 * here reads or writes a file. Some records are changed through their encoded bytes, where season
 * and game values are found by offset, and decoded back afterwards; others are changed by field
 * name. Additions to integer fields are clamped to the width of the field. BookTeamRecords has to
 * come before the results records and the schedule entry are made, because both copy the
 * won-lost-tied from the team records as they stand.
 */
#include "office/ImportedGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>

#include "office/GameLeaderTexts.h"
#include "platform/RecordCodec.h"
#include "platform/TextTrim.h"
#include "postgame/SeasonRollUp.h"
#include "store/TeamList.h"

namespace fb {
namespace {

constexpr int kVisitor = 1;
constexpr int kHome = 2;
constexpr std::size_t kGame = kGameElement;

int OtherSide(int side) { return side == kVisitor ? kHome : kVisitor; }

// Clamps to the range of the stored type: for a byte, 300 becomes 255 and -5 becomes 0. The value
// comes in as long long, so the sum is formed before it is narrowed.
template <class T>
T Held(long long value) {
  return static_cast<T>(std::clamp<long long>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

template <class T>
void AddHeld(T& field, long long amount) {
  field = Held<T>(static_cast<long long>(field) + amount);
}

// Raw fields of a record image, for the rules that the booking states by
// offset.
std::int16_t IntegerAt(std::span<const std::uint8_t> b, int at) {
  return LoadInteger(&b[static_cast<std::size_t>(at)]);
}
// The value is clamped to 16 bits before it is stored, so a sum of 32,760 and 20 is kept as
// 32,767.
void SetInteger(std::span<std::uint8_t> b, int at, long long v) {
  StoreInteger(&b[static_cast<std::size_t>(at)], Held<std::int16_t>(v));
}
void AddInteger(std::span<std::uint8_t> b, int at, long long v) { SetInteger(b, at, IntegerAt(b, at) + v); }
void AddByte(std::span<std::uint8_t> b, int at, long long v) {
  auto& byte = b[static_cast<std::size_t>(at)];
  byte = Held<std::uint8_t>(byte + v);
}

// Adds a field of `game` to the same field of `season`, by the field's kind.
void AddField(std::span<std::uint8_t> season, std::span<const std::uint8_t> game, const FieldSpan& f) {
  // Only the three numeric kinds add up; a field of another kind reaches the default and keeps its
  // season bytes. The Long case widens both values first, so their sum cannot overflow before Held
  // clamps it to 32 bits.
  switch (f.kind) {
    case FieldKind::Byte:
      AddByte(season, f.offset, game[static_cast<std::size_t>(f.offset)]);
      break;
    case FieldKind::Integer:
      AddInteger(season, f.offset, IntegerAt(game, f.offset));
      break;
    case FieldKind::Long: {
      auto* p = &season[static_cast<std::size_t>(f.offset)];
      StoreLong(p, Held<std::int32_t>(static_cast<long long>(LoadLong(p)) +
                                      LoadLong(&game[static_cast<std::size_t>(f.offset)])));
      break;
    }
    default:
      break;
  }
}

// Twenty two-byte season values fill offsets 247 to 286, and their game values follow directly
// from 287 to 326.
constexpr int kCappedBlockSeason = 247;
constexpr int kCappedBlockGame = 287;
constexpr int kCappedBlockCount = 20;
constexpr int kCappedSeasonTop = 20000;
constexpr int kCappedGameTop = 1000;

// A NaN or infinity added to a running total would stay in it through every later addition, so
// such a value counts as 0.
double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0; }

// The comparison is exact, so a status of more than one character, or in lower case, is not
// cleared.
bool ClearedInjuryLetter(std::string_view letter) {
  return letter == "P" || letter == "O" || letter == "D" || letter == "Q" || letter == "B" || letter == "S" ||
         letter == "T";
}

// One counter is enough. The two depth play counts catch a player who was on the field without
// earning a statistic of his own.
bool Played(const PlayerStatLine& g, const PlayerDepthRecord& boxDepth) {
  return g.rushingAttempts > 0 || g.receptions != 0 || g.passAttempts > 0 || g.kickReturns != 0 || g.puntReturns > 0 ||
         g.tackles != 0 || g.punts != 0 || g.fieldGoalsAttempted != 0 || g.extraPointsAttempted != 0 ||
         boxDepth.offensivePlays[kGame] > 0 || boxDepth.defensivePlays[kGame] > 0;
}

// The season/game pairs of the depth record: Integers, then Bytes, each by
// its season value's offset; the game value follows it.
constexpr std::array<int, 9> kDepthIntegerPairs = {14, 18, 26, 32, 65, 69, 73, 77, 87};
constexpr std::array<int, 8> kDepthBytePairs = {22, 24, 30, 81, 83, 91, 93, 95};

// The league's game value is replaced, while its season value grows by the same amount: with 40
// for the season and 12 in the box, the pair becomes 52 and 12. Work is done on the encoded images
// because the pairs are known by offset.
void BookDepthCounters(PlayerDepthRecord& league, const PlayerDepthRecord& box) {
  auto l = EncodeRecord(league);
  const auto b = EncodeRecord(box);
  for (const int at : kDepthIntegerPairs) {
    const std::int16_t game = IntegerAt(b, at + 2);
    SetInteger(l, at + 2, game);
    AddInteger(l, at, game);
  }
  for (const int at : kDepthBytePairs) {
    const std::uint8_t game = b[static_cast<std::size_t>(at + 1)];
    l[static_cast<std::size_t>(at + 1)] = game;
    AddByte(l, at, game);
  }
  league = DecodeRecord<PlayerDepthRecord>(l);
}

// At these offsets the season keeps the larger of its own and the game's value instead of a sum.
constexpr std::array<int, 8> kLongestOffsets = {9, 18, 34, 52, 58, 67, 73, 81};
// Fields at these offsets are skipped, so the season value stays as it was.
constexpr std::array<int, 5> kUnchangedOffsets = {90, 91, 94, 96, 99};
constexpr int kGamesOffset = 0;
constexpr int kTacklesOffset = 39;
// Lowers the season byte before the game is added: a stored 240 with 8 in the game gives 238, not
// 248.
constexpr int kTacklesSeasonTop = 230;

bool Listed(std::span<const int> list, int offset) { return std::find(list.begin(), list.end(), offset) != list.end(); }

// Walks the fields of the line by offset and picks one of four rules: skip, count one game, take
// the larger value, or add. A season longest of 40 against 25 in the game stays 40. The layout is
// probed once, on the first call, and kept for later ones. Since game.games decides whether a game
// is counted, the played mark must be set beforehand.
void BookReplaySeason(PlayerStatLine& season, const PlayerStatLine& game) {
  static const LayoutProbe probe = ProbeLayout<PlayerStatLine>();
  auto s = EncodeRecord(season);
  const auto g = EncodeRecord(game);
  for (const FieldSpan& f : probe.Fields()) {
    if (f.kind == FieldKind::Text || Listed(kUnchangedOffsets, f.offset)) continue;
    if (f.offset == kGamesOffset) {
      if (game.games != 0) AddByte(s, kGamesOffset, 1);
    } else if (Listed(kLongestOffsets, f.offset)) {
      SetInteger(s, f.offset, std::max(IntegerAt(s, f.offset), IntegerAt(g, f.offset)));
    } else {
      if (f.offset == kTacklesOffset) s[kTacklesOffset] = std::min<std::uint8_t>(s[kTacklesOffset], kTacklesSeasonTop);
      AddField(s, g, f);
    }
  }
  season = DecodeRecord<PlayerStatLine>(s);
}

// The single line-play counters begin here; before it lie the ten-slot
// arrays.
constexpr int kLineSinglesAt = 90;
constexpr int kCappedLineArrayEnd = 20;  // the first array, Integers at 0
constexpr int kCappedKindArrayAt = 50;   // the fifth play-kind array, Bytes
constexpr int kCappedKindArrayEnd = 60;
constexpr int kKindSeasonSlotTop = 200;

// The single counters from offset 90 on are added for each player booked, but the ten-slot arrays
// and the play-kind record only when he ran, was thrown to or passed in this game. The game lines
// are read from league, not from the box side, so they must have been put there first.
void BookLinePlay(PlayerBlock& block, const PlaySide& league, int slot) {
  static const LayoutProbe lineProbe = ProbeLayout<PlayerLineStats>();
  static const LayoutProbe kindProbe = ProbeLayout<PlayerPlayKindStats>();
  const PlayerStatLine& g = league.gameStats[slot];
  const bool involved = g.rushingAttempts + g.passTargets + g.passAttempts > 0;
  auto line = EncodeRecord(block.lineStats);
  const auto gameLine = EncodeRecord(league.gameLineStats[slot]);
  for (const FieldSpan& f : lineProbe.Fields()) {
    if (f.offset < kLineSinglesAt) {
      if (!involved) continue;
      // A season slot above 200 is brought down to 200 before the game is added, so 260 with 3 in
      // the game gives 203.
      if (f.offset < kCappedLineArrayEnd && IntegerAt(line, f.offset) > kKindSeasonSlotTop)
        SetInteger(line, f.offset, kKindSeasonSlotTop);
    }
    AddField(line, gameLine, f);
  }
  block.lineStats = DecodeRecord<PlayerLineStats>(line);
  if (!involved) return;
  auto kinds = EncodeRecord(block.playKindStats);
  const auto gameKinds = EncodeRecord(league.gamePlayKindStats[slot]);
  for (const FieldSpan& f : kindProbe.Fields()) {
    auto& b = kinds[static_cast<std::size_t>(f.offset)];
    // These are bytes, so lowering them to 200 leaves room for 55 more before the clamp at 255 is
    // reached.
    if (f.offset >= kCappedKindArrayAt && f.offset < kCappedKindArrayEnd && b > kKindSeasonSlotTop)
      b = kKindSeasonSlotTop;
    AddField(kinds, gameKinds, f);
  }
  block.playKindStats = DecodeRecord<PlayerPlayKindStats>(kinds);
}

}  // namespace

// Adds on an encoded copy of the league record and decodes it back near the end. Values from
// otherBox land in the counters for what the opponent did, read at the same game offsets as the
// side's own.
void BookTeamMiscCounters(const TeamMiscRecord& ownBox, const TeamMiscRecord& otherBox, std::int32_t possessionSeconds,
                          TeamMiscRecord& league) {
  auto l = EncodeRecord(league);
  const auto own = EncodeRecord(ownBox);
  const auto other = EncodeRecord(otherBox);
  // Adds count consecutive two-byte values, the season block starting at season and the game block
  // at game. For (75, 7, own, 89), offsets 75 to 88 gain the values at 89 to 102.
  const auto integers = [&](int season, int count, std::span<const std::uint8_t> from, int game) {
    for (int i = 0; i < count; ++i) AddInteger(l, season + 2 * i, IntegerAt(from, game + 2 * i));
  };
  const auto byteFrom = [&](int season, std::span<const std::uint8_t> from, int game) {
    AddByte(l, season, from[static_cast<std::size_t>(game)]);
  };
  integers(67, 1, own, 69);
  integers(71, 1, own, 73);
  integers(75, 7, own, 89);
  integers(103, 6, own, 115);
  integers(127, 6, own, 139);
  byteFrom(194, own, 195);     // replay challenges made
  byteFrom(196, own, 197);     // and won
  integers(199, 6, own, 211);  // points by period
  integers(223, 6, own, 235);  // points allowed by period
  for (int i = 0; i < kCappedBlockCount; ++i) {
    const int season = kCappedBlockSeason + 2 * i;
    // The reset comes before the addition, so the game still counts: a season value of 20,500 with
    // 30 in the game ends as 30.
    if (IntegerAt(l, season) > kCappedSeasonTop) SetInteger(l, season, 0);
    const std::int16_t game = IntegerAt(own, kCappedBlockGame + 2 * i);
    AddInteger(l, season, game > kCappedGameTop || game < 0 ? 0 : game);
  }
  // From here some pairs are interleaved, the game value two bytes after its season value: 339
  // gains 341, 343 gains 345.
  for (const int season : {339, 343, 347}) integers(season, 1, own, season + 2);
  integers(351, 15, own, 381);
  integers(411, 15, own, 441);
  integers(471, 2, own, 475);
  for (int season = 479; season <= 495; season += 4) integers(season, 1, own, season + 2);
  for (int season = 503; season <= 519; season += 4) integers(season, 1, own, season + 2);
  for (int k = 0; k < 3; ++k) {
    integers(575 + 4 * k, 1, own, 577 + 4 * k);    // first downs by rush, pass, penalty
    integers(587 + 4 * k, 1, other, 577 + 4 * k);  // and allowed
  }
  integers(599, 1, own, 601);  // fourth downs tried
  integers(603, 1, own, 605);  // and made
  // The opponent's fourth downs are read from the same game offsets, 601 and 605, of the other
  // box.
  integers(607, 1, other, 601);
  integers(611, 1, other, 605);
  // Season and game bytes alternate. For k = 1, season byte 617 gains own byte 618 and season byte
  // 623 gains the other box's 618; the league's game bytes 618 and 624 are then overwritten with
  // those values.
  for (int k = 0; k < 3; ++k) {
    byteFrom(615 + 2 * k, own, 616 + 2 * k);  // red-zone trips, touchdowns, field goals
    byteFrom(621 + 2 * k, other, 616 + 2 * k);
    l[static_cast<std::size_t>(616 + 2 * k)] = own[static_cast<std::size_t>(616 + 2 * k)];
    l[static_cast<std::size_t>(622 + 2 * k)] = other[static_cast<std::size_t>(616 + 2 * k)];
  }
  byteFrom(627, own, 628);  // fumbles lost
  byteFrom(629, other, 628);
  league = DecodeRecord<TeamMiscRecord>(l);
  // The doubles are changed after the decode, which replaces the whole league record and would
  // discard an earlier change.
  league.doublePair631[kSeasonElement] += FiniteOrZero(ownBox.doublePair631[kGame]);
  league.doublePair647[kSeasonElement] += FiniteOrZero(otherBox.doublePair631[kGame]);
  // Assigned rather than added: the game element describes this game alone, and its value comes
  // from the argument, not from the box double used for the season.
  league.doublePair631[kGame] = possessionSeconds;
}

void BookSplitRecords(int visitorTeam, int homeTeam, int visitorPoints, int homePoints, bool internet,
                      TeamMiscRecord& visitor, TeamMiscRecord& home) {
  // The reset applies to the twelve counters of both teams before the game is counted, so a byte
  // of 120 is 1 after a win, not 121.
  constexpr int kRecordTop = 100;
  for (TeamMiscRecord* misc : {&visitor, &home}) {
    for (std::uint8_t* b : {&misc->homeWon, &misc->homeLost, &misc->homeTied, &misc->divisionWon, &misc->divisionLost,
                            &misc->divisionTied, &misc->conferenceWon, &misc->conferenceLost, &misc->conferenceTied,
                            &misc->furtherWon, &misc->furtherLost, &misc->furtherTied}) {
      if (*b > kRecordTop) *b = 0;
    }
  }
  // One call books both teams: a tie adds one to each tied counter, otherwise one side gains a win
  // and the other a loss.
  const auto count = [&](std::uint8_t& vWon, std::uint8_t& vLost, std::uint8_t& vTied, std::uint8_t& hWon,
                         std::uint8_t& hLost, std::uint8_t& hTied) {
    if (visitorPoints == homePoints) {
      AddHeld(vTied, 1);
      AddHeld(hTied, 1);
    } else if (homePoints > visitorPoints) {
      AddHeld(hWon, 1);
      AddHeld(vLost, 1);
    } else {
      AddHeld(vWon, 1);
      AddHeld(hLost, 1);
    }
  };
  // Only the home team's record is touched here; the visitor's home counters stay as they are.
  if (homePoints > visitorPoints)
    AddHeld(home.homeWon, 1);
  else if (homePoints < visitorPoints)
    AddHeld(home.homeLost, 1);
  else
    AddHeld(home.homeTied, 1);
  // Division 0 never counts, so two teams that both report 0 are not taken for division rivals.
  // The conference test below works the same way.
  const int division = TeamSlotDivision(visitorTeam);
  if (division != 0 && division == TeamSlotDivision(homeTeam))
    count(visitor.divisionWon, visitor.divisionLost, visitor.divisionTied, home.divisionWon, home.divisionLost,
          home.divisionTied);
  const int conference = TeamSlotConference(visitorTeam);
  if (conference != 0 && conference == TeamSlotConference(homeTeam))
    count(visitor.conferenceWon, visitor.conferenceLost, visitor.conferenceTied, home.conferenceWon,
          home.conferenceLost, home.conferenceTied);
  if (internet)
    count(visitor.furtherWon, visitor.furtherLost, visitor.furtherTied, home.furtherWon, home.furtherLost,
          home.furtherTied);
}

// League and box must use the same roster slots, since the depth values are taken from the box
// slot with the same number. With kNoTeam no slot matches and nothing is booked. The steps for a
// player depend on their order: the status is settled first, then the played mark, then the sums
// that read it.
void BookPlayers(PlaySide& league, const PlaySide& box, int teamNumber) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    PlayerBlock& block = league.players[slot];
    if (teamNumber == kNoTeam || block.player.teamNumber != teamNumber) continue;
    PlayerStatLine& game = league.gameStats[slot];
    const PlayerDepthRecord& boxDepth = box.players[slot].depth;

    // Injuries.
    if (ClearedInjuryLetter(game.injuryStatus)) game.injuryStatus.clear();
    block.depth.injuryStatus = game.injuryStatus;
    // A marker from the game sets the games to miss afresh; without one the old count falls by one
    // but not below 1, so 3 becomes 2 and 1 stays 1.
    if (game.injuryMarker != 0)
      block.player.injuryGames = game.injuryMarker;
    else if (block.player.injuryGames > 1)
      --block.player.injuryGames;
    // Overrides the count just worked out: without a status the player is not injured, whatever
    // marker the game held.
    if (TrimBlanks(game.injuryStatus).empty()) {
      block.player.injuryGames = 0;
      game.injuryMarker = 0;
    }
    // Played mark.
    if (Played(game, boxDepth)) game.games = 1;
    BookDepthCounters(block.depth, boxDepth);
    // Runs after the played mark is set, because it adds a season game only when game.games is not
    // 0.
    BookReplaySeason(block.replaySeason, game);
    BookLinePlay(block, league, slot);
  }
}

// Works in three steps: the result, the totals of both sides, then the ratings, which must see
// both teams' totals with this game in them. Adding 0.5 before floor rounds a rating of 12.5 to 13
// and one of -12.5 to -12.
void BookTeamRecords(Game& game) {
  const int v = game.situation.Score[kVisitor];
  const int h = game.situation.Score[kHome];
  TeamRecord& visitor = game.Side(kVisitor).team;
  TeamRecord& home = game.Side(kHome).team;
  if (v == h) {
    AddHeld(visitor.tied, 1);
    AddHeld(home.tied, 1);
  } else if (v > h) {
    AddHeld(visitor.won, 1);
    AddHeld(home.lost, 1);
  } else {
    AddHeld(home.won, 1);
    AddHeld(visitor.lost, 1);
  }
  const PerGameTables& t = game.tables;
  const PlayBoxFlow& f = game.flow;
  for (int side = kVisitor; side <= kHome; ++side) {
    const int o = OtherSide(side);
    TeamRecord& team = game.Side(side).team;
    // Writes each tally twice for a team, its own value at one offset and the opponent's at the
    // other. After 24-17 the visitor gains 24 at 79 and 17 at 81, the home team 17 and 24.
    const auto add = [&](int ownAt, int opponentsAt, const auto& bySide) {
      AddHeld(team.Total(static_cast<TeamTotal>(TeamTotalIndex(ownAt))), bySide[side]);
      AddHeld(team.Total(static_cast<TeamTotal>(TeamTotalIndex(opponentsAt))), bySide[o]);
    };
    add(67, 69, t.YardageTally);
    add(71, 73, t.PenaltiesBySide);
    add(75, 77, t.PenaltyYardsBySide);
    add(79, 81, game.situation.Score);
    add(83, 143, t.TeamFumbles);
    add(85, 145, t.TeamRushAttempts);
    add(87, 147, t.TeamRushYards);
    add(89, 149, t.TeamRushTDs);
    add(91, 151, t.TeamPassAttempts);
    add(93, 153, t.TeamCompletions);
    add(95, 155, t.TeamPassYards);
    add(97, 157, t.TeamSacksTaken);
    add(99, 159, t.TeamInterceptionsThrown);
    add(101, 161, t.TeamTouchdownPasses);
    add(103, 163, t.TeamSafeties);
    add(105, 165, t.GameTurnovers);
    add(107, 167, t.FirstDowns);
    add(125, 129, f.ThirdDownConversions);
    add(127, 131, f.ThirdDownAttempts);
    add(183, 203, t.TeamPuntReturns);
    add(185, 205, t.TeamPuntReturnYards);
    add(187, 207, t.TeamKickReturns);
    add(189, 209, t.TeamKickReturnYards);
    add(191, 211, t.TeamExtraPointAttempts);
    add(193, 213, t.TeamExtraPointsMade);
    add(195, 215, t.TeamFieldGoalAttempts);
    add(197, 217, t.TeamFieldGoalsMade);
    add(199, 219, t.TeamPunts);
    add(201, 221, t.TeamPuntYards);
  }
  // The home team's rating reads the visitor's points with this game.
  for (int side = kVisitor; side <= kHome; ++side)
    AddHeld(game.Side(side).team.powerFigure, static_cast<long long>(std::floor(GameRating(game, side) + 0.5)));
}

// Each record tells the game from its own side, so points and opponent are swapped between the
// two. Side 1 goes to index 0.
std::array<GameResultRecord, 2> ImportedResultRecords(const Game& game, int boxNumber, int week) {
  std::array<GameResultRecord, 2> records;
  for (int side = kVisitor; side <= kHome; ++side) {
    const int o = OtherSide(side);
    const TeamRecord& team = game.Side(side).team;
    GameResultRecord& r = records[static_cast<std::size_t>(side - 1)];
    r.TeamNumber = Held<std::uint8_t>(game.SideTeamNumber[side]);
    r.OpponentNumber = Held<std::uint8_t>(game.SideTeamNumber[o]);
    r.HomeTeamNumber = Held<std::uint8_t>(game.SideTeamNumber[kHome]);
    r.Points = Held<std::uint8_t>(game.situation.Score[side]);
    r.OpponentPoints = Held<std::uint8_t>(game.situation.Score[o]);
    r.Side = static_cast<std::uint8_t>(side);
    r.Temperature = Held<std::int16_t>(game.weather.Temperature);
    r.WindText = game.tables.WindText;
    r.PrecipitationText = game.tables.PrecipitationText;
    // Taken from the team records as they stand, so they include this game only when
    // BookTeamRecords has already run.
    r.Wins = team.won;
    r.Losses = team.lost;
    r.Ties = team.tied;
    r.ImportedMark = "Y";
    r.GameNumber = Held<std::int16_t>(boxNumber);
    r.Marker = kGameResultMarker;
    r.Week = Held<std::uint8_t>(week);
    // The box tells whether the game was played over the internet.
    r.InternetMark = game.tables.InternetGameMark == "Y" ? "Y" : "N";
  }
  return records;
}

void BookImportedScheduleGame(const Game& game, int boxNumber, ScheduleGame& entry) {
  constexpr std::int16_t kFormatWord = 2005;
  entry.GameStatus = std::string(1, kGamePlayed[0]);
  std::string score =
      std::to_string(game.situation.Score[kVisitor]) + "-" + std::to_string(game.situation.Score[kHome]);
  // Keeps at most five characters, which holds two-digit scores such as "24-17" in full.
  score.resize(std::min<std::size_t>(score.size(), 5));
  entry.ScoreText = score;
  entry.ScheduleFormatMarker = kFormatWord;
  entry.BoxNumber = Held<std::int16_t>(boxNumber);
  // The won-lost-tied after the game, as the end-of-game saves leave them.
  for (int side = kVisitor; side <= kHome; ++side) {
    const TeamRecord& team = game.Side(side).team;
    const auto k = static_cast<std::size_t>(side - 1);
    // Index 0 is the visitor and 1 the home team. The counts include this game only if
    // BookTeamRecords came first.
    entry.WinsAfterGame[k] = team.won;
    entry.LossesAfterGame[k] = team.lost;
    entry.TiesAfterGame[k] = team.tied;
  }
  entry.ResultDetailMarker = kResultDetailMarker;
  WriteGameLeaderTexts(game, entry);
}

void BookImportedPlayoffGame(const Game& game, int boxNumber, PlayoffRecord& bracket) {
  const int g = game.tables.PlayoffGameNumber;
  // A number outside the bracket leaves it untouched, so a game without a playoff number passes
  // through here unharmed.
  if (g < 1 || g > kBracketGames) return;
  const int v = game.situation.Score[kVisitor];
  const int h = game.situation.Score[kHome];
  const auto winner = Held<std::uint8_t>(game.SideTeamNumber[v < h ? kHome : kVisitor]);
  bracket.PlayoffVisitorScores[g] = Held<std::uint8_t>(v);
  bracket.PlayoffHomeScores[g] = Held<std::uint8_t>(h);
  bracket.PlayoffBoxNumbers[g] = Held<std::int16_t>(boxNumber);
  bracket.PlayoffWinners[g] = winner;
  // Games 1 - 8 feed 9 - 12, games 9 - 12 feed 13 and 14, and those two the
  // final.
  constexpr int kFinal = 15;
  // The final feeds no further game, so its winner is recorded above and the work ends.
  if (g >= kFinal) return;
  // Integer division pairs the feeders: games 1 and 2 give 9, 7 and 8 give 12, 9 and 10 give 13,
  // 11 and 12 give 14, and both 13 and 14 give 15.
  const int next = g <= 8 ? 9 + (g - 1) / 2 : g <= 12 ? 13 + (g - 9) / 2 : kFinal;
  // The first winner to arrive takes the visitor's place and the second the home place, so the
  // order of booking decides who is at home. A 0 marks the empty place.
  if (bracket.PlayoffVisitorTeams[next] == 0)
    bracket.PlayoffVisitorTeams[next] = winner;
  else
    bracket.PlayoffHomeTeams[next] = winner;
}

}  // namespace fb
