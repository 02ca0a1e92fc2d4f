/*
 * Turns a snap's calls and situation into small numbers and keeps them in two places: a row of
 * bytes in each side's call log, and running counts in the two teams' misc records. Constant word
 * tables map a call, route or direction to its code or entry, with a fallback for words they don't
 * list, and band functions do the same for yards. The log and the counters are coded separately,
 * so a change to one coding doesn't carry over to the other. The public routines work on the game
 * alone and leave the environment unread.
 */
#include "engine/snap/CallLogs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameValues.h"
#include "engine/PassCoverage.h"
#include "engine/stats/CallWordAnswers.h"
#include "store/TeamRecords.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Saturates instead of wrapping: 300 is kept as 255 and -1 as 0, where a bare cast would give 44
// and 255.
std::uint8_t AsByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Raises both the season's and the game's count of the entry; a count at its
// top stays there.
template <std::size_t N>
void Count(std::array<std::int16_t, N>& pairs, int entry = 0) {
  // An entry's two counts sit side by side, so entry 3 takes slots 6 and 7. An entry beyond the
  // table makes at() throw.
  for (std::size_t k = 0; k < 2; ++k) {
    std::int16_t& n = pairs.at(2 * static_cast<std::size_t>(entry) + k);
    // Each half stops at 32767 by itself, so a full season count doesn't hold back the game's.
    if (n < std::numeric_limits<std::int16_t>::max()) ++n;
  }
}

// The same pairing for tables of bytes, whose counts stop at 255.
template <std::size_t N>
void CountByte(std::array<std::uint8_t, N>& pairs, int entry) {
  for (std::size_t k = 0; k < 2; ++k) {
    std::uint8_t& n = pairs.at(2 * static_cast<std::size_t>(entry) + k);
    if (n < std::numeric_limits<std::uint8_t>::max()) ++n;
  }
}

// "STRAIGHT" is no word of the table: a route of that name is kept as its
// text, and only a word without a number can be it.
bool IsStraightRoute(const CallWord& route) { return route.Code() == 0 && route == "STRAIGHT"sv; }

// The call log's bands are 0-1, 2-4, 5-8, 9-11 and 12 or more. The tests run upwards, so each
// needs only its upper bound.
int ToGoBand(int yardsToGo) {
  if (yardsToGo <= 1) return 1;
  if (yardsToGo <= 4) return 2;
  if (yardsToGo <= 8) return 3;
  if (yardsToGo <= 11) return 4;
  return 5;
}

// The tests run downwards: 30 gives 1, 29 and 10 give 2, and 9 gives 3.
int FieldZone(int ballSpot) {
  if (ballSpot > 29) return 1;
  if (ballSpot >= 10) return 2;
  return 3;
}

// The play's code: a run's and a pass's tables differ only in the code of a
// call neither names.
consteval WordAnswers PlayCodes(std::uint8_t otherwise) {
  // Words that share a number, as PITCH and QUICK do at 6, can't be told apart in the log
  // afterwards.
  return AnswersOf(otherwise, {{"DRAW", 1},      {"DELAYEDDRAW", 1}, {"DELAYDRAW", 1}, {"DIVE", 2},
                               {"TRAP", 3},      {"OFFTACKLE", 4},   {"SWEEP", 5},     {"PITCH", 6},
                               {"QUICK", 6},     {"ENDAROUND", 7},   {"REVERSE", 7},   {"BOOTLEG", 7},
                               {"DOUBLEREV", 7}, {"FAKEREVERSE", 7}, {"SCREEN", 21},   {"SHORT", 22},
                               {"MEDIUM", 23},   {"LONG", 24},       {"BOMB", 25},     {"HAILMARY", 26},
                               {"FLEAFLKR", 26}, {"SHOVEL", 26},     {"REVERSEFLEAFLKR", 26},
                               {"DEFLECTL", 26}, {"DEFLECTQB", 26}});
}
constexpr WordAnswers kRunPlayCodes = PlayCodes(9);
constexpr WordAnswers kPassPlayCodes = PlayCodes(29);

