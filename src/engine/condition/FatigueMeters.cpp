#include "engine/condition/FatigueMeters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

namespace {

constexpr int kLastSkillSlot = 5;
constexpr int kSingleWingAlignment = 7;
constexpr int kEarliestSeason = 1920;
constexpr int kLatestSeason = 2100;
// Seasons after this one play with rotations that spare the skill players
// and lengthen a defender's stint.
constexpr int kRotationEra = 2013;
constexpr int kLastTwoWayEra = 1960;
constexpr double kFresh = 100;
constexpr double kTiredCarrier = 90;
constexpr double kTiredStart = 89.5;
constexpr double kHeatCost = 0.2;
// The heat a roll of 20 is added to before the day's is weighed against it.
constexpr int kHeatBase = 75;

constexpr char kWeak = 'c';
constexpr char kAverage = 'd';
constexpr char kStrong = 'e';
// Letters rest from 'b', which recovers nothing, upward.
constexpr int kRestBaseLetter = 'b';
constexpr double kRestStep = 0.7;

// A rest by letter, from the weak one up: the gain a play, the floors the
// meter reaches after 10 and after 15 plays off, and the plays off that make
// him fresh. A table rather than a test of the letter at each step: the
// letters of a bench follow no pattern, and their branches went astray.
struct RestRule {
  double gain;
  double floorAt10;
  double floorAt15;
  int fullRest;
};
constexpr double kNoFloor = -std::numeric_limits<double>::infinity();
constexpr std::array<RestRule, 3> kRestRules{{
    {(kWeak - kRestBaseLetter) * kRestStep, 85, 90, 20},
    {(kAverage - kRestBaseLetter) * kRestStep, 95, 95, 15},
    {(kStrong - kRestBaseLetter) * kRestStep, kNoFloor, kNoFloor, 10},
}};

// A condition letter as an index of the tables by letter: the weak one up,
// and last any other letter. A man's letter is looked up rather than tested
// at each of his figures: the letters of a side follow no pattern.
constexpr std::size_t kOtherLetter = 3;
constexpr std::size_t LetterIndexOf(int letter) {
  const auto k = static_cast<unsigned>(letter - kWeak);
  return k < kOtherLetter ? k : kOtherLetter;
}

// A figure for each condition letter; a letter without one costs nothing.
struct ByLetter {
  std::array<double, kOtherLetter + 1> byIndex;

