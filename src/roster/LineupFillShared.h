#pragma once
// What the offensive, defensive and special-teams fills share. Internal to
// the lineup fills.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/HalfEvenRounding.h"
#include "platform/TextTrim.h"
#include "roster/DepthChart.h"
#include "roster/LineupAutofill.h"
#include "store/PositionWord.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fb::lineup_fill {

inline bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (const auto c : codes)
    if (code == c) return true;
  return false;
}

// A trimmed position as one word, its length in the top byte: two texts of
// up to seven letters give the same word only when they are the same text, and
// a longer text gives a word no position has. The fills read every man's
// positions at each run, and a job or a place asks them of every man.
using PositionCode = std::uint64_t;

inline constexpr PositionCode kLongPosition = position_word::kNoWord;

inline PositionCode PositionCodeOf(std::string_view trimmed) {
  if (trimmed.size() > 7) return kLongPosition;
  return position_word::Pack(trimmed) | static_cast<PositionCode>(trimmed.size()) << 56;
}

// The same code for a position the side has packed.
inline PositionCode PositionCodeOf(const PackedPosition& packed) {
  if (packed.size > 7) return kLongPosition;
  return packed.word | static_cast<PositionCode>(packed.size) << 56;
}

consteval PositionCode operator""_pos(const char* text, std::size_t size) {
  if (size > 7) throw "a position has at most seven letters";
  return position_word::PackBytes(text, size) | static_cast<PositionCode>(size) << 56;
}

inline bool IsAnyPosition(PositionCode code, std::initializer_list<PositionCode> codes) {
  for (const PositionCode c : codes)
    if (code == c) return true;
  return false;
}

inline bool InStartedGame(const LineupFillSituation& s) { return s.gameInProgress && s.gameStarted; }

// The exclusions every fill shares: not on the side's team, on the inactive
// list, hurt (in a game), held out, or sitting out plays.
inline bool IsFillCandidate(const PlaySide& side, int p, const LineupFillSituation& s) {
  const auto& block = side.players[p];
  // An empty slot belongs to no team, even on a side that holds none.
  const int team = block.player.teamNumber;
  if (team != side.teamNumber || team == kNoTeam || team == kNoTeamAlternate) return false;
  if (block.player.status == kInactiveListMark) return false;
  if (s.gameInProgress && block.player.injuryGames != 0) return false;
  if (side.scheduledRest[p] == 1) return false;
  // A status of blanks only is none.
  if (s.gameInProgress && block.depth.injuryStatus.find_first_not_of(' ') != std::string::npos) return false;
  return side.playsOut[p] == 0;
}

// Freshness: the fatigue meter once the game is under way, fresh before.
inline double Freshness(const PlaySide& side, int p, const LineupFillSituation& s) {
  return InStartedGame(s) ? side.fatigueMeter[p] : 100;
}

// Whether the player's usage box for the coming snap is checked.
template <std::size_t N>
bool PlaysInSituation(const std::array<std::uint8_t, N>& usage, int situation) {
  return situation >= 1 && situation <= kUsageSituationCount && UsageSituationFlag(usage, situation) == 1;
}

// The in-game usage terms for a player in position, the same on offence and
// defence: his situation box, and blowout and crunch time, which either
// favour a fresh player who plays then or rule him out.
inline int InGameUsageTerms(int value, double freshness, bool playsNow, const PlayerProfile& profile,
                            const LineupFillSituation& s) {
  if (playsNow) value += 11000;
  if (s.blowoutMode) {
    if (freshness >= 70 && profile.playInBlowouts == 1) value += 12000;
    if (profile.playInBlowouts == 0) value = 0;
  }
  if (s.crunchTime) {
    if (freshness >= 70 && profile.playAtCrunchTime == 1) value += 12000;
    if (profile.playAtCrunchTime == 0) value = 0;
  }
  return value;
}

// A tired player, or a player the coach rests when tired, sits once the game
// is under way; at crunch time a player who plays then may be more tired.
inline bool TooTiredToPlay(const PlaySide& side, int p, double freshness, const PlayerProfile& profile,
                           const LineupFillSituation& s) {
  if (!InStartedGame(s)) return false;
  const int crunchAllowance = 10 * (s.crunchTime ? 1 : 0) * profile.playAtCrunchTime;
  if (freshness < side.gameStartFatigueMeter[p] - crunchAllowance) return true;
  return profile.restWhenTired == 1 && freshness < 80;
}

// A fresh player who keeps his own place and plays in this situation, unless
// crunch time or the blowout rules him out.
inline bool KeepsOwnPlace(double freshness, bool ownPlace, bool playsNow, const PlayerProfile& profile,
                          const LineupFillSituation& s) {
  if (freshness <= 95 || !ownPlace || !playsNow) return false;
  if (s.crunchTime && profile.playAtCrunchTime == 0) return false;
  return !(s.blowoutMode && profile.playInBlowouts == 0);
}

// Who may fill a place: nothing a fill writes changes it, so a fill reads it
// once for all its formations.
using FillCandidates = std::array<bool, kMaxPlayerSlot + 1>;

