#include "engine/injuries/InjuryCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/HeldBlock.h"
#include "engine/injuries/InjuryApplication.h"
#include "engine/injuries/InjuryCandidate.h"
#include "engine/injuries/InjuryHistory.h"
#include "engine/injuries/PartialInjury.h"
#include "engine/stats/GameRecords.h"
#include "platform/BitCount.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"

namespace fb {

namespace {

constexpr int kInjuryCheckGameSides = 2;
constexpr int kInjuryNoteWidth = 25;
constexpr int kFullDurability = 10;
constexpr int kLastPlaysOfHalf = 120;
// A player sitting out longer than this counts as unavailable and against
// his team's limits.
constexpr int kLongOutPlays = 10;
// A backup sitting out this long is no backup for the coming plays.
constexpr int kFitBackupPlays = 6;
constexpr int kSecondsPerPlay = 30;
constexpr int kFewestPlaysLeft = 10;
constexpr std::array<std::string_view, 9> kQuarterOrdinals{"", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
constexpr std::array<std::string_view, 7> kLinePositions{"C", "G", "T", "OL", "C-G", "C-T", "G-T"};
constexpr std::array<std::string_view, 4> kLineGroup{"DL", "DE", "DT", "DE-LB"};
constexpr std::array<std::string_view, 4> kLinebackerGroup{"LB", "OLB", "LB-S", "DE-LB"};
constexpr std::array<std::string_view, 5> kSecondaryGroup{"DB", "S", "CB", "LB-S", "DE-LB"};

// A stored position is its packed word and its trimmed length: the length
// is compared as well, since a stray NUL byte of a record packs to nothing.
constexpr std::uint64_t PositionKey(std::uint64_t word, std::size_t size) { return word | std::uint64_t{size} << 56; }

// The side's packed position, kept for the game once the side is coded:
// trimming and packing the text at each of the pass's men was most of its
// walk.
[[gnu::always_inline]] inline PackedPosition OffensePositionCode(const PlaySide& side, int p) {
  const PlayerPositionCodes& codes = side.positionCodes[p];
  if (codes.coded) [[likely]]
    return codes.offense;
  return position_word::PackTrimmed(side.players[p].player.offensePosition);
}

constexpr std::uint64_t KeyOf(std::string_view position) {
  return PositionKey(position_word::PackBytes(position.data(), position.size()), position.size());
}

bool IsLinePosition(const PackedPosition& position) {
  static_assert(kLinePositions.size() == 7, "one case a line position");
  switch (PositionKey(position.word, position.size)) {
    case KeyOf(kLinePositions[0]):
    case KeyOf(kLinePositions[1]):
    case KeyOf(kLinePositions[2]):
    case KeyOf(kLinePositions[3]):
    case KeyOf(kLinePositions[4]):
    case KeyOf(kLinePositions[5]):
    case KeyOf(kLinePositions[6]):
      return true;
    default:
      return false;
  }
}

template <std::size_t N>
bool IsOneOf(std::string_view value, const std::array<std::string_view, N>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// What guards an offensive slot from an injury: who could take over, read
// off each formation's slot labels while compiling. A text compare of the
// candidate's label cost a length check, the bytes and their branches.
enum class SlotGuard : std::uint8_t { Line, Passer, Runner, Receiver, TightEnd };

constexpr auto kSlotGuards = [] {
  const FormationTables tables = BuildFormationTables();
  std::array<std::array<SlotGuard, kFormationSlotCount + 1>, kOffenseFormationColumns + 1> guards{};
  for (std::size_t f = 0; f < guards.size(); ++f) {
    for (std::size_t s = 0; s < guards[f].size(); ++s) {
      const std::string_view label = tables.offenseSlotPositions[f][s];
      guards[f][s] = label == "QB"   ? SlotGuard::Passer
                     : label == "RB" ? SlotGuard::Runner
                     : label == "WR" ? SlotGuard::Receiver
                     : label == "TE" ? SlotGuard::TightEnd
                                     : SlotGuard::Line;
    }
  }
  return guards;
}();

// The 99-in-100 test. Inline: GCC keeps it out of line at its dozen call
// sites, a call on each of some hundred draws of a play.
[[gnu::always_inline]] inline bool NearlyAlways(FormulaDraws& draws) { return draws.Roll(100) < 100; }

// Told from the side's packed position, kept for the game once the side is
// coded.
bool IsDefensiveEndOrLinebacker(const PlaySide& side, int p) {
  const PlayerPositionCodes& codes = side.positionCodes[p];
  const PackedPosition position =
      codes.coded ? codes.defense : position_word::PackTrimmed(side.players[p].player.defensePosition);
  return PositionKey(position.word, position.size) == KeyOf("DE-LB");
}

bool OnTeam(const PlaySide& side, int slot) {
  return side.teamNumber != 0 && side.players[slot].player.teamNumber == side.teamNumber;
}

int OffenseFormationOf(const Game& game) {
  return std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
}
int DefenseFormationOf(const Game& game) {
  return std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount);
}

const FormationLineup& LineupOf(const Game& game, int s) {
  const PlaySide& side = game.Side(s);
  return s == game.situation.OffenseSide ? side.offenseLineups[OffenseFormationOf(game)]
                                         : side.defenseLineups[DefenseFormationOf(game)];
}

bool Unavailable(const PlaySide& side, int slot) {
  const PlayerBlock& b = side.players[slot];
  return b.player.injuryGames != 0 || side.gameStats[slot].injuryMarker != 0 || b.player.status == kInactiveListMark ||
         side.playsOut[slot] > kLongOutPlays;
}

// Whoever may take a hurt player's place at the skill positions.
struct Backups {
  bool quarterback = false;
  int runners = 0;
  int receivers = 0;
  int tightEnds = 0;
};

// Roster slots 1..75 as bits, for the pass's sets of players: two words, so
// that a walk over a set visits its members alone.
struct RosterSet {
  static constexpr int kLowBits = 64;
  std::uint64_t low = 0;   // slots 0..63
  std::uint64_t high = 0;  // slots 64..
  void Add(int p) {
    if (p < kLowBits)
      low |= std::uint64_t{1} << p;
    else
      high |= std::uint64_t{1} << (p - kLowBits);
  }
  bool Has(int p) const {
    return p < kLowBits ? (low >> p & 1U) != 0 : (high >> (p - kLowBits) & 1U) != 0;
  }
  RosterSet Without(const RosterSet& other) const { return {low & ~other.low, high & ~other.high}; }
  RosterSet And(const RosterSet& other) const { return {low & other.low, high & other.high}; }
  RosterSet Or(const RosterSet& other) const { return {low | other.low, high | other.high}; }
  int Count() const { return BitCount(low) + BitCount(high); }
  // The members below slot `p`.
  int CountBelow(int p) const {
    if (p < kLowBits) return BitCount(low & ((std::uint64_t{1} << p) - 1));
    return BitCount(low) + BitCount(high & ((std::uint64_t{1} << (p - kLowBits)) - 1));
  }
  // Calls `visit` with each member in rising order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (std::uint64_t w = low; w != 0; w &= w - 1) visit(std::countr_zero(w));
    for (std::uint64_t w = high; w != 0; w &= w - 1) visit(kLowBits + std::countr_zero(w));
  }
};

RosterSet InLineup(const FormationLineup& lineup) {
  RosterSet in;
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    if (lineup[k] <= kMaxPlayerSlot) in.Add(lineup[k]);
  }
  return in;
}

// The skill positions a backup may fill, as bits: a stored position packed
// into a word, its length compared as well (a stray NUL byte of a record
// packs to nothing).
enum BackupRole : unsigned { kBacksUpPasser = 1, kBacksUpRunner = 2, kBacksUpReceiver = 4, kBacksUpTightEnd = 8 };

unsigned BackupRolesOf(const PackedPosition& position) {
  switch (PositionKey(position.word, position.size)) {
    case KeyOf("QB"):
      return kBacksUpPasser;
    case KeyOf("RB"):
    case KeyOf("QB-RB"):
      return kBacksUpRunner;
    case KeyOf("RB-WR"):
      return kBacksUpRunner | kBacksUpReceiver;
    case KeyOf("WR"):
      return kBacksUpReceiver;
    case KeyOf("TE-WR"):
      return kBacksUpReceiver | kBacksUpTightEnd;
    case KeyOf("TE"):
      return kBacksUpTightEnd;
    default:
      return 0;
  }
}

// Each backup takes the quarterback's, the runner's and the receiver's draw
// whatever his position or fitness, as the tests are written: the bench's
// draws are taken at once, and a fit man's read where his position asks.
// Only the offence's slots ask who could take over, so the defence's pass
// (`read` false) takes its bench's draws unread. `onTeam` is the pass's
// survey of who is on the team, and `men` what it keeps of the team's
// positions.
Backups CountBackups(const Game& game, GameEnvironment& env, const PlaySide& side, const RosterSet& onTeam,
                     InjuryCheckState::SideMen& men, bool read) {
  constexpr int kDrawsEach = 3;
  Backups backups;
  // The lineup's men are kept with the lineup in the memo of the side's men,
  // by formation: the offence's formation changes from play to play.
  const int formation = OffenseFormationOf(game);
  const FormationLineup& lineup = side.offenseLineups[formation];
  FormationLineup& kept = men.lineups[formation];
  std::array<std::uint64_t, 2>& keptMen = men.lineupMen[formation];
  const std::uint32_t known = std::uint32_t{1} << formation;
  if ((men.lineupsKnown & known) == 0 || std::memcmp(&lineup, &kept, sizeof lineup) != 0) [[unlikely]] {
    const RosterSet in = InLineup(lineup);
    men.lineupsKnown |= known;
    kept = lineup;
    keptMen = {in.low, in.high};
  }
  const RosterSet bench = onTeam.Without(RosterSet{keptMen[0], keptMen[1]});
  const auto benchCount = static_cast<std::size_t>(bench.Count());
  const std::size_t drawCount = kDrawsEach * benchCount;
  if (!read || drawCount == 0) {
    env.draws.Skip(drawCount);
    return backups;
  }
  // Read where they lie in the game's batch when they all fit in it, and
  // passed over afterwards; copied out otherwise.
  std::array<double, kDrawsEach * kMaxPlayerSlot> copied;
  const double* draws = env.draws.InPlace(drawCount);
  const bool inPlace = draws != nullptr;
  if (!inPlace) {
    env.draws.Reals(copied.data(), drawCount);
    draws = copied.data();
  }
  // Most of the bench plays no skill position, and takes its draws unread:
  // a man who does reads those of his place on the bench.
  bench.And(RosterSet{men.skilled[0], men.skilled[1]}).ForEach([&](int p) {
    const double* r = &draws[kDrawsEach * static_cast<std::size_t>(bench.CountBelow(p))];
    // Held: the compiler worked his block's address out again from his
    // number before each role's reads.
    const PlayerBlock& b = calls::Held(side.players[p]);
    const PlayerStatLine& real = b.realSeason;
    const unsigned roles = men.backupRoles[static_cast<std::size_t>(p)];
    const bool fit = side.playsOut[p] < kFitBackupPlays && b.player.injuryGames == 0 &&
                     b.player.status != kInactiveListMark && side.gameStats[p].injuryMarker == 0;
    if (!fit) return;
    const auto passes = [&] { return real.passAttempts >= random_detail::RollOf(r[0], 15); };
    const auto carries = [&] { return real.rushingAttempts / (real.games + 0.1) >= 2 + 3 * r[1]; };
    const auto catches = [&] { return real.receptions >= random_detail::RollOf(r[2], 15) + 15; };
    if ((roles & kBacksUpPasser) != 0 && passes()) backups.quarterback = true;
    if ((roles & kBacksUpRunner) != 0 && carries()) ++backups.runners;
    if ((roles & kBacksUpReceiver) != 0 && catches()) ++backups.receivers;
    if ((roles & kBacksUpTightEnd) != 0 && (real.receptions > 5 || b.ratings.runBlockRating > 2))
      ++backups.tightEnds;
  });
  if (inPlace) SkipReals(drawCount);
  return backups;
}

// Whether a man of the side has plays to sit out: one sweep of the counts,
// which the compiler does several at a time. The counts are gathered at
// their own width: widened to ints first, each wide read took a handful of
// unpacking steps.
bool AnySittingOut(const PlaySide& side) {
  std::int16_t any = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) any = static_cast<std::int16_t>(any | side.playsOut[p]);
  return any != 0;
}

