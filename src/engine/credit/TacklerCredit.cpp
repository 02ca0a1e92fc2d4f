#include "engine/credit/TacklerCredit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"
#include "engine/credit/CreditDefenders.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using credit::Blitzes;
using credit::CoverManOf;
using credit::DefenceGroup;
using credit::DefenceOnField;
using credit::HoldsPlayer;

constexpr int kNoAssistant = 999;
// The draw takes a 16-bit whole number.
constexpr double kMaxDrawTotal = 32000;
// Searches that could go on for ever on an odd roster stop here and fall back.
constexpr int kMaxKickTries = 2000;
constexpr int kMaxContactTries = 1000;
constexpr int kMaxAssistantTries = 1000;
// A try of the kick coverage takes at most fifty draws: the candidate, three
// specialists' three, the snapper's and the kickoff's, three for each of the
// eleven slots, the blitzer's two and the two surprises' three.
constexpr std::size_t kMostKickTryDraws = 1 + 9 + 1 + 1 + 3 * kFormationSlotCount + 2 + 3;
// A try for the first contact takes at most eight.
constexpr std::size_t kMostContactTryDraws = 8;
// A man of the eleven takes at most nine draws for his weight.
constexpr std::size_t kMostWeighDraws = kFormationSlotCount * 9;

// The records read for a slot outside the roster.
const PlayerBlock kNobody{};

bool IsOffensiveLine(std::string_view position) {
  return position == "OL"sv || position == "C"sv || position == "G"sv || position == "T"sv || position == "G-T"sv ||
         position == "C-G"sv || position == "C-T"sv;
}

bool OffForGame(const PlaySide& side, int slot) { return side.scheduledRest[slot] == 1; }

bool StartsInFirstLineups(const PlaySide& side, int player) {
  bool starts = false;
  for (int k = 1; k <= kFormationSlotCount; ++k)
    starts |= (side.defenseLineups[1][k] == player) | (side.offenseLineups[1][k] == player);
  return starts;
}

int YearOf(const PlayerStatLine& line) { return line.seasonYearByte + kSeasonYearByteBase; }

// 1 unless the test holds: multiplying by 1 leaves a weight exactly as it
// was, so a test on a draw picks its factor instead of branching.
double TackleFactorIf(bool applies, double factor) {
  const double factors[2] = {1.0, factor};
  return factors[applies ? 1 : 0];
}

std::int16_t DrawBound(double total) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(total), 0.0, kMaxDrawTotal));
}

// What a defensive slot's label makes of its man for the weights: the
// labels are fixed, so the answers are worked out for every formation when
// the program is built rather than compared for each slot of each tackle.
struct TackleSlotKind {
  DefenceGroup group = DefenceGroup::Back;
  bool line = false;         // DL, DT, DE
  bool linebacker = false;   // LB, OLB, ILB
  bool back = false;         // CB, S, DB
  bool contactLine = false;  // DE, DT, DE-LB, DL: the first contact's linemen
};

constexpr TackleSlotKind TackleSlotKindOf(const std::string_view& label) {
  const auto is = [&label](std::string_view word) { return FormationLabelIs(label, word); };
  TackleSlotKind kind;
  kind.line = is("DL") || is("DT") || is("DE");
  kind.linebacker = is("LB") || is("OLB") || is("ILB");
  kind.back = is("CB") || is("S") || is("DB");
  kind.contactLine = is("DE") || is("DT") || is("DE-LB") || is("DL");
  kind.group = kind.line                          ? DefenceGroup::Line
               : kind.linebacker || is("DE-LB") ? DefenceGroup::Linebacker
                                                  : DefenceGroup::Back;
  return kind;
}

constexpr auto kTackleSlotKinds = FormationLabelKinds(kFormationTables.defenseSlotPositions, TackleSlotKindOf);

