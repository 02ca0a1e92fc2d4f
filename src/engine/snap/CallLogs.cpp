#include "engine/snap/CallLogs.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameValues.h"
#include "engine/PassCoverage.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

std::uint8_t AsByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Raises both the season's and the game's count of the entry; a count at its
// top stays there.
template <std::size_t N>
void Count(std::array<std::int16_t, N>& pairs, int entry = 0) {
  for (std::size_t k = 0; k < 2; ++k) {
    std::int16_t& n = pairs.at(2 * static_cast<std::size_t>(entry) + k);
    if (n < std::numeric_limits<std::int16_t>::max()) ++n;
  }
}

template <std::size_t N>
void CountByte(std::array<std::uint8_t, N>& pairs, int entry) {
  for (std::size_t k = 0; k < 2; ++k) {
    std::uint8_t& n = pairs.at(2 * static_cast<std::size_t>(entry) + k);
    if (n < std::numeric_limits<std::uint8_t>::max()) ++n;
  }
}

int ToGoBand(int yardsToGo) {
  if (yardsToGo <= 1) return 1;
  if (yardsToGo <= 4) return 2;
  if (yardsToGo <= 8) return 3;
  if (yardsToGo <= 11) return 4;
  return 5;
}

int FieldZone(int ballSpot) {
  if (ballSpot > 29) return 1;
  if (ballSpot >= 10) return 2;
  return 3;
}

int PlayCode(const CallWord& call, bool pass) {
  if (call.IsOneOf({"DRAW", "DELAYEDDRAW", "DELAYDRAW"})) return 1;
  if (call.Is("DIVE")) return 2;
  if (call.Is("TRAP")) return 3;
  if (call.Is("OFFTACKLE")) return 4;
  if (call.Is("SWEEP")) return 5;
  if (call.IsOneOf({"PITCH", "QUICK"})) return 6;
  if (call.IsOneOf({"ENDAROUND", "REVERSE", "BOOTLEG", "DOUBLEREV", "FAKEREVERSE"})) return 7;
  if (call.Is("SCREEN")) return 21;
  if (call.Is("SHORT")) return 22;
  if (call.Is("MEDIUM")) return 23;
  if (call.Is("LONG")) return 24;
  if (call.Is("BOMB")) return 25;
  if (call.IsOneOf({"HAILMARY", "FLEAFLKR", "SHOVEL", "REVERSEFLEAFLKR", "DEFLECTL", "DEFLECTQB"})) return 26;
  return pass ? 29 : 9;
}

int RouteCode(const CallWord& route) {
  if (route.Is("HITCH")) return 1;
  if (route.Is("SLANT")) return 2;
  if (route.Is("OUT")) return 3;
  if (route.Is("CROSS")) return 4;
  if (route.Is("FLAT")) return 5;
  if (route == "STRAIGHT"sv) return 6;
  if (route.Is("FLY")) return 7;
  return 9;
}

bool RunsToASide(const CallWord& call) {
  return call.IsOneOf({"SWEEP", "PITCH", "TRAP", "OFFTACKLE", "QUICK", "STRETCH"});
}

int CoverageCode(const DefensiveCall& def) {
  if (def.CoverageKind.Is("CUSTOM")) return 7;
  const CallWord& depth = def.CoverageDepth;
  const CallWord& kind = def.CoverageKind;
  // Two numbered words join into one of the codes' texts only as the pair
  // the code names; other words are joined and read as text.
  if (depth.IsOneOf({"SHORT", "DEEP", "NORMAL", "TIGHT", "LOOSE"}) && kind.IsOneOf({"ZONE", "MAN"})) {
    const bool zone = kind.Is("ZONE");
    if (depth.Is("SHORT")) return zone ? 2 : 1;
    if (depth.Is("DEEP")) return zone ? 3 : 1;
    if (depth.Is("NORMAL")) return zone ? 1 : 4;
    if (depth.Is("TIGHT")) return zone ? 1 : 5;
    return zone ? 1 : 6;
  }
  const std::string coverage = def.CoverageDepth + def.CoverageKind.view();
  if (coverage == "SHORTZONE"sv) return 2;
  if (coverage == "DEEPZONE"sv) return 3;
  if (coverage == "NORMALMAN"sv) return 4;
  if (coverage == "TIGHTMAN"sv) return 5;
  if (coverage == "LOOSEMAN"sv) return 6;
  return 1;
}

bool AnyDoubled(const DefensiveCall& def) {
  for (int i = 1; i <= kReceiverSlotCount; ++i)
    if (def.DoubledReceivers[i] != 0) return true;
  return false;
}

int CallLogPosition(int count) { return std::min(count, kCallLogLength); }

// The tendency tables' to-go bands are wider than the call log's.
int TendencyToGoBand(int yardsToGo) {
  if (yardsToGo <= 1) return 1;
  if (yardsToGo <= 4) return 2;
  if (yardsToGo <= 8) return 3;
  if (yardsToGo <= 13) return 4;
  return 5;
}

