#include "engine/Matchups.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/AlternateDefense.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/LineupMen.h"
#include "engine/PassCoverage.h"
#include "engine/PlayLog.h"
#include "platform/HalfEvenRounding.h"
#include "store/EraTable.h"
#include "store/FormationLineups.h"
#include "store/PositionCodes.h"
#include "store/PositionWord.h"
#include "store/StoredRatingsWord.h"

namespace fb {

namespace {

// The conversion cuts toward zero as trunc does, for every figure a snap forms.
int Truncated(double x) { return static_cast<int>(x); }

constexpr int kSpareCoverCeiling = 12;
constexpr double kTiredBelow = 79.5;
constexpr int kSingleWing = 7;
constexpr int kCenterSlot = 9;

// The line's labels packed, as a defender's position is: a lineman by trade
// plays at one of them.
constexpr std::array<std::uint64_t, 3> kMatchupLineWords = {
    position_word::PackBytes("DL", 2), position_word::PackBytes("DE", 2), position_word::PackBytes("DT", 2)};

// What a defensive slot's label makes of its man. A snap asks it of every
// slot several times; the labels are fixed, so the answers are worked out
// once for every formation when the program is built.
enum MatchupSlotKind : std::uint8_t {
  kMatchupLineSlot = 1,         // DL, DE, DT
  kMatchupLinebackerSlot = 2,   // LB, OLB, ILB
  kMatchupBackSlot = 4,         // CB, S, DB
  kMatchupOutsideSlot = 8,      // OLB, DE-LB
  kMatchupLinebackerLike = 16,  // DE-LB, LB, ILB, OLB
  kMatchupSafetySlot = 32,      // S
  kMatchupDeepSlot = 64,        // S, DB
  kMatchupCornerSlot = 128,     // CB
};

// The table's label is read in place: the compiler will not copy it while the
// program is built.
constexpr std::uint8_t MatchupSlotKindOf(const std::string_view& label) {
  const auto any = [&label](std::initializer_list<std::string_view> words) {
    for (const std::string_view w : words)
      if (FormationLabelIs(label, w)) return true;
    return false;
  };
  std::uint8_t kind = 0;
  if (any({"DL", "DE", "DT"})) kind |= kMatchupLineSlot;
  if (any({"LB", "OLB", "ILB"})) kind |= kMatchupLinebackerSlot;
  if (any({"CB", "S", "DB"})) kind |= kMatchupBackSlot;
  if (any({"OLB", "DE-LB"})) kind |= kMatchupOutsideSlot;
  if (any({"DE-LB", "LB", "ILB", "OLB"})) kind |= kMatchupLinebackerLike;
  if (any({"S"})) kind |= kMatchupSafetySlot;
  if (any({"S", "DB"})) kind |= kMatchupDeepSlot;
  if (any({"CB"})) kind |= kMatchupCornerSlot;
  return kind;
}

constexpr auto kMatchupDefenseSlotKinds = FormationLabelKinds(kFormationTables.defenseSlotPositions, MatchupSlotKindOf);
// The sums of the defence take the line's slots apart from the rest by
// their number.
static_assert([] {
  for (std::size_t f = 0; f <= kDefenseFormationCount; ++f)
    for (std::size_t s = 1; s <= kFormationSlotCount; ++s)
      if (((kMatchupDefenseSlotKinds[f][s] & kMatchupLineSlot) != 0) !=
          (static_cast<int>(s) <= kFormationTables.formationDLCount[f]))
        return false;
  return true;
}());

// The weight of a defender's pass rating in the coverage by formation and
// slot: half as much again for a linebacker, a fifth for a deep man past the
// first two backs. The two kinds never share a label, so at most one weight
// applies, and a weight of 1 leaves the rating as it is.
constexpr auto MatchupCoverWeights() {
  std::array<std::array<double, kFormationSlotCount + 1>, kDefenseFormationCount + 1> weights{};
  for (std::size_t f = 0; f <= kDefenseFormationCount; ++f) {
    const int firstFarBack = kFormationTables.formationDLCount[f] + kFormationTables.formationLBCount[f] + 3;
    for (std::size_t s = 0; s <= kFormationSlotCount; ++s) {
      const std::uint8_t kind = kMatchupDefenseSlotKinds[f][s];
      weights[f][s] = (kind & kMatchupLinebackerSlot) != 0                                    ? 1.5
                      : (kind & kMatchupDeepSlot) != 0 && static_cast<int>(s) >= firstFarBack ? 1.2
                                                                                             : 1.0;
    }
  }
  return weights;
}
constexpr auto kMatchupCoverWeights = MatchupCoverWeights();

// The slots the spare cover is found among, a bit each by formation: the
// backs' slots behind the line's and the linebackers'.
constexpr auto MatchupSpareCoverSlots() {
  std::array<std::uint32_t, kDefenseFormationCount + 1> slots{};
  for (std::size_t f = 0; f <= kDefenseFormationCount; ++f) {
    const int first = kFormationTables.formationDLCount[f] + kFormationTables.formationLBCount[f] + 1;
    for (int s = std::max(first, 1); s <= kFormationSlotCount; ++s)
      if ((kMatchupDefenseSlotKinds[f][static_cast<std::size_t>(s)] & kMatchupBackSlot) != 0) slots[f] |= 1u << s;
  }
  return slots;
}
constexpr auto kMatchupSpareCoverSlots = MatchupSpareCoverSlots();
static_assert([] {
  for (const auto& formation : kMatchupDefenseSlotKinds)
    for (const std::uint8_t kind : formation)
      if ((kind & kMatchupLinebackerSlot) != 0 && (kind & kMatchupDeepSlot) != 0) return false;
  return true;
}());

// The two offensive labels the skill blocking asks about, worked out the
// same way.
enum MatchupSkillLabel : std::uint8_t { kMatchupOtherSkill, kMatchupWideReceiver, kMatchupTightEnd };

template <std::size_t N>
constexpr auto MatchupSkillLabels(const std::array<std::array<FormationSlotLabel, kFormationSlotCount + 1>, N>& labels) {
  std::array<std::array<MatchupSkillLabel, kFormationSlotCount + 1>, N> kinds{};
  for (std::size_t f = 0; f < N; ++f) {
    for (std::size_t s = 0; s <= kFormationSlotCount; ++s) {
      const std::string_view& label = labels[f][s];
      const bool twoLetters = label.size() == 2;
      kinds[f][s] = twoLetters && label[0] == 'W' && label[1] == 'R'   ? kMatchupWideReceiver
                    : twoLetters && label[0] == 'T' && label[1] == 'E' ? kMatchupTightEnd
                                                                       : kMatchupOtherSkill;
    }
  }
  return kinds;
}

constexpr auto kMatchupOffenseSkillLabels = MatchupSkillLabels(kFormationTables.offenseSlotPositions);
bool IsPlaySide(int side) { return side >= 1 && side <= kPlaySideCount; }

// The men's ratings at their places, kept from snap to snap on each thread
// that runs a game: keyed by all they depend on, they need no clearing.
thread_local PlaceRatingsMemo tPlaceRatings;

// The alternate season's defensive ratings, filled for every slot on each
// snap that reads them: kept on the thread, so that the other snaps do not
// clear a roster's worth of them for nothing.
thread_local BySlot<AlternateDefenseRatings> tAlternateDefense{};

// What a man's ratings at a place are figured from, as the lineup ratings'
// memo keys him: his position as the ratings read it, his six stored ratings
// and whether he has plays to sit out. Nobody's is all zeros. A change marked
// to some man of a side moves the marks of all its lineups, and most such
// changes (a count of plays to sit out spent) leave every man of a lineup as
// he was: the kept sums stand while each man's part does.
struct ManSource {
  std::uint64_t position = 0;
  std::uint64_t rest = 0;
};
template <bool Defence>
[[gnu::always_inline]] inline ManSource MatchupSourceOf(const PlaySide& side, int player) {
  if (static_cast<unsigned>(player - 1) >= static_cast<unsigned>(kMaxPlayerSlot)) return {};
  const PlayerBlock& b = side.players[player];
  const PlayerPositionCodes& codes = side.positionCodes[player];
  PackedPosition position = Defence ? codes.defense : codes.offense;
  if (!codes.coded) [[unlikely]]
    position = position_word::PackTrimmed(Defence ? std::string_view(b.player.defensePosition)
                                                  : std::string_view(b.player.offensePosition));
  const std::uint64_t ratings = StoredRatingsWord(b.ratings);
  // The length of any position text fits the top bits.
  return {position.word, ratings | static_cast<std::uint64_t>(side.playsOut[player] > 0) << 48 |
                             static_cast<std::uint64_t>(position.size) << 49};
}

// Keeps the men's parts; false when some man's position is too long to pack,
// and his part could not be told from another's.
template <bool Defence, std::size_t N>
bool MatchupKeepSources(const PlaySide& side, const std::array<int, N>& men, std::array<ManSource, N>& kept) {
  bool keyed = true;
#pragma GCC unroll 1
  for (std::size_t k = 0; k < N; ++k) {
    kept[k] = MatchupSourceOf<Defence>(side, men[k]);
    keyed &= kept[k].rest >> 49 <= sizeof(std::uint64_t);
  }
  return keyed;
}

// Whether every man's part is as kept: every man is compared and the
// differences gathered. A position grown too long to pack differs in its
// length from the kept one, which was not.
template <bool Defence, std::size_t N>
bool MatchupSourcesHold(const PlaySide& side, const std::array<int, N>& men, const std::array<ManSource, N>& kept) {
  std::uint64_t differences = 0;
#pragma GCC unroll 1
  for (std::size_t k = 0; k < N; ++k) {
    const ManSource now = MatchupSourceOf<Defence>(side, men[k]);
    differences |= (now.position ^ kept[k].position) | (now.rest ^ kept[k].rest);
  }
  return differences == 0;
}

// What the offence's men block for, found once for a lineup and kept from
// snap to snap while the men stand: the skill places' four sums, and each
// place's run and pass block as the man there adds them unless he carries
// the ball or is kept back. Within a run of the play box's loop nothing
// moves what a lineup's men rate without marking it (LineupMarks), so the
// same men of the same side at the same formation and labels, under the
// same marks, block as they did; the carrier and the quarterback's part,
// which follow the call, are taken out on every snap. Kept for each side
// that has the ball, as the men change over with it, and for each of its
// formations: a side moves among a few from snap to snap, and one kept for
// the side alone was figured afresh on nearly every change.
struct BlockingShares {
  LineupMarks marks;  // none: never kept
  const PlaySide* side = nullptr;
  int formation = -1;
  int labels = -1;
  FormationLineup fieldMen{};
  FormationLineup baseMen{};
  int baseSkillRun = 0;
  int baseSkillPass = 0;
  int skillRun = 0;
  int skillPass = 0;
  // Every place's run and pass block summed, before anybody is taken out.
  int allRun = 0;
  int allPass = 0;
  // Place 0 is no place and adds nothing.
  std::array<int, kFormationSlotCount + 1> run{};
  std::array<int, kFormationSlotCount + 1> pass{};
  // The parts of the men on the field by place, then of formation 1's at the
  // skill places; none kept when some man could not be keyed.
  using Sources = std::array<ManSource, kFormationSlotCount + kReceiverSlotCount>;
  using Men = std::array<int, kFormationSlotCount + kReceiverSlotCount>;
  Sources sources{};
  bool sourced = false;
};
thread_local BySide<std::array<BlockingShares, kOffenseFormationCount + 1>> tBlockingShares{};
// Figured afresh on every snap that may not keep them.
thread_local BlockingShares tUnkeptShares{};

// The defence's men rated at their places and what its line adds up to, kept
// the same way while the men stand: the line's sums for a normal line play
// and for any other, since the call changes it, and the rush as the line
// leaves it, from the nothing every snap's sums start at. The men behind the
// line tire, blitz and cover as the snap has them, and are summed afresh.
// Kept for each formation of each side, as the offence's are.
struct LineSums {
  int run = 0;
  int overall = 0;
  int linePassRush = 0;
  int passRush = 0;
  double lastRushSum = 0;
};
// Of the men behind the line, what their ratings, places and positions give
// whatever the snap: their run and overall sums, and by slot what each adds
// to the coverage while he stays back, in the free safety's slot while he
// supports the run or in any other, and whether he is a lineman by trade.
struct DefenceShares {
  LineupMarks marks;  // none: never kept
  const PlaySide* side = nullptr;
  int formation = -1;
  int layout = -1;
  int labels = -1;
  FormationLineup men{};
  PlaceRatingsMemo::LineupRatings ratings{};
  std::array<LineSums, 2> line{};  // by whether the line plays normally
  int backRun = 0;
  int backOverall = 0;
  std::array<double, kFormationSlotCount + 1> cover{};
  std::array<double, kFormationSlotCount + 1> coverInSupport{};
  std::array<bool, kFormationSlotCount + 1> linemanByTrade{};
  // The line's places whose man has plays to sit out, a bit each: his rush
  // is cut for them.
  std::uint32_t lineSittingOut = 0;
  // The parts of the men by place, as the offence's are kept.
  using Sources = std::array<ManSource, kFormationSlotCount>;
  using Men = std::array<int, kFormationSlotCount>;
  Sources sources{};
  bool sourced = false;
};
thread_local BySide<std::array<DefenceShares, kDefenseFormationCount + 1>> tDefenceShares{};
thread_local DefenceShares tUnkeptDefence{};

// The blockers' ratings while no offence is on the field: nobody is asked.
const PlaceRatingsMemo::LineupRatings kNoFieldBlockers{};
// The men on the field then: nobody.
const FormationLineup kNoFieldMen{};

// Where a man's league, team and real season's year lie in his block: the
// league opens the sixteen bytes the era norms' check reads of him, and the
// mask keeps the three. The block keeps them close, so that a man's check
// nearly always reads a single cache line.
constexpr std::size_t kMatchupNormsSourceAt = offsetof(PlayerBlock, player) + offsetof(PlayerRecord, leagueOfOrigin);
constexpr std::size_t kMatchupNormsTeamAt =
    offsetof(PlayerBlock, player) + offsetof(PlayerRecord, teamNumber) - kMatchupNormsSourceAt;
constexpr std::size_t kMatchupNormsYearAt =
    offsetof(PlayerBlock, realSeason) + offsetof(PlayerStatLine, seasonYearByte) - kMatchupNormsSourceAt;
static_assert(std::is_standard_layout_v<PlayerBlock> && std::is_standard_layout_v<PlayerRecord> &&
              offsetof(PlayerBlock, player) + offsetof(PlayerRecord, teamNumber) > kMatchupNormsSourceAt &&
              kMatchupNormsTeamAt < sizeof(EraNormsMemo::Source) && kMatchupNormsYearAt < sizeof(EraNormsMemo::Source) &&
              kMatchupNormsSourceAt + sizeof(EraNormsMemo::Source) <= sizeof(PlayerBlock));
alignas(16) constexpr EraNormsMemo::Source kMatchupNormsSourceMask = [] {
  EraNormsMemo::Source mask{};
  mask[0] = mask[kMatchupNormsTeamAt] = mask[kMatchupNormsYearAt] = 0xFF;
  return mask;
}();

class MatchupBuilder {
 public:
  MatchupBuilder(Game& game, const PassCoverage& coverage, MatchupTotals& totals, const GameEnvironment& env,
                 FormulaDraws& draws)
      : g_(game),
        cov_(coverage),
        t_(totals),
        env_(env),
        draws_(draws),
        offenseSide_(IsPlaySide(game.situation.OffenseSide) ? &game.Offense() : nullptr),
        defenseSide_(&game.Defense()) {}