  constexpr ByLetter(double strong, double average, double weak) : byIndex{weak, average, strong, 0} {}
  double Of(std::size_t letterIndex) const { return byIndex[letterIndex]; }
};

constexpr std::size_t kWeakIndex = LetterIndexOf(kWeak);
constexpr std::size_t kAverageIndex = LetterIndexOf(kAverage);
constexpr std::size_t kStrongIndex = LetterIndexOf(kStrong);

constexpr ByLetter kPasserAndLineCost{0.01, 0.05, 0.1};
constexpr ByLetter kSkillCost{0.1, 0.6, 1};
constexpr double kRotatedSkillCost = 0.4;  // an average skill player after 2013
constexpr ByLetter kTargetCost{0.1, 0.4, 0.7};
constexpr ByLetter kDownLinemanCost{0.5, 1, 1.5};
constexpr ByLetter kLinebackerCost{0.1, 0.5, 1};
constexpr ByLetter kDefensiveBackCost{0.05, 0.1, 0.2};

enum class DefenderKind : std::uint8_t { DownLineman, Linebacker, DefensiveBack };
constexpr std::array<ByLetter, 3> kDefenderCost{kDownLinemanCost, kLinebackerCost, kDefensiveBackCost};
// The plays of a period a defender goes before he tires, by letter.
constexpr std::array<int, kOtherLetter + 1> kDefenderFreshPlays{3, 5, 7, 3};
// By letter, the fewest plays in a row that may make a lineman's or a
// linebacker's stint long, and that a heavy load may ask for: the weak
// letter's least roll, 5, as a lineman's 4, less 1 for the heat, and a roll
// of 2 and 2 more. Every stint of a letter off the tables is long.
constexpr std::array<int, kOtherLetter + 1> kShortestStint{3, 3, 3, 0};

// What a side's called formation and the play say about every man of it:
// worked out once per side rather than once per man.
struct FormationFacts {
  // Offence: its last skill place, and by bit the places of a receiver spared
  // on a run but for the carrier.
  int lastSkill = kLastSkillSlot;
  unsigned sparedOnRun = 0;
  // Defence: its last linebacker's place, what each place is, and whether
  // the play is a run of the offence's passer.
  int lastBacker = 0;
  std::array<DefenderKind, kFormationSlotCount + 1> kinds{};
  bool passerRun = false;
};

// By offensive formation, the skill places of its receivers as bits: a
// table the compiler lays out, where each run's snap compared the places'
// labels.
constexpr std::array<unsigned, kOffenseFormationColumns + 1> kReceiverPlaces = [] {
  // Built afresh: the compiler will not read the shared tables' labels in
  // a constant expression.
  const FormationTables tables = BuildFormationTables();
  std::array<unsigned, kOffenseFormationColumns + 1> bits{};
  for (std::size_t f = 0; f < bits.size(); ++f) {
    for (int place = 1; place <= kLastSkillSlot; ++place) {
      if (tables.offenseSlotPositions[f][static_cast<std::size_t>(place)] == "WR") bits[f] |= 1u << place;
    }
  }
  return bits;
}();

// By defensive formation, its last linebacker's place and what each place
// is, laid out by the compiler rather than at every snap.
struct DefenceShape {
  int lastBacker = 0;
  std::array<DefenderKind, kFormationSlotCount + 1> kinds{};
};
constexpr std::array<DefenceShape, kDefenseFormationCount + 1> kDefenceShapes = [] {
  std::array<DefenceShape, kDefenseFormationCount + 1> shapes{};
  for (std::size_t f = 0; f < shapes.size(); ++f) {
    const int linemen = kFormationTables.formationDLCount[f];
    shapes[f].lastBacker = linemen + kFormationTables.formationLBCount[f];
    for (int place = 1; place <= kFormationSlotCount; ++place) {
      shapes[f].kinds[static_cast<std::size_t>(place)] = place <= linemen                ? DefenderKind::DownLineman
                                                         : place <= shapes[f].lastBacker ? DefenderKind::Linebacker
                                                                                         : DefenderKind::DefensiveBack;
    }
  }
  return shapes;
}();

// Whether a rest of a letter of the table leaves the meter as it finds it:
// on a ceiling of at most fresh, the very value that rest writes, bit for
// bit (a meter of -0 would take the ceiling's +0). Such a ceiling is a
// number, so the same bits are also no lower.
bool SettledAt(double meter, double ceiling, const FatigueManFacts& m) {
  return m.ceilingAtMostFresh && std::bit_cast<std::uint64_t>(meter) == std::bit_cast<std::uint64_t>(ceiling);
}

// The meter ends within 0 and his meter at the start of the game. True when
// his next rest only counts it: he is settled. His letter and whether his
// ceiling is at most fresh are read from `m`.
[[gnu::always_inline]] inline bool Rest(PlaySide& side, int slot, const FatigueManFacts& m) {
  FatigueCounters& f = side.fatigue[slot];
  double& meter = side.fatigueMeter[slot];
  const double ceiling = side.gameStartFatigueMeter[slot];
  f.ConsecutivePlays = 0;
  ++f.RestPlays;
  f.ConsecutiveCarries = 0;
  f.ConsecutiveTargets = 0;
  const std::size_t k = m.letterIndex;
  if (k >= kRestRules.size()) {
    const int letter = side.players[slot].depth.durabilityQualifier;
    meter = std::clamp(meter + (letter - kRestBaseLetter) * kRestStep, 0.0, ceiling);
    return false;
  }
  // Most of a bench sits at its ceiling, and a letter of the table keeps
  // him there: it gains, and fresh is no lower than a ceiling of at most
  // fresh.
  if (meter >= ceiling && m.ceilingAtMostFresh) {
    meter = ceiling;
    return true;
  }
  const RestRule& rule = kRestRules[k];
  // One who has sat long enough is fresh, whatever the steps before would
  // make of his meter.
  if (f.RestPlays >= rule.fullRest) {
    meter = std::clamp(kFresh, 0.0, ceiling);
    return SettledAt(meter, ceiling, m);
  }
  meter += rule.gain;
  if (f.RestPlays >= 10) meter = std::max(meter, rule.floorAt10);
  if (f.RestPlays >= 15) meter = std::max(meter, rule.floorAt15);
  meter = std::clamp(meter, 0.0, ceiling);
  return SettledAt(meter, ceiling, m);
}

void Mark(FatigueSlotBits& bits, int slot) {
  bits[static_cast<std::size_t>(slot >> 6)] |= std::uint64_t{1} << (slot & 63);
}

// `step(slot, k, bit)` for every slot of `bits`, with its word `k` and its
// bit in it, the lowest first: the men on the field draw in the order of
// their slots.
template <class Step>
[[gnu::always_inline]] inline void ForEachSlot(const FatigueSlotBits& bits, Step&& step) {
  for (std::size_t k = 0; k < bits.size(); ++k) {
    for (std::uint64_t word = bits[k]; word != 0; word &= word - 1) {
      const auto at = static_cast<std::size_t>(std::countr_zero(word));
      step(static_cast<int>(64 * k + at), k, word & -word);
    }
  }
}

// The settled men of `memo` have their owed rests counted, and nobody is
// settled.
void PayOwed(PlaySide& side, RestingMen& memo) {
  ForEachSlot(memo.settled, [&](int slot, std::size_t, std::uint64_t) {
    side.fatigue[slot].RestPlays += memo.restSteps - memo.settledAtStep[static_cast<std::size_t>(slot)];
  });
  memo.settled = {};
}

int SeasonOf(const PlayerBlock& b) {
  return std::clamp(b.realSeason.seasonYearByte + kSeasonYearByteBase, kEarliestSeason, kLatestSeason);
}

double EffortShare(int season) {
  if (season <= 1949) return 0.5;
  if (season < 1969) return 0.6;
  if (season < 1989) return 0.7;
  if (season < kRotationEra) return 0.8;
  return 1;
}

// The bits of FatigueManFacts::costTerms.
constexpr unsigned kBelowFreshTerm = 1;
constexpr unsigned kTwoWayTerm = 2;

// Read where the memo of the resting men is found again, and only there.
FatigueManFacts FactsOf(const PlaySide& side, int slot) {
  const PlayerBlock& b = side.players[slot];
  const int letter = b.depth.durabilityQualifier;
  const int season = SeasonOf(b);
  const std::size_t letterIndex = LetterIndexOf(letter);
  FatigueManFacts m;
  m.skillCost = letter == kAverage && season > kRotationEra ? kRotatedSkillCost : kSkillCost.Of(letterIndex);
  m.lineCost = kPasserAndLineCost.Of(letterIndex);
  // Older defenders played fewer snaps at full effort, but for the weak
  // letter. A share of 1 leaves the cost as it is, bit for bit.
  m.effortShare = letter != kWeak ? EffortShare(season) : 1.0;
  m.season = static_cast<std::int16_t>(season);
  m.letterIndex = static_cast<std::uint8_t>(letterIndex);
  m.freshPlays = static_cast<std::uint8_t>(kDefenderFreshPlays[letterIndex]);
  m.letterDraws = static_cast<std::uint8_t>(letter == kAverage ? 1 + (season > kRotationEra ? 1 : 0)
                                            : letter == kWeak  ? 1
                                                               : 0);
  m.ceilingAtMostFresh = side.gameStartFatigueMeter[slot] <= kFresh;
  // A man of both sides in an early season tires less; his positions are
  // read only for those seasons.
  const bool twoWay = season <= kLastTwoWayEra && !TrimBlanks(b.player.offensePosition).empty() &&
                      !TrimBlanks(b.player.defensePosition).empty();
  m.costTerms = static_cast<std::uint8_t>((side.gameStartFatigueMeter[slot] < kFresh ? kBelowFreshTerm : 0) |
                                          (twoWay ? kTwoWayTerm : 0));
  return m;
}

// `memo` laid out again for `lineup`, which it no longer holds. Out of line:
// a lineup seldom changes between snaps.
[[gnu::cold, gnu::noinline]] void LayOutFieldPlaces(FieldLineupMemo& memo, const FormationLineup& lineup) {
  memo.lineup = lineup;
  memo.onField = {};
  memo.places = {};
  for (int place = 1; place <= kFormationSlotCount; ++place) {
    const int slot = lineup[place];
    if (slot >= 1 && slot <= kMaxPlayerSlot) {
      memo.places[slot] = static_cast<std::uint8_t>(place);
      Mark(memo.onField, slot);
    }
  }
}

// The side's resting men found again with nobody settled once they are paid
// what they are owed: a settled man is then found at his next rest. The
// facts of the team's men are found again with them. Out of line: a run of
// the loop finds them once a side.
[[gnu::noinline]] void FindRestingMenAgain(PlaySide& side, RestingMen& memo, const LoopRunMark& mark) {
  PayOwed(side, memo);
  memo.mark = mark;
  memo.onTeam = {};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (side.players[slot].player.teamNumber != side.teamNumber) continue;
    Mark(memo.onTeam, slot);
    memo.men[static_cast<std::size_t>(slot)] = FactsOf(side, slot);
  }
}