int PlayCode(const CallWord& call, bool pass) { return AnswerFor(pass ? kPassPlayCodes : kRunPlayCodes, call); }

constexpr WordAnswers kRouteCodes =
    AnswersOf(9, {{"HITCH", 1}, {"SLANT", 2}, {"OUT", 3}, {"CROSS", 4}, {"FLAT", 5}, {"FLY", 7}});

// The straight route is tested first because the table has no entry for it and would answer 9.
// Straight and FLY keep separate codes here, 6 and 7, though the tendency tables count them
// together.
int RouteCode(const CallWord& route) { return IsStraightRoute(route) ? 6 : AnswerFor(kRouteCodes, route); }

constexpr WordAnswers kDirectionCodes = AnswersOf(0, {{"L", 1}, {"R", 2}});
constexpr WordAnswers kDefenseCallCodes =
    AnswersOf(1, {{"RUN", 2}, {"PASS", 3}, {"PREVENT", 4}, {"GOALLINE", 5}});
constexpr WordAnswers kAttitudeCodes = AnswersOf(0, {{"AGGRESSIVE", 1}, {"CONSERVATIVE", 2}});

// Decides whether the log keeps a direction. The tendency counters have their own list, which also
// holds FAKEREVERSE.
bool RunsToASide(const CallWord& call) {
  return call.IsOneOf({"SWEEP", "PITCH", "TRAP", "OFFTACKLE", "QUICK", "STRETCH"});
}

int CoverageCode(const DefensiveCall& def) {
  // A custom coverage is 7 whatever its depth.
  if (def.CoverageKind.Is("CUSTOM")) return 7;
  const CallWord& depth = def.CoverageDepth;
  const CallWord& kind = def.CoverageKind;
  // Two numbered words join into one of the codes' texts only as the pair
  // the code names; other words are joined and read as text.
  if (depth.IsOneOf({"SHORT", "DEEP", "NORMAL", "TIGHT", "LOOSE"}) && kind.IsOneOf({"ZONE", "MAN"})) {
    // Short and deep zones and normal, tight and loose man have codes of their own; the other
    // pairs, such as SHORT with MAN or TIGHT with ZONE, share 1.
    const bool zone = kind.Is("ZONE");
    if (depth.Is("SHORT")) return zone ? 2 : 1;
    if (depth.Is("DEEP")) return zone ? 3 : 1;
    if (depth.Is("NORMAL")) return zone ? 1 : 4;
    if (depth.Is("TIGHT")) return zone ? 1 : 5;
    return zone ? 1 : 6;
  }
  // Reached when at least one word is outside the lists above. The joined text alone decides, and
  // a text matching none of the five gives 1.
  const std::string coverage = def.CoverageDepth + def.CoverageKind.view();
  if (coverage == "SHORTZONE"sv) return 2;
  if (coverage == "DEEPZONE"sv) return 3;
  if (coverage == "NORMALMAN"sv) return 4;
  if (coverage == "TIGHTMAN"sv) return 5;
  if (coverage == "LOOSEMAN"sv) return 6;
  return 1;
}

bool AnyDoubled(const DefensiveCall& def) {
  // Receiver slots count from 1, so index 0 isn't looked at.
  for (int i = 1; i <= kReceiverSlotCount; ++i)
    if (def.DoubledReceivers[i] != 0) return true;
  return false;
}

// Once the log is full, later snaps overwrite its last entry while the call count goes on rising.
int CallLogPosition(int count) { return std::min(count, kCallLogLength); }

// The tendency tables' to-go bands are wider than the call log's.
int TendencyToGoBand(int yardsToGo) {
  // Twelve yards fall in band 4 here but in band 5 of the call log.
  if (yardsToGo <= 1) return 1;
  if (yardsToGo <= 4) return 2;
  if (yardsToGo <= 8) return 3;
  if (yardsToGo <= 13) return 4;
  return 5;
}