  void Run() {
    auto& off = g_.offense;
    auto& def = g_.defense;
    hasOffense_ = IsPlaySide(g_.situation.OffenseSide);
    // A called formation outside the lineup tables puts nobody on the field.
    offenseOnField_ = hasOffense_ && off.OffenseFormation >= 0 && off.OffenseFormation <= kOffenseFormationCount;
    if (offenseOnField_) {
      fieldMen_ = &Offense().offenseLineups[off.OffenseFormation];
      baseMen_ = &Offense().offenseLineups[1];
    }
    off.EffectiveOffenseFormation =
        hasOffense_ ? EffectiveOffenseFormationOf(Offense(), off.OffenseFormation) : off.OffenseFormation;
    def.EffectiveDefenseFormation = EffectiveDefenseFormationOf(Defense(), def.DefenseFormation);
    defFormation_ = std::clamp(def.DefenseFormation, 0, kDefenseFormationCount);
    defLabels_ = std::clamp(def.EffectiveDefenseFormation, 0, kDefenseFormationCount);
    defLayout_ = EffectiveDefenseFormationOf(Defense(), defFormation_);
    offLabels_ = std::clamp(off.EffectiveOffenseFormation, 0, kOffenseFormationColumns);
    dl_ = kFormationTables.formationDLCount[defLabels_];
    lb_ = kFormationTables.formationLBCount[defLabels_];
    db_ = kFormationTables.formationDBCount[defLabels_];
    ratingContext_.alternateRatings =
        AlternateDefenseRatingsFor(env_, g_.situation.DefenseSide, Defense(), tAlternateDefense);
    // Outside the play box's loop no writer marks the men. Each side's sums
    // stand by its own men's mark: a change to the other side's leaves them.
    const std::uint64_t run = g_.flow.LoopRunning ? g_.platoons.checkMemos.run.Id() : 0;
    offenseMarks_ = {run, hasOffense_ ? g_.platoons.FitnessStamp(g_.situation.OffenseSide) : 0};
    defenseMarks_ = {run, g_.platoons.FitnessStamp(g_.situation.DefenseSide)};

    // The free safety's slot while he supports the run, else none (0, which
    // no slot is).
    supportingSafetySlot_ = g_.defense.RunSupport != 0 ? cov_.FreeSafetySlot : 0;
    t_.EraPassFactor = EraPassFactorFor(Defense().team.seasonYear);
    BlitzersByKind();
    // Without an offence nothing more is figured.
    if (!hasOffense_) return SpareCover();
    StartSums();
    GatherMarkedMen();
    OffensiveSlots();
    Defenders();
    LeagueNorms();
    CallDetails();
  }

