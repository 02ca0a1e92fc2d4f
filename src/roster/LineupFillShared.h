#pragma once
// What the offensive, defensive and special-teams fills share. Internal to
// the lineup fills.

#include <array>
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

// Fills each open place of one formation, in place order, with the candidate
// of highest value who does not stand in the formation yet and holds no other
// place of it; a place nobody values above 0 stays open. `lineup` and
// `formationSlots` are the formation's live tables, which `place` writes.
// `valuesAt(slot)` gives the place's value of a man, `value(p)`: what the
// place alone decides is worked out once, not once a man.
template <class Lineup, class ValuesAt, class PlaceAt>
void FillOpenPlaces(const FillCandidates& candidates, const Lineup& lineup, const BySlot<std::uint8_t>& formationSlots,
                    const BySlot<bool>& standsNow, ValuesAt valuesAt, PlaceAt place) {
  BySlot<bool> open = OpenMen(candidates, standsNow);
  for (int slot = 1; slot <= kFormationSlotCount; ++slot) {
    if (lineup[slot] != 0) continue;
    const auto valueOf = valuesAt(slot);
    int best = 0;
    int bestValue = 0;
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      if (!open[p]) continue;
      const int assigned = formationSlots[p];
      if (assigned != 0 && assigned != slot) continue;
      const int value = valueOf(p);
      if (value > bestValue) {
        bestValue = value;
        best = p;
      }
    }
    if (best == 0) continue;
    place(slot, best);
    open[best] = false;
  }
}

}  // namespace fb::lineup_fill