constexpr WordAnswers kRunKindEntries =
    AnswersOf(6, {{"DIVE", 0}, {"DRAW", 1}, {"TRAP", 2}, {"OFFTACKLE", 3}, {"SWEEP", 4}, {"PITCH", 5}, {"QUICK", 5}});
constexpr WordAnswers kPassDepthEntries =
    AnswersOf(5, {{"SCREEN", 0}, {"SHORT", 1}, {"MEDIUM", 2}, {"LONG", 3}, {"BOMB", 4}});
constexpr WordAnswers kRouteEntries = AnswersOf(
    5, {{"CROSS", 0}, {"POST", 0}, {"OUT", 1}, {"FLAT", 1}, {"SLANT", 2}, {"HITCH", 3}, {"FLY", 4}});

int RouteEntry(const CallWord& route) { return IsStraightRoute(route) ? 4 : AnswerFor(kRouteEntries, route); }

// The defence's call is counted in one of five pairs, and a blitz beside it in
// one of three.
using CountPair = std::array<std::int16_t, 2> TeamMiscRecord::*;
// The answer of kDefenseCallPairOf is the index into this array, so the two must be changed
// together; 0 stands for a call it doesn't name.
constexpr std::array<CountPair, 5> kDefenseCallPairs{&TeamMiscRecord::pair479, &TeamMiscRecord::pair483,
                                                     &TeamMiscRecord::pair487, &TeamMiscRecord::pair491,
                                                     &TeamMiscRecord::pair495};
constexpr WordAnswers kDefenseCallPairOf =
    AnswersOf(0, {{"RUN", 1}, {"PASS", 2}, {"PREVENT", 3}, {"GOALLINE", 4}});
// Ordered by the answers of kBlitzPairOf, not by field number: other call, pass, run.
constexpr std::array<CountPair, 3> kBlitzPairs{&TeamMiscRecord::pair511, &TeamMiscRecord::pair503,
                                               &TeamMiscRecord::pair507};
constexpr WordAnswers kBlitzPairOf = AnswersOf(0, {{"PASS", 1}, {"RUN", 2}});

}  // namespace

void LogScoutingCalls(Game& game, GameEnvironment& /*env*/) {
  const GameSituation& s = game.situation;
  const OffensiveCall& off = game.offense;
  const DefensiveCall& def = game.defense;
  PerGameTables& t = game.tables;
  const bool pass = game.result.PlayKind == kPlayKindPass;

  // The count rises before it is used, so the first call goes to position 1, and the logs must
  // reach index kCallLogLength or at() throws.
  const int offensePosition = CallLogPosition(++t.OffenseCallCount[s.OffenseSide]);
  const int defensePosition = CallLogPosition(++t.DefenseCallCount[s.DefenseSide]);
  CallLogEntry& o = t.OffenseCallLogs[s.OffenseSide].at(static_cast<std::size_t>(offensePosition));
  CallLogEntry& d = t.DefenseCallLogs[s.DefenseSide].at(static_cast<std::size_t>(defensePosition));
  const std::uint8_t blowout = game.flow.BlowoutMode ? 1 : 0;

  o[0] = d[0] = AsByte(s.Down);
  o[1] = d[1] = AsByte(ToGoBand(s.YardsToGo));
  o[2] = d[2] = AsByte(FieldZone(s.BallSpot));

  o[3] = AsByte(off.EffectiveOffenseFormation);
  o[4] = AsByte(PlayCode(game.drive.PlayCallAtSnap, pass));
  // Byte 5 is written for passes and byte 6 for runs; a play of another kind would take the run's
  // branch.
  if (pass) {
    o[5] = AsByte(RouteCode(off.PassRoute));
  } else {
    o[6] = AsByte(RunsToASide(off.OffensivePlayCall) ? AnswerFor(kDirectionCodes, off.PlayDirection) : 0);
  }
  o[7] = blowout;

  const CallWord& call = def.DefensivePlayCall;
  d[3] = AsByte(def.EffectiveDefenseFormation);
  d[4] = AsByte(AnswerFor(kDefenseCallCodes, call));
  d[5] = AsByte(CoverageCode(def));
  d[6] = AsByte(def.BlitzerCount);
  // A mark in the per-slot array outranks the single DoubledReceiver: 2 for the first, else 1,
  // else 0.
  d[7] = AsByte(AnyDoubled(def) ? 2 : def.DoubledReceiver != 0 ? 1 : 0);
  d[8] = AsByte(AnswerFor(kAttitudeCodes, def.DefenseAttitude));
  d[9] = blowout;
}