 private:
  // The sides stay put for the whole figuring: found once, not on each of
  // the hundred reads of a snap. The offence is read only when there is one
  // (a lineup only when it is on the field).
  const PlaySide& Offense() const { return *offenseSide_; }
  const PlaySide& Defense() const { return *defenseSide_; }
  int Defender(int slot) const { return Defense().defenseLineups[defFormation_][slot]; }
  int FieldPlayer(int slot) const { return (*fieldMen_)[slot]; }
  int BasePlayer(int slot) const { return (*baseMen_)[slot]; }
  bool DefenseSlotIs(int slot, std::uint8_t kind) const {
    return (kMatchupDefenseSlotKinds[defLabels_][slot] & kind) != 0;
  }
  MatchupSkillLabel OffenseLabel(int slot) const { return kMatchupOffenseSkillLabels[offLabels_][slot]; }
  // The stored ratings, or the alternate season's defensive ones while the
  // league plays it.
  int StoredPassDefense(int player) const {
    if (ratingContext_.alternateRatings != nullptr) return (*ratingContext_.alternateRatings)[player].passDefense;
    return Defense().players[player].ratings.passDefenseRating;
  }
  int StoredPassRush(int player) const {
    if (ratingContext_.alternateRatings != nullptr) return (*ratingContext_.alternateRatings)[player].passRush;
    return Defense().players[player].ratings.passRushRating;
  }
  bool Blitzes(int player) const { return player > 0 && g_.defense.BlitzFlags[player] == 1; }
  // Asked of every slot: one comparison with the slot found once a snap.
  bool FreeSafetyInSupport(int slot) const { return slot == supportingSafetySlot_; }

  // The receivers' cover men, read once for all the backs asked about; an
  // empty receiver slot leaves 0, which no back asked about is. Every
  // receiver is compared rather than the first match taken: which one a back
  // covers, if any, follows the snap, not a pattern. Where the processor has
  // the wider vectors the five lie in one, against which a back is a
  // broadcast, a compare and a mask.
  struct ReceiverCoverMen {
#if defined(__AVX2__)
    __m256i men;
    bool Covers(int defender) const {
      return _mm256_movemask_epi8(_mm256_cmpeq_epi32(men, _mm256_set1_epi32(defender))) != 0;
    }
#else
    std::array<int, kReceiverSlotCount> men;
    bool Covers(int defender) const {
      bool covers = false;
      for (const int coverMan : men) covers |= coverMan == defender;
      return covers;
    }
#endif
  };
  ReceiverCoverMen CoverMenOfReceivers() const {
    std::array<int, kReceiverSlotCount> men{};
    for (int i = 1; i <= kReceiverSlotCount; ++i) {
      const int p = FieldPlayer(i);
      if (p != 0) men[static_cast<std::size_t>(i - 1)] = g_.snap.CoverageAssignment[p];
    }
#if defined(__AVX2__)
    static_assert(kReceiverSlotCount == 5);
    return {_mm256_setr_epi32(men[0], men[1], men[2], men[3], men[4], 0, 0, 0)};
#else
    return {men};
#endif
  }

  // The skill places and the whole line ask for the blockers' ratings at the
  // called formation: the men on the field are figured together once a snap,
  // and formation 1's man at a skill place only where he is another man.
  const EffectiveRatings& BlockerRatings(int player, int slot) {
    const std::size_t at = static_cast<std::size_t>(slot);
    if (FieldPlayer(slot) == player) return (*fieldBlockers_)[at];
    otherBlocker_ = tPlaceRatings.Blocker(Offense(), player, g_.offense.OffenseFormation, slot);
    return otherBlocker_;
  }

  // The places of the men split wide or kept in to block, as the call marks
  // them: every man on the field is asked about, and the call marks few, so
  // the marks are put on the places once and each place reads its own.
  enum FieldMark : std::uint8_t { kBackWideMark = 1, kEndWideMark = 2, kExtraBlockerMark = 4 };
  template <std::size_t N>
  void MarkPlaces(const std::array<int, N>& flags, const std::array<int, N>& players, std::uint8_t mark) {
    for (std::size_t c = 1; c < N; ++c) {
      if (flags[c] != 1) continue;
      // Kept a loop: laid out place by place for each of the six choices,
      // the marking pushed the flags' tests, taken every snap, apart by
      // a kilobyte and a half of code that few snaps run.
#pragma GCC unroll 1
      for (int s = 1; s <= kFormationSlotCount; ++s)
        if (FieldPlayer(s) == players[c]) fieldMarks_[static_cast<std::size_t>(s)] |= mark;
    }
  }
  void GatherMarkedMen() {
    // Nearly every call marks nobody: the flags are read at once, and the
    // places, clear since the builder was made, are neither walked nor read.
    const auto& off = g_.offense;
    const int flagged = static_cast<int>(off.RbWideFlags[1] == 1) | static_cast<int>(off.RbWideFlags[2] == 1) |
                        static_cast<int>(off.TeWideFlags[1] == 1) | static_cast<int>(off.TeWideFlags[2] == 1) |
                        static_cast<int>(off.ExtraBlockerFlags[1] == 1) | static_cast<int>(off.ExtraBlockerFlags[2] == 1) |
                        static_cast<int>(off.ExtraBlockerFlags[3] == 1) | static_cast<int>(off.ExtraBlockerFlags[4] == 1);
    static_assert(std::tuple_size_v<decltype(off.RbWideFlags)> == 3 && std::tuple_size_v<decltype(off.TeWideFlags)> == 3 &&
                  std::tuple_size_v<decltype(off.ExtraBlockerFlags)> == 5);
    if (flagged == 0) {
      anyFieldMark_ = false;
      return;
    }
    fieldMarks_.fill(0);
    MarkPlaces(g_.offense.RbWideFlags, g_.offense.RbWidePlayers, kBackWideMark);
    MarkPlaces(g_.offense.TeWideFlags, g_.offense.TeWidePlayers, kEndWideMark);
    MarkPlaces(g_.offense.ExtraBlockerFlags, g_.offense.ExtraBlockerPlayers, kExtraBlockerMark);
    std::uint8_t any = 0;
    for (const std::uint8_t mark : fieldMarks_) any |= mark;
    anyFieldMark_ = any != 0;
  }
  // The places 1..11 of a lineup that `player` stands in, a bit each.
  static std::uint32_t PlacesOf(const FormationLineup& lineup, int player) {
    return LineupMen(lineup).PlacesOf(player);
  }
  std::uint32_t FieldPlacesOf(int player) const { return PlacesOf(*fieldMen_, player); }
  bool FieldMarked(int slot, std::uint8_t mark) const { return (fieldMarks_[static_cast<std::size_t>(slot)] & mark) != 0; }

