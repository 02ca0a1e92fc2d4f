#include "engine/condition/InjuryRecovery.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr int kRecoveryGameSides = 2;
constexpr int kRuleOutTries = 20;
constexpr int kInjuryNoteWidth = 25;
// A pick of a player who rarely draws flags is redrawn; past this many
// redraws the last pick stands, so a lineup of such players cannot hold the
// game up.
constexpr int kMaxFightRedraws = 1000;
constexpr std::array<std::string_view, 9> kPeriodOrdinals{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

bool OnTeam(const PlaySide& side, int slot) {
  return side.teamNumber != 0 && side.players[slot].player.teamNumber == side.teamNumber;
}

bool HasPlayed(const PlaySide& side, int slot) {
  const PlayerDepthRecord& d = side.players[slot].depth;
  return d.offensivePlays[kGameElement] > 0 || d.defensivePlays[kGameElement] > 0;
}

// Read in place: nothing before his return changes it.
std::string_view StatusOf(const PlaySide& side, int slot) {
  return TrimBlanks(std::string_view(side.players[slot].depth.injuryStatus));
}

bool InCurrentLineup(const Game& game, int s, int slot) {
  const PlaySide& side = game.Side(s);
  const auto& lineup = s == game.situation.OffenseSide
                           ? side.offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)]
                           : side.defenseLineups[std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount)];
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    if (lineup[k] == slot) return true;
  }
  return false;
}

// A temporary injury runs down by a play, more after a kick, and may still
// turn for better or worse.
void RunDownTemporaryInjury(Game& game, GameEnvironment& env, std::int16_t& out) {
  FormulaDraws& draws = env.draws;
  --out;
  const int kind = game.result.PlayKind;
  if (kind == kPlayKindPunt || kind == kPlayKindFieldGoal) {
    --out;
    if (draws.Roll(3) == 1) --out;
  }
  // Each chance draws its one-in-ten first and its bound second.
  const auto chance = [&](int range, int plus) {
    const bool hit = draws.Roll(10) == 1;
    const int bound = draws.Roll(static_cast<std::int16_t>(range)) + plus;
    return hit && out >= bound;
  };
  if (chance(7, 0)) --out;
  if (chance(10, 0)) --out;
  if (chance(15, 0)) --out;
  if (chance(15, 0)) ++out;
  if (chance(15, 5)) ++out;
}

// Puts the player back into the place he held in each formation he does not
// already stand in, taking it from whoever stands there now.
template <class Lineups, class SlotMarks, class Saved>
void RestoreFormations(Lineups& lineups, SlotMarks& marks, Saved& saved, int formations, int slot) {
  for (int f = 1; f <= formations; ++f) {
    auto& lineup = lineups[f];
    bool stands = false;
    for (int k = 1; k <= kFormationSlotCount; ++k) stands = stands || lineup[k] == slot;
    const int k = saved[f];
    if (stands || k < 1 || k > kFormationSlotCount) continue;
    const int displaced = lineup[k];
    if (displaced >= 1 && displaced <= kMaxPlayerSlot) marks[f][displaced] = 0;
    lineup[k] = static_cast<std::uint8_t>(slot);
    marks[f][slot] = static_cast<std::uint8_t>(k);
    saved[f] = 0;
  }
}

constexpr std::size_t kSlotsPerWord = 64;

// The slots whose man has plays to sit out (a count above 0), as bits of
// two words: slot 0 is no man's and never set.
std::array<std::uint64_t, 2> SittingOutSlots(const BySlot<std::int16_t>& playsOut) {
  const std::int16_t* counts = playsOut.data();
#if defined(__SSE2__)
  static_assert(sizeof playsOut == sizeof(std::int16_t) * (kMaxPlayerSlot + 1) && kMaxPlayerSlot + 1 > 64 &&
                kMaxPlayerSlot + 1 <= 80);
  const __m128i zero = _mm_setzero_si128();
  // Bits for the counts from..from+15, set where a count is above 0.
  const auto sixteen = [&](std::size_t from) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + from + 8));
    const __m128i above = _mm_packs_epi16(_mm_cmpgt_epi16(a, zero), _mm_cmpgt_epi16(b, zero));
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(above)));
  };
  const std::uint64_t low =
      (sixteen(0) | sixteen(16) << 16 | sixteen(32) << 32 | sixteen(48) << 48) & ~std::uint64_t{1};
  // The last sixteen counts overlap the fourth run: their first
  // (64 - their start) are slots the low word holds already.
  constexpr std::size_t kLast = kMaxPlayerSlot + 1 - 16;
  return {low, sixteen(kLast) >> (kSlotsPerWord - kLast)};
