#include "engine/calls/CallOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/calls/RunDraws.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"
#include "store/PositionWord.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using calls::RollOf;

constexpr int kAlignmentIFormation = 1;
constexpr int kAlignmentRbSnap = 5;
constexpr int kAlignmentWrSnap = 6;
constexpr int kAlignmentSingleWing = 7;

// The run words, tested as one set. "RBRUN" and "QBFLOP" are runs the
// call-word table lacks: only a word outside the table can be one of them.
constexpr CallWordSet kKnownRunWords{"STATUE",  "DELAYDRAW", "DRAW",    "DIVE",    "TRAP",    "OFFTACKLE",
                                     "ENDAROUND", "REVERSE", "SWEEP",   "PITCH",   "QUICK",   "QBRUN",
                                     "QBPITCH", "OVERTOP",   "BOOTLEG", "DOUBLEREV", "STRETCH", "QBSNEAK",
                                     "FAKEREVERSE", "QBKNEEL"};

bool IsRunWord(const CallWord& word) {
  if (word.IsOneOf(kKnownRunWords)) return true;
  const std::string_view text = word.view();
  return text == "RBRUN"sv || text == "QBFLOP"sv;
}

// The options' draws come from the run the call's last part reads (the
// batch in place on nearly every snap, one by one otherwise). Inline at
// every site: a constant range folds.
template <class Draws>
[[gnu::always_inline]] inline int Roll(Draws& d, int n) {
  return d.Roll(static_cast<std::int16_t>(n));
}
template <class Draws>
[[gnu::always_inline]] inline bool EvenDraw(Draws& d) {
  return Roll(d, 2) == 1;
}
// A run of draws that a rule takes whatever its tests find, read in their
// order.
template <std::size_t N, class Draws>
[[gnu::always_inline]] inline auto Reals(Draws& d) {
  return calls::RealsOf<N>(d);
}

std::size_t DownBandAt(const SnapSituation& s) {
  return static_cast<std::size_t>(
      DownBandIndex(std::clamp<int>(s.DownBand, 1, kDownBandCount), std::clamp<int>(s.ToGoBand, 1, kToGoBandCount)));
}