// The slots whose man has plays to sit out (or a count below zero). Asked
// where somebody does, at the gates and at each survey: the counts are
// turned into bits sixteen at a time, and the set's walk visits those men
// alone, not every word of the counts.
RosterSet SittingOutSet(const PlaySide& side) {
  const std::int16_t* out = side.playsOut.data();
  RosterSet set;
#if defined(__SSE2__)
  static_assert(sizeof side.playsOut == sizeof(std::int16_t) * (kMaxPlayerSlot + 1) && kMaxPlayerSlot + 1 > 64 &&
                kMaxPlayerSlot + 1 <= 80);
  const __m128i zero = _mm_setzero_si128();
  // Bits for the counts from..from+15, set where a count is not 0: packing
  // with saturation keeps every count that is not 0 so.
  const auto sixteen = [&](std::size_t from) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + from + 8));
    const __m128i zeros = _mm_cmpeq_epi8(_mm_packs_epi16(a, b), zero);
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(zeros)) ^ 0xFFFFu);
  };
  // Slot 0 is no man's.
  set.low = (sixteen(0) | sixteen(16) << 16 | sixteen(32) << 32 | sixteen(48) << 48) & ~std::uint64_t{1};
  // The last sixteen counts, which overlap the fourth run: their first
  // (64 - their start) are slots the low word holds already.
  constexpr std::size_t kLast = kMaxPlayerSlot + 1 - 16;
  set.high = sixteen(kLast) >> (RosterSet::kLowBits - kLast);