// Each slot's weight before its man and the play move it: the group's share
// of the formation's count, halved for a back. Labels and counts are fixed,
// so the weights are worked out when the program is built, with the same
// arithmetic a play would do.
template <std::size_t N>
constexpr auto TackleBaseWeights(const std::array<int, N>& lines, const std::array<int, N>& linebackers,
                                 const std::array<int, N>& backs) {
  std::array<std::array<double, kFormationSlotCount + 1>, N> weights{};
  for (std::size_t f = 0; f < N; ++f) {
    const double perLineman = lines[f] * 80 / 3.5;
    const double perLinebacker = linebackers[f] * 95 / 3.5;
    const double perBack = backs[f] * 70 / 4.0;
    for (std::size_t s = 1; s <= kFormationSlotCount; ++s) {
      const TackleSlotKind& kind = kTackleSlotKinds[f][s];
      double w = kind.group == DefenceGroup::Line         ? perLineman
                 : kind.group == DefenceGroup::Linebacker ? perLinebacker
                                                          : perBack;
      if (kind.back) w *= 0.5;
      weights[f][s] = w;
    }
  }
  return weights;
}

constexpr auto kTackleBaseWeights = TackleBaseWeights(kFormationTables.formationDLCount, kFormationTables.formationLBCount,
                                                      kFormationTables.formationDBCount);
static_assert(kTackleBaseWeights.size() == kTackleSlotKinds.size());

// The draws the eleven weights of a formation take whoever stands in it: a
// lineman's or a linebacker's one against the gain and any other man's two,
// the tackle rate's, the fumble and stuff three, and the last slot's
// doubled receiver. The free safety and the cover man add theirs.
constexpr auto TackleWeighDraws() {
  std::array<std::size_t, kTackleSlotKinds.size()> draws{};
  for (std::size_t f = 0; f < kTackleSlotKinds.size(); ++f) {
    draws[f] = 1;
    for (std::size_t s = 1; s <= kFormationSlotCount; ++s)
      draws[f] += (kTackleSlotKinds[f][s].line || kTackleSlotKinds[f][s].linebacker ? 1 : 2) + 4;
  }
  return draws;
}

constexpr auto kTackleWeighDraws = TackleWeighDraws();

// A sideways run's factor for each slot.
constexpr double RunDirectionFactor(int slot, bool right, bool lineman4, bool noGain, bool sweep) {
  const double away = noGain ? 0.01 : 0.1;  // 0.1, and 0.1 more on no gain
  switch (slot) {
    case 1:
    case 6:
      return right ? away : (sweep ? 15 : 5);
    case 2:
    case 7:
      return right ? (sweep ? 15 : 5) : away;
    case 3:
      if (!lineman4) return 1;
      return right ? (noGain ? 0.2 * 0.01 : 0.2) : 4.5;
    case 4:
      if (right) return lineman4 ? 4.5 : (noGain ? 0.25 : 2.5);
      return lineman4 ? (noGain ? 0.02 : 0.2) : 1.5;
    case 8:
      return right ? 5 : 0.1;
    case 9:
      return right ? away : (noGain ? 0.5 : 5);
    default:
      return 1;
  }
}

// The sixteen cases of a sideways run: right, four down linemen, no gain, a
// sweep; and a seventeenth, any other run, whose factors are all 1.
constexpr std::size_t kStraightRunCase = 16;
constexpr std::size_t RunDirectionCase(bool right, bool lineman4, bool noGain, bool sweep) {
  return (right ? 8U : 0U) | (lineman4 ? 4U : 0U) | (noGain ? 2U : 0U) | (sweep ? 1U : 0U);
}

// The factors by slot and case, made while compiling: the eleven slots of a
// run read theirs in one step, where a switch on the slot sent each one to
// a different place and the indirect jump missed nearly every time.
constexpr auto RunDirectionFactors() {
  std::array<std::array<double, kStraightRunCase + 1>, kFormationSlotCount + 1> factors{};
  for (int slot = 0; slot <= kFormationSlotCount; ++slot) {
    for (std::size_t c = 0; c < kStraightRunCase; ++c)
      factors[static_cast<std::size_t>(slot)][c] =
          RunDirectionFactor(slot, (c & 8U) != 0, (c & 4U) != 0, (c & 2U) != 0, (c & 1U) != 0);
    factors[static_cast<std::size_t>(slot)][kStraightRunCase] = 1;
  }
  return factors;
}

constexpr auto kRunDirectionFactors = RunDirectionFactors();