void CountTendencies(Game& game, GameEnvironment& /*env*/) {
  const GameSituation& s = game.situation;
  const OffensiveCall& off = game.offense;
  const DefensiveCall& def = game.defense;
  TeamMiscRecord& offense = game.Offense().misc;
  TeamMiscRecord& defense = game.Defense().misc;
  const int kind = game.result.PlayKind;
  const CallWord& call = off.OffensivePlayCall;

  if (!def.LinePlay.Is("NORMAL")) Count(defense.pairs247, kLineCallEntry);
  if (def.DefenseAttitude.Is("AGGRESSIVE")) Count(defense.pairs247, kAggressiveEntry);
  if (def.DefenseAttitude.Is("CONSERVATIVE")) Count(defense.pairs247, kConservativeEntry);

  if (kind == kPlayKindRun) {
    Count(offense.pair67);
    Count(offense.pairs75, AnswerFor(kRunKindEntries, call));
    if (call.IsOneOf({"TRAP", "SWEEP", "PITCH", "OFFTACKLE", "STRETCH", "FAKEREVERSE", "QUICK"})) {
      if (off.PlayDirection.Is("L")) Count(offense.pair515);
      if (off.PlayDirection.Is("R")) Count(offense.pair519);
    }
  } else if (kind == kPlayKindPass) {
    Count(offense.pair71);
    Count(offense.pairs103, AnswerFor(kPassDepthEntries, call));
    Count(offense.pairs127, RouteEntry(off.PassRoute));
  }

  if (kind == kPlayKindRun || kind == kPlayKindPass) {
    // Fourth down shares the third's band. Third and 12 gives 5 x 2 + 4 - 1 = 13, which is slots
    // 26 and 27; the largest entry is 14, so these tables need 30 slots.
    const int downBand = std::clamp(s.Down, 1, 3);
    const int entry = 5 * (downBand - 1) + TendencyToGoBand(s.YardsToGo) - 1;
    Count(kind == kPlayKindRun ? offense.pairs351 : offense.pairs411, entry);
  }

  const CallWord& defenseCall = def.DefensivePlayCall;
  // One of the five pairs rises on each call, whatever the play kind, since this stands outside
  // the run and pass tests.
  Count(defense.*kDefenseCallPairs[static_cast<std::size_t>(AnswerFor(kDefenseCallPairOf, defenseCall))]);
  if (def.CoverageKind.Is("MAN")) Count(defense.pairs471, 0);
  if (def.CoverageKind.Is("ZONE")) Count(defense.pairs471, 1);
  const CallWord& depth = def.CoverageDepth;
  if (depth.IsOneOf({"SHORT", "TIGHT"})) Count(defense.pair339);
  if (depth.Is("NORMAL")) Count(defense.pair343);
  if (depth.IsOneOf({"DEEP", "LOOSE"})) Count(defense.pair347);
  // Counts once however many blitz; the defensive call picks the pair.
  if (def.BlitzerCount > 0)
    Count(defense.*kBlitzPairs[static_cast<std::size_t>(AnswerFor(kBlitzPairOf, defenseCall))]);
}

// Adds a trip at each call without testing the spot or the drive, so the caller must ask for it
// just once a trip.
void CountRedZoneTrip(Game& game, GameEnvironment& /*env*/) {
  CountByte(game.Offense().misc.bytePairs615, kRedZoneTripsEntry);
  CountByte(game.Defense().misc.bytePairs615, kOpponentRedZoneTripsEntry);
}

}  // namespace fb