// The side's resting men as the loop's run still holds them, or found again.
RestingMen& RestingMenOf(Game& game, int s) {
  RestingMen& memo = game.condition.resting[static_cast<std::size_t>(s - 1)];
  PlaySide& side = game.Side(s);
  const LoopRunMark mark = game.LoopRunMarkOf(side.teamNumber);
  if (mark.run != 0 && memo.mark == mark) [[likely]]
    return memo;
  FindRestingMenAgain(side, memo, mark);
  return memo;
}

// The settled men of `memo` off the field are owed one more rest; every
// other man of the team off the field rests, and those on it take
// `play(slot)`, in the order of their slots: only they draw. A settled man
// called onto the field owes nothing: his play clears his count of plays
// off.
template <class Play>
[[gnu::always_inline]] inline void StepSide(PlaySide& side, RestingMen& memo, const FatigueSlotBits& onField,
                                            Play&& play) {
  FatigueSlotBits settled{memo.settled[0] & ~onField[0], memo.settled[1] & ~onField[1]};
  const std::int32_t steps = ++memo.restSteps;
  const FatigueSlotBits resting{memo.onTeam[0] & ~settled[0] & ~onField[0], memo.onTeam[1] & ~settled[1] & ~onField[1]};
  ForEachSlot(resting, [&](int slot, std::size_t k, std::uint64_t bit) {
    // Read only once he is settled, so written for every man.
    memo.settledAtStep[static_cast<std::size_t>(slot)] = steps;
    if (Rest(side, slot, memo.men[static_cast<std::size_t>(slot)])) settled[k] |= bit;
  });
  const FatigueSlotBits playing{memo.onTeam[0] & onField[0], memo.onTeam[1] & onField[1]};
  ForEachSlot(playing, [&](int slot, std::size_t, std::uint64_t) { play(slot); });
  memo.settled = settled;
}