int PlayerAt(const PlaySide& side, int formation, int slot) {
  if (formation < 1 || formation > kOffenseFormationCount) return 0;
  const int p = side.offenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

const PlayerStatLine& StatLine(const PlaySide& side, StatsKindCode set, int p) {
  static const PlayerStatLine kNobody{};
  return p >= 1 && p <= kMaxPlayerSlot ? PlayerStats(side, set, p) : kNobody;
}

const PlayerStatLine& RealLine(const PlaySide& side, int p) { return StatLine(side, StatsKindCode::RealSeason, p); }

bool IsCollegeTeam(const PlaySide& side) { return position_word::TrimStoredBlanks(side.team.levelCode) == "C"sv; }

// Trick plays wait for time enough once the fourth quarter has begun.
bool TimeForATrick(const Game& game, const OffenseCallValues& call) {
  return call.RemainingTime > 360 || game.situation.Quarter < 4;
}

// A direct snap's runner keeps it ("DRAW") or takes it wide ("SWEEP") to a
// side drawn for it.
template <class Draws>
void DirectSnapRun(OffensiveCall& o, Draws& run) {
  if (EvenDraw(run)) {
    o.OffensivePlayCall = "SWEEP"_word;
    o.PlayDirection = EvenDraw(run) ? "R"_word : "L"_word;
  } else {
    o.OffensivePlayCall = "DRAW"_word;
  }
}

// The snapper's throw after a direct snap: to `slot`, or to the
// quarterback when he catches passes; a short or medium ball, a hitch or an
// out.
template <class Draws>
void DirectSnapThrow(Game& game, Draws& run, int passer, int slot) {
  const PlaySide& offense = game.Offense();
  OffensiveCall& o = game.offense;
  const int quarterback = PlayerAt(offense, o.OffenseFormation, kQuarterbackSlot);
  if (Roll(run, 3) == 1 && RealLine(offense, quarterback).receptions > 0) slot = kQuarterbackSlot;
  game.snap.Passer = passer;
  o.BallCarrier = PlayerAt(offense, o.OffenseFormation, slot);
  o.OffensivePlayCall = Roll(run, 3) == 1 ? "SHORT"_word : "MEDIUM"_word;
  o.PassRoute = Roll(run, 3) == 1 ? "OUT"_word : "HITCH"_word;
}

template <class Draws>
void ChooseShotgun(Game& game, GameEnvironment& env, const OffenseCallValues& call, const PersonnelCounts& counts,
                   Draws& run) {
  const GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  const PlaySide& offense = game.Offense();
  OffensiveCall& o = game.offense;
  bool& gun = o.ShotgunOption;
  const int year = offense.team.seasonYear;
  const int level = offense.plan.ShotgunLevel[DownBandAt(judged)];
  const int g = s.YardsToGo;
  const int m = judged.ScoreMargin;
  const int two = env.rules.TwoPointConversions;

  // Each run of draws that every call takes, whatever its tests find, is
  // copied from the batch at once and read in its order. A roll is worked
  // out only where the tests beside it leave the answer open: it lies
  // between 1 and its range, so a season past its reach or short of it, or
  // a test that already failed, needs none.
  const auto era = Reals<4>(run);
  double e = 10;
  if (year >= 2000 || (year > 1985 && year >= RollOf(era[0], 15) + 1985)) e = 7;
  if (year >= 2015 || (year > 2000 && year >= RollOf(era[1], 15) + 2000)) e = 5;
  if (level == 1) e *= 1.3;
  if (level == 4 && RollOf(era[2], 3) == 1) e -= 1;
  // e is 4 at the least, so a roll of the level is the product's whole part
  // and one: RollOf's answer for a range not below 0, with no test of it.
  const double bound = static_cast<std::int16_t>(std::nearbyint(e));
  auto levelBeats = [&](double r) { return level >= static_cast<int>(r * bound) + 1; };

  if (level == 4 && year > 1990 && year >= RollOf(era[3], 15) + 1990) {
    if (g >= Roll(run, 4) && s.Down > 2) gun = true;
    if (g >= Roll(run, 4) + 4 && s.Down == 2) gun = true;
    if (s.Down == 1 && g > 9) gun = true;
  }
  // These rules only switch the gun on, the ones after them only off: a gun
  // already on (it stays through a drive) is left to the later rules, one
  // still off to the rules that switch it on. Their draws are taken all the
  // same.
  // The first rule that holds settles it: the ones after it could only
  // switch on a gun already on.
  const auto r = Reals<13>(run);
  if (!gun) {
    const int band = judged.ToGoBand;
    const int down = judged.DownBand;
    gun = levelBeats(r[0]) || (counts.receivers > 2 && levelBeats(r[1])) ||
          (counts.receivers > 3 && levelBeats(r[2])) || (counts.receivers > 4 && levelBeats(r[3])) ||
          (down > 1 && band > 3 && levelBeats(r[5]) && band >= RollOf(r[4], 3) + 3) ||
          (down > 2 && band > 2 && levelBeats(r[7]) && band >= RollOf(r[6], 3) + 2) ||
          (down > 2 && band > 4 && levelBeats(r[9]) && band >= RollOf(r[8], 3) + 4) ||
          (s.Quarter == 4 && m < 0 && band > 2 && levelBeats(r[12]) && s.ClockSeconds < RollOf(r[10], 120) + 120 &&
           band >= RollOf(r[11], 2) + 2);
  }
  if (level < 4) {
    const bool plainRun = game.result.PlayKind == kPlayKindRun && !o.OffensivePlayCall.Is("DRAW");
    const auto cut = Reals<4>(run);
    if (plainRun && RollOf(cut[0], 3) == 1) gun = false;
    if (counts.receivers < 3 && g < 11 && s.Down == 1 && RollOf(cut[1], 5) == 1) gun = false;
    if (counts.receivers < 3 && g <= 7 && RollOf(cut[2], 6) + 1 >= g && RollOf(cut[3], 5) == 1) gun = false;
    if (counts.receivers <= 1) gun = false;
  }
  if (call.RunShare > Roll(run, 30) + 45) gun = false;
  if (s.Quarter == 4 && s.Down * g < 16) {
    if (m > 3 * two + 21) gun = false;
    if (s.ClockSeconds < 180 && m > 2 * two + 14) gun = false;
  }
  if (s.Quarter == 4 && m > 4 * two + 28) gun = false;
}

template <class Draws>
void ChoosePistol(Game& game, const OffenseCallValues& call, const PersonnelCounts& counts, Draws& run) {
  const GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  const PlaySide& offense = game.Offense();
  OffensiveCall& o = game.offense;
  const int level = offense.plan.PistolLevel[DownBandAt(judged)];
  const int g = s.YardsToGo;

  // The pistol is chosen afresh on every call; only the shotgun stays
  // through a drive.
  o.PistolOption = 0;
  if (Roll(run, 10) != 1 && o.ShotgunOption) return;
  int& pistol = o.PistolOption;
  // Each run of draws that every call takes, whatever its tests find, is
  // copied from the batch at once and read in its order; the two draws a
  // won coin flip adds come between them.
  const auto first = Reals<2>(run);
  if (level >= RollOf(first[0], 10)) pistol = 1;
  if (RollOf(first[1], 4) == 1 && level >= Roll(run, 2) + 2) pistol = 1;
  const auto d = Reals<10>(run);
  // Past the second down band and with the pistol still off: a roll is
  // worked out only where the tests beside it leave the answer open.
  if (judged.DownBand > 2 && pistol != 1) {
    for (std::size_t k = 0; k < 2; ++k) {
      const int least = k == 0 ? 2 : 4;
      if (judged.ToGoBand > least && judged.ToGoBand >= RollOf(d[2 * k], 3) + least &&
          level >= RollOf(d[2 * k + 1], 10))
        pistol = 1;
    }
  }
  // The rest only switch it off: a pistol still off passes over the tests
  // of the drawn run, though not the coin's draw below.
  if (pistol == 1) {
    if (counts.backs > 1 && RollOf(d[4], 10) < 10) pistol = 0;
    if (counts.receivers < 3 && RollOf(d[5], 10) < 10) pistol = 0;
    if (counts.receivers < 3 && g < 11 && s.Down == 1 && RollOf(d[6], 2) == 1) pistol = 0;
    if (counts.receivers < 3 && g <= 10 && RollOf(d[7], 10) >= g && RollOf(d[8], 2) == 1) pistol = 0;
    if (counts.receivers <= 1) pistol = 0;
  }
  if (RollOf(d[9], 2) == 1 && call.RunShare > Roll(run, 40) + 30) pistol = 0;
  {
    const auto last = Reals<2>(run);
    const int year = offense.team.seasonYear;
    const bool early = year <= 2006 || (year <= 2010 && year <= RollOf(last[0], 5) + 2005);
    if (early && RollOf(last[1], 10) < 8) pistol = 0;
  }
  if (pistol == 1) o.ShotgunOption = false;
}

template <class Draws>
void ChooseSafetyOptions(Game& game, Draws& run) {
  GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  OffensiveCall& o = game.offense;
  const int secondsLeft = judged.SecondsLeftInGame;
  const int m = judged.ScoreMargin;
  const CallWord& word = o.OffensivePlayCall;

  // Each rule's draw is taken whatever its tests find; its roll is worked
  // out only once they hold.
  if (const double late = run.Real(); m < 0 && secondsLeft < 120 && secondsLeft < RollOf(late, 60) + 60) {
    const bool deep = (word.Is("LONG") || word.Is("BOMB") || word.Is("HAILMARY")) && secondsLeft < 60;
    const bool first = EvenDraw(run);
    const bool second = EvenDraw(run);
    const bool medium = word.Is("MEDIUM") && s.BallSpot > 20 && secondsLeft < 60 && first && second;
    if (deep || medium) o.QBMustPassOption = true;
  }

  const bool pass = game.result.PlayKind == kPlayKindPass && !word.Is("BOMB");
  auto headOut = [&] {
    o.PassRoute = "OUT"_word;
    o.HeadOutOfBoundsOption = true;
  };
  if (const double r = run.Real(); pass && judged.SecondsLeftInHalf < 150 && s.BallSpot < 80 && RollOf(r, 3) < 3)
    headOut();
  if (const double r = run.Real(); pass && secondsLeft < 240 && m < 1 && RollOf(r, 3) < 3) headOut();

  if (const double r = run.Real(); m > 0 && secondsLeft < 240 && secondsLeft < RollOf(r, 120) + 120)
    o.StayInOption = 1;

  if (o.OffenseFormation != game.platoons.PreviousOffenseFormation) s.NewSeries = true;
  if (o.BallCarrier == 0) o.BallCarrier = PlayerAt(game.Offense(), o.OffenseFormation, 1);
  if (s.CoachControl[s.OffenseSide] != 'C') game.defense.ClockStopWanted[s.OffenseSide] = false;
  if (o.OffenseAlignment == kAlignmentIFormation) o.ShotgunOption = false;
}

template <class Draws>
void HalfbackPass(Game& game, const OffenseCallValues& call, int slot, Draws& run) {
  const GameSituation& s = game.situation;
  OffensiveCall& o = game.offense;
  const auto d = Reals<4>(run);
  // The two chances the draws alone decide come first: they fail on eleven
  // calls in twelve, and the passer, his line and the rest of the tests
  // then lie off the call's common path.
  const bool chance = RollOf(d[0], 4) == 1;
  const bool last = RollOf(d[3], 3) == 1;
  if (!(chance && last)) [[likely]]
    return;
  const int back = PlayerAt(game.Offense(), o.OffenseFormation, slot);
  const bool thrower = RealLine(game.Offense(), back).passAttempts >= RollOf(d[1], 20);
  const bool early = RollOf(d[2], 3) >= s.Down;
  if (thrower && o.OffenseAlignment != kAlignmentSingleWing && TimeForATrick(game, call) && early &&
      s.YardsToGo > 2 && s.YardsToGo < 11) {
    o.OffensivePlayCall = "RBPASS"_word;
    game.snap.Passer = back;
    o.BallCarrier = back;
  }
}

double PassesPerGame(const PlayerStatLine& line) { return line.passAttempts / (line.games + 0.1); }

template <class Draws>
void SingleWingPasser(Game& game, Draws& run) {
  const GameSituation& s = game.situation;
  PlaySide& offense = game.Offense();
  OffensiveCall& o = game.offense;
  const int formation = o.OffenseFormation;
  if (formation < 1 || formation > kOffenseFormationCount) return;
  FormationLineup& lineup = offense.offenseLineups[formation];

  // A tailback who throws more in the replay than he did for real gives way.
  const int tailback = PlayerAt(offense, formation, 1);
  const double real = PassesPerGame(RealLine(offense, tailback));
  const double replay = PassesPerGame(StatLine(offense, StatsKindCode::ReplaySeason, tailback));
  if (s.DrivePlays == 0 && 0.8 * replay > real) std::swap(lineup[1], lineup[2]);
  if (s.Down == 1 && 0.5 * replay > real) std::swap(lineup[1], lineup[2]);

  if (!EvenDraw(run)) return;
  int slot = Roll(run, 5) + 1;
  if (EvenDraw(run)) slot = kQuarterbackSlot;
  const int p = PlayerAt(offense, formation, slot);
  const PlayerStatLine& line = RealLine(offense, p);
  const double rate = PassesPerGame(line);
  const bool often = rate >= Roll(run, 10);
  const bool sometimes = rate >= Roll(run, 3);
  const bool chance = Roll(run, 5) == 1;
  if ((often || (sometimes && chance)) && line.passAttempts > 0) {
    o.OffensivePlayCall = "RBPASS"_word;
    o.BallCarrier = p;
  }
}

template <class Draws>
void RunningBackSnap(Game& game, const OffenseCallValues& call, Draws& run) {
  const GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  OffensiveCall& o = game.offense;
  const auto d = Reals<4>(run);
  // The draw alone fails on fourteen calls in fifteen: the back and his
  // tests lie off the common path.
  if (RollOf(d[0], 15) != 1) [[likely]]
    return;
  const int back = PlayerAt(game.Offense(), o.OffenseFormation, 1);
  const PlayerStatLine& line = RealLine(game.Offense(), back);
  const bool thrower = line.passAttempts >= RollOf(d[1], 5);
  const bool runner = line.rushingAttempts >= RollOf(d[2], 5);
  const bool early = RollOf(d[3], 3) >= s.Down;
  if (!(thrower && runner && TimeForATrick(game, call) && early && s.YardsToGo > 2 && s.YardsToGo < 11))
    return;
  o.ShotgunOption = true;
  o.OffenseAlignment = kAlignmentRbSnap;
  o.BallCarrier = back;
  DirectSnapRun(o, run);
  if (o.OffensivePlayCall.Is("DRAW") && judged.SecondsLeftInGame < 120 && judged.ScoreMargin > 14) {
    o.OffensivePlayCall = "SWEEP"_word;
    o.PlayDirection = EvenDraw(run) ? "R"_word : "L"_word;
  }
  if (Roll(run, 3) != 1) return;
  DirectSnapThrow(game, run, back, Roll(run, 4) + 1);
}

template <class Draws>
void WideReceiverSnap(Game& game, const OffenseCallValues& call, int backs, Draws& run) {
  const GameSituation& s = game.situation;
  OffensiveCall& o = game.offense;
  const int ownSlot = backs + 1;
  const auto d = Reals<4>(run);
  // As the back's direct snap: the draw alone fails on 49 calls in 50.
  if (RollOf(d[0], 50) != 1) [[likely]]
    return;
  const int receiver = PlayerAt(game.Offense(), o.OffenseFormation, ownSlot);
  const PlayerStatLine& line = RealLine(game.Offense(), receiver);
  const bool thrower = line.passAttempts >= RollOf(d[1], 3);
  const bool runner = line.rushingAttempts >= RollOf(d[2], 5);
  const bool early = RollOf(d[3], 3) >= s.Down;
  if (!(thrower && runner && TimeForATrick(game, call) && early && s.YardsToGo > 2 && s.YardsToGo < 11))
    return;
  o.ShotgunOption = true;
  o.OffenseAlignment = kAlignmentWrSnap;
  o.BallCarrier = receiver;
  DirectSnapRun(o, run);
  if (Roll(run, 3) != 1) return;
  int slot = Roll(run, 5);
  if (slot == ownSlot) slot = 5;
  DirectSnapThrow(game, run, receiver, slot);
}

template <class Draws>
void OptionRun(Game& game, int backs, Draws& run) {
  const SnapSituation& judged = game.flow.CoachSituation;
  const PlaySide& offense = game.Offense();
  OffensiveCall& o = game.offense;
  o.OptionPlayFlag = 0;
  o.OptionPlayFlag2 = 0;
  if (game.result.PlayKind != kPlayKindRun) return;

  const int level = offense.plan.QbOptionPlaysLevel[DownBandAt(judged)];
  const auto d = Reals<3>(run);
  const bool wanted = level >= RollOf(d[0], 10);
  const bool pistolWanted = level >= RollOf(d[1], 6) && o.PistolOption == 1;
  // A plan that seldom wants the option is answered by its level and the
  // draws alone: the quarterback's line is read only when it is wanted.
  if (!((wanted || pistolWanted) && backs > 0)) return;
  const int quarterback = PlayerAt(offense, o.OffenseFormation, kQuarterbackSlot);
  const PlayerStatLine& line = RealLine(offense, quarterback);
  const double runs = line.rushingAttempts / (line.passAttempts + 1.0);
  if (!(runs > 0.1 + 0.2 * d[2])) return;

  const bool college = IsCollegeTeam(offense);
  const int carrier = o.BallCarrier;
  const CallWord& word = o.OffensivePlayCall;
  const bool firstBack = backs >= 1 && carrier == PlayerAt(offense, o.OffenseFormation, 1);
  const bool secondBack = backs >= 2 && carrier == PlayerAt(offense, o.OffenseFormation, 2);
  if ((word.Is("DIVE") && secondBack) || (word.Is("PITCH") && firstBack)) {
    if (backs > 1) o.OptionPlayFlag2 = 1;
    if (0.1 + 0.2 * run.Real() > runs && !college) o.OptionPlayFlag2 = 0;
  }
  if (!college && offense.team.seasonYear > 2009) {
    const bool quarterbackRuns = carrier == quarterback;
    if (((word.Is("PITCH") || word.Is("SWEEP")) && firstBack) || quarterbackRuns) {
      o.OffensivePlayCall = quarterbackRuns ? "SWEEP"_word : "PITCH"_word;
      o.OptionPlayFlag = 1;
    }
  }
}

// The most draws of the options: the shotgun's 24 (its era's four, the
// level's two, thirteen, the cut's four and the run share's one) and the
// pistol's 17 (the coin's one, two, the level's one, ten, the run share's
// one and two), the safety options' six, the special plays' 41 (two
// halfback passes of four, the single wing's six, the back's direct snap's
// twelve, the receiver's eleven and the option's four), and the hard count
// and the route's seven.
constexpr std::size_t kMostShotgunAndPistolDraws = 24 + 17;
constexpr std::size_t kMostSpecialPlayDraws = 2 * 4 + 6 + 12 + 11 + 4;
constexpr std::size_t kMostSafetyDraws = 6;
constexpr std::size_t kMostHardCountDraws = 7;
constexpr std::size_t kMostFinishDraws =
    kMostShotgunAndPistolDraws + kMostSafetyDraws + kMostSpecialPlayDraws + kMostHardCountDraws;

}  // namespace