#else
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (out[p] != 0) set.Add(p);
  }
#endif
  return set;
}

// Whether any man of the side holds a saved place or a saved job, in one
// sweep of their records' bytes, which the compiler takes many at a time:
// at a run's first survey nobody has held one, most often, and each man's
// places were gathered in turn.
bool AnySavedPlace(const PlaySide& side) {
  static_assert(std::has_unique_object_representations_v<InjurySavedPlaces>, "no padding among the bytes");
  const auto* bytes = reinterpret_cast<const unsigned char*>(side.injurySaved.data() + 1);
  unsigned char any = 0;
  for (std::size_t i = 0; i < kMaxPlayerSlot * sizeof(InjurySavedPlaces); ++i) any |= bytes[i];
  return any != 0;
}

// The gates before anybody is looked at; false leaves the play without an
// injury. Nothing is drawn or changed while injuries are off.
bool PassesGates(Game& game, GameEnvironment& env) {
  const LeagueRulesRecord& rules = env.rules;
  FormulaDraws& draws = env.draws;
  const GameSituation& s = game.situation;
  switch (rules.InjuryRate) {
    case 0:
      return false;
    case 1:
      if (draws.Roll(100) <= 70) return false;
      break;
    case 2:
      if (draws.Roll(100) <= 30) return false;
      break;
    default:
      break;
  }
  const bool alternateSkip = draws.Roll(2) == 1;
  if (rules.AlternateRealityMode == 1 && alternateSkip) return false;
  const bool earlyQuarter = draws.Roll(2) >= s.Quarter;
  const bool earlySkip = draws.Roll(3) == 1;
  if (earlyQuarter && earlySkip) return false;

  game.injury.InjurySeverity.clear();
  game.injury.InjuryLength = 0;
  // On most plays nobody on a side sits out: both walks below then pass the
  // side by, its men's draws taken unread all the same.
  std::array<bool, kInjuryCheckGameSides + 1> sittingOut{};
  // Both walks take the men found here: a count the first walk clears is
  // read as 0 by the second, which takes its draw unread as it would have
  // between two sidelined men.
  std::array<RosterSet, kInjuryCheckGameSides + 1> outSets{};
  for (int side = 1; side <= kInjuryCheckGameSides; ++side) {
    PlaySide& ps = game.Side(side);
    sittingOut[static_cast<std::size_t>(side)] = AnySittingOut(ps);
    if (!sittingOut[static_cast<std::size_t>(side)]) continue;
    outSets[static_cast<std::size_t>(side)] = SittingOutSet(ps);
    outSets[static_cast<std::size_t>(side)].ForEach([&](int p) {
      if (ps.players[p].player.injuryGames != 0) {
        ps.playsOut[p] = 0;
        game.platoons.MenChanged(side);
      }
    });
  }
  // A player about to come back often spares the whole play. Every man
  // takes his draw, but only a sidelined man's is read: the others' are
  // passed over a run at a time.
  std::size_t unread = 0;
  for (int side = 1; side <= kInjuryCheckGameSides; ++side) {
    const PlaySide& ps = game.Side(side);
    if (!sittingOut[static_cast<std::size_t>(side)]) {
      unread += kMaxPlayerSlot;
      continue;
    }
    // The men between two sidelined ones take their draws unread.
    int last = 0;
    bool spared = false;
    outSets[static_cast<std::size_t>(side)].ForEach([&](int p) {
      if (spared) return;
      unread += static_cast<std::size_t>(p - last - 1);
      last = p;
      const int out = ps.playsOut[p];
      if (out <= 0) {
        ++unread;
        return;
      }
      draws.Skip(unread);
      unread = 0;
      if (draws.Roll(3) >= out) spared = true;
    });
    if (spared) return false;
    unread += static_cast<std::size_t>(kMaxPlayerSlot - last);
  }
  draws.Skip(unread);

  const int clockAfterPlay = s.ClockSeconds - game.drive.PlaySeconds;
  const PenaltyState& penalty = game.penalty;
  if (clockAfterPlay < 15 || penalty.FlagOnPlay || penalty.FoulCategory != "N") return false;
  game.injury.InjuryOnPlay = false;

  const PlayResult& result = game.result;
  if (game.snap.CanceledPlay == 1 || game.snap.SafetyFlag || s.TouchdownFlag || penalty.FlagOnPlay || s.Down == 4 ||
      result.PassResult == "I" || result.FumbleState != "N")
    return false;
  const CallWord& call = game.offense.OffensivePlayCall;
  if (call.Is("FUMBLEPUNT") || call.Is("FUMBLEPUNT-RUN") || call.Is("FAKEPASS")) return false;
  if (game.tables.PlayoffGameFlag || rules.IsPlayoffFolder == 1) {
    if (draws.Roll(2) == 1) return false;
  }
  const std::string_view box = PlayBoxCodeText(s.PlayBoxState).substr(0, 5);
  if (box == "EXTRA" || box == "FIELD" || s.PossessionChanged) return false;
  const bool earlyInQuarter = draws.Roll(300) + 600 < s.ClockSeconds;
  const bool earlyDrop = draws.Roll(3) == 1;
  if (earlyInQuarter && earlyDrop) return false;
  if (clockAfterPlay <= kLastPlaysOfHalf && (s.Quarter == 2 || s.Quarter > 3)) return false;
  return !call.Is("QBKNEEL");
}

enum class SlotOutcome { Next, EndSide, StopCheck };

class PlayInjuryCheck {
 public:
  PlayInjuryCheck(Game& game, GameEnvironment& env)
      : g_(game), env_(env), draws_(env.draws) {}

  void Run() {
    SetUpPlay();
    const bool sideOneFirst = draws_.Roll(2) == 1;
    slotsUp_ = draws_.Roll(2) == 1;
    for (const int s : sideOneFirst ? std::array{1, 2} : std::array{2, 1}) {
      if (!SidePass(s)) break;
    }
    TakeUnread();
    InjuryCheckState& state = g_.injuryCheck;
    for (int s = 1; s <= kInjuryCheckGameSides; ++s) {
      if (state.AutofillPending[s] != 1) continue;
      RefillLineupsAfterInjury(g_, env_, s);
      state.AutofillPending[s] = 0;
    }
  }

 private:
  void SetUpPlay() {
    const GameSituation& s = g_.situation;
    for (int side = 1; side <= kInjuryCheckGameSides; ++side) MarkPlayed(side);
    const auto quarter = static_cast<std::size_t>(std::clamp(s.Quarter, 1, 8));
    candidate_.quarterOrdinal = kQuarterOrdinals[quarter];
    candidate_.clockSeconds = s.ClockSeconds;
    constexpr std::array<int, 4> kPlaysOfLaterQuarters{0, 90, 60, 30};
    const int playsLeft =
        s.ClockSeconds / kSecondsPerPlay +
        (s.Quarter >= 1 && s.Quarter <= 3 ? kPlaysOfLaterQuarters[static_cast<std::size_t>(s.Quarter)] : 0);
    candidate_.playsLeft = std::max(playsLeft, kFewestPlaysLeft);
    g_.injuryCheck.InjuriesThisPlay = 0;
    g_.injuryCheck.AutofillPending = {};
  }