// At a break or a kick nobody is on the field: the side only rests.
void RestSide(PlaySide& side, RestingMen& memo) {
  StepSide(side, memo, FatigueSlotBits{}, [](int) {});
}

// The most a man on the field draws in a play: a defender 17 (the heat 2,
// the passer's run 1, his place's share 4, his stint 3, the settled stint
// 1, the heavy load 4, the spread of his cost 2), a man of the offence 11.
constexpr std::size_t kMostDrawsAMan = 17;
constexpr std::size_t kMostDrawsASide = kMostDrawsAMan * kFormationSlotCount;

// The draws of a side's step where the batch may end within it: each man on
// the field reads his own draws in place while the batch holds the most a
// man takes, and only the man it ends on draws one by one. Taken one by one
// for the whole side, every man paid a call at each draw.
struct DrawsManByMan {
  FormulaDraws& draws;
};
// A man's own draws in place there: a kind apart from the side's, so that
// the side's walk keeps its code to itself.
class ManInPlace : public clock_draws::InPlace {
  using InPlace::InPlace;
};

// One side's step after a play, its draws taken from `Draws`: the game's
// batch in place, the draws one by one, or each man's by DrawsManByMan.
template <class Draws>
class FatigueUpdate {
 public:
  FatigueUpdate(Game& game, Draws& draws)
      : g_(game),
        draws_(draws),
        run_(game.result.PlayKind == kPlayKindRun),
        pass_(game.result.PlayKind == kPlayKindPass),
        quarter_(game.situation.Quarter),
        temperature_(game.weather.Temperature),
        heatTells_(game.weather.Temperature >= kHeatBase + 1),
        carrier_(game.offense.BallCarrier),
        yards_(game.result.PlayYards) {}
  // One man's step, in a side's walked by DrawsManByMan.
  FatigueUpdate(Game& game, Draws& draws, const FormationFacts& formation) : FatigueUpdate(game, draws) {
    formation_ = formation;
  }

  void Side(int s, RestingMen& memo) {
    if (s == g_.situation.OffenseSide) {
      StepOnField<true>(s, g_.Side(s), memo);
    } else {
      StepOnField<false>(s, g_.Side(s), memo);
    }
  }

 private:
  template <class>
  friend class FatigueUpdate;