class TackleCredit {
 public:
  TackleCredit(Game& game, GameEnvironment& env, std::string_view call)
      : g_(game),
        env_(env),
        d_(env.draws),
        call_(call),
        field_(game, game.situation.DefenseSide),
        kind_(game.result.PlayKind),
        yards_(game.result.PlayYards),
        completed_(kind_ == kPlayKindPass && game.result.PassResult == "C"sv),
        run_(kind_ == kPlayKindRun),
        pass_(kind_ == kPlayKindPass),
        coverMan_(CoverManOf(game, game.offense.BallCarrier)) {}

  const std::array<double, kFormationSlotCount + 1>& Weights() {
    Weigh();
    return weights_;
  }

  int Find() {
    PlayResult& r = g_.result;
    r.Tackler = 0;
    r.AssistTackler1 = r.AssistTackler2 = r.AssistTackler3 = r.AssistTackler4 = 0;

    const int depth = g_.matchups.PassDepth;
    const bool shortCompletion = yards_ <= depth + d_.Roll(5) + 5;
    const bool coveredCatch = completed_ && shortCompletion && CoverManOnField();
    const bool bombUnderCoverage = !coveredCatch && pass_ && call_ == "BOMB"sv && yards_ < depth + 30;
    if (coveredCatch || bombUnderCoverage) {
      if (coveredCatch || CoverManOnField()) {
        r.Tackler = coverMan_;
      } else {
        // Nobody covers the receiver of the bomb: the deepest weighted
        // defender takes him down.
        Weigh();
        r.Tackler = field_.Player(LastWeightedSlot());
      }
      g_.snap.TacklerName = TrimBlanks(field_.defence.lastNames[r.Tackler]);
      return r.Tackler;
    }

    int side = g_.situation.DefenseSide;
    const bool kick = kind_ == kPlayKindPunt || kind_ == kPlayKindFieldGoal || kind_ == kPlayKindKickoff;
    if (kick) {
      side = kind_ == kPlayKindPunt ? g_.situation.OffenseSide : g_.situation.DefenseSide;
      r.Tackler = SearchCoverage(side);
    } else {
      r.Tackler = DrawScrimmageTackler();
    }
    MarkTackler(side);
    if (!kick) FindFirstContact();
    // An instant game shows nobody converging on the ball.
    if (!g_.modes.InstantMode) NameAssistants(kick);
    return r.Tackler;
  }

 private:
  bool CoverManOnField() const { return coverMan_ != 0 && field_.SlotOf(coverMan_) != 0; }

  // The weight of each of the eleven defenders for a run or a pass.
  void Weigh() {
    if (run_) {
      WeighFor<true>();
    } else {
      WeighFor<false>();
    }
  }

  // One copy for a run and one for any other play: nearly every weighing is
  // a run's, whose copy has the play's kind fixed, so the pass's and the
  // catch's tests at every slot fold away.
  template <bool kRun>
  void WeighFor() {
    const bool run = kRun;
    const bool pass = !kRun && pass_;
    const bool completed = !kRun && completed_;
    const DefensiveCall& call = g_.defense;
    const PlaySide& offence = g_.Offense();
    const auto& receivers = offence.offenseLineups[std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount)];
    const bool lineman4 = field_.Label(4) == "DT"sv || field_.Label(4) == "DL"sv;
    const bool noGain = yards_ <= 0;
    const bool sweep = call_ == "SWEEP"sv || call_ == "PITCH"sv;
    const CallWord& direction = g_.offense.PlayDirection;
    const int doubled = call.DoubledReceivers[1];
    const bool fumbled = g_.result.FumbleState != "N"sv;
    const bool loss = yards_ < 0;
    const int freeSafety = g_.coverage.FreeSafetySlot;
    const bool runSupport = run && call.RunSupport == 1;
    const bool doubledCarrier = pass && doubled != 0 && g_.offense.BallCarrier == doubled;
    const bool deepPass = pass && g_.matchups.PassDepth > 20;
    const bool manCoverage = call.CoverageKind.Is("MAN");
    const bool outRoute = g_.offense.PassRoute.Is("OUT");
    const bool sideways = run && (direction.Is("R") || direction.Is("L"));
    const bool right = direction.Is("R");
    const std::size_t directionCase =
        sideways ? RunDirectionCase(right, lineman4, noGain, sweep) : kStraightRunCase;
    // How many receivers each man covers, counted once for the eleven
    // defenders. A weight counts only for a man on the roster, so a cover
    // man outside it need not be counted.
    std::array<std::uint8_t, kMaxPlayerSlot + 1> receiversCovered{};
    for (int j = 1; j <= kReceiverSlotCount; ++j) {
      const int receiver = receivers[j];
      const int coverMan = receiver != 0 ? CoverManOf(g_, receiver) : 0;
      if (coverMan >= 1 && coverMan <= kMaxPlayerSlot) ++receiversCovered[static_cast<std::size_t>(coverMan)];
    }
    const auto& kinds = kTackleSlotKinds[static_cast<std::size_t>(field_.labelFormation)];
    const auto& baseWeights = kTackleBaseWeights[static_cast<std::size_t>(field_.labelFormation)];