  // Of the men the defenders' sums found staying back, those at the backs'
  // slots behind the line's and the linebackers' who cover no receiver, the
  // free safety in support none: the slots' and the men's own tests are
  // taken where the sums take them.
  void SpareCoverOf(std::uint32_t stayingBack) {
    int sum = 0;
    const ReceiverCoverMen coverMen = CoverMenOfReceivers();
    for (std::uint32_t spare = stayingBack & kMatchupSpareCoverSlots[static_cast<std::size_t>(defLabels_)]; spare != 0;
         spare &= spare - 1) {
      const int s = std::countr_zero(spare);
      const int d = Defender(s);
      if (!FreeSafetyInSupport(s) && !coverMen.Covers(d)) sum += StoredPassDefense(d);
    }
    t_.SpareCoverRating = std::clamp(sum, 0, kSpareCoverCeiling);
  }
  // Without an offence, where no defenders' sums are figured.
  void SpareCover() {
    int sum = 0;
    const ReceiverCoverMen coverMen = CoverMenOfReceivers();
    for (int s = dl_ + lb_ + 1; s <= kFormationSlotCount; ++s) {
      const int d = Defender(s);
      if (d == 0 || !DefenseSlotIs(s, kMatchupBackSlot) || Blitzes(d) || FreeSafetyInSupport(s)) continue;
      if (!coverMen.Covers(d)) sum += StoredPassDefense(d);
    }
    t_.SpareCoverRating = std::clamp(sum, 0, kSpareCoverCeiling);
  }

  void BlitzersByKind() {
    t_.LinebackerBlitzers = 0;
    t_.InsideLinebackerBlitzers = 0;
    t_.OutsideLinebackerBlitzers = 0;
    t_.BackBlitzers = 0;
    if (g_.defense.BlitzerCount <= 0) return;
    t_.FirstBlitzSlot = dl_ + 1;
    for (int s = t_.FirstBlitzSlot; s <= kFormationSlotCount; ++s) {
      if (!Blitzes(Defender(s))) continue;
      if (DefenseSlotIs(s, kMatchupLinebackerLike)) {
        ++t_.LinebackerBlitzers;
        if (DefenseSlotIs(s, kMatchupOutsideSlot)) {
          ++t_.OutsideLinebackerBlitzers;
        } else {
          ++t_.InsideLinebackerBlitzers;
        }
      } else {
        ++t_.BackBlitzers;
      }
    }
  }

  void StartSums() {
    // Counted by value into a local: a receiver is doubled or not as the
    // snap has it, and the count stored through the game at each was read
    // back for the next.
    int doubled = 0;
    for (int i = 1; i <= kReceiverSlotCount; ++i) doubled += static_cast<int>(g_.defense.DoubledReceivers[i] > 0);
    t_.DoubledCount = doubled;
    // The last of the skill places and the quarterback's that he stands in.
    carrierPlaces_ = FieldPlacesOf(g_.offense.BallCarrier);
    const std::uint32_t skillPlaces = carrierPlaces_ & ((2u << kQuarterbackSlot) - 2u);
    t_.CarrierSlot = skillPlaces != 0 ? std::bit_width(skillPlaces) - 1 : 0;
    // The blocking's and the defence's sums are not cleared here: each is
    // summed from nothing in a local and stored once, on every path, where
    // cleared through the game it was read back from it.
  }

  // The first pair reads the formation-1 lineup, the second the
  // formation on the field; the formulas read both. The ratings are whole,
  // so their sums are whole and kept as ints, exact as the doubles were.
  template <bool kMarked>
  void SkillSlots() {
    const int formation = g_.offense.OffenseFormation;
    if (offenseOnField_) fieldBlockers_ = &tPlaceRatings.Blockers(Offense(), formation, {}, offenseMarks_);
    int baseRun = 0;
    int basePass = 0;
    int fieldRun = 0;
    int fieldPass = 0;
    // Kept a loop: laid out place by place, the five places' code is fetched
    // afresh on every snap for no fewer instructions.
#pragma GCC unroll 1
    for (int s = 1; s <= kReceiverSlotCount; ++s) {
      const MatchupSkillLabel label = OffenseLabel(s);
      const int base = BasePlayer(s);
      if (base != 0) {
        const EffectiveRatings& r = BlockerRatings(base, s);
        // The labels change from place to place: the caps are chosen by
        // value rather than by a branch on each.
        const bool wide = label == kMatchupWideReceiver;
        const int run = std::max(std::min(r.EffectiveRunRating, wide ? 1 : std::numeric_limits<int>::max()),
                                 label == kMatchupTightEnd ? 1 : std::numeric_limits<int>::min());
        baseRun += std::max(run, 0);
        basePass += std::max(r.EffectivePassRating, 0) & -static_cast<int>(!wide);
      }
      const int p = FieldPlayer(s);
      if (p == 0) continue;
      const EffectiveRatings& r = BlockerRatings(p, s);
      int run = r.EffectiveRunRating;
      int pass = r.EffectivePassRating;
      if (kMarked && FieldMarked(s, kBackWideMark)) {
        run = 0;
        pass = 0;
      } else if (kMarked && FieldMarked(s, kEndWideMark)) {
        run = Truncated(0.33 * run);
        pass = Truncated(0.33 * pass);
      }
      fieldRun += run;
      fieldPass += std::max(pass, 0);
    }
    t_.BaseSkillRunBlock = baseRun;
    t_.BaseSkillPassBlock = basePass;
    t_.SkillRunBlock = fieldRun;
    t_.SkillPassBlock = fieldPass;
  }