  // Each side of the ball walks its men in code of its own: the side is the
  // same for every man, and a test of it at each of them went astray.
  template <bool Offence>
  void StepOnField(int s, PlaySide& side, RestingMen& memo) {
    const FieldLineupMemo& field = FieldPlaces(s, side, Offence);
    formation_ = Offence ? OffenceFormation(side) : DefenceFormation(side);
    StepSide(side, memo, field.onField, [&](int slot) {
      const int place = field.places[slot];
      const FatigueManFacts& m = memo.men[static_cast<std::size_t>(slot)];
      if constexpr (std::is_same_v<Draws, DrawsManByMan>) {
        if (const double* at = draws_.draws.InPlace(kMostDrawsAMan)) {
          ManInPlace run(at);
          FatigueUpdate<ManInPlace>(g_, run, formation_).template PlayAndClamp<Offence>(side, slot, place, m);
          SkipReals(run.Taken());
        } else {
          clock_draws::OneByOne run(draws_.draws);
          FatigueUpdate<clock_draws::OneByOne>(g_, run, formation_)
              .template PlayAndClamp<Offence>(side, slot, place, m);
        }
      } else {
        PlayAndClamp<Offence>(side, slot, place, m);
      }
    });
  }

  template <bool Offence>
  [[gnu::always_inline]] void PlayAndClamp(PlaySide& side, int slot, int place, const FatigueManFacts& m) {
    PlayOnField<Offence>(side, slot, place, m);
    side.fatigueMeter[slot] = std::clamp(side.fatigueMeter[slot], 0.0, side.gameStartFatigueMeter[slot]);
  }

  // By roster slot: the place 1..11 he holds in side `s`'s called
  // formation, 0 off the field, and the slots of those places. A slot at two
  // places holds the later.
  const FieldLineupMemo& FieldPlaces(int s, const PlaySide& side, bool offence) {
    static constexpr FieldLineupMemo kNobodyOnField{};
    FieldLineupMemos& memos = g_.condition.fieldLineups[static_cast<std::size_t>(s - 1)];
    const FormationLineup* lineup = nullptr;
    FieldLineupMemo* memo = nullptr;
    if (offence) {
      const int f = g_.offense.OffenseFormation;
      if (f >= 1 && f <= kOffenseFormationCount) {
        lineup = &side.offenseLineups[f];
        memo = &memos.offence[static_cast<std::size_t>(f)];
      }
    } else {
      const int f = g_.defense.DefenseFormation;
      if (f >= 1 && f <= kDefenseFormationCount) {
        lineup = &side.defenseLineups[f];
        memo = &memos.defence[static_cast<std::size_t>(f)];
      }
    }
    if (lineup == nullptr) return kNobodyOnField;
    static_assert(std::is_trivially_copyable_v<FormationLineup>);
    if (std::memcmp(&memo->lineup, lineup, sizeof(FormationLineup)) != 0) [[unlikely]]
      LayOutFieldPlaces(*memo, *lineup);
    return *memo;
  }

  FormationFacts OffenceFormation(const PlaySide& side) const {
    FormationFacts facts;
    const int formation = EffectiveOffenseFormationOf(side, g_.offense.OffenseFormation);
    facts.lastSkill = g_.offense.OffenseAlignment == kSingleWingAlignment ? kQuarterbackSlot : kLastSkillSlot;
    if (run_) facts.sparedOnRun = kReceiverPlaces[static_cast<std::size_t>(formation)];
    return facts;
  }

  FormationFacts DefenceFormation(const PlaySide& side) const {
    FormationFacts facts;
    const int formation = EffectiveDefenseFormationOf(side, g_.defense.DefenseFormation);
    const DefenceShape& shape = kDefenceShapes[static_cast<std::size_t>(formation)];
    facts.lastBacker = shape.lastBacker;
    facts.kinds = shape.kinds;
    const int offenseFormation = g_.offense.OffenseFormation;
    const int quarterback = offenseFormation >= 1 && offenseFormation <= kOffenseFormationCount
                                ? g_.Offense().offenseLineups[offenseFormation][kQuarterbackSlot]
                                : 0;
    facts.passerRun = run_ && carrier_ == quarterback && quarterback != 0;
    return facts;
  }