    // Which draws each man takes is known before the first of them (the
    // slot's group, the free safety's slot, the cover man, the last slot),
    // so the eleven men's draws come from the batch at once and are read
    // in their order; a draw the play cannot use is passed over in its
    // place. The tests against the draws pick their factors rather than
    // branch: no predictor learns a draw. Nothing else draws while the
    // weights are worked out, so the draws are read where they lie in the
    // batch, and copied only when the batch holds too few. Read in place,
    // they are taken once read, as many as the men took: the batch need
    // only hold the most the eleven could take, so the slots the cover man
    // stands in are counted only for a copy.
    std::size_t count = kTackleWeighDraws[static_cast<std::size_t>(field_.labelFormation)];
    if (freeSafety >= 1 && freeSafety <= kFormationSlotCount) ++count;
    std::array<double, kMostWeighDraws> drawn;
    const double* const inPlace = d_.InPlace(count + kFormationSlotCount);
    const double* next = inPlace;
    if (inPlace == nullptr) [[unlikely]] {
      if (coverMan_ != 0) {
        for (int k = 1; k <= kFormationSlotCount; ++k) count += field_.Player(k) == coverMan_ ? 1 : 0;
      }
      d_.Reals(drawn.data(), count);
      next = drawn.data();
    }
    const auto roll = [&next](std::int16_t n) { return random_detail::RollOf(*next++, n); };

