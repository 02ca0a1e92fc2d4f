/*
 * Picks the defender credited with an interception, a broken-up pass or a ball batted at the line,
 * by weighted random draws over the defence on the field. The first two searches draw a formation
 * slot, weigh its man by statistics, call and coverage, and repeat until a try succeeds or the
 * search gives up; the break-up search tries the cover man first. The line search adds up weights
 * by slot and settles the pick with one roll. All share env.draws, so a draw added, dropped or
 * moved changes later results. The break-up search reads result.Interceptor, which must be settled
 * before it.
 */
#include "engine/credit/PassDefenceCredit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameEnvironment.h"
#include "engine/formulas/RunOfDraws.h"
#include "engine/credit/CreditDefenders.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/TextTrim.h"
#include "store/RandomDraw.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

using credit::Blitzes;
using credit::CoverManOf;
using credit::DefenceOnField;
using credit::HoldsPlayer;
using credit::IsBackLabel;
using credit::IsLinebackerLabel;
using credit::IsLineLabel;

constexpr int kMaxInterceptorTries = 9999;
constexpr int kMaxDeflectorTries = 10000;
// Roll is handed a std::int16_t, whose top value is 32767, so a larger total has to be cut before
// the cast.
constexpr int kMaxDrawTotal = 32000;

const PlayerStatLine kNoStats{};

// Returns a reference, so the blank line for an empty slot must outlive the call; that is why
// kNoStats sits at namespace scope.
const PlayerStatLine& Line(const PlaySide& side, StatsKindCode set, int slot) {
  return HoldsPlayer(side, slot) ? PlayerStats(side, set, slot) : kNoStats;
}

// The extra 0.1 keeps a man with no games from dividing by zero and barely moves the others: 4 in
// 16 games gives 4 / 16.1, about 0.248.
double PerGame(int count, int games) { return count / (games + 0.1); }

// The position comes from the player's own record, not from the label of the slot he stands in, so
// the two can differ. An empty slot gives an empty string.
std::string PositionOf(const PlaySide& side, int slot) {
  return HoldsPlayer(side, slot) ? std::string(TrimBlanks(side.players[slot].player.defensePosition)) : std::string();
}

bool InPlatoon(const PlaySide& side, int formation, int slot) {
  return side.defenseFormationSlots[formation][slot] != 0;
}

// Whether the defender covers any of the five receivers of the offence's
// formation.
bool CoversAReceiver(const Game& game, int player) {
  const auto& lineup =
      game.Offense().offenseLineups[std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount)];
  for (int j = 1; j <= kReceiverSlotCount; ++j) {
    if (lineup[j] != 0 && CoverManOf(game, lineup[j]) == player) return true;
  }
  return false;
}

// The search runs its tries by the hundred and its bound is thousands, all
// on the same eleven men: what a try reads of the man in a slot that no draw
// decides is worked out once for the search.
class InterceptorSearch {
 public:
  // ManOf reads coverMan_, man_, exhibition_ and depth_, so the table of men is filled in the
  // body, after the initialisers have set them. The table is a snapshot: later changes to the game
  // do not reach the search.
  InterceptorSearch(Game& game, GameEnvironment& env)
      : d_(env.draws),
        coverMan_(CoverManOf(game, game.offense.BallCarrier)),
        man_(game.defense.CoverageKind.Is("MAN")),
        exhibition_(game.situation.GameType == GameTypeCode::Exhibition),
        depth_(game.matchups.PassDepth),
        catchDepth_(game.matchups.CatchDepth),
        shortPick_(game.result.InterceptionDepth < 20),
        screen_(game.offense.OffensivePlayCall.Is("SCREEN")),
        long_(game.offense.OffensivePlayCall.Is("LONG")),
        bomb_(game.offense.OffensivePlayCall.Is("BOMB")) {
    const DefenceOnField field(game, game.situation.DefenseSide);
    lastMan_ = field.Player(kFormationSlotCount);
    const bool draftLeague = TrimBlanks(field.defence.team.levelCode) == "D"sv;
    for (int k = 1; k <= kFormationSlotCount; ++k)
      men_[static_cast<std::size_t>(k)] = ManOf(game, field, k, draftLeague);
  }