  // Both draws are taken whatever the stint. Most days are too cool for
  // the heat to tell, and its steps are laid out of the men's way.
  bool Heat(int consecutivePlays) {
    if (!heatTells_) [[likely]] {
      draws_.Skip(2);
      return false;
    }
    const int plays = draws_.Roll(4);
    const int degrees = draws_.Roll(20);
    return consecutivePlays >= plays + 4 && temperature_ > kHeatBase + degrees;
  }

  template <bool Offence>
  void PlayOnField(PlaySide& side, int slot, int place, const FatigueManFacts& m) {
    FatigueCounters& f = side.fatigue[slot];
    ++f.ConsecutivePlays;
    ++f.PeriodPlays;
    const bool carrier = Offence && slot == carrier_;
    if (!carrier) {
      f.ConsecutiveCarries = 0;
      f.ConsecutiveTargets = 0;
    } else if (run_) {
      ++f.ConsecutiveCarries;
      f.ConsecutiveTargets = 0;
    } else if (pass_) {
      ++f.ConsecutiveTargets;
      f.ConsecutiveCarries = 0;
    }

    double& meter = side.fatigueMeter[slot];
    double c;
    if constexpr (Offence) {
      c = OffenceCost(side, slot, place, carrier, m);
    } else {
      c = DefenceCostAt(side, slot, place, m);
    }

    if (m.costTerms != 0) [[unlikely]] {
      if ((m.costTerms & kBelowFreshTerm) != 0) {
        c *= 1.1;
        if (meter < kTiredStart) c += std::clamp(0.5 + (kTiredStart - meter) * 0.2, 0.5, 5.0);
      }
      if ((m.costTerms & kTwoWayTerm) != 0) c *= 0.2;
    }
    if (c > 0.5) {
      const double more = draws_.Real();
      const double less = draws_.Real();
      c = c + 0.5 * more * c - 0.5 * less * c;
    }
    // No cost is below zero: its figures, the heat's and the carrier's
    // terms are no lower, its factors positive, and its spread keeps it
    // above half of itself.
    meter -= c;
    f.RestPlays = 0;
  }

  double OffenceCost(const PlaySide& side, int slot, int place, bool carrier, const FatigueManFacts& m) {
    const FatigueCounters& f = side.fatigue[slot];
    const int lastSkill = formation_.lastSkill;

    double c = 0;
    if (place <= lastSkill) {
      c = m.skillCost;
      if (Heat(f.ConsecutivePlays)) c += kHeatCost;
    } else {
      // The passer and the line tire only after a run of plays.
      c = m.lineCost;
      if (f.ConsecutivePlays < draws_.Roll(5) + 5) c = 0;
      if (place != kQuarterbackSlot && Heat(f.ConsecutivePlays)) c += kHeatCost;
    }

    if ((formation_.sparedOnRun >> place & 1) != 0 && !carrier) c *= 0.1;

    if (carrier && place <= kLastSkillSlot) {
      const double eraFactor = m.season < 1960 + draws_.Roll(25) ? 0.7 : 1;
      if (run_) {
        c = CarrierCost(side, slot);
      } else if (pass_) {
        c += kTargetCost.Of(m.letterIndex) * eraFactor + TargetExtras(side, slot);
      }
    }
    return c;
  }

  // A run carrier's cost grows with his carries in a row and his stint, and
  // once he passes his real pace for the game so far.
  double CarrierCost(const PlaySide& side, int slot) {
    const PlayerBlock& b = side.players[slot];
    const FatigueCounters& f = side.fatigue[slot];
    const PlayerStatLine& real = b.realSeason;
    double c = 1 + 0.5 * f.ConsecutiveCarries + 0.2 * f.ConsecutivePlays;
    double pace = real.rushingAttempts / (real.games + 0.1);
    if (b.replaySeason.rushingAttempts < real.rushingAttempts - 15 && pace < 15) pace = 15;
    const int q = quarter_;
    if (side.gameStats[slot].rushingAttempts >= q + draws_.Roll(3) + 1 + pace * q / 4) c += 1;
    if (side.fatigueMeter[slot] < kTiredCarrier) c = c * 1.5 + 1;
    return c;
  }