  // The men of the side's lineup have played. The booking keeps each side's
  // lineups by formation as they were last marked in this run of the loop,
  // in which nothing sets a man's game back to unplayed: a lineup as it was
  // when the booking or this check marked it has nobody new to mark, and
  // most plays find both so. A lineup never marked is all empty slots, as
  // is its memo, and marks nobody.
  void MarkPlayed(int s) {
    PlaySide& side = g_.Side(s);
    PerGameTables::PlayedLineups& played = g_.tables.PlayedLineupsMarked[s];
    const LoopRunMark mark = g_.LoopRunMarkOf(side.teamNumber);
    if (mark.run == 0 || !(played.mark == mark)) [[unlikely]]
      ForgetPlayed(played, mark);
    const bool offense = s == g_.situation.OffenseSide;
    const FormationLineup& lineup =
        offense ? side.offenseLineups[OffenseFormationOf(g_)] : side.defenseLineups[DefenseFormationOf(g_)];
    FormationLineup& marked =
        offense ? played.offense[OffenseFormationOf(g_)] : played.defense[DefenseFormationOf(g_)];
    if (std::memcmp(&lineup, &marked, sizeof lineup) == 0) return;
    marked = lineup;
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      const int p = lineup[k];
      if (p >= 1 && p <= kMaxPlayerSlot) side.gameStats[p].games = 1;
    }
  }

  // Out of line: the memo is cleared once a run, and its clear would widen
  // every play's frame.
  [[gnu::cold, gnu::noinline]] static void ForgetPlayed(PerGameTables::PlayedLineups& played,
                                                        const LoopRunMark& mark) {
    played = {mark};
  }

  // False when the whole check stops.
  bool SidePass(int s) {
    const PlaySide& side = g_.Side(s);
    Survey(s);
    // The pass starts from its own count; injuries add to it as they come.
    g_.injuryCheck.InGameInjuredCount[s] = roster_.hurtToday;
    g_.injuryCheck.CurrentInjuredCount[s] = roster_.hurtOrOut;
    TakeUnread();
    backups_ = CountBackups(g_, env_, side, roster_.onTeam, g_.injuryCheck.men[s], s == g_.situation.OffenseSide);
    lineup_ = &LineupOf(g_, s);
    // The formation and its labels stand for the pass: a man's removal
    // empties his place, and the lineups are refilled after both passes.
    guards_ = &kSlotGuards[static_cast<std::size_t>(EffectiveOffenseFormationOf(side, OffenseFormationOf(g_)))];
    SetUpSide(s);
    calmUnread_ = CalmSlotDraws(roster_.hurtToday, roster_.hurtOrOut);
    return candidate_.offense ? PassSlots<true>(s) : PassSlots<false>(s);
  }

  // The slots of the pass, in one copy for each side of the ball: a side's
  // pass alternates with the other's, and the tests of which it is kept
  // missing at every slot.
  template <bool kOffense>
  bool PassSlots(int s) {
    // The order's first slot and step are set once a pass: picked at each
    // slot, the order was a branch on the play's coin.
    const int step = slotsUp_ ? 1 : -1;
    int slot = slotsUp_ ? 1 : kFormationSlotCount;
    for (int i = 0; i < kFormationSlotCount; ++i, slot += step) {
      const SlotOutcome outcome = SlotPass<kOffense>(s, slot);
      if (outcome == SlotOutcome::StopCheck) return false;
      if (outcome == SlotOutcome::EndSide) return true;
    }
    return true;
  }

  SlotOutcome EndSideAfter(std::size_t unread) {
    unread_ += unread;
    return SlotOutcome::EndSide;
  }

  // The draws the pass takes unread run on from slot to slot, and from a
  // slot's stops to his checks, until something reads a draw: most slots and
  // most candidates take their unread draws in one step, not two or three.
  void TakeUnread() {
    if (unread_ != 0) draws_.Skip(std::exchange(unread_, 0));
  }

  // The draws a slot's stops and limits take, all unread, while the side is
  // calm: no injury yet on the play, out of the alternate reality, and below
  // both limits; none (0) otherwise. Only an injury moves the counts within
  // a pass, so a pass that starts calm stays so until the play's first.
  int CalmSlotDraws(int hurtInGame, int hurtOrOut) const {
    const LeagueRulesRecord& rules = env_.rules;
    if (g_.injuryCheck.InjuriesThisPlay != 0 || rules.AlternateRealityMode == 1) return 0;
    int draws = 6;
    if (rules.MaximumPartialInjured != 0) {
      if (hurtInGame >= rules.MaximumPartialInjured) return 0;
    } else if (hurtInGame < 4) {
      ++draws;
    } else {
      return 0;
    }
    if (rules.MaximumCurrentInjured != 0) {
      if (hurtOrOut > rules.MaximumCurrentInjured) return 0;
    } else if (hurtOrOut <= 11) {
      ++draws;
    } else {
      return 0;
    }
    return draws;
  }

  template <bool kOffense>
  SlotOutcome SlotPass(int s, int slot) {
    InjuryCheckState& state = g_.injuryCheck;
    if (calmUnread_ != 0 && state.InjuriesThisPlay == 0) [[likely]] {
      unread_ += static_cast<std::size_t>(calmUnread_);
    } else {
      const SlotOutcome outcome = StopsAndLimits(s);
      if (outcome != SlotOutcome::Next) return outcome;
    }
    return LookAtSlot<kOffense>(s, slot);
  }

  // A slot's stops and limits in full, as a slot past the play's first
  // injury, or near a limit, takes them.
  SlotOutcome StopsAndLimits(int s) {
    const LeagueRulesRecord& rules = env_.rules;
    InjuryCheckState& state = g_.injuryCheck;

    // After one injury on the play a further slot is looked at one time in
    // ten. The four stops and the alternate reality's two draws are taken
    // every time; before any injury, and out of that mode, they are not read.
    const int injuries = state.InjuriesThisPlay;
    std::size_t unread = 0;
    if (injuries == 0 && rules.AlternateRealityMode != 1) {
      unread = 6;
    } else {
      TakeUnread();
      const bool stop1 = draws_.Roll(100) < 91 && injuries >= 1;
      const bool stop2 = draws_.Roll(100) < 96 && injuries >= 2;
      const bool stop3 = NearlyAlways(draws_) && injuries >= 3;
      const bool stop4 = NearlyAlways(draws_) && injuries >= 4;
      if (stop1 || stop2 || stop3 || stop4) return SlotOutcome::StopCheck;
      const bool alternateCoin = draws_.Roll(2) == 1;
      const bool alternateCount = state.InGameInjuredCount[s] > draws_.Roll(3);
      if (rules.AlternateRealityMode == 1 && alternateCoin && alternateCount) return SlotOutcome::StopCheck;
    }

    // The side's limits, drawn where the rules set none. A drawn limit is
    // 4 at the least for the men hurt in the game, and 11 for those hurt or
    // out: below that its draw is taken unread, with the stops' above.
    const int hurtInGame = state.InGameInjuredCount[s];
    if (rules.MaximumPartialInjured != 0) {
      if (hurtInGame >= rules.MaximumPartialInjured) return EndSideAfter(unread);
    } else if (hurtInGame < 4) {
      ++unread;
    } else {
      unread_ += std::exchange(unread, 0);
      TakeUnread();
      if (hurtInGame >= draws_.Roll(4) + 3) return SlotOutcome::EndSide;
    }
    const int hurtOrOut = state.CurrentInjuredCount[s];
    if (rules.MaximumCurrentInjured != 0) {
      if (hurtOrOut > rules.MaximumCurrentInjured) return EndSideAfter(unread);
    } else if (hurtOrOut <= 11) {
      ++unread;
    } else {
      unread_ += std::exchange(unread, 0);
      TakeUnread();
      if (hurtOrOut > draws_.Roll(5) + 10) return SlotOutcome::EndSide;
    }
    unread_ += unread;
    return SlotOutcome::Next;
  }

  template <bool kOffense>
  SlotOutcome LookAtSlot(int s, int slot) {
    InjuryCheckState& state = g_.injuryCheck;
    const PlaySide& side = *candidate_.roster;
    const int p = (*lineup_)[slot];
    if (p < 1 || p > kMaxPlayerSlot || side.playsOut[p] != 0) return SlotOutcome::Next;
    if (kOffense && slot == kQuarterbackSlot && g_.result.PlayKind == kPlayKindRun && p != g_.offense.BallCarrier)
      return SlotOutcome::Next;
    if (state.InjuriesThisPlay != roster_.injuriesSeen) Survey(s);
    if ((roster_.vacated >> slot & 1U) != 0) return SlotOutcome::Next;

    const InjuryCandidate& c = CandidateAt(slot, p);
    g_.injury.InjuryLength = 0;
    if (kOffense ? OffenseSlotProtected(c) : DefenseSlotProtected(c)) return SlotOutcome::Next;

    TakeUnread();
    CheckSlotInjuries(g_, env_, c);
    return SlotOutcome::Next;
  }

  // What the slots of a side's pass read of its whole roster. Only a
  // recorded injury changes them within the pass, so they are worked out
  // again once the play's count of injuries has moved.
  void Survey(int s) {
    const PlaySide& side = g_.Side(s);
    const bool offense = s == g_.situation.OffenseSide;
    const int formation = offense ? OffenseFormationOf(g_) : DefenseFormationOf(g_);
    PassRoster& r = roster_;
    r.injuriesSeen = g_.injuryCheck.InjuriesThisPlay;
    r.vacated = 0;
    r.unavailable = 0;
    r.hurtToday = 0;
    r.hurtOrOut = 0;
    r.linemenCount = 0;
    r.line = {};
    r.lineUnavailable = {};
    r.lineUnavailableCount = 0;
    r.onTeam = {};
    // A player filling in for a sidelined man is not hurt in his place. Every
    // slot is asked, on the team or not; the table turns a saved place into
    // its bit, or none outside 1..11, so the walk takes no branch, and five
    // men a round keep its count and jump from outweighing its work.
    static constexpr auto kSlotBits = [] {
      std::array<std::uint16_t, 256> bits{};
      for (int v = 1; v <= kFormationSlotCount; ++v)
        bits[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(1U << v);
      return bits;
    }();
    unsigned vacated = 0;
    const LoopRunMark mark = g_.LoopRunMarkOf(side.teamNumber);
    if (mark.run != 0) {
      // In the loop hardly anybody holds a saved place: the men who may are
      // kept, and theirs alone are read.
      const auto slotOf = [&](int p) {
        const InjurySavedPlaces& saved = side.injurySaved[p];
        return offense ? saved.InjurySavedOffenseSlot[formation] : saved.InjurySavedDefenseSlot[formation];
      };
      SavedOf(s, mark).ForEach([&](int p) { vacated |= kSlotBits[slotOf(p)]; });
    } else if (offense) {
#pragma GCC unroll 5
      for (int p = 1; p <= kMaxPlayerSlot; ++p)
        vacated |= kSlotBits[side.injurySaved[p].InjurySavedOffenseSlot[formation]];
    } else {
#pragma GCC unroll 5
      for (int p = 1; p <= kMaxPlayerSlot; ++p)
        vacated |= kSlotBits[side.injurySaved[p].InjurySavedDefenseSlot[formation]];
    }
    r.vacated = static_cast<std::uint16_t>(vacated);
    // Found whatever the team: the pass asks it which men are "DE-LB".
    const InjuryCheckState::SideMen& men = MenOf(s);
    men_ = &men;
    if (side.teamNumber == 0) return;
    // The figures are counted in locals: the roster's bytes written below
    // could alias the side's, which would be read again at every man.
    int unavailableCount = 0;
    int hurtToday = 0;
    int hurtOrOut = 0;
    RosterSet unavailableSet;
    const RosterSet onTeam{men.onTeam[0], men.onTeam[1]};
    // Only a man flagged or sitting out can be more than quiet: the rest of
    // the team is passed by without a look at his records.
    const RosterSet sittingOut = AnySittingOut(side) ? SittingOutSet(side) : RosterSet{};
    onTeam.And(FlaggedOf(s, onTeam).Or(sittingOut)).ForEach([&](int p) {
      const PlayerBlock& b = side.players[p];
      // Most men are neither hurt, out nor inactive, and then count towards
      // nothing but the line.
      const int out = side.playsOut[p];
      const bool quiet =
          (out | b.player.injuryGames | side.gameStats[p].injuryMarker) == 0 && b.player.status != kInactiveListMark;
      if (quiet) return;
      if (Unavailable(side, p)) {
        ++unavailableCount;
        unavailableSet.Add(p);
      }
      const bool longOut = out > kLongOutPlays && b.depth.injuryStatus != "P";
      const bool hurt = side.gameStats[p].injuryMarker != 0 || longOut;
      if (hurt) ++hurtToday;
      if (hurt || b.player.injuryGames != 0) ++hurtOrOut;
    });
    if (offense) {
      r.line = {men.line[0], men.line[1]};
      r.linemenCount = men.linemenCount;
      r.lineUnavailable = r.line.And(unavailableSet);
      r.lineUnavailableCount = r.lineUnavailable.Count();
    }
    r.onTeam = onTeam;
    r.unavailable = unavailableCount;
    r.hurtToday = hurtToday;
    r.hurtOrOut = hurtOrOut;
  }

  // The side's men who hold a saved place or have held one in this run of
  // the loop, as the memo holds them or found again.
  RosterSet SavedOf(int s, const LoopRunMark& mark) {
    InjuryCheckState::SideSaved& memo = g_.injuryCheck.saved[s];
    if (memo.mark == mark) return {memo.men[0], memo.men[1]};
    const PlaySide& side = g_.Side(s);
    RosterSet saved;
    if (AnySavedPlace(side)) {
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        const InjurySavedPlaces& places = side.injurySaved[p];
        unsigned any = 0;
        for (const std::uint8_t slot : places.InjurySavedOffenseSlot) any |= slot;
        for (const std::uint8_t slot : places.InjurySavedDefenseSlot) any |= slot;
        if (any != 0) saved.Add(p);
      }
    }
    memo.mark = mark;
    memo.men = {saved.low, saved.high};
    return saved;
  }

  // The side's team men flagged with games to miss, this game's injury or
  // the inactive mark, as the memo holds them or found again.
  RosterSet FlaggedOf(int s, const RosterSet& onTeam) {
    InjuryCheckState::SideFlagged& memo = g_.injuryCheck.flagged[s];
    const PlaySide& side = g_.Side(s);
    const LoopRunMark mark = g_.LoopRunMarkOf(side.teamNumber);
    const std::uint32_t fitness = g_.platoons.FitnessStamp(s);
    if (mark.run != 0 && memo.mark == mark && memo.fitnessStamp == fitness) return {memo.men[0], memo.men[1]};
    RosterSet flagged;
    onTeam.ForEach([&](int p) {
      const PlayerRecord& player = side.players[p].player;
      if ((player.injuryGames | side.gameStats[p].injuryMarker) != 0 || player.status == kInactiveListMark)
        flagged.Add(p);
    });
    memo.mark = mark;
    memo.fitnessStamp = fitness;
    memo.men = {flagged.low, flagged.high};
    return flagged;
  }

  // The side's men on the team and on the line, as the memo of this run of
  // the loop holds them or found again.
  const InjuryCheckState::SideMen& MenOf(int s) {
    InjuryCheckState::SideMen& men = g_.injuryCheck.men[s];
    const PlaySide& side = g_.Side(s);
    const LoopRunMark mark = g_.LoopRunMarkOf(side.teamNumber);
    if (mark.run != 0 && men.mark == mark) return men;
    men.mark = mark;
    RosterSet onTeam;
    RosterSet skilled;
    RosterSet line;
    RosterSet endsOrLinebackers;
    men.backupRoles = {};
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (IsDefensiveEndOrLinebacker(side, p)) endsOrLinebackers.Add(p);
      if (side.players[p].player.teamNumber != side.teamNumber) continue;
      onTeam.Add(p);
      const PackedPosition position = OffensePositionCode(side, p);
      if (IsLinePosition(position)) line.Add(p);
      const unsigned roles = BackupRolesOf(position);
      if (roles == 0) continue;
      skilled.Add(p);
      men.backupRoles[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(roles);
    }
    men.onTeam = {onTeam.low, onTeam.high};
    men.skilled = {skilled.low, skilled.high};
    men.line = {line.low, line.high};
    men.linemenCount = line.Count();
    men.endsOrLinebackers = {endsOrLinebackers.low, endsOrLinebackers.high};
    return men;
  }

  // What every candidate of the side's pass shares: his side and his team's
  // record and season length stand for the whole pass (the play's clock for
  // the whole play), so they are set in the one candidate the check keeps,
  // not at each of its men.
  void SetUpSide(int s) {
    const LeagueRulesRecord& rules = env_.rules;
    const PlaySide& side = g_.Side(s);
    const int seasonLength = side.load.SeasonGames;
    sideFigures_.seasonLength = seasonLength;
    sideFigures_.scaleSeason = rules.GamesPerSeason > 4 && seasonLength > 4;
    if (sideFigures_.scaleSeason) sideFigures_.seasonScale = static_cast<double>(rules.GamesPerSeason) / seasonLength;
    candidate_.side = s;
    // The pass's slots read the side through it: a look-up of the game's
    // sides is a test and two loads.
    candidate_.roster = &side;
    candidate_.offense = s == g_.situation.OffenseSide;
    candidate_.gamesLeft = std::max(0, rules.GamesPerSeason - (side.team.won + side.team.lost + side.team.tied));
    candidate_.displayCode = s == g_.situation.DefenseSide ? 1 : 0;
    InjuryCheckState::SideMissed& missed = g_.injuryCheck.missed[s];
    const LoopRunMark mark = g_.LoopRunMarkOf(side.teamNumber);
    if (mark.run == 0 || missed.mark != mark || missed.rules != &rules || missed.era != &env_.era) {
      missed.mark = mark;
      missed.rules = &rules;
      missed.era = &env_.era;
      missed.known = {};
    }
    missed_ = &missed;
  }

  // The pass's candidate as the man at `slot`, roster slot `p`: every field
  // of his own is written, the side's stand from its pass.
  const InjuryCandidate& CandidateAt(int slot, int p) {
    const PlaySide& side = *candidate_.roster;
    // A "DE-LB" takes its draws for every candidate, so he is told from the
    // survey's memo; what he is taken as is kept for the slot's protection,
    // the one reader of a defender's position.
    if (EndOrLinebacker(p)) {
      TakeUnread();
      takenAs_ = draws_.Roll(2) == 1 ? "LB" : "DE";
      if (side.players[p].realSeason.interceptions >= draws_.Roll(3)) takenAs_ = "LB";
    }

    InjuryCheckState::SideMissed& missed = *missed_;
    const std::uint64_t bit = std::uint64_t{1} << (p % RosterSet::kLowBits);
    std::uint64_t& known = missed.known[static_cast<std::size_t>(p / RosterSet::kLowBits)];
    if ((known & bit) == 0) [[unlikely]] {
      FindMissed(side, p, missed);
      known |= bit;
    }

    InjuryCandidate& c = candidate_;
    c.formationSlot = slot;
    c.player = p;
    c.realMissed = missed.real[static_cast<std::size_t>(p)];
    c.replayMissed = missed.replay[static_cast<std::size_t>(p)];
    return c;
  }

  // Whether the man's defensive position is "DE-LB", as the survey's memo of
  // the side holds it: the packed position was read at every candidate.
  bool EndOrLinebacker(int p) const {
    const std::uint64_t word = men_->endsOrLinebackers[static_cast<std::size_t>(p / RosterSet::kLowBits)];
    return (word >> (p % RosterSet::kLowBits) & 1U) != 0;
  }

  // The man's missed games of both seasons, into the side's memo. Out of
  // line: in a run of the loop a man's are found at his first look alone.
  [[gnu::noinline]] void FindMissed(const PlaySide& side, int p, InjuryCheckState::SideMissed& missed) const {
    const LeagueRulesRecord& rules = env_.rules;
    const PlayerBlock& b = side.players[p];
    const SideFigures& figures = sideFigures_;
    const int year = b.realSeason.seasonYearByte + kSeasonYearByteBase;
    const double durabilityFigure = (kFullDurability - b.depth.durabilityRating) * env_.era.EraGames(1, year) / 10.0;
    double realMissed = std::min<double>(figures.seasonLength - b.realSeason.games, durabilityFigure);
    if (rules.AlternateRealityMode == 1) realMissed = durabilityFigure;
    if (figures.scaleSeason) realMissed *= figures.seasonScale;
    int replayMissed = side.load.SideGamesPlayed - b.replaySeason.games;
    if (rules.IsPlayoffFolder == 1) replayMissed += side.plan.UsageBaseGamesMissed[static_cast<std::size_t>(p - 1)];
    missed.real[static_cast<std::size_t>(p)] = realMissed;
    missed.replay[static_cast<std::size_t>(p)] = replayMissed;
  }

  // A position with nobody left to take over is spared.
  bool OffenseSlotProtected(const InjuryCandidate& c) {
    const SlotGuard guard = (*guards_)[static_cast<std::size_t>(c.formationSlot)];
    if (guard == SlotGuard::Passer) return !backups_.quarterback;
    if (guard != SlotGuard::Line) {
      const int n = guard == SlotGuard::Runner     ? backups_.runners
                    : guard == SlotGuard::Receiver ? backups_.receivers
                                                   : backups_.tightEnds;
      TakeUnread();
      const bool few = n < draws_.Roll(2);
      const bool spared = NearlyAlways(draws_);
      return few && spared;
    }
    // Each teammate of the line takes two draws; short of three unavailable
    // so far no draw could spare the slot, and they are taken unread. Most
    // plays find fewer than three in the whole line: all are passed at once.
    constexpr int kFewestOut = 3;
    const bool inLine = roster_.line.Has(c.player);
    const int othersOut = roster_.lineUnavailableCount - (inLine && roster_.lineUnavailable.Has(c.player) ? 1 : 0);
    if (othersOut < kFewestOut) {
      unread_ += 2 * static_cast<std::size_t>(roster_.linemenCount - (inLine ? 1 : 0));
      return false;
    }
    std::size_t unread = 0;
    int unavailable = 0;
    const std::array<std::uint64_t, 2> line{roster_.line.low, roster_.line.high};
    for (std::size_t word = 0; word < line.size(); ++word) {
      for (std::uint64_t w = line[word]; w != 0; w &= w - 1) {
        const int p = static_cast<int>(word) * RosterSet::kLowBits + std::countr_zero(w);
        if (p == c.player) continue;
        if (roster_.lineUnavailable.Has(p)) ++unavailable;
        if (unavailable < kFewestOut) {
          unread += 2;
          continue;
        }
        unread_ += std::exchange(unread, 0);
        TakeUnread();
        const bool many = unavailable >= draws_.Roll(2) + 2;
        const bool spared = NearlyAlways(draws_);
        if (many && spared) return true;
      }
    }
    unread_ += unread;
    return false;
  }

  // The count of unavailable teammates goes by the candidate's own position,
  // as the rules have it: all of them when he belongs to the slot's group.
  bool DefenseSlotProtected(const InjuryCandidate& c) {
    // Protection takes three teammates out at the least, and the count below
    // is at most all those unavailable: short of three, the five draws are
    // taken unread, whatever his group.
    constexpr int kFewestOut = 3;
    constexpr std::size_t kProtectionDraws = 5;
    if (roster_.unavailable < kFewestOut) {
      unread_ += kProtectionDraws;
      return false;
    }
    const PlaySide& side = *c.roster;
    const auto labels = static_cast<std::size_t>(EffectiveDefenseFormationOf(side, DefenseFormationOf(g_)));
    const int line = kFormationTables.formationDLCount[labels];
    const int linebackers = kFormationTables.formationLBCount[labels];
    const std::string_view stored = side.players[c.player].player.defensePosition;
    const std::string_view position =
        EndOrLinebacker(c.player) ? takenAs_ : position_word::TrimStoredBlanks(stored);
    bool inGroup = false;
    if (c.formationSlot <= line) {
      inGroup = IsOneOf(position, kLineGroup);
    } else if (c.formationSlot <= line + linebackers) {
      inGroup = IsOneOf(position, kLinebackerGroup);
    } else {
      inGroup = IsOneOf(position, kSecondaryGroup);
    }
    int n = 0;
    if (inGroup) n = roster_.unavailable - (OnTeam(side, c.player) && Unavailable(side, c.player) ? 1 : 0);
    // What follows only lowers the count.
    if (n < kFewestOut) {
      unread_ += kProtectionDraws;
      return false;
    }
    // A player who still owes his real season's missed games gets no
    // protection.
    const int owed = side.load.GamesOwed[c.player];
    TakeUnread();
    const int fewBound = draws_.Roll(3) + 4;
    const int lateBound = draws_.Roll(5);
    if (owed > 0 && n <= fewBound && owed + lateBound >= c.gamesLeft) n = 0;
    if (owed >= draws_.Roll(10) + 5) n = 0;
    if (owed >= c.gamesLeft) n = 0;
    const bool many = n >= draws_.Roll(2) + 2;
    const bool spared = NearlyAlways(draws_);
    return many && spared;
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& draws_;
  bool slotsUp_ = true;
  Backups backups_;
  // The side's lineup of the pass: the formation stays, only the men in it
  // may leave.
  const FormationLineup* lineup_ = nullptr;
  // The guards of the offence's slots in the pass's formation (the
  // defence's pass reads none).
  const std::array<SlotGuard, kFormationSlotCount + 1>* guards_ = nullptr;
  struct PassRoster {
    // The play's count of injuries when the figures were worked out.
    int injuriesSeen = -1;
    // The formation slots a sidelined man left, as bits.
    std::uint16_t vacated = 0;
    // Teammates unavailable to the coach.
    int unavailable = 0;
    // Teammates hurt in this game (or out long), and those or carrying games
    // out: the counts a pass starts from.
    int hurtToday = 0;
    int hurtOrOut = 0;
    // Teammates with a line position, as bits (a walk of them goes in roster
    // order), and those of them unavailable, counted where the survey finds
    // them: each lineman's slot asks the count. The offence's alone.
    int linemenCount = 0;
    RosterSet line;
    RosterSet lineUnavailable;
    int lineUnavailableCount = 0;
    // Who is on the team, as bits.
    RosterSet onTeam;
  };
  PassRoster roster_;
  struct SideFigures {
    int seasonLength = 0;
    bool scaleSeason = false;
    double seasonScale = 1;
  };
  SideFigures sideFigures_;
  // The side's memo of its men's missed games, held for the pass.
  InjuryCheckState::SideMissed* missed_ = nullptr;
  // The side's memo of its men as the pass's last survey found it.
  const InjuryCheckState::SideMen* men_ = nullptr;
  InjuryCandidate candidate_;
  // What the last "DE-LB" looked at was taken as.
  std::string_view takenAs_;
  std::size_t unread_ = 0;
  int calmUnread_ = 0;
};

}  // namespace