  // Few calls mark anybody: the snaps that mark nobody take loops that know
  // the marks are clear and so neither read nor weigh them, and the loops
  // that weigh the marks lie out of line, apart from the code every snap runs.
  void OffensiveSlots() {
    if (anyFieldMark_) return MarkedOffensiveSlots();
    // Kept only where the marks vouch for the men, and where a blocker rates
    // as his lineup's answers have him, not at the alternate season's rating.
    const bool keepable = offenseMarks_.run != 0 && offenseOnField_ && ratingContext_.alternateRatings == nullptr;
    // Nearly every snap finds its shares kept and standing: the hints keep
    // that path in one run with the rest, where the compiler laid each test's
    // likely side apart, a line of code fetched for a few instructions. The
    // defence's sums, the carrier's cover man and the norms are hinted so.
    BlockingShares* kept = &tUnkeptShares;
    if (keepable) [[likely]]
      kept = &tBlockingShares[g_.situation.OffenseSide][static_cast<std::size_t>(g_.offense.OffenseFormation)];
    BlockingShares& shares = *kept;
    if (!keepable || !SharesStand(shares)) [[unlikely]] {
      if (keepable && SharesHoldForMen(shares)) {
        shares.marks = offenseMarks_;
      } else {
        FigureShares(shares);
      }
    }
    t_.BaseSkillRunBlock = shares.baseSkillRun;
    t_.BaseSkillPassBlock = shares.baseSkillPass;
    t_.SkillRunBlock = shares.skillRun;
    t_.SkillPassBlock = shares.skillPass;
    // The carrier blocks for nobody, and only a single wing's quarterback
    // blocks for the run. The shares are whole numbers: the places taken out
    // are taken from the whole sums, exact as adding the others.
    int runBlock = shares.allRun;
    int passBlock = shares.allPass;
    // He nearly always stands in one place or none: that place is taken out
    // by value (none reads place 0, which adds nothing), any other in a loop.
    const std::uint32_t places = carrierPlaces_;
    const auto first = static_cast<std::size_t>(std::countr_zero(places) & 31);
    runBlock -= shares.run[first];
    passBlock -= shares.pass[first];
    for (std::uint32_t more = places & (places - 1); more != 0; more &= more - 1) {
      const auto at = static_cast<std::size_t>(std::countr_zero(more));
      runBlock -= shares.run[at];
      passBlock -= shares.pass[at];
    }
    const int quarterbackKept = static_cast<int>(g_.offense.OffenseAlignment != kSingleWing) &
                                static_cast<int>((places >> kQuarterbackSlot & 1u) == 0);
    runBlock -= shares.run[static_cast<std::size_t>(kQuarterbackSlot)] & -quarterbackKept;
    t_.TeamRunBlock = runBlock;
    t_.TeamPassBlock = passBlock;
  }
  bool SharesStand(const BlockingShares& shares) const {
    return shares.marks == offenseMarks_ && shares.side == &Offense() &&
           shares.formation == g_.offense.OffenseFormation && shares.labels == offLabels_ &&
           SameMen(shares.fieldMen, *fieldMen_) && SameMen(shares.baseMen, *baseMen_);
  }
  // Under marks moved since the shares were kept, within the same run: the
  // same men at the same places, each as he was.
  bool SharesHoldForMen(const BlockingShares& shares) const {
    if (!shares.sourced || shares.marks.run != offenseMarks_.run || shares.side != &Offense() ||
        shares.formation != g_.offense.OffenseFormation || shares.labels != offLabels_ ||
        !SameMen(shares.fieldMen, *fieldMen_) || !SameMen(shares.baseMen, *baseMen_))
      return false;
    return MatchupSourcesHold<false>(Offense(), SourceMen(), shares.sources);
  }
  // The men on the field, then those of formation 1 at the skill places where
  // another man stands on the field (the same man is read once).
  BlockingShares::Men SourceMen() const {
    BlockingShares::Men men{};
    for (int s = 1; s <= kFormationSlotCount; ++s) men[static_cast<std::size_t>(s - 1)] = FieldPlayer(s);
    for (int s = 1; s <= kReceiverSlotCount; ++s)
      men[static_cast<std::size_t>(kFormationSlotCount + s - 1)] = BasePlayer(s) != FieldPlayer(s) ? BasePlayer(s) : 0;
    return men;
  }
  // Twelve bytes, read as two words: the library's compare was a call.
  static bool SameMen(const FormationLineup& a, const FormationLineup& b) {
    static_assert(sizeof(FormationLineup) == 12);
    std::uint64_t a8;
    std::uint64_t b8;
    std::uint32_t a4;
    std::uint32_t b4;
    std::memcpy(&a8, &a, 8);
    std::memcpy(&b8, &b, 8);
    std::memcpy(&a4, reinterpret_cast<const unsigned char*>(&a) + 8, 4);
    std::memcpy(&b4, reinterpret_cast<const unsigned char*>(&b) + 8, 4);
    return ((a8 ^ b8) | (a4 ^ b4)) == 0;
  }
  // Out of line: a snap seldom finds its offence's men changed.
  [[gnu::noinline]] void FigureShares(BlockingShares& shares) {
    SkillSlots<false>();
    shares.baseSkillRun = static_cast<int>(t_.BaseSkillRunBlock);
    shares.baseSkillPass = static_cast<int>(t_.BaseSkillPassBlock);
    shares.skillRun = static_cast<int>(t_.SkillRunBlock);
    shares.skillPass = static_cast<int>(t_.SkillPassBlock);
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const std::size_t at = static_cast<std::size_t>(s);
      const int p = FieldPlayer(s);
      if (p == 0) {
        shares.run[at] = 0;
        shares.pass[at] = 0;
        continue;
      }
      const EffectiveRatings& r = BlockerRatings(p, s);
      // While the league plays the alternate reality a blocker counts at his
      // rating, uncut by slot or health.
      const int run = ratingContext_.alternateRatings != nullptr ? Offense().players[p].ratings.runBlockRating
                                                                 : r.EffectiveRunRating;
      shares.run[at] = std::max(run, 0);
      const int rating = Offense().players[p].ratings.passBlockRating;
      int pass = rating;
      if (s > kQuarterbackSlot && !r.inPosition && pass > 0) {
        pass = Truncated(0.75 * rating + 0.5);
        if (s == kCenterSlot) --pass;
      }
      shares.pass[at] = std::max(pass, 0);
    }
    shares.allRun = 0;
    shares.allPass = 0;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      shares.allRun += shares.run[static_cast<std::size_t>(s)];
      shares.allPass += shares.pass[static_cast<std::size_t>(s)];
    }
    shares.marks = offenseMarks_;
    shares.side = &Offense();
    shares.formation = g_.offense.OffenseFormation;
    shares.labels = offLabels_;
    std::memcpy(&shares.fieldMen, fieldMen_, sizeof(FormationLineup));
    std::memcpy(&shares.baseMen, baseMen_, sizeof(FormationLineup));
    shares.sourced = MatchupKeepSources<false>(Offense(), SourceMen(), shares.sources);
  }
  [[gnu::noinline]] void MarkedOffensiveSlots() {
    SkillSlots<true>();
    MarkedBlocking();
  }