  int Find() {
    for (int tries = 0; tries < kMaxInterceptorTries; ++tries) {
      // A try's draws are read where they lie in the batch; the draws it
      // takes only to keep the sequence are passed over by the count.
      const int named = clock_draws::Run(d_, kMostDrawsOfATry, [this](auto& run) { return Try(run); });
      if (named != 0) return named;
    }
    // When no try names anyone, the ball carrier's cover man gets the pick, or failing him the man
    // in the last formation slot, who is 0 if that slot is empty.
    if (coverMan_ != 0) return coverMan_;
    return lastMan_;
  }

 private:
  // How far a try on the slot goes before its figures: out on the slot's
  // roll, or the quarterback spy's coin first, which either ends the try
  // whatever it shows or lets it on when it comes up 2.
  enum class Gate : std::uint8_t { Out, SpyOut, Spy, In };

  struct Man {
    int player = 0;
    // Out is the default, so a slot without a player ends the try right after the slot roll.
    Gate gate = Gate::Out;
    bool line = false;
    bool linebacker = false;
    bool back = false;
    bool deepBack = false;
    // The deflection calls' chance is drawn for him.
    bool deflects = false;
    // His season's pace against the replay season's is drawn.
    bool paced = false;
    // His chance before the draws.
    double m = 0;
    // Holds a ratio only when paced is set; otherwise it stays 0 and must not be read as a slow
    // pace.
    double paceRatio = 0;
    int realPicks = 0;
    int replayGames = 0;
    int gamePicks = 0;
    // Replay season and this game's.
    int picksSoFar = 0;
    bool coverRoute = false;
    bool batted = false;
    bool manCover = false;
    bool coversAReceiver = false;
  };

  // The most draws a try takes: the slot, the spy's coin, the deflection
  // chance, the pace's four, the line's catch, the long call's share, the
  // game's six and the batted ball's, the season's four, and the naming's
  // fourteen.
  static constexpr std::size_t kMostDrawsOfATry = 34;
  // The game's six chances against a man who already picked one off today,
  // and the season's four against his totals.
  static constexpr std::size_t kGameDraws = 6;
  // Has to equal the number of draws SeasonStops takes, as kGameDraws has to for PickedOffToday.
  // Try skips this many when it leaves the check out, and a mismatch would shift the draws that
  // follow.
  static constexpr std::size_t kSeasonDraws = 4;