std::string_view InjuryCandidate::OffensePosition() const {
  return position_word::TrimStoredBlanks(roster->players[player].player.offensePosition);
}

// LastNameView's text, once trimmed, for a slot known to be one.
std::string_view InjuryCandidate::LastName() const { return TrimRightBlanks(roster->lastNames[player]); }

void AddHurtOnPlayPhrase(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  FormulaDraws& draws = env.draws;
  constexpr std::array<std::string_view, 11> kHurt{"",
                                                   "was shaken-up on the play",
                                                   "was shaken-up on the play",
                                                   "was shaken-up on the play",
                                                   "appears to have been hurt on the play",
                                                   "looks to have been hurt on the play",
                                                   "was injured on the play",
                                                   "was hurt on the play",
                                                   "was hurt on the play",
                                                   "was hurt on the play",
                                                   "was hurt on the play"};
  AppendNarrationLine(game,
                      std::string(c.LastName()) + " " + std::string(kHurt[static_cast<std::size_t>(draws.Roll(10))]),
                      c.displayCode);
  // The field display keeps the players standing while a line of the play
  // carries this mark.
  NarrationLine& line = game.narration.Current();
  line.hurtSide = c.side;
  line.hurtPlayer = c.formationSlot;

  const int length = game.injury.InjuryLength;
  const int out = game.Side(c.side).playsOut[c.player];
  const bool oneInFive = draws.Roll(5) == 1;
  const bool coin = draws.Roll(2) == 1;
  const bool longInjury = length >= draws.Roll(3);
  const bool oneInThree = draws.Roll(3) == 1;
  const bool longOut = draws.Roll(50) < out;
  // The pauses depend on the lines the words already took, so every draw of
  // all three is taken first: the game's generator moves the same way
  // whatever the words.
  const int firstRoom = draws.Roll(5) + 12;
  const int secondRoom = draws.Roll(5) + 12;
  const bool secondChance = draws.Roll(3) == 1;
  const bool secondLength = length >= draws.Roll(3);
  const bool secondOut = draws.Roll(50) < out;
  const int thirdRoom = draws.Roll(5) + 12;
  const bool thirdChance = draws.Roll(5) == 1;
  const bool thirdLength = length >= draws.Roll(7);
  const bool thirdOut = draws.Roll(100) < out;
  const bool crowded = NarrationLineCount(game) >= firstRoom;
  if (!(oneInFive || (coin && longInjury) || (oneInThree && out > 0 && longOut)) || crowded) return;
  AppendNarrationLine(game, "..", c.displayCode);

  bool room = NarrationLineCount(game) < secondRoom;
  if (!(room && secondChance && (secondLength || secondOut))) return;
  AppendNarrationLine(game, "..", c.displayCode);

  room = NarrationLineCount(game) < thirdRoom;
  if (room && thirdChance && (thirdLength || thirdOut)) AppendNarrationLine(game, "..", c.displayCode);
}