  void MarkedBlocking() {
    int runBlock = 0;
    int passBlock = 0;
    // Only a single wing's quarterback blocks for the run.
    const int quarterbackKept = static_cast<int>(g_.offense.OffenseAlignment != kSingleWing);
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = FieldPlayer(s);
      if (p == 0) continue;
      const EffectiveRatings& r = BlockerRatings(p, s);
      // The marks and the carrier follow the call, place by place: they are
      // combined and chosen by value rather than tested in turn.
      const int marks = fieldMarks_[static_cast<std::size_t>(s)];
      const int carrier = static_cast<int>(p == g_.offense.BallCarrier);
      const int wideBack = static_cast<int>((marks & kBackWideMark) != 0);
      const bool wideEnd = (marks & kEndWideMark) != 0;
      const int kept = carrier | wideBack | (static_cast<int>(s == kQuarterbackSlot) & quarterbackKept);

      // While the league plays the alternate reality a blocker counts at his
      // rating, uncut by slot or health.
      int run = ratingContext_.alternateRatings != nullptr ? Offense().players[p].ratings.runBlockRating
                                                           : r.EffectiveRunRating;
      run &= kept - 1;
      const int cut = Truncated(0.33 * run);
      run = wideEnd ? cut : run;
      // Whole ratings sum to a whole number: no rounding is needed.
      runBlock += std::max(run, 0);

      const int rating = Offense().players[p].ratings.passBlockRating;
      const int extraBlocker = static_cast<int>(s <= kReceiverSlotCount) & static_cast<int>((marks & kExtraBlockerMark) != 0);
      int pass = rating & ((carrier | wideBack | static_cast<int>(wideEnd) | extraBlocker) - 1);
      if (s > kQuarterbackSlot && !r.inPosition && pass > 0) {
        pass = Truncated(0.75 * rating + 0.5);
        if (s == kCenterSlot) --pass;
      }
      passBlock += std::max(pass, 0);
    }
    t_.TeamRunBlock = runBlock;
    t_.TeamPassBlock = passBlock;
  }

  void Defenders() {
    auto& def = g_.defense;
    double passCoverage = 0;
    // Whole ratings sum to whole numbers: the run defence and the line's rush
    // are kept as ints, exact as the doubles they end in.
    int linePassRush = 0;
    // The sums are kept here and stored once: written through the game on
    // each slot, every store would have them read back on the next.
    bool safetyBlitzing = false;
    bool cornerBlitzing = false;
    int blitzers = 0;
    // Grows with each blitzer, as the pass rush reads it: one figure for the
    // whole defence, not only the last slot's.
    int blitzPressure = 0;
    const bool normalLinePlay = def.LinePlay.Is("NORMAL");
    const bool keepable = defenseMarks_.run != 0 && ratingContext_.alternateRatings == nullptr;
    DefenceShares* kept = &tUnkeptDefence;
    if (keepable) [[likely]]
      kept = &tDefenceShares[g_.situation.DefenseSide][static_cast<std::size_t>(defFormation_)];
    DefenceShares& shares = *kept;
    if (!keepable || !DefenceStands(shares)) [[unlikely]] {
      if (keepable && DefenceHoldsForMen(shares)) {
        shares.marks = defenseMarks_;
      } else {
        FigureDefence(shares);
      }
    }
    const PlaceRatingsMemo::LineupRatings& defenders = shares.ratings;
    const LineSums& line = shares.line[static_cast<std::size_t>(normalLinePlay)];
    int runDefense = line.run + shares.backRun;
    int overallDefense = line.overall + shares.backOverall;
    linePassRush += line.linePassRush;
    // The rush is cut to a whole number after each man, so it is kept as one;
    // only the sign of a zero needs the last sum cut, which the whole number
    // cannot hold, and a zero's sign never changes the next sum. The line's
    // part was figured from the nothing the sums start at.
    int passRush = line.passRush;
    double lastRushSum = line.lastRushSum;
    int targetCover = 0;
    const int protectBacks = t_.PassProtectBacks;
    // The slots whose man stays back, a bit each, for the spare cover.
    std::uint32_t stayingBack = 0;
    // Nobody covers a missing carrier; no defender asked is 0.
    const int carrier = g_.offense.BallCarrier;
    const int carrierCoverMan = carrier != 0 ? g_.snap.CoverageAssignment[carrier] : 0;
    // The carrier's cover man rates at the last place he stands in, the
    // line's or behind it: the lineup's bytes are compared with him at once,
    // where every slot was asked. A lineman adds nothing to the coverage,
    // blitzing or not, and nobody asks whether he blitzes, so the line's
    // slots are not walked at all.
    const std::uint32_t coverManPlaces =
        carrierCoverMan != 0 ? PlacesOf(Defense().defenseLineups[defFormation_], carrierCoverMan) : 0;
    if (coverManPlaces != 0) [[likely]]
      targetCover = defenders[static_cast<std::size_t>(std::bit_width(coverManPlaces) - 1)].EffectivePassRating;
    for (int s = dl_ + 1; s <= kFormationSlotCount; ++s) {
      const int d = Defender(s);
      if (d == 0) continue;
      const std::size_t at = static_cast<std::size_t>(s);
      const EffectiveRatings& r = defenders[at];
      const bool blitzing = Blitzes(d);

      // The coverage is rounded at every step and kept as the whole double
      // it rounds to: the same bits as taken to an int and back.
      const double fatigue = Defense().fatigueMeter[d];
      if (fatigue < kTiredBelow) {
        passCoverage = RoundHalfToEvenWhole(passCoverage - 0.2);
        passCoverage = RoundHalfToEvenWhole(passCoverage - (kTiredBelow - fatigue) * 0.01);
      }

      if (!blitzing) {
        // A man who stays back covers and adds no rush: his rush, nothing
        // however tired he is, leaves the sum's last cut alone (adding 0 to a
        // whole number changes none of its bits).
        passCoverage = RoundHalfToEvenWhole(passCoverage + (FreeSafetyInSupport(s) ? shares.coverInSupport[at] : shares.cover[at]));
        lastRushSum = passRush + 0.5;
        stayingBack |= 1u << s;
      } else {
        // Only a blitzer's stored rush is read.
        int q = r.EffectivePassRush;
        const int rushRating = StoredPassRush(d);
        ++blitzers;
        if (q < 1 && rushRating > 1) q = 1;
        double g = (q + 2) * 3.5;
        blitzPressure = RoundHalfToEven(blitzPressure + 0.85 + 0.05 * rushRating);
        if (Defense().playsOut[d] > 0) g = Truncated(0.8 * g);
        const bool linemanByTrade = shares.linemanByTrade[at];
        const bool backSlot = DefenseSlotIs(s, kMatchupBackSlot);
        if (linemanByTrade && DefenseSlotIs(s, kMatchupLinebackerSlot)) g *= 0.75;
        if (linemanByTrade && backSlot) g = 0.5 * q;
        if (DefenseSlotIs(s, kMatchupCornerSlot)) cornerBlitzing = true;
        if (DefenseSlotIs(s, kMatchupSafetySlot)) safetyBlitzing = true;
        if (backSlot) g = g + 2.5 - protectBacks;
        lastRushSum = passRush + g + 0.5;
      }
      passRush = static_cast<int>(lastRushSum);
    }
    SpareCoverOf(stayingBack);
    def.SafetyBlitzing = safetyBlitzing;
    def.CornerbackBlitzing = cornerBlitzing;
    def.BlitzerCount = blitzers;
    t_.BlitzPressure = blitzPressure;
    t_.TeamRunDefense = runDefense;
    t_.TeamOverallDefense = overallDefense;
    t_.TeamPassRush = std::copysign(static_cast<double>(passRush), lastRushSum);
    t_.TargetCoverRating = targetCover;
    t_.TeamPassCoverage = static_cast<int>(passCoverage);
    t_.LinePassRush = static_cast<int>(linePassRush);
  }

  bool DefenceStands(const DefenceShares& shares) const {
    return shares.marks == defenseMarks_ && shares.side == &Defense() && shares.formation == defFormation_ &&
           shares.layout == defLayout_ && shares.labels == defLabels_ &&
           SameMen(shares.men, Defense().defenseLineups[defFormation_]);
  }
  // Under marks moved since the sums were kept, within the same run: the same
  // men at the same places, each as he was.
  bool DefenceHoldsForMen(const DefenceShares& shares) const {
    if (!shares.sourced || shares.marks.run != defenseMarks_.run || shares.side != &Defense() ||
        shares.formation != defFormation_ || shares.layout != defLayout_ ||
        shares.labels != defLabels_ || !SameMen(shares.men, Defense().defenseLineups[defFormation_]))
      return false;
    return MatchupSourcesHold<true>(Defense(), DefenceMen(), shares.sources);
  }
  DefenceShares::Men DefenceMen() const {
    DefenceShares::Men men{};
    for (int s = 1; s <= kFormationSlotCount; ++s) men[static_cast<std::size_t>(s - 1)] = Defender(s);
    return men;
  }
  // The line's slots open every formation, and only they carry a line
  // label, so the line is summed apart from the men behind it, slot by slot.
  // Out of line: a snap seldom finds its defence's men changed.
  [[gnu::noinline]] void FigureDefence(DefenceShares& shares) {
    PlaceRatingsMemo::LineupRatings changed;
    const PlaceRatingsMemo::LineupRatings& ratings = DefendersNow(shares, changed);
    const std::uint32_t lineSittingOut = LineSittingOut();
    // A change marked to some man of the side moves the marks of all its
    // formations: where this lineup's men still rate as they did, and the
    // same men of its line sit out plays, its sums stand. Nothing in a run
    // of the loop moves the men's positions, which the rest reads; outside
    // one nothing vouches for them.
    if (defenseMarks_.run != 0 && shares.marks.run == defenseMarks_.run && shares.side == &Defense() &&
        shares.formation == defFormation_ && shares.layout == defLayout_ && shares.labels == defLabels_ &&
        SameMen(shares.men, Defense().defenseLineups[defFormation_]) && shares.lineSittingOut == lineSittingOut &&
        SameRatings(shares.ratings, ratings)) {
      shares.marks = defenseMarks_;
      shares.sourced = MatchupKeepSources<true>(Defense(), DefenceMen(), shares.sources);
      return;
    }
    shares.ratings = ratings;
    shares.lineSittingOut = lineSittingOut;
    for (const bool normalLinePlay : {false, true}) {
      LineSums& line = shares.line[static_cast<std::size_t>(normalLinePlay)];
      line = {};
      for (int s = 1; s <= dl_; ++s) {
        const int d = Defender(s);
        if (d == 0) continue;
        const EffectiveRatings& r = shares.ratings[static_cast<std::size_t>(s)];
        line.run += r.EffectiveRunRating;
        line.overall += r.EffectiveTotalDefense;
        int g = r.EffectivePassRush;
        if (!normalLinePlay) g = Truncated(0.6 * g);
        line.linePassRush += g;
        if (Defense().playsOut[d] > 0) g = Truncated(0.8 * g);
        line.lastRushSum = line.passRush + g + 0.5;
        line.passRush = static_cast<int>(line.lastRushSum);
      }
    }
    shares.backRun = 0;
    shares.backOverall = 0;
    for (int s = dl_ + 1; s <= kFormationSlotCount; ++s) {
      const int d = Defender(s);
      if (d == 0) continue;
      const std::size_t at = static_cast<std::size_t>(s);
      const EffectiveRatings& r = shares.ratings[at];
      shares.backRun += r.EffectiveRunRating;
      shares.backOverall += r.EffectiveTotalDefense;
      // His position trimmed, as the side keeps it packed: a word and its
      // length, against the words of the line's labels, in place of the
      // text trimmed and compared letter by letter.
      const PlayerPositionCodes& codes = Defense().positionCodes[d];
      const PackedPosition position = position_word::KeptOrPacked(
          codes.coded, codes.defense, std::string_view(Defense().players[d].player.defensePosition));
      // A man who stays back covers at his weighted pass rating, the free
      // safety in support at none, and a man without a position a point less.
      const bool blank = position.size == 0;
      double f = r.EffectivePassRating * kMatchupCoverWeights[defLabels_][s];
      if (blank) f -= 1;
      shares.cover[at] = f;
      f = 0 * kMatchupCoverWeights[defLabels_][s];
      if (blank) f -= 1;
      shares.coverInSupport[at] = f;
      shares.linemanByTrade[at] = position.size == 2 && (position.word == kMatchupLineWords[0] ||
                                                         position.word == kMatchupLineWords[1] ||
                                                         position.word == kMatchupLineWords[2]);
    }
    shares.marks = defenseMarks_;
    shares.side = &Defense();
    shares.formation = defFormation_;
    shares.layout = defLayout_;
    shares.labels = defLabels_;
    shares.men = Defense().defenseLineups[defFormation_];
    shares.sourced = MatchupKeepSources<true>(Defense(), DefenceMen(), shares.sources);
  }

  // The men's ratings at their places. Sums kept in this run for the
  // formation as it is laid out, where a platoon has sent a man or two in,
  // have only the places whose man is another or not as he was asked of the
  // memo, place by place, as it answers a lineup; the others rate as kept.
  const PlaceRatingsMemo::LineupRatings& DefendersNow(const DefenceShares& shares,
                                                      PlaceRatingsMemo::LineupRatings& changed) const {
    if (defenseMarks_.run == 0 || ratingContext_.alternateRatings != nullptr || !shares.sourced ||
        shares.marks.run != defenseMarks_.run || shares.side != &Defense() || shares.formation != defFormation_ ||
        shares.layout != defLayout_ || shares.labels != defLabels_)
      return tPlaceRatings.Defenders(Defense(), defFormation_, ratingContext_, defenseMarks_);
    changed = shares.ratings;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const std::size_t at = static_cast<std::size_t>(s);
      const int d = Defender(s);
      const ManSource now = MatchupSourceOf<true>(Defense(), d);
      const ManSource& kept = shares.sources[at - 1];
      if (d == shares.men[at] && now.position == kept.position && now.rest == kept.rest) continue;
      changed[at] = tPlaceRatings.Defender(Defense(), d, defFormation_, s, ratingContext_);
    }
    return changed;
  }

  // Field by field: the bytes between them are not the ratings'.
  static bool SameRatings(const PlaceRatingsMemo::LineupRatings& a, const PlaceRatingsMemo::LineupRatings& b) {
    bool same = true;
    for (std::size_t k = 1; k <= kFormationSlotCount; ++k)
      same &= a[k].EffectiveRunRating == b[k].EffectiveRunRating && a[k].EffectivePassRating == b[k].EffectivePassRating &&
              a[k].EffectivePassRush == b[k].EffectivePassRush &&
              a[k].EffectiveTotalDefense == b[k].EffectiveTotalDefense && a[k].inPosition == b[k].inPosition &&
              a[k].slotTableFormation == b[k].slotTableFormation;
    return same;
  }

  std::uint32_t LineSittingOut() const {
    std::uint32_t places = 0;
    for (int s = 1; s <= dl_; ++s) {
      const int d = Defender(s);
      places |= static_cast<std::uint32_t>(d != 0 && Defense().playsOut[d] > 0) << s;
    }
    return places;
  }

  void LeagueNorms() {
    int sideNumber = g_.situation.DefenseSide;
    if (g_.modes.PlayAnalysisActive != 0) sideNumber = g_.situation.OffenseSide == 4 ? 3 : 4;
    const PlaySide& side = g_.Side(sideNumber);
    EraNormsMemo& memo = t_.EraNormsBySide[static_cast<std::size_t>(sideNumber)];
    // Within a run of the loop the men are read again only after a change
    // to their origins is marked; a new run, a copy of the game or another
    // game reads them.
    const std::uint64_t run = g_.flow.LoopRunning ? g_.platoons.checkMemos.run.Id() : 0;
    if (run == 0 || memo.run != run || memo.originsStamp != g_.menOriginsStamp || memo.era != &env_.era ||
        memo.teamNumber != side.teamNumber) [[unlikely]] {
      if (!MatchupNormsStillHold(side, memo)) MatchupNormsFigure(side, memo);
      memo.run = run;
      memo.originsStamp = g_.menOriginsStamp;
    }
    t_.EraNormYardsPerRush = memo.norms[0];
    t_.EraNormCompletionPct = memo.norms[1];
    t_.EraNormYardsPerCompletion = memo.norms[2];
    t_.EraNormInterceptionPct = memo.norms[3];
    t_.EraNormSackPct = memo.norms[4];
    t_.EraNormYardsPerPunt = memo.norms[5];
    t_.EraNormPuntReturnAvg = memo.norms[6];
    t_.EraNormKickReturnAvg = memo.norms[7];
    t_.EraNormFieldGoalRate = memo.norms[8];
  }

  // A slot's man as the norms read him: 0 when he is not the side's, else
  // his season and league.
  static std::uint32_t MatchupNormsKey(const PlaySide& side, int slot) {
    const PlayerBlock& b = side.players[slot];
    if (side.teamNumber == 0 || b.player.teamNumber != side.teamNumber) return 0;
    return 0x10000u | static_cast<std::uint32_t>(b.realSeason.seasonYearByte) << 8 | b.player.leagueOfOrigin;
  }

  // All a slot's key is made from: his team, season and league. The memo
  // keeps these rather than the keys, so the check of each man is three
  // bytes and no test; a change that leaves his key as it was (a man of
  // another team moving league) only has the norms figured again. The three
  // lie within sixteen bytes of his block, read whole and masked down to them.
  static EraNormsMemo::Source MatchupNormsSource(const PlayerBlock& b) {
    EraNormsMemo::Source source;
    std::memcpy(source.data(), reinterpret_cast<const unsigned char*>(&b) + kMatchupNormsSourceAt, source.size());
    for (std::size_t k = 0; k < source.size(); ++k) source[k] &= kMatchupNormsSourceMask[k];
    return source;
  }

  // Asked every snap and nearly always true: every man is compared, the
  // differences gathered, rather than a branch taken per man. Five men a
  // round, the rounds kept a loop: laid out whole, the compiler gathered the
  // bytes into vectors, nearly three kilobytes of code walked every snap for
  // no fewer instructions. A man's sixteen bytes are one vector: a load and
  // a compare, where his three bytes read apart took three times as many.
  // The memo's copies are clear outside the three, so a man's masked bytes
  // differ from them where his whole sixteen do, masked: the mask is laid on
  // the differences once, gathered, rather than on every man.
  bool MatchupNormsStillHold(const PlaySide& side, const EraNormsMemo& memo) const {
    if (memo.era != &env_.era || memo.teamNumber != side.teamNumber) return false;
    static_assert(kMaxPlayerSlot % 5 == 0);
    const unsigned char* men = reinterpret_cast<const unsigned char*>(&side.players[1]) + kMatchupNormsSourceAt;
    constexpr std::size_t kStride = sizeof(PlayerBlock);
    const EraNormsMemo::Source* kept = &memo.slots[1];
#if defined(__SSE2__)
    if (__builtin_cpu_supports("avx2")) return MatchupNormsStillHoldTwoWide(men, kept);
    const auto differs = [&](std::size_t k) {
      return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(men + k * kStride)),
                           _mm_load_si128(reinterpret_cast<const __m128i*>(kept[k].data())));
    };
    __m128i differences = _mm_setzero_si128();