  Man ManOf(const Game& g, const DefenceOnField& field, int k, bool draftLeague) const {
    Man man;
    const int p = field.Player(k);
    const PlaySide& side = field.defence;
    if (!HoldsPlayer(side, p)) return man;
    man.player = p;
    const std::string_view label = field.Label(k);
    const PlayerStatLine& real = PlayerStats(side, StatsKindCode::RealSeason, p);
    const PlayerStatLine& replay = PlayerStats(side, StatsKindCode::ReplaySeason, p);
    const PlayerStatLine& today = PlayerStats(side, StatsKindCode::CurrentGame, p);
    // A label in none of the three sets, such as DE-LB, leaves all the flags false. Such a man can
    // then be named only through man cover or as a defender who covers no receiver.
    man.line = IsLineLabel(label);
    man.linebacker = IsLinebackerLabel(label);
    man.back = IsBackLabel(label);
    man.deepBack = label == "S"sv || label == "DB"sv;

    // Real interceptions scaled to sixteen games: 4 in 16 games gives 16 * 4 / 16.1, about 3.98.
    // Outside a draft league, a man missing from formation 1 counts double and one missing from
    // formation 4 half as much again, so missing both makes it about 11.9.
    double h = 16 * PerGame(real.interceptions, real.games);
    if (!draftLeague) {
      if (!InPlatoon(side, 1, p)) h *= 2;
      if (!InPlatoon(side, 4, p)) h *= 1.5;
    }
    man.m = man.linebacker ? 2.5 * h : man.deepBack ? 0.6 * h : h;
    // Up to 1935 the figure worked out above is dropped for backs and linebackers in favour of a
    // flat 5 or 3. Linemen keep theirs.
    if (real.seasonYearByte + kSeasonYearByteBase <= 1935) {
      if (man.back) man.m = 5;
      if (man.linebacker) man.m = 3;
    }

    const bool spy = p == g.defense.QBSpy[g.situation.DefenseSide];
    // A lineman is ruled out once the interception is 11 or more deep. The blitz test comes first
    // below, so a blitzing spy is out without drawing the spy's coin.
    const bool lineOut = k <= field.LineCount() && g.result.InterceptionDepth >= 11;
    if (Blitzes(g, p)) {
      man.gate = Gate::Out;
    } else if (spy) {
      man.gate = depth_ < 6 && !lineOut ? Gate::Spy : Gate::SpyOut;
    } else {
      man.gate = lineOut ? Gate::Out : Gate::In;
    }

    const CallWord& call = g.offense.OffensivePlayCall;
    man.deflects = call.IsOneOf({"DEFLECTL", "DEFLECTQB"}) && (man.line || man.linebacker);
    const double r1 = PerGame(real.interceptions, real.games);
    // A rate above 0 is required because r1 is the divisor on the next line.
    man.paced = !exhibition_ && real.games > 2 && r1 > 0;
    if (man.paced) man.paceRatio = PerGame(replay.interceptions, replay.games) / r1;
    man.realPicks = real.interceptions;
    man.replayGames = replay.games;
    man.gamePicks = today.interceptions;
    man.picksSoFar = replay.interceptions + today.interceptions;
    const CallWord& route = g.offense.PassRoute;
    man.coverRoute = (route.Is("OUT") || route.Is("FLAT")) && p == coverMan_;
    man.batted = g.result.BattedAtLine && depth_ > 10 && man.back;
    man.manCover = man_ && p == coverMan_;
    man.coversAReceiver = CoversAReceiver(g, p);
    return man;
  }

  // One try: the defender named, or 0.
  template <class Draws>
  int Try(Draws& d) const {
    const Man& man = men_[static_cast<std::size_t>(d.Roll(kFormationSlotCount))];
    if (man.gate == Gate::Out) return 0;
    if (man.gate != Gate::In) {
      const bool coin = d.Roll(2) == 2;
      if (man.gate == Gate::SpyOut || !coin) return 0;
    }
    // The roll stands before shortPick_ so that it is drawn even when the interception is too deep
    // to count; swapping them would change the draw sequence.
    if (man.deflects && d.Roll(2) == 1 && shortPick_) return man.player;

    double m = man.m;
    // Both floors are drawn for every man who gets this far, paced or not. The Real draws below
    // are taken only for a paced man over both floors, and the second only when the first test
    // fails.
    const int paceFloor = d.Roll(4);
    const int replayFloor = d.Roll(2) + 1;
    if (man.paced && man.realPicks >= paceFloor && man.replayGames >= replayFloor) {
      // A man ahead of his real pace is weighed down, one behind it is weighed up. With a ratio of
      // 1.2, a draw of 0.2 sets the bar at 1.1 and he is cut to 0.7 of his weight; a draw of 0.6
      // sets it at 1.3 and he is not.
      if (man.paceRatio >= 1 + 0.5 * d.Real()) {
        m *= 0.7;
      } else if (man.paceRatio <= 1 - 0.5 * d.Real()) {
        m *= 1.3;
      }
    }

    if (man.line) {
      // The bar runs from 5 to 8, so a catch depth under 5 always wipes out a lineman's weight and
      // one of 8 or more never does. The screen bonus comes after, so on a screen he still has 2.
      if (catchDepth_ < d.Roll(4) + 4) m = 0;
      if (screen_) m += 2;
    }
    if (man.coverRoute) m *= 2;

    double weight = m;
    if (screen_) {
      weight = man.linebacker || man.line ? 1.5 * m : 0.5 * m;
    } else if (long_) {
      // The added 1 gives a deep back some weight even with no interceptions on record. Only a
      // linebacker draws the random share, here and on a bomb.
      weight = man.deepBack ? 1.5 * m + 1 : man.linebacker ? d.Real() * 0.7 * m : m;
    } else if (bomb_) {
      weight = man.deepBack ? 2 * m + 1 : man.linebacker ? d.Real() * 0.3 * m : m;
    }

    if (man.gamePicks > 0) {
      if (PickedOffToday(d, man, weight)) return 0;
    } else {
      d.Skip(kGameDraws);
    }

    if (man.batted && d.Roll(100) != 1) return 0;
    if (!exhibition_) {
      if (SeasonStops(d, man)) return 0;
    } else {
      d.Skip(kSeasonDraws);
    }

    return Named(d, man, weight) ? man.player : 0;
  }