  // A target pays for passes in a row and for catches past his real pace.
  double TargetExtras(const PlaySide& side, int slot) {
    const PlayerStatLine& real = side.players[slot].realSeason;
    const PlayerStatLine& today = side.gameStats[slot];
    const int q = quarter_;
    const double pace = std::max(real.receptions / (real.games + 0.1) / 0.6, 2.0);
    int inARow = 2;
    if (pace > 7 * draws_.Real()) inARow = 3;
    if (pace > 3 + 7 * draws_.Real()) inARow = 4;
    if (today.passTargets > 3 * q + draws_.Roll(3)) inARow = 3;
    double extra = 0;
    if (side.fatigue[slot].ConsecutiveTargets > inARow) extra += 1;
    if (today.receptions >= 1.3 * pace * q / 4 + 2 + draws_.Roll(3)) extra += 1;
    if (today.receptions >= 1.5 * pace * q / 4 + 3 + draws_.Roll(3)) extra += 1;
    return extra;
  }

  // What every defender pays whatever his place, then one branch on the
  // kind of his place, where his cost tested it three times: the places
  // follow the slots, and their kinds no pattern. The steps they share are
  // laid out once rather than for each kind.
  double DefenceCostAt(const PlaySide& side, int slot, int place, const FatigueManFacts& m) {
    const FatigueCounters& f = side.fatigue[slot];
    const DefenderKind kind = formation_.kinds[static_cast<std::size_t>(place)];
    double c = kDefenderCost[static_cast<std::size_t>(kind)].Of(m.letterIndex);
    c *= m.effortShare;
    if (f.PeriodPlays < m.freshPlays) c = 0;
    if (Heat(f.ConsecutivePlays)) c += kHeatCost;

    // Every defender takes the draw below; where the play leaves it unread,
    // it is passed over, as it seldom is a run of the passer.
    if (formation_.passerRun) [[unlikely]] {
      if (yards_ > draws_.Roll(6)) c *= 1.2;
    } else {
      draws_.Skip(1);
    }
    switch (kind) {
      case DefenderKind::DownLineman:
        return DefenceCost<DefenderKind::DownLineman>(side, slot, place, m, c);
      case DefenderKind::Linebacker:
        return DefenceCost<DefenderKind::Linebacker>(side, slot, place, m, c);
      case DefenderKind::DefensiveBack:
        break;
    }
    return DefenceCost<DefenderKind::DefensiveBack>(side, slot, place, m, c);
  }

  // The rest of a defender's cost `c` by the kind of his place.
  template <DefenderKind Kind>
  double DefenceCost(const PlaySide& side, int slot, int place, const FatigueManFacts& m, double c) {
    const FatigueCounters& f = side.fatigue[slot];
    const std::size_t letter = m.letterIndex;
    const int season = m.season;

    // Every defender takes the draws below; those his place leaves unread
    // are passed over.
    if constexpr (Kind != DefenderKind::Linebacker) {
      draws_.Skip(1);
    } else if (f.ConsecutivePlays <= draws_.Roll(3) + 3) {
      c *= 0.5;
      c = SparedOnShortRun(c, 3);
    }
    if constexpr (Kind == DefenderKind::DefensiveBack) {
      c *= 0.2;
      c = SparedOnShortRun(c, 2);
    }

    // Short of the shortest stint in a row a man has neither a long stint
    // nor a heavy load, and their draws, the settling roll's with them, are
    // passed over unread: most defenders are, as they rotate.
    const int letterDraws = m.letterDraws;
    if (f.ConsecutivePlays < kShortestStint[letter]) {
      draws_.Skip(static_cast<std::size_t>(letterDraws) + 2);
      return c;
    }

    // A back has no long stint: its draws and the heat's are not read.
    bool longStint = false;
    if constexpr (Kind == DefenderKind::DefensiveBack) {
      draws_.Skip(static_cast<std::size_t>(letterDraws) + 1);
    } else {
      longStint = f.ConsecutivePlays >= Stint(Kind, letter, season);
    }
    if (longStint) c += 1;

    const int settled = draws_.Roll(2);
    if (!longStint && f.ConsecutivePlays >= settled + 2) {
      // Only a place before the last linebacker's reads the heavy load; a
      // back's is past it.
      if (Kind == DefenderKind::DefensiveBack || place >= formation_.lastBacker) {
        draws_.Skip(static_cast<std::size_t>(letterDraws) + 2);
        return c;
      }
      int heavy = 0;
      if (letter == kStrongIndex) {
        heavy = 99;
      } else if (letter == kAverageIndex) {
        heavy = draws_.Roll(5) + 18;
        if (season > kRotationEra) heavy += draws_.Roll(3);
      } else if (letter == kWeakIndex) {
        heavy = draws_.Roll(5) + 13;
      }
      if (HeatOverRoll()) heavy -= 2;
      const int spread = draws_.Roll(5);
      // His snaps of the game with this one, worked out here alone: no
      // other step of his reads them.
      const PlayerDepthRecord& d = side.players[slot].depth;
      const int snaps = d.offensivePlays[kGameElement] + d.defensivePlays[kGameElement] + 1;
      if (snaps > heavy * quarter_ / 4.0 + spread) c += 1;
    }
    return c;
  }