int RunKindEntry(const CallWord& call) {
  if (call.Is("DIVE")) return 0;
  if (call.Is("DRAW")) return 1;
  if (call.Is("TRAP")) return 2;
  if (call.Is("OFFTACKLE")) return 3;
  if (call.Is("SWEEP")) return 4;
  if (call.IsOneOf({"PITCH", "QUICK"})) return 5;
  return 6;
}

int PassDepthEntry(const CallWord& call) {
  if (call.Is("SCREEN")) return 0;
  if (call.Is("SHORT")) return 1;
  if (call.Is("MEDIUM")) return 2;
  if (call.Is("LONG")) return 3;
  if (call.Is("BOMB")) return 4;
  return 5;
}

int RouteEntry(const CallWord& route) {
  if (route.IsOneOf({"CROSS", "POST"})) return 0;
  if (route.IsOneOf({"OUT", "FLAT"})) return 1;
  if (route.Is("SLANT")) return 2;
  if (route.Is("HITCH")) return 3;
  if (route == "STRAIGHT"sv || route.Is("FLY")) return 4;
  return 5;
}

}  // namespace

void LogScoutingCalls(Game& game, GameEnvironment& /*env*/) {
  const GameSituation& s = game.situation;
  const OffensiveCall& off = game.offense;
  const DefensiveCall& def = game.defense;
  PerGameTables& t = game.tables;
  const bool pass = game.result.PlayKind == kPlayKindPass;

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
  if (pass) {
    o[5] = AsByte(RouteCode(off.PassRoute));
  } else {
    const int direction = off.PlayDirection.Is("L") ? 1 : off.PlayDirection.Is("R") ? 2 : 0;
    o[6] = AsByte(RunsToASide(off.OffensivePlayCall) ? direction : 0);
  }
  o[7] = blowout;

  const CallWord& call = def.DefensivePlayCall;
  d[3] = AsByte(def.EffectiveDefenseFormation);
  d[4] = AsByte(call.Is("RUN") ? 2 : call.Is("PASS") ? 3 : call.Is("PREVENT") ? 4 : call.Is("GOALLINE") ? 5 : 1);
  d[5] = AsByte(CoverageCode(def));
  d[6] = AsByte(def.BlitzerCount);
  d[7] = AsByte(AnyDoubled(def) ? 2 : def.DoubledReceiver != 0 ? 1 : 0);
  d[8] = AsByte(def.DefenseAttitude.Is("AGGRESSIVE") ? 1 : def.DefenseAttitude.Is("CONSERVATIVE") ? 2 : 0);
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
    Count(offense.pairs75, RunKindEntry(call));
    if (call.IsOneOf({"TRAP", "SWEEP", "PITCH", "OFFTACKLE", "STRETCH", "FAKEREVERSE", "QUICK"})) {
      if (off.PlayDirection.Is("L")) Count(offense.pair515);
      if (off.PlayDirection.Is("R")) Count(offense.pair519);
    }
  } else if (kind == kPlayKindPass) {
    Count(offense.pair71);
    Count(offense.pairs103, PassDepthEntry(call));
    Count(offense.pairs127, RouteEntry(off.PassRoute));
  }

  if (kind == kPlayKindRun || kind == kPlayKindPass) {
    const int downBand = std::clamp(s.Down, 1, 3);
    const int entry = 5 * (downBand - 1) + TendencyToGoBand(s.YardsToGo) - 1;
    Count(kind == kPlayKindRun ? offense.pairs351 : offense.pairs411, entry);
  }

  const CallWord& defenseCall = def.DefensivePlayCall;
  if (defenseCall.Is("RUN")) {
    Count(defense.pair483);
  } else if (defenseCall.Is("PASS")) {
    Count(defense.pair487);
  } else if (defenseCall.Is("PREVENT")) {
    Count(defense.pair491);
  } else if (defenseCall.Is("GOALLINE")) {
    Count(defense.pair495);
  } else {
    Count(defense.pair479);
  }
  if (def.CoverageKind.Is("MAN")) Count(defense.pairs471, 0);
  if (def.CoverageKind.Is("ZONE")) Count(defense.pairs471, 1);
  const CallWord& depth = def.CoverageDepth;
  if (depth.IsOneOf({"SHORT", "TIGHT"})) Count(defense.pair339);
  if (depth.Is("NORMAL")) Count(defense.pair343);
  if (depth.IsOneOf({"DEEP", "LOOSE"})) Count(defense.pair347);
  if (def.BlitzerCount > 0) {
    if (defenseCall.Is("PASS")) {
      Count(defense.pair503);
    } else if (defenseCall.Is("RUN")) {
      Count(defense.pair507);
    } else {
      Count(defense.pair511);
    }
  }
}

void CountRedZoneTrip(Game& game, GameEnvironment& /*env*/) {
  CountByte(game.Offense().misc.bytePairs615, kRedZoneTripsEntry);
  CountByte(game.Defense().misc.bytePairs615, kOpponentRedZoneTripsEntry);
}

}  // namespace fb