  // The game's chances against a man with a pick today: whether they stop
  // the try.
  template <class Draws>
  static bool PickedOffToday(Draws& d, const Man& man, double weight) {
    // All six draws are taken before any test, to match the count skipped for other men. A man
    // with one real interception, one today and a weight of 3 must pass three separate 3-in-10
    // chances, which is 2.7 percent; with two today he must also escape a 7-in-10 stop.
    const int g = man.gamePicks;
    const bool pass1 = d.Roll(10) <= 3;
    const bool pass2 = d.Roll(10) <= 3;
    const bool low = weight < d.Roll(5) + 3;
    const bool pass3 = d.Roll(10) <= 3;
    const bool lower = weight < d.Roll(5) + 5;
    const bool stop4 = d.Roll(10) <= 7;
    if (!pass1) return true;
    if (man.realPicks <= 1 && !pass2) return true;
    if (low && !pass3) return true;
    return g > 1 && lower && stop4;
  }

  // The season's chances against his totals: whether they stop the try.
  template <class Draws>
  static bool SeasonStops(Draws& d, const Man& man) {
    // A man with no real interceptions and none so far meets the first and last tests, so he gets
    // by 4 times in 9. With 4 real and 6 so far, the first test applies, and the second does too
    // when the margin is 1 or 2.
    const bool stopReached = d.Roll(3) == 1;
    const int margin = d.Roll(3);
    const bool stopBeyond = d.Roll(3) == 1;
    const bool stopNone = d.Roll(3) == 1;
    if (man.picksSoFar >= man.realPicks && stopReached) return true;
    if (man.picksSoFar >= man.realPicks + margin && stopBeyond) return true;
    return man.realPicks == 0 && stopNone;
  }

  // Three independent routes can name the man: man cover, his position group, and covering nobody.
  // There is no early return, so a man named by the first route still takes the draws of the
  // others, and no later route can undo it.
  template <class Draws>
  bool Named(Draws& d, const Man& man, double weight) const {
    bool named = false;

    if (man.manCover) {
      const bool coin = d.Roll(2) == 1;
      const bool caughtDeep = catchDepth_ > d.Roll(5) + 5;
      const bool skip = man.linebacker && coin && caughtDeep;
      // Weight acts as a chance in ten: a weight of 4 beats Real draws up to 0.4.
      const bool beats = weight >= 10 * d.Real();
      const bool rare = d.Roll(100) == 1 && weight > 0;
      if (!skip && (beats || rare)) named = true;
    }

    // The roll comes first so that it is drawn in every coverage. Against man coverage the group
    // route opens one time in four, otherwise each time.
    const bool zoneLook = d.Roll(4) == 1 || !man_;
    if (man.line) {
      // Depth splits the groups. A lineman can pass this up to depth 10, a linebacker up to 20 and
      // then only 2 times in 10, while a back needs more than 6 and passes the depth test for
      // certain from 16.
      const bool near = d.Roll(10) >= depth_;
      const bool beats = weight >= 10 * d.Real();
      if (zoneLook && near && beats) named = true;
    } else if (man.linebacker) {
      const bool near = d.Roll(10) + 10 >= depth_;
      const bool beats = weight >= 10 * d.Real();
      const bool chance = d.Roll(10) < 3;
      if (zoneLook && near && beats && chance) named = true;
    } else if (man.back) {
      const bool deep = d.Roll(10) + 5 < depth_;
      const bool beats = weight >= 10 * d.Real();
      if (zoneLook && deep && beats) named = true;
    }

    // A free defender gets two separate chances on deep balls: none at depth 11 or less, and both
    // depth tests pass from 16. The second asks for a weight of at least 3 whatever is drawn.
    if (!man.coversAReceiver) {
      const bool looks = !man.linebacker || d.Roll(10) <= 5;
      const bool open = d.Roll(2) == 1 || !man_;
      const bool deep1 = d.Roll(5) + 10 < depth_;
      const bool beats1 = weight >= 10 * d.Real();
      const bool deep2 = d.Roll(5) + 10 < depth_;
      const bool beats2 = weight >= 3 + 7 * d.Real();
      if (looks && open && ((deep1 && beats1) || (deep2 && beats2))) named = true;
    }
    return named;
  }