#pragma GCC unroll 1
    for (std::size_t k = 0; k < kMaxPlayerSlot; k += 5) {
      differences = _mm_or_si128(
          differences, _mm_or_si128(_mm_or_si128(_mm_or_si128(differs(k), differs(k + 1)),
                                                 _mm_or_si128(differs(k + 2), differs(k + 3))),
                                    differs(k + 4)));
    }
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMatchupNormsSourceMask.data()));
    differences = _mm_and_si128(differences, mask);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(differences, _mm_setzero_si128())) == 0xFFFF;
#else
    std::uint64_t differences[2] = {};
    for (std::size_t k = 0; k < kMaxPlayerSlot; ++k) {
      std::uint64_t now[2];
      std::uint64_t was[2];
      std::memcpy(now, men + k * kStride, sizeof now);
      std::memcpy(was, kept[k].data(), sizeof was);
      differences[0] |= now[0] ^ was[0];
      differences[1] |= now[1] ^ was[1];
    }
    std::uint64_t mask[2];
    std::memcpy(mask, kMatchupNormsSourceMask.data(), sizeof mask);
    return ((differences[0] & mask[0]) | (differences[1] & mask[1])) == 0;
#endif
  }

#if defined(__SSE2__)
  // The same check two men to a vector: a man's sixteen bytes are loaded into
  // one half and the next man's into the other, against the memo's copies of
  // both, which lie side by side. Six men a round, the last three apart: a
  // load, an insert, a compare and a merge for every two men, where the
  // narrower vectors took a load, a compare and a merge for each. Men k and
  // k + 1 against their copies:
  [[gnu::target("avx2"), gnu::always_inline]] static __m256i MatchupNormsPairDiffers(const unsigned char* men,
                                                                                    const EraNormsMemo::Source* kept,
                                                                                    std::size_t k) {
    constexpr std::size_t kStride = sizeof(PlayerBlock);
    const __m256i now = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(men + k * kStride))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(men + (k + 1) * kStride)), 1);
    return _mm256_xor_si256(now, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kept[k].data())));
  }
  [[gnu::target("avx2")]] static bool MatchupNormsStillHoldTwoWide(const unsigned char* men,
                                                                  const EraNormsMemo::Source* kept) {
    constexpr std::size_t kStride = sizeof(PlayerBlock);
    constexpr std::size_t kRound = 6;
    constexpr std::size_t kRounds = kMaxPlayerSlot / kRound;
    static_assert(kMaxPlayerSlot - kRounds * kRound == 3);
    __m256i differences = _mm256_setzero_si256();
#pragma GCC unroll 1
    for (std::size_t k = 0; k < kRounds * kRound; k += kRound)
      differences = _mm256_or_si256(
          differences, _mm256_or_si256(_mm256_or_si256(MatchupNormsPairDiffers(men, kept, k),
                                                       MatchupNormsPairDiffers(men, kept, k + 2)),
                                       MatchupNormsPairDiffers(men, kept, k + 4)));
    constexpr std::size_t kLast = kMaxPlayerSlot - 1;
    differences = _mm256_or_si256(differences, MatchupNormsPairDiffers(men, kept, kLast - 2));
    const __m128i last = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(men + kLast * kStride)),
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(kept[kLast].data())));
    const __m128i folded = _mm_or_si128(_mm_or_si128(_mm256_castsi256_si128(differences),
                                                     _mm256_extracti128_si256(differences, 1)),
                                        last);
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMatchupNormsSourceMask.data()));
    return _mm_testz_si128(folded, mask) != 0;
  }