#else
  std::array<std::uint64_t, 2> set{};
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (counts[p] > 0) set[static_cast<std::size_t>(p) / kSlotsPerWord] |= std::uint64_t{1} << (p % kSlotsPerWord);
  }
  return set;
#endif
}

// One man's count of plays to sit out runs down, and he comes back once it
// is spent.
void RecoverOne(Game& game, GameEnvironment& env, int s, int slot) {
  const InjuryState& injury = game.injury;
  PlaySide& side = game.Side(s);
  std::int16_t& out = side.playsOut[slot];
  // A player who never took a snap was not hurt in this game. Most men sit
  // out nothing: their records are not read.
  if (out < 1 || !OnTeam(side, slot) || side.players[slot].player.injuryGames > 0 || !HasPlayed(side, slot)) return;
  const std::string_view status = StatusOf(side, slot);
  if (InCurrentLineup(game, s, slot)) return;
  if (injury.InjuryOnPlay && (status != "R" || out <= 1)) return;
  if (status == "o" || status == "p" || status == "d" || status == "q") return;

  if (status == "R" && !injury.InjuryOnPlay) {
    RunDownTemporaryInjury(game, env, out);
  } else if (status == "R") {
    out = static_cast<std::int16_t>(out - (out == 2 ? 1 : 2));
  } else if (status == "P" || status == "D" || status == "Q") {
    if (env.draws.Roll(out) == 1) out = 0;
  }
  if (out < 0) out = 0;
  if (out == 0) AnnouncePlayerAvailability(game, env, s, slot);
}

}  // namespace

void UpdateInjuryRecovery(Game& game, GameEnvironment& env) {
  const InjuryState& injury = game.injury;
  if (injury.InjuredPlayer > 0 || injury.InjuredSide > 0 || game.offense.NoHuddle) return;
  for (int s = 1; s <= kRecoveryGameSides; ++s) {
    // Most snaps nobody on a side sits out, and when somebody does it is a
    // man or two: the men are found as a set of bits in a few wide steps and
    // visited alone, in slot order, each count read afresh. Nothing a man's
    // return does moves another man's count.
    const std::array<std::uint64_t, 2> out = SittingOutSlots(game.Side(s).playsOut);
    for (std::size_t word = 0; word < out.size(); ++word) {
      for (std::uint64_t w = out[word]; w != 0; w &= w - 1)
        RecoverOne(game, env, s, static_cast<int>(word * kSlotsPerWord) + std::countr_zero(w));
    }
  }
}

void AnnouncePlayerAvailability(Game& game, GameEnvironment&, int s, int slot) {
  // Every caller has spent his count of plays to sit out, whether or not he
  // is announced; he takes his places again below.
  game.platoons.MenChanged(s);
  PlaySide& side = game.Side(s);
  PlayerBlock& block = side.players[slot];
  if (block.player.injuryGames > 0 || !OnTeam(side, slot) || !HasPlayed(side, slot)) return;

  game.drive.LineupChanged = 1;
  const bool playedHurt = side.restingPlayerEntered[slot] == 1;
  PlayerStats(side, StatsKindCode::ReplaySeason, slot).injuryMarker = 0;
  PlayerStats(side, StatsKindCode::CurrentGame, slot).injuryMarker = 0;
  side.playsOut[slot] = 0;
  block.depth.injuryStatus.clear();
  side.restingPlayerEntered[slot] = 0;

  AppendNarrationLine(game,
                      " < " + LastNameOf(side, slot) + "(" + std::string(TrimBlanks(side.team.abbreviation)) + ")" +
                          (playedHurt ? " is full strength >" : " is available >"),
                      kBannerDisplayCode);

  InjurySavedPlaces& saved = side.injurySaved[slot];
  RestoreFormations(side.offenseLineups, side.offenseFormationSlots, saved.InjurySavedOffenseSlot,
                    kOffenseFormationCount, slot);
  RestoreFormations(side.defenseLineups, side.defenseFormationSlots, saved.InjurySavedDefenseSlot,
                    kDefenseFormationCount, slot);

  SpecialTeamsRoles& roles = side.roles;
  const auto player = static_cast<std::uint8_t>(slot);
  const int returner = saved.InjurySavedKickReturner;
  if (returner >= 1 && returner <= kKickReturnerCount) roles.kickReturners[returner] = player;
  if (saved.InjurySavedKickoffKicker > 0) roles.kickoffKicker = player;
  if (saved.InjurySavedKicker > 0) roles.kicker = player;
  if (saved.InjurySavedPunter > 0) roles.punter = player;
  if (saved.InjurySavedPuntReturner > 0) roles.returner = player;
  if (saved.InjurySavedLongSnapper > 0) roles.longSnapper = player;
  if (saved.InjurySavedHolder > 0) roles.holder = player;
}