  FormulaDraws& d_;
  int coverMan_;
  bool man_;
  bool exhibition_;
  int depth_;
  double catchDepth_;
  // The deflection calls' pick stands only on a short interception.
  bool shortPick_;
  bool screen_;
  bool long_;
  bool bomb_;
  int lastMan_ = 0;
  std::array<Man, kFormationSlotCount + 1> men_{};
};

// Looks for the man who broke up the pass: first the ball carrier's cover man, then random tries
// over the formation. The cover man and interceptor are copied at construction, the rest is read
// from the game during the search.
class DeflectorSearch {
 public:
  DeflectorSearch(Game& game, GameEnvironment& env)
      : g_(game),
        d_(env.draws),
        field_(game, game.situation.DefenseSide),
        coverMan_(CoverManOf(game, game.offense.BallCarrier)),
        interceptor_(game.result.Interceptor) {}

  int Find() {
    int deflector = CoverManFirst();
    if (deflector == 0) deflector = Search();
    // A back found by the search who is not the cover man loses the credit one time in ten, and
    // nobody else is looked for.
    if (deflector != 0 && deflector != coverMan_ && IsBackLabel(PositionOf(field_.defence, deflector)) &&
        d_.Roll(10) == 1)
      deflector = 0;
    return deflector;
  }

 private:
  int CoverManFirst() {
    if (!HoldsPlayer(field_.defence, coverMan_) || field_.SlotOf(coverMan_) == 0) return 0;
    if (Blitzes(g_, coverMan_)) return 0;
    if (coverMan_ == interceptor_ && d_.Roll(10) <= 9) return 0;
    const CallWord& kind = g_.defense.CoverageKind;
    const CallWord& route = g_.offense.PassRoute;
    const CallWord& call = g_.offense.OffensivePlayCall;
    bool taken = false;
    // Each matching word gives its own chance, and one hit is enough. The roll stands left of
    // taken so that it is drawn even after a hit. MAN with SHORT misses only 1 in 10 times 2 in
    // 10, so he is taken 98 percent of the time.
    if (kind.Is("MAN")) taken = d_.Roll(10) <= 9 || taken;
    if (kind.Is("ZONE")) taken = d_.Roll(10) <= 7 || taken;
    if (route.Is("OUT") || route.Is("FLAT")) taken = true;
    if (call.Is("SHORT")) taken = d_.Roll(10) <= 8 || taken;
    if (call.Is("MEDIUM")) taken = d_.Roll(10) <= 6 || taken;
    if (call.Is("LONG")) taken = d_.Roll(10) <= 5 || taken;
    if (call.Is("BOMB")) taken = d_.Roll(10) <= 3 || taken;
    if (!taken) return 0;
    if (!IsBackLabel(PositionOf(field_.defence, coverMan_)) && d_.Roll(10) <= 2) return 0;
    return coverMan_;
  }