int AddSeriousInjuryPhrase(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  FormulaDraws& draws = env.draws;
  const int length = game.injury.InjuryLength;
  const bool longCoin = draws.Roll(3) == 1;
  const bool veryLong = length >= draws.Roll(6) + 23;
  const bool likely = draws.Roll(10) < 8;
  const bool longer = draws.Roll(10) + 5 < length;
  const bool rare = draws.Roll(10) == 1;
  const bool any = length >= draws.Roll(3);
  if ((longCoin && veryLong) || (likely && longer) || (rare && any)) {
    std::string remark;
    switch (draws.Roll(10)) {
      case 1:
        remark = "looks serious";
        break;
      case 2:
      case 4:
        remark = "could be a serious injury";
        break;
      case 3:
        remark = std::string(c.LastName()) + " is in pain";
        break;
      case 5:
        remark = "looks bad";
        break;
      case 6:
        remark = "doesn't look good for " + std::string(c.LastName());
        break;
      case 7:
        remark = "this doesn't look good";
        break;
      case 8:
        remark = "he doesn't look good";
        break;
      case 9:
        remark = std::string(c.LastName()) + " doesn't look good";
        break;
      default:
        remark = "this looks bad";
        break;
    }
    AppendNarrationLine(game, std::move(remark), c.displayCode);
  }

  constexpr std::array<std::string_view, 11> kWalkingOff{"",
                                                         " is walking off",
                                                         " is hobbling off",
                                                         " is limping off",
                                                         " is slow getting up",
                                                         " coming out",
                                                         " to the sideline",
                                                         " is jogging off",
                                                         " is limping off",
                                                         " to the sideline",
                                                         " to the sideline"};
  AppendNarrationLine(game,
                      std::string(c.LastName()) + std::string(kWalkingOff[static_cast<std::size_t>(draws.Roll(10))]),
                      c.displayCode);
  NarrationLine& line = game.narration.Current();
  line.seriousInjurySide = c.side;
  line.seriousInjuryPlayer = c.formationSlot;
  return NarrationLineCount(game);
}