#endif

  void MatchupNormsFigure(const PlaySide& side, EraNormsMemo& memo) const {
    const EraTables& era = env_.era;
    double sums[9] = {};
    int count = 0;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerBlock& b = side.players[slot];
      memo.slots[static_cast<std::size_t>(slot)] = MatchupNormsSource(b);
      if (MatchupNormsKey(side, slot) == 0) continue;
      const int year = b.realSeason.seasonYearByte + kSeasonYearByteBase;
      const int league = std::max<int>(b.player.leagueOfOrigin, 1);
      sums[0] += era.EraYardsPerRush(league, year);
      sums[1] += era.EraCompletionPct(league, year);
      sums[2] += era.EraYardsPerCompletion(league, year);
      sums[3] += era.EraInterceptionPct(league, year);
      sums[4] += era.EraSackPct(league, year);
      sums[5] += era.EraPuntAvg(league, year);
      sums[6] += era.EraPuntReturnAvg(league, year);
      sums[7] += era.EraKickReturnAvg(league, year);
      sums[8] += era.EraFieldGoalRate(league, year);
      ++count;
    }
    const double n = std::max(count, 1);
    for (std::size_t k = 0; k < memo.norms.size(); ++k) memo.norms[k] = sums[k] / n;
    memo.era = &env_.era;
    memo.teamNumber = side.teamNumber;
  }

  void CallDetails() {
    auto& def = g_.defense;
    if (def.DefensivePlayCall.Is("GOALLINE")) def.CoverageDepth = def.CoverageKind.Is("ZONE") ? "SHORT" : "TIGHT";
    if (def.DefensivePlayCall.Is("PREVENT")) {
      def.CoverageDepth = "DEEP";
      def.CoverageKind = "ZONE";
    }

    const CallWord& call = g_.offense.OffensivePlayCall;
    t_.PassCallDepthCode = call.Is("SCREEN") ? 2 : call.Is("SHORT") ? 3 : call.Is("LONG") ? 7 : call.Is("BOMB") ? 8 : 5;
    t_.BackCount = kFormationTables.formationRBCount[offLabels_];
    t_.FirstBack = t_.BackCount > 0 ? FieldPlayer(1) : 0;
    t_.LastBack = t_.BackCount > 0 ? FieldPlayer(t_.BackCount) : 0;
    t_.PassDepth = t_.PassDepthBase + 1 - draws_.Roll(3);
    if (def.DefenseFormation == 0) def.DefenseFormation = 1;
    t_.NonBlitzShare = static_cast<double>(db_ + lb_ - def.BlitzerCount + 1) / (db_ + lb_ + 1);
    t_.BackBlitzRatio = static_cast<double>(db_ + 1) / (db_ - t_.BackBlitzers + 1);
  }

  Game& g_;
  const PassCoverage& cov_;
  MatchupTotals& t_;
  const GameEnvironment& env_;
  FormulaDraws& draws_;
  const PlaySide* offenseSide_;
  const PlaySide* defenseSide_;
  EffectiveRatingContext ratingContext_;
  LineupMarks offenseMarks_;
  LineupMarks defenseMarks_;
  bool hasOffense_ = false;
  bool offenseOnField_ = false;
  int defFormation_ = 1;
  int defLabels_ = 1;
  // The called formation's layout, as the kept sums are keyed by it.
  int defLayout_ = 1;
  int offLabels_ = 1;
  int dl_ = 0;
  int lb_ = 0;
  int db_ = 0;
  int supportingSafetySlot_ = 0;
  // Held by the memo until the next lineup of blockers is asked.
  const PlaceRatingsMemo::LineupRatings* fieldBlockers_ = &kNoFieldBlockers;
  EffectiveRatings otherBlocker_;
  // The lineups of the called formation and of formation 1, read in place:
  // copied out, the copies were some forty loads and stores a snap and half
  // a kilobyte of code. Nobody while the offence is not on the field.
  const FormationLineup* fieldMen_ = &kNoFieldMen;
  const FormationLineup* baseMen_ = &kNoFieldMen;
  std::array<std::uint8_t, kFormationSlotCount + 1> fieldMarks_{};
  bool anyFieldMark_ = false;
  // The places the ball carrier stands in, found with the sums' start.
  std::uint32_t carrierPlaces_ = 0;
};

}  // namespace

double EraPassFactorFor(int seasonYear) {
  if (seasonYear <= 1959) return 1.5;
  if (seasonYear >= 1980) return 4.2;
  return 1.5 + 0.1 * (seasonYear - 1959);
}

void ComputePrePlayMatchups(Game& game, const GameEnvironment& env, FormulaDraws& draws) {
  if (!IsPlaySide(game.situation.DefenseSide)) return;
  MatchupBuilder(game, game.coverage, game.matchups, env, draws).Run();
}

}  // namespace fb