void AnnounceInjury(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  FormulaDraws& draws = env.draws;
  const int lateBound = 120 + draws.Roll(120);
  if (s.Quarter >= 4 && s.ClockSeconds < lateBound) return;
  PerGameTables& t = game.tables;
  if (t.InjuryNotes[1].empty() && t.InjuryNotes[2].empty()) return;

  for (int tries = 0; tries < kRuleOutTries; ++tries) {
    const int side = draws.Roll(2);
    const int slot = draws.Roll(kMaxPlayerSlot);
    PlaySide& ps = game.Side(side);
    const int playsBound = draws.Roll(50) + 15;
    if (!OnTeam(ps, slot) || ps.playsOut[slot] <= playsBound || ps.players[slot].depth.durabilityQualifier == 'e')
      continue;

    PlayerBlock& block = ps.players[slot];
    const std::string lastName = LastNameOf(ps, slot);
    const std::string abbreviation = AbbreviationField(ps);
    game.injury.InjuryLength = 1;
    ps.playsOut[slot] = 0;
    AppendNarrationLine(game, lastName + " has been ruled out for the game",
                        side == s.DefenseSide ? kDefenseColoursCode : 0);
    if (!TrimBlanks(t.PlayInjuryList).empty()) t.PlayInjuryList += ", ";
    const auto period =
        static_cast<std::size_t>(std::clamp(s.Quarter, 1, static_cast<int>(kPeriodOrdinals.size()) - 1));
    t.PlayInjuryList +=
        std::string(kPeriodOrdinals[period]) + "-" + lastName + " (" + std::string(TrimBlanks(abbreviation)) + "-game)";
    PlayerStats(ps, StatsKindCode::CurrentGame, slot).injuryMarker = 1;
    block.player.injuryGames = 1;
    block.depth.injuryStatus = "o";
    game.platoons.MenChanged(side);
    const std::string clock = fmt::format("{}:{:02}", s.ClockSeconds / 60, s.ClockSeconds % 60);
    t.InjuryNotes[side].push_back(
        FitText(std::to_string(s.Quarter) + fmt::format("{:>6}", clock) + " " + abbreviation + " " + lastName,
                kInjuryNoteWidth) +
        "Out");
    return;
  }
}

void PickFightPlayer(Game& game, GameEnvironment& env) {
  GameSituation& s = game.situation;
  SnapDriverValues& drive = game.drive;
  FormulaDraws& draws = env.draws;
  for (int pick = 0;; ++pick) {
    game.penalty.ForcedFoul.clear();
    drive.FightSide = draws.Roll(4) == 1 ? s.OffenseSide : s.DefenseSide;
    const PlaySide& side = game.Side(drive.FightSide);
    int formationSlot = 0;
    if (drive.FightSide == s.OffenseSide) {
      // The quarterback never starts a fight.
      formationSlot = 6 + draws.Roll(5);
      if (draws.Roll(6) == 1) formationSlot = draws.Roll(5);
      drive.FightPlayer =
          side.offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)][formationSlot];
    } else {
      formationSlot = draws.Roll(kFormationSlotCount);
      drive.FightPlayer =
          side.defenseLineups[std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount)][formationSlot];
    }

    const std::string tendency = drive.FightPlayer >= 1 && drive.FightPlayer <= kMaxPlayerSlot
                                     ? std::string(TrimBlanks(side.players[drive.FightPlayer].player.penaltyTendency))
                                     : std::string();
    const bool rareFlagsPass = draws.Roll(1000) == 1000;
    bool taken = false;
    if (tendency != "+" || rareFlagsPass) taken = !tendency.empty() || draws.Roll(1000) > 500;
    if (taken || pick == kMaxFightRedraws) return;
  }
}

}  // namespace fb