void AddPlayerOkayPhrase(Game& game, GameEnvironment& env, const InjuryCandidate& c) {
  const int draw = env.draws.Roll(10);
  AppendNarrationLine(game,
                      draw == 1   ? "but he'll be okay"
                      : draw == 2 ? "he shook it off"
                                  : "but he'll remain in the game",
                      c.displayCode);
}

std::string InjuryNotePrefix(const Game& game, const InjuryCandidate& c) {
  const PlaySide& side = game.Side(c.side);
  const std::string clock = "       " + TimeText(c.clockSeconds);
  const std::string_view clockText = std::string_view(clock).substr(clock.size() - 5);
  return FitText(std::to_string(game.situation.Quarter) + fmt::format("{:>6}", clockText) + " " +
                     AbbreviationField(side) + " " + std::string(c.LastName()),
                 kInjuryNoteWidth);
}

void RecordInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c, const InjuryRecord& record) {
  PerGameTables& tables = game.tables;
  const PlaySide& side = game.Side(c.side);
  if (!record.boxStatus.empty()) tables.InjuryNotes[c.side].push_back(InjuryNotePrefix(game, c) + record.boxStatus);
  if (!record.summaryTail.empty()) {
    std::string& list = tables.PlayInjuryList;
    if (!TrimBlanks(list).empty()) list += ", ";
    list += std::string(c.quarterOrdinal) + "-" + std::string(c.LastName()) + " (" +
            std::string(TrimRightBlanks(side.team.abbreviation)) + std::string(record.summaryTail);
  }
  AppendInjuryHistory(game, c.side, c.player);
  RemoveScratchedPlayer(game, env, c.side, c.player);
  game.injury.InjuryOnPlay = true;
  if (record.counts) {
    ++game.injuryCheck.InGameInjuredCount[c.side];
    ++game.injuryCheck.CurrentInjuredCount[c.side];
  }
}

void CheckPlayInjury(Game& game, GameEnvironment& env) {
  if (!PassesGates(game, env)) return;
  PlayInjuryCheck(game, env).Run();
}

}  // namespace fb