template <class Draws>
void ChooseShotgunAndPistol(Game& game, GameEnvironment& env, const OffenseCallValues& call,
                            const PersonnelCounts& counts, Draws& run) {
  ChooseShotgun(game, env, call, counts, run);
  ChoosePistol(game, call, counts, run);

  const GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  bool& gun = game.offense.ShotgunOption;
  if (gun) game.situation.NewSeries = true;
  const int m = judged.ScoreMargin;
  if (m > 0 && judged.SecondsLeftInGame < 120) gun = false;
  if (s.Quarter == 4 && m > 13) gun = false;
  if (s.Quarter == 4 && call.RemainingTime < 500 && m > 8) gun = false;
}

template <class Draws>
void ChooseSpecialPlays(Game& game, const OffenseCallValues& call, const PersonnelCounts& counts, Draws& run) {
  GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  OffensiveCall& o = game.offense;
  const int year = game.Offense().team.seasonYear;

  if (counts.backs > 1) HalfbackPass(game, call, 2, run);
  if (counts.backs >= 1) HalfbackPass(game, call, 1, run);
  if (o.OffenseAlignment == kAlignmentSingleWing) [[unlikely]]
    SingleWingPasser(game, run);
  if (year > 2007 && counts.backs > 0) RunningBackSnap(game, call, run);
  if (year > 2007 && counts.receivers > 0) WideReceiverSnap(game, call, counts.backs, run);
  OptionRun(game, counts.backs, run);

  if (s.BallSpot > 40 && s.BallSpot < 61) {
    if (s.Quarter == 4 && judged.ScoreMargin < 0 && call.RemainingTime < 10) o.OffensivePlayCall = "HAILMARY"_word;
    if (s.Quarter == 2 && call.RemainingTime < 5) o.OffensivePlayCall = "HAILMARY"_word;
  }

  if (o.OffenseAlignment != 0) s.NewSeries = true;
  if (o.OffenseAlignment == kAlignmentSingleWing) o.ShotgunOption = true;
}