    for (int k = 1; k <= kFormationSlotCount; ++k) {
      const int p = field_.Player(k);
      const TackleSlotKind& kind = kinds[static_cast<std::size_t>(k)];
      double w = baseWeights[static_cast<std::size_t>(k)];
      // A slot outside the roster reads the blank block; a slot that holds
      // nobody weighs 0 whatever its figures give, so his records are read
      // as they stand and the weight's steps need not ask after him. The
      // draws each step takes do not hang on the figures. The blank block
      // holds no team, so whether the slot holds a man is read from the
      // block picked, and the compiler works the man's address out once.
      const bool onRoster = p >= 1 && p <= kMaxPlayerSlot;
      const PlayerBlock& b = onRoster ? field_.defence.players[p] : kNobody;
      const bool present = b.player.teamNumber != kNoTeam && b.player.teamNumber != kNoTeamAlternate;

      // Nearly every man covers no receiver or one, which varies from slot
      // to slot: the first receiver's factors are picked rather than
      // branched on, any further ones multiplied in as before. The empty
      // slot 0 counts no receiver, so a man off the roster reads that.
      const int covered =
          coverMan_ != p ? receiversCovered[present ? static_cast<std::size_t>(p) : std::size_t{0}] : 0;
      w *= TackleFactorIf(covered > 0, 0.5);
      w *= TackleFactorIf((covered > 0) & pass, 0.1);
      for (int n = covered - 1; n > 0; --n) {
        w *= 0.5;
        if (pass) w *= 0.1;
      }

      if (kind.line) {
        w *= TackleFactorIf(yards_ > roll(7) + 3, 0.01);
        if (completed) w *= 0.01;
      } else if (kind.linebacker) {
        w *= TackleFactorIf(yards_ > roll(20) + 10, 0.2);
      } else {
        const bool shortOfFive = yards_ < roll(5);
        const bool shortOfTwelve = yards_ < roll(12);
        w *= TackleFactorIf(shortOfFive, 0.3);
        w *= TackleFactorIf(shortOfTwelve, 0.3);
      }

      if (completed && Blitzes(g_, p)) w = 0;

      w *= 1 + 0.03 * (b.ratings.totalDefenseRating - 6);

      const int tackles = b.realSeason.tackles;
      const int games = b.realSeason.games;
      w *= TackleFactorIf(tackles / (games + 0.1) > roll(5) + 5, 2);

      if (k == freeSafety) {
        if (runSupport) {
          w *= TackleFactorIf(yards_ < roll(7) + 2, 2);
        } else {
          ++next;
        }
      }

      // The forced fumbles count only on a fumble, the stuffs only on a loss.
      if (fumbled || loss) {
        const int forced = b.realSeason.forcedFumbles;
        if (forced >= roll(5) && fumbled) w *= 10;

        const int stuffs = b.realSeason.stuffs;
        const bool manyStuffs = stuffs >= roll(30);
        const bool fewStuffs = stuffs < roll(5);
        if (loss) {
          if (manyStuffs) w *= 10;
          if (YearOf(b.realSeason) > 2004 && fewStuffs) w *= 0.3;
        }
      } else {
        next += 3;
      }

      if (p != 0 && p == coverMan_) {
        const bool shortGain = yards_ < roll(20) + 5;
        if (pass) {
          w *= 2;
          if (manCoverage) {
            w *= 3;
            if (shortGain) w *= 2;
            if (outRoute) w *= 2;
          }
        }
      }
      if (k == kFormationSlotCount) {
        if (doubledCarrier) {
          w *= TackleFactorIf(yards_ > roll(15) + 10, 2);
        } else {
          ++next;
        }
      }
      if (deepPass) w *= 1.2;

      if (run) {
        w *= 3;
        w *= kRunDirectionFactors[static_cast<std::size_t>(k)][directionCase];
      }
      weights_[static_cast<std::size_t>(k)] = present ? w : 0;
    }
    weights_[0] = 0;
    // A read in place is the thread's own: the skip need not ask the kind.
    if (inPlace != nullptr) [[likely]]
      SkipReals(static_cast<std::size_t>(next - inPlace));
  }

  int LastWeightedSlot() const {
    for (int k = kFormationSlotCount; k >= 1; --k) {
      if (weights_[static_cast<std::size_t>(k)] > 0) return k;
    }
    return kFormationSlotCount;
  }

  // Weights past what a draw can take are scaled down to it: out of line,
  // as no play's weights come near it, where the twelve scalings laid out in
  // a row sat among the lines of every scrimmage tackle.
  [[gnu::cold, gnu::noinline]] static double ScaleToDrawTotal(std::array<double, kFormationSlotCount + 1>& totals,
                                                               double sum) {
    for (double& t : totals) t = t * kMaxDrawTotal / sum;
    return kMaxDrawTotal;
  }

  int DrawScrimmageTackler() {
    Weigh();
    std::array<double, kFormationSlotCount + 1> totals{};
    double sum = 0;
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      sum += weights_[static_cast<std::size_t>(k)];
      totals[static_cast<std::size_t>(k)] = sum;
    }
    if (sum > kMaxDrawTotal) [[unlikely]]
      sum = ScaleToDrawTotal(totals, sum);
    const int r = d_.Roll(DrawBound(sum));
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      if (totals[static_cast<std::size_t>(k)] > r) return field_.Player(k);
    }
    return field_.Player(LastWeightedSlot());
  }

  // One try of the kick-coverage search: a candidate from the covering
  // team's roster, or 0 when the try rejects him.
  template <class Draws>
  int KickCandidate(Draws& d, int side) {
    const PlaySide& cover = g_.Side(side);
    int candidate = d.Roll(kMaxPlayerSlot);
    bool specialist = false;
    if (env_.rules.SpecialTeamsCoverage != 0) {
      for (int i = 0; i < 3; ++i) {
        const int drawn = d.Roll(kMaxPlayerSlot);
        const bool often = d.Roll(10) <= 8;
        const int value = cover.players[drawn].profile.coverageRating;
        const bool enough = value >= d.Roll(3);
        if (value > 0 && (often || enough)) {
          candidate = drawn;
          specialist = true;
        }
      }
    }
    const int snapper = cover.roles.longSnapper;
    if (kind_ == kPlayKindPunt && d.Roll(2000) == 1) {
      candidate = snapper;
      specialist = false;
    }

    if (!HoldsPlayer(cover, candidate)) return 0;
    const PlayerBlock& b = cover.players[candidate];
    if (b.player.injuryGames != 0) return 0;
    if (cover.playsOut[candidate] > 0 && cover.restingPlayerEntered[candidate] != 1) return 0;
    if (b.player.status == kInactiveListMark || OffForGame(cover, candidate)) return 0;
    if (specialist) return candidate;

    // A position is a few letters with a blank or two around them: a plain
    // scan trims it for less than the library's two searches.
    const std::string_view offence = position_word::TrimStoredBlanks(b.player.offensePosition);
    const std::string_view defence = position_word::TrimStoredBlanks(b.player.defensePosition);
    const std::string_view special = position_word::TrimStoredBlanks(b.player.specialTeamsPosition);
    if (offence == "QB"sv || special == "K"sv || special == "P"sv || special == "K-P"sv) return 0;
    if (kind_ == kPlayKindKickoff) {
      if (IsOffensiveLine(offence)) return 0;
      if (d.Roll(10) <= 9 && credit::IsLineLabel(defence)) return 0;
    }

    if (cover.team.seasonYear > 1960 && candidate != snapper) {
      const bool playsOffence = !offence.empty();
      if (!playsOffence && !StartsInFirstLineups(cover, candidate)) {
        // No slot turns down a man of no offence who starts in neither
        // first lineup, whatever its draws say: they are taken unread. Most
        // coverage men are such, where an offensive player is turned down
        // within a slot or two.
        d.Skip(3 * static_cast<std::size_t>(kFormationSlotCount));
      } else {
        // Each slot's three draws are taken whatever they say: their tests
        // are joined with the slot's own rather than branched on one by one.
        for (int k = 1; k <= kFormationSlotCount; ++k) {
          const bool defensiveStarter = (d.Roll(5) <= 3) & (cover.defenseLineups[1][k] == candidate);
          const bool offensiveStarter = (d.Roll(7) <= 6) & (cover.offenseLineups[1][k] == candidate);
          const bool offensivePlayer = (d.Roll(5) <= 4) & playsOffence;
          if (defensiveStarter | offensiveStarter | offensivePlayer) {
            // Once he is turned down, the other slots' draws are taken unread.
            d.Skip(3 * static_cast<std::size_t>(kFormationSlotCount - k));
            return 0;
          }
        }
      }
    }
    if (cover.team.seasonYear > 1940) {
      const PlayerStatLine& s = b.realSeason;
      if (s.tackles > 75 || s.interceptions > 4 || s.sacks > 5 || s.rushingAttempts > 75 || s.receptions > 75 ||
          s.passAttempts > 25)
        return 0;
    }
    if (Blitzes(g_, candidate)) {
      const bool moving = yards_ > d.Roll(3);
      if (d.Roll(30000) <= 29999 && moving) return 0;
    }
    return candidate;
  }

  // A kick's coverage, a few plays a game: out of the scrimmage tackle's way.
  // Nothing else draws during a try, so each try's draws are read in place.
  [[gnu::noinline]] int SearchCoverage(int side) {
    const PlaySide& cover = g_.Side(side);
    const int defenceYear = g_.Defense().team.seasonYear;
    for (int tries = 0; tries < kMaxKickTries; ++tries) {
      const int tackler = clock_draws::Run(d_, kMostKickTryDraws, [&](auto& d) {
        int found = KickCandidate(d, side);
        const bool surprise = d.Roll(10000) == 1;
        const bool earlySurprise = d.Roll(1000) == 1 && defenceYear < 1951;
        if (surprise || earlySurprise) {
          const int stand = cover.defenseLineups[field_.formation][d.Roll(4)];
          if (stand != 0) found = stand;
        }
        return found;
      });
      if (tackler != 0) return tackler;
    }
    return cover.defenseLineups[1][d_.Roll(4)];
  }

  void MarkTackler(int side) {
    PlaySide& s = g_.Side(side);
    int& tackler = g_.result.Tackler;
    if (tackler != 0 && OffForGame(s, tackler)) {
      tackler = s.defenseLineups[1][kFormationSlotCount];
      if (tackler != 0 && OffForGame(s, tackler)) tackler = s.defenseLineups[field_.formation][kFormationSlotCount];
    }
    if (tackler < 1 || tackler > kMaxPlayerSlot) {
      g_.snap.TacklerName.clear();
      return;
    }
    s.gameStats[tackler].games = 1;
    g_.snap.TacklerName = TrimBlanks(s.lastNames[tackler]);
  }

  // One try for the first contact: the defender met, or 0 when the try turns
  // him down and nobody is met by chance.
  template <class Draws>
  int ContactTry(Draws& d) {
    const auto& kinds = kTackleSlotKinds[static_cast<std::size_t>(field_.labelFormation)];
    int contact = 0;
    const int slot = d.Roll(7);
    const int p = field_.Player(slot);
    const TackleSlotKind& kind = kinds[static_cast<std::size_t>(slot)];
    bool rejected = !HoldsPlayer(field_.defence, p);
    if (kind.contactLine) {
      rejected = (d.Roll(10) <= 9 && completed_) || rejected;
    } else if (kind.linebacker) {
      const bool often = d.Roll(10) <= 9;
      const bool deep = yards_ > d.Roll(7) + 15;
      rejected = (often && completed_ && deep) || rejected;
    } else {
      rejected = (d.Roll(5) <= 4 && run_) || rejected;
    }
    if (Blitzes(g_, p)) rejected = (d.Roll(100) <= 99 && completed_) || rejected;
    const int rating = rejected ? 0 : field_.defence.players[p].ratings.totalDefenseRating;
    const bool coin = d.Roll(2) == 1;
    const bool rated = rating >= d.Roll(10);
    if (coin && rated) rejected = true;
    if (!rejected) contact = p;
    if (d.Roll(20) == 1) contact = field_.Player(d.Roll(4) + 7);
    return contact;
  }

  void FindFirstContact() {
    int contact = 0;
    for (int tries = 0; tries < kMaxContactTries && contact == 0; ++tries) {
      contact = clock_draws::Run(d_, kMostContactTryDraws, [this](auto& d) { return ContactTry(d); });
    }
    if (contact == 0) contact = field_.Player(d_.Roll(4) + 7);
    g_.marks.FirstContactDefender = contact;
    // The last fallback may land on an empty slot: nobody to name then.
    if (contact >= 1 && contact <= kMaxPlayerSlot) {
      g_.marks.FirstContactName.assign(TrimBlanks(field_.defence.lastNames[contact]));
    } else {
      g_.marks.FirstContactName.clear();
    }
  }

  static double AssistantFactor(int slot, bool right, bool lineman4, bool noGain) {
    const double away = noGain ? 0.01 : 0.1;
    switch (slot) {
      case 1:
      case 6:
        return right ? 2.5 : away;
      case 2:
      case 7:
        return right ? away : 2.5;
      case 3:
        if (!lineman4) return 1;
        return right ? 1.5 : (noGain ? 0.05 : 0.5);
      case 4:
        if (right) return lineman4 ? (noGain ? 0.05 : 0.5) : 1.25;
        return lineman4 ? 1.5 : (noGain ? 0.075 : 0.75);
      case 8:
        return right ? 1.75 : (noGain ? 0.025 : 0.25);
      case 9:
        return right ? (noGain ? 0.025 : 0.25) : 1.75;
      default:
        return 1;
    }
  }

  // The defenders converging on the ball are only shown, so they draw from a
  // generator of their own: a watched and an instant game of one seed then
  // share every fact of the play.
  // Out of line: a watched game's alone, it would otherwise sit among the
  // lines every instant play's tackle reads.
  [[gnu::noinline]] void NameAssistants(bool kick) {
    PlayResult& r = g_.result;
    std::array<int*, 4> assistants{&r.AssistTackler1, &r.AssistTackler2, &r.AssistTackler3, &r.AssistTackler4};
    if (kick) {
      for (int* a : assistants) *a = kNoAssistant;
      return;
    }
    LocalDraws local(static_cast<std::uint64_t>(g_.situation.PlayIndex) * 7919 +
                     static_cast<std::uint64_t>(r.Tackler) * 131 + static_cast<std::uint64_t>(yards_ + 1000));
    const PlaySide& defence = field_.defence;
    const CallWord& direction = g_.offense.PlayDirection;
    const int fourth = field_.Player(4);
    const std::string_view fourthPosition =
        HoldsPlayer(defence, fourth) ? TrimBlanks(std::string_view(defence.players[fourth].player.defensePosition))
                                     : std::string_view();
    const bool lineman4 = fourthPosition == "DT"sv || fourthPosition == "DL"sv;
    const int year = g_.Defense().team.seasonYear;

    for (int n = 1; n <= 4; ++n) {
      int chosen = 0;
      for (int tries = 0; tries <= kMaxAssistantTries && chosen == 0; ++tries) {
        int slot = local.Roll(kFormationSlotCount);
        if (n >= 3 && local.Roll(2) == 1) slot = 12 - field_.BackCount();
        slot = std::clamp(slot, 1, kFormationSlotCount);
        const std::string_view label = field_.Label(slot);
        if (pass_ && (label == "DE"sv || label == "DL"sv || label == "DT"sv || label == "DE-LB"sv) &&
            local.Roll(10) <= 9)
          slot = local.Roll(8) + 3;
        int p = field_.Player(slot);
        if (completed_ && coverMan_ != 0 && local.Roll(n == 1 ? 10 : 5) <= (n == 1 ? 9 : 4)) p = coverMan_;
        if (!HoldsPlayer(defence, p)) continue;
        const PlayerBlock& b = defence.players[p];
        if (b.player.status == kInactiveListMark || OffForGame(defence, p)) continue;
        double w = b.ratings.totalDefenseRating;
        if (w <= 3 && local.Roll(5) <= 4) w = 1;
        const PlayerStatLine& real = b.realSeason;
        if (year > 1994 && real.tackles > 0) w = std::max(1.0, 2.0 * real.tackles / (real.games + 1));
        if (p == r.Tackler) continue;
        if (local.Roll(3) == 1 && local.Roll(DrawBound(w)) < local.Roll(1000)) continue;
        if (n >= 2) {
          if (run_ && (direction.Is("R") || direction.Is("L")))
            w *= AssistantFactor(slot, direction.Is("R"), lineman4, yards_ <= 0);
          const std::string_view position = TrimBlanks(b.player.defensePosition);
          if (credit::IsLineLabel(position)) {
            if (yards_ > local.Roll(7) + 3) continue;
            if (completed_ && local.Roll(5) <= 4) continue;
          } else if (credit::IsLinebackerLabel(position) || position == "DE-LB"sv) {
            if (yards_ > local.Roll(20) + 10) continue;
          } else {
            if (yards_ < local.Roll(3) && local.Roll(3) <= 2) continue;
            if (run_ && yards_ < local.Roll(9) && local.Roll(3) <= 2) continue;
            if (local.Roll(3) <= 2) continue;
          }
          if (yards_ < 0 && real.stuffs < local.Roll(10) && local.Roll(5) <= 4) continue;
          if (completed_ && Blitzes(g_, p) && local.Roll(1000) <= 999) continue;
        }
        if (p == r.Tackler || std::any_of(assistants.begin(), assistants.end(), [p](const int* a) { return *a == p; }))
          continue;
        if (local.Roll(25) > w) continue;
        chosen = p;
      }
      if (chosen == 0) chosen = field_.Player(local.Roll(4) + 7);
      *assistants[static_cast<std::size_t>(n - 1)] = chosen;
    }
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  std::string_view call_;
  DefenceOnField field_;
  int kind_;
  int yards_;
  bool completed_;
  bool run_;
  bool pass_;
  int coverMan_;
  // Written whole by Weigh before anything reads it: half the tackles (a
  // cover man's, a kick's) never weigh, and clearing it up front cost every
  // tackle a block store.
  std::array<double, kFormationSlotCount + 1> weights_;
};

}  // namespace

int FindTackler(Game& game, GameEnvironment& env, std::string_view playCall) {
  return TackleCredit(game, env, playCall).Find();
}

std::array<double, 12> TacklerWeights(Game& game, GameEnvironment& env, std::string_view playCall) {
  return TackleCredit(game, env, playCall).Weights();
}

}  // namespace fb