  // Whether the heat reaches the base and a roll of 20 more; the roll is
  // taken whatever the heat.
  bool HeatOverRoll() {
    if (!heatTells_) [[likely]] {
      draws_.Skip(1);
      return false;
    }
    return temperature_ >= draws_.Roll(20) + kHeatBase;
  }

  // The plays in a row a lineman or a linebacker goes before he tires more.
  int Stint(DefenderKind kind, std::size_t letter, int season) {
    int stint = 0;
    if (letter == kStrongIndex) {
      stint = 15;
    } else if (letter == kAverageIndex) {
      stint = draws_.Roll(3) + 5;
      if (season > kRotationEra) stint += draws_.Roll(3);
    } else if (letter == kWeakIndex) {
      stint = draws_.Roll(2) + 4;
    }
    // round(0.8 * stint) for the stint of 0..15 the letters give: a tenth
    // never falls on a half.
    if (kind == DefenderKind::DownLineman) stint = (4 * stint + 2) / 5;
    if (HeatOverRoll()) stint -= 1;
    return stint;
  }

  // A short run spares a linebacker or a back at times, and so does chance
  // alone; `odds` is the 1 in n of each. The rolls follow no pattern, so he
  // is spared by a product rather than a branch: no cost is below zero, and
  // times 0 it is the 0 he is spared to.
  double SparedOnShortRun(double c, int odds) {
    const int yards = draws_.Roll(5);
    const int chance = draws_.Roll(odds);
    const int alone = draws_.Roll(odds);
    const bool spared = (run_ & (yards_ < yards) & (chance == 1)) | (alone == 1);
    return c * static_cast<double>(!spared);
  }

  Game& g_;
  Draws& draws_;
  // The play, the same for every man of both sides.
  bool run_;
  bool pass_;
  int quarter_;
  int temperature_;
  // Whether any heat the men's draws weigh may tell: below the base and the
  // least roll, 1, none does whatever they say, and they are passed over.
  bool heatTells_;
  int carrier_;
  int yards_;
  FormationFacts formation_;
};

// Near the batch's end, or where the draws are not the game's batch.
[[gnu::cold, gnu::noinline]] void StepSideManByMan(Game& game, FormulaDraws& draws, int s, RestingMen& memo) {
  DrawsManByMan run{draws};
  FatigueUpdate<DrawsManByMan>(game, run).Side(s, memo);
}

}  // namespace

int RestPlaysOf(const Game& game, int side, int slot) {
  const RestingMen& memo = game.condition.resting[static_cast<std::size_t>(side - 1)];
  const int counted = game.Side(side).fatigue[slot].RestPlays;
  const auto at = static_cast<std::size_t>(slot);
  const bool settled = (memo.settled[at >> 6] >> (at & 63) & 1) != 0;
  return settled ? counted + memo.restSteps - memo.settledAtStep[at] : counted;
}

void PayOwedRests(Game& game) {
  for (int s = 1; s <= 2; ++s) PayOwed(game.Side(s), game.condition.resting[static_cast<std::size_t>(s - 1)]);
}

void UpdateFatigueMeters(Game& game, GameEnvironment& env) {
  if (env.rules.GameFatigueMeter == 0) return;
  game.platoons.MetersChanged();
  // At a break or a kick both sides only rest: tested once for the two.
  if (game.condition.BreakInPlay || game.result.PlayKind >= kPlayKindPunt) {
    for (int s = 1; s <= 2; ++s) RestSide(game.Side(s), RestingMenOf(game, s));
    return;
  }
  for (int s = 1; s <= 2; ++s) {
    RestingMen& memo = RestingMenOf(game, s);
    // The side's men on the field read their reals where they lie in the
    // batch: a draw is then a load.
    if (const double* at = env.draws.InPlace(kMostDrawsASide)) [[likely]] {
      clock_draws::InPlace run(at);
      FatigueUpdate<clock_draws::InPlace>(game, run).Side(s, memo);
      SkipReals(run.Taken());
    } else {
      StepSideManByMan(game, env.draws, s, memo);
    }
  }
}

}  // namespace fb