template <class Draws>
void ChooseHardCountAndRoutePlus(Game& game, Draws& run) {
  const GameSituation& s = game.situation;
  const SnapSituation& judged = game.flow.CoachSituation;
  OffensiveCall& o = game.offense;
  const int apart = std::abs(s.Score[s.OffenseSide] - s.Score[s.DefenseSide]);

  o.HardCountOption = 0;
  {
    const bool chance = Roll(run, 10) == 1;
    const bool lateDown = s.Down > 2 || chance;
    const bool shortYardage = lateDown && s.YardsToGo < 6 && apart <= 35 && s.Tempo == 0 && s.ClockSeconds > 120;
    if (shortYardage || s.Quarter < 4) {
      const int level = game.Offense().plan.HardCountLevel[DownBandAt(judged)];
      if (10 * level >= Roll(run, 100)) o.HardCountOption = 1;
    }
  }
  if (apart > 15) o.HardCountOption = 0;

  o.RoutePlusOption = 0;
  if (game.result.PlayKind != kPlayKindPass) return;
  const CallWord& word = o.OffensivePlayCall;
  if (Roll(run, 3) == 1) {
    const bool downs = Roll(run, 2) + 1 <= s.Down;
    const int yards = Roll(run, 4);
    const bool chance = Roll(run, 5) == 1;
    const bool shortPass = word.Is("SHORT") && s.Down > 2 && s.YardsToGo >= yards + 9;
    const bool mediumPass = word.Is("MEDIUM") && downs && s.YardsToGo >= yards + 12;
    const bool longPass = word.Is("LONG") && downs && s.YardsToGo >= yards + 15;
    if ((shortPass || mediumPass || longPass) && chance) o.RoutePlusOption = 1;
  }
  const bool thrown = word.Is("SHORT") || word.Is("MEDIUM") || word.Is("LONG") || word.Is("BOMB");
  if (Roll(run, 30) == 1 && thrown) o.RoutePlusOption = 1;
}