// Whether a formation has a place nobody stands at. Every fill asks it of
// every formation and a refill in a game finds most of them whole: its
// eleven places are read as two words (places 1..8 and 8..11), a zero
// byte found by the borrow it takes.
inline bool HasOpenPlace(const FormationLineup& lineup) {
  static_assert(sizeof lineup == kFormationSlotCount + 1 && kFormationSlotCount == 11);
  const auto* places = reinterpret_cast<const unsigned char*>(lineup.data());
  std::uint64_t front;
  std::uint32_t back;
  std::memcpy(&front, places + 1, sizeof front);
  std::memcpy(&back, places + 8, sizeof back);
  constexpr std::uint64_t kOnes = 0x0101'0101'0101'0101u;
  constexpr std::uint64_t kHighs = 0x8080'8080'8080'8080u;
  return (((front - kOnes) & ~front & kHighs) |
          ((back - static_cast<std::uint32_t>(kOnes)) & ~back & static_cast<std::uint32_t>(kHighs))) != 0;
}

inline FillCandidates CandidatesOf(const PlaySide& side, const LineupFillSituation& s) {
  FillCandidates candidates{};
  for (int p = 1; p <= kMaxPlayerSlot; ++p) candidates[static_cast<std::size_t>(p)] = IsFillCandidate(side, p, s);
  return candidates;
}

// Who may still come in to a formation: the candidates not standing in it.
// A refill in a game meets a place or two in each formation, where this look
// costs as much as the place's own: the tables hold bytes of 0 and 1,
// element 0 too (never read), and are taken eight men at a time.
inline BySlot<bool> OpenMen(const FillCandidates& candidates, const BySlot<bool>& standsNow) {
  BySlot<bool> open;
  static_assert(sizeof open.elements == sizeof candidates && sizeof open.elements == sizeof standsNow.elements);
  const bool* may = candidates.data();
  const bool* stands = standsNow.data();
  bool* opens = open.data();
  std::size_t k = 0;
  for (; k + sizeof(std::uint64_t) <= sizeof open.elements; k += sizeof(std::uint64_t)) {
    std::uint64_t mayWord;
    std::uint64_t standsWord;
    std::memcpy(&mayWord, may + k, sizeof mayWord);
    std::memcpy(&standsWord, stands + k, sizeof standsWord);
    const std::uint64_t openWord = mayWord & ~standsWord;
    std::memcpy(opens + k, &openWord, sizeof openWord);
  }
  for (; k < sizeof open.elements; ++k) opens[k] = may[k] && !stands[k];
  return open;
}

// Roster slots as bits, bit p for slot p: a place asks who of the whole
// roster may come in, and a few words answer for all of them at once.
struct MenSet {
  std::uint64_t low = 0;   // slots 0..63
  std::uint64_t high = 0;  // slots 64..
  MenSet operator&(const MenSet& o) const { return {low & o.low, high & o.high}; }
  MenSet operator|(const MenSet& o) const { return {low | o.low, high | o.high}; }
  MenSet operator~() const { return {~low, ~high}; }
  bool Empty() const { return (low | high) == 0; }
  int Count() const { return std::popcount(low) + std::popcount(high); }
  void Add(int p) { (p < 64 ? low : high) |= std::uint64_t{1} << (p & 63); }
  void Remove(int p) { (p < 64 ? low : high) &= ~(std::uint64_t{1} << (p & 63)); }
  // Calls take(p) for each slot in the set, in roster order, while it
  // returns true.
  template <class Take>
  bool Each(Take take) const {
    for (std::uint64_t w = low; w != 0; w &= w - 1)
      if (!take(std::countr_zero(w))) return false;
    for (std::uint64_t w = high; w != 0; w &= w - 1)
      if (!take(64 + std::countr_zero(w))) return false;
    return true;
  }
};

// The slots of a table of a byte by slot (element 0 too) whose byte is
// `value`.
template <class Table>
MenSet SlotsHolding(const Table& table, std::uint8_t value) {
  constexpr std::size_t kBytes = kMaxPlayerSlot + 1;
  static_assert(sizeof table == kBytes && sizeof *table.data() == 1 && kBytes <= 128);
  const auto* bytes = reinterpret_cast<const unsigned char*>(table.data());
  MenSet set;
#if defined(__SSE2__)
  static_assert(kBytes > 64 && kBytes <= 80);
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
  const auto at = [&](std::size_t from) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))));
  };
  set.low = at(0) | at(16) << 16 | at(32) << 32 | at(48) << 48;
  // The last sixteen bytes, which overlap the fourth chunk: their first
  // (64 - their start) are slots the low word holds already.
  constexpr std::size_t kLast = kBytes - 16;
  set.high = at(kLast) >> (64 - kLast);
#else
  for (std::size_t p = 0; p < kBytes; ++p)
    if (bytes[p] == value) set.Add(static_cast<int>(p));
#endif
  return set;
}

// The open man of the highest value at a formation's place, every man the
// formation leaves free or puts at that place valued in slot order (the
// first of equal values wins); 0 when none is worth anything.
template <class FormationSlots, class ValueOf>
int BestValuedInTurn(const BySlot<bool>& open, const FormationSlots& formationSlots, int placeSlot, ValueOf value) {
  int best = 0;
  int bestValue = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!open[p]) continue;
    const int assigned = formationSlots[p];
    if (assigned != 0 && assigned != placeSlot) continue;
    const int v = value(p);
    if (v > bestValue) {
      bestValue = v;
      best = p;
    }
  }
  return best;
}

}  // namespace fb::lineup_fill