  // Draws as it goes, so it is worked out afresh on each try and cannot be cached. An empty slot
  // goes through the same steps and gets its 0 only at the return.
  double Weight(int k, int p) {
    const PlaySide& side = field_.defence;
    const bool present = HoldsPlayer(side, p);
    const PlayerStatLine& real = Line(side, StatsKindCode::RealSeason, p);
    const int rating = present ? side.players[p].ratings.passDefenseRating : 0;
    // The result is compared with a roll of 100. A rating of 5 with 8 deflections in 16 games
    // gives 50 + 20 + 49.7, about 120: times 1.2 that is sure to be accepted, times 0.15 it is
    // about 18 in 100.
    double w = 10.0 * rating + 20 + 100 * PerGame(real.passesDeflected, real.games);
    w *= IsLineLabel(kFormationTables.defenseSlotPositions[field_.formation][k]) ? 0.15 : 1.2;
    const int doubled = g_.defense.DoubledReceivers[1];
    // Only the last formation slot takes this roll. The test for 0 keeps an unset double from
    // matching an unset ball carrier.
    if (k == kFormationSlotCount && d_.Roll(3) == 1 && doubled != 0 && doubled == g_.offense.BallCarrier) w *= 2;
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (call.Is("LONG") || call.Is("BOMB")) {
      const std::string position = PositionOf(side, p);
      if (IsBackLabel(position)) {
        w *= 10;
      } else if (!position.empty()) {
        // On deep calls this replaces everything gathered so far, while a man without a listed
        // position keeps his weight.
        w = 1;
      }
    }
    const CallWord& route = g_.offense.PassRoute;
    const bool openRoute = route.Is("FLY") || route.Is("HITCH") || route.Is("OUT");
    const bool cover = p != 0 && p == coverMan_;
    if (g_.defense.CoverageKind.Is("MAN")) {
      // The factors multiply: in man coverage the cover man on a FLY, HITCH or OUT ends at 15
      // times his weight, in a zone at 6 times.
      w *= cover ? 3 : 0.5;
      if (cover && openRoute) w *= 5;
    } else if (g_.defense.CoverageKind.Is("ZONE")) {
      w *= cover ? 2 : 0.5;
      if (cover && openRoute) w *= 3;
    }

    const PlaySide& offence = g_.Offense();
    const int offenceFormation = std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount);
    const int labelFormation = EffectiveOffenseFormationOf(offence, offenceFormation);
    for (int j = 1; j <= 6; ++j) {
      const int receiver = offence.offenseLineups[offenceFormation][j];
      // A defender busy with a receiver other than the ball carrier is ruled out if that receiver
      // lines up as a WR, and 9 times in 10 if as a TE.
      if (p == 0 || receiver == 0 || receiver == g_.offense.BallCarrier || CoverManOf(g_, receiver) != p) continue;
      const std::string_view label = kFormationTables.offenseSlotPositions[labelFormation][j];
      if (label == "WR"sv) w = 0;
      if (label == "TE"sv && d_.Roll(10) <= 9) w = 0;
    }
    if (Blitzes(g_, p)) w = 0;
    if (p != 0 && p == interceptor_ && d_.Roll(10) <= 9) w = 0;
    return present ? w : 0;
  }

  int Search() {
    for (int tries = 0; tries < kMaxDeflectorTries; ++tries) {
      const int k = d_.Roll(kFormationSlotCount);
      const int p = field_.Player(k);
      const double w = Weight(k, p);
      // The lowest roll is 1, so a weight of 0 is never accepted.
      const bool accepted = w >= d_.Roll(100);
      // Each try has this small chance of ending the search with nobody credited, even when the
      // man was just accepted.
      if (d_.Roll(10000) == 1) return 0;
      if (accepted && p != 0) return p;
    }
    return 0;
  }

  Game& g_;
  FormulaDraws& d_;
  DefenceOnField field_;
  int coverMan_;
  int interceptor_;
};

}  // namespace

void FindInterceptor(Game& game, GameEnvironment& env) {
  game.result.Interceptor = 0;
  const int interceptor = InterceptorSearch(game, env).Find();
  game.result.Interceptor = interceptor;
  if (game.defense.CoverageKind.Is("MAN")) {
    // Running counts kept in env.program, beyond this one play. The test for 0 below stops a play
    // with neither interceptor nor cover man from counting as a match.
    ++env.program.ManCoverageInterceptions;
    if (interceptor != 0 && interceptor == CoverManOf(game, game.offense.BallCarrier))
      ++env.program.CoverManInterceptions;
  }
}