PersonnelCounts CountsOf(const Game& game) {
  const int effective = EffectiveOffenseFormationOf(game.Offense(), game.offense.OffenseFormation);
  const auto column = static_cast<std::size_t>(std::clamp(effective, 0, kOffenseFormationColumns));
  return {kFormationTables.formationRBCount[column], kFormationTables.formationWRCount[column]};
}

void SetPlayKindOfCall(Game& game) {
  GameSituation& s = game.situation;
  if (!IsRunWord(game.offense.OffensivePlayCall)) {
    game.result.PlayKind = kPlayKindPass;
    return;
  }
  game.result.PlayKind = kPlayKindRun;
  // A run late in the half on the own side lets the half run out.
  if (s.Quarter == 2 && s.ClockSeconds < 15 && s.BallSpot > 50) s.Tempo = 2;
}

// The parts are explicitly made for the one-by-one run, the kind a
// scripted test's draws come in; the batch's kind is compiled into the call's
// last part.
template void ChooseShotgunAndPistol(Game&, GameEnvironment&, const OffenseCallValues&, const PersonnelCounts&,
                                     clock_draws::OneByOne&);
template void ChooseSpecialPlays(Game&, const OffenseCallValues&, const PersonnelCounts&, clock_draws::OneByOne&);
template void ChooseHardCountAndRoutePlus(Game&, clock_draws::OneByOne&);

// The parts' draws are read as one run, where they lie in the batch: a run
// of its own for each part tested the batch and the generator's kind again
// and passed over its draws apart. The parts are compiled into the call's
// last part: each runs once a call, and out of line each paid a call, a
// return and its register saves.
[[gnu::flatten]] void FinishOffenseCall(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  // No part moves the formation or the plan: the personnel counts of the
  // first hold for the last.
  const PersonnelCounts counts = CountsOf(game);
  calls::RunReadingInPlace(env.draws, kMostFinishDraws, [&](auto& run) {
    ChooseShotgunAndPistol(game, env, call, counts, run);
    SetPlayKindOfCall(game);
    ChooseSafetyOptions(game, run);
    ChooseSpecialPlays(game, call, counts, run);
    ChooseHardCountAndRoutePlus(game, run);
  });
}

}  // namespace fb