void FindPassDeflector(Game& game, GameEnvironment& env) {
  game.result.PassDeflector = 0;
  game.marks.DeflectorSlot = 0;
  game.marks.PassDefenderName.clear();
  const int deflector = DeflectorSearch(game, env).Find();
  // The three results were cleared above, so returning here leaves the play without a deflector.
  if (deflector == 0) return;
  const DefenceOnField field(game, game.situation.DefenseSide);
  game.result.PassDeflector = deflector;
  game.marks.DeflectorSlot = field.SlotOf(deflector);
  game.marks.PassDefenderName = TrimBlanks(field.defence.lastNames[deflector]);
}

void FindLineDeflector(Game& game, GameEnvironment& env) {
  game.statMarks.LineDeflector = 0;
  game.marks.LineDeflectorName.clear();
  FormulaDraws& d = env.draws;
  const DefenceOnField field(game, game.situation.DefenseSide);
  const PlaySide& side = field.defence;
  // A rate per sixteen games, rounded by a fresh draw.
  const auto rounded = [&d](int count, int games) { return std::floor(16 * PerGame(count, games) + 0.5 + d.Real()); };
  const auto inAny = [&side](int player, int first, int last) {
    for (int f = first; f <= last; ++f) {
      for (int k = 1; k <= kFormationSlotCount; ++k) {
        if (side.defenseLineups[f][k] == player) return true;
      }
    }
    return false;
  };

  std::array<double, kFormationSlotCount + 1> totals{};
  double sum = 0;
  for (int k = 1; k <= kFormationSlotCount; ++k) {
    const int p = field.Player(k);
    const PlayerStatLine& real = Line(side, StatsKindCode::RealSeason, p);
    double w = 0;
    if (k <= field.LineCount()) {
      // The fresh draw can lift a rate by one: 8 in 16 games comes to 8.45 plus the draw, so 8 or
      // 9. Even a count of 0 becomes 1 when the draw is 0.5 or more, which for deflections adds
      // 600.
      const double sacks = rounded(real.sacks, real.games);
      const double deflections = rounded(real.passesDeflected, real.games);
      w = 2 * sacks + 600 * deflections + 1;
    }
    // Replaces a lineman's weight rather than adding to it, so a blitzer counts by his sacks
    // alone, whatever his slot.
    if (Blitzes(game, p)) w = rounded(real.sacks, real.games);
    if (HoldsPlayer(side, p) && w > 0) {
      // Each group of formations he is missing from doubles his weight: a man who stands only in
      // formation 1 misses two groups and counts four times.
      if (!inAny(p, 1, 2)) w *= 2;
      if (!inAny(p, 4, 6)) w *= 2;
      if (!inAny(p, 7, 8)) w *= 2;
    }
    if (!HoldsPlayer(side, p)) w = 0;
    sum += w;
    // Running totals, so a slot without weight repeats the total before it and cannot be picked.
    totals[static_cast<std::size_t>(k)] = sum;
  }
  if (sum <= 0) return;
  totals[kFormationSlotCount] = std::min(sum, static_cast<double>(kMaxDrawTotal));
  const int r = d.Roll(static_cast<std::int16_t>(totals[kFormationSlotCount]));
  int deflector = 0;
  for (int k = 1; k <= kFormationSlotCount && deflector == 0; ++k) {
    // With totals 5, 5 and 9, a roll of 4 takes the first slot and 5 to 8 the third. A roll equal
    // to the whole sum passes every slot and is settled by the walk back below.
    if (totals[static_cast<std::size_t>(k)] > r) deflector = field.Player(k);
  }
  if (deflector == 0) {
    // The cut last total can leave the draw past every slot: the last
    // weighted defender batted it.
    for (int k = kFormationSlotCount; k >= 1 && deflector == 0; --k) {
      const double before = k > 1 ? totals[static_cast<std::size_t>(k - 1)] : 0;
      if (totals[static_cast<std::size_t>(k)] > before) deflector = field.Player(k);
    }
  }
  // A sum above 0 means some slot has weight, and only slots that hold a player get any, so the
  // deflector is a real roster slot here.
  game.statMarks.LineDeflector = deflector;
  game.marks.LineDeflectorName = TrimBlanks(side.lastNames[deflector]);
}

}  // namespace fb
