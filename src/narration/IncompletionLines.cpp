/*
 * Puts into words how a pass failed or was touched on its way: thrown away, overthrown, dropped,
 * broken up, or batted at the line, where it may still end as a catch or an interception. The
 * builders talk to one another through the flags in game.marks.pass and the fields of game.result,
 * so a flag set while telling the throw changes what the catch attempt and the intended-receiver
 * line say later. Two generators are in use: env.draws belongs to the game and often decides which
 * story is told, while game.narrationDraws mainly picks the wording. Game draws are mostly taken
 * before the conditions they are combined with, so reordering or short-circuiting them shifts the
 * draws that follow. DescribeIncompletion has to run before DescribeCatchAttempt, because it
 * clears and then decides PassThrownAway, which the latter reads first.
 */
#include "narration/IncompletionLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/CreditDefenders.h"
#include "narration/CompletionLines.h"
#include "narration/CrowdCues.h"
#include "narration/InterceptionLines.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PassTelling.h"
#include "narration/PocketLines.h"
#include "engine/ResultMarks.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

using pass_telling::CarrierName;
using pass_telling::IsOneOf;
using pass_telling::PasserName;
using pass_telling::Phrase;
using pass_telling::ShortPlayByPlay;
using pass_telling::Teller;

namespace {

// Phrase numbers handed to pass_telling::Phrase; they must agree with the phrase table that
// function reads.
constexpr int kIncompletionLinesPhraseBadThrow = 7;
constexpr int kIncompletionLinesPhraseInterceptedBy = 15;
constexpr int kPhraseDroppedThePass = 18;
constexpr int kPhraseDeflectedBy = 19;
constexpr int kPhraseBatsItDown = 76;
constexpr int kPhraseKnockedDownBy = 77;
constexpr int kIncompletionLinesPhraseBadThrowBy = 83;
constexpr int kPhraseTippedIt = 85;
constexpr int kPhraseWithAGreatCatch = 87;
constexpr int kPhraseBobblesTheBall = 88;
constexpr int kIncompletionLinesPhrasePickedItOff = 89;
constexpr int kPhraseDroppedIt = 90;
constexpr int kPhraseGreatCatchBy = 8;
constexpr int kPhraseIncomplete = 176;

// Sound number put on the current line when the home side, on defence, intercepts a batted ball.
constexpr int kEffectCheer = 60;
// Rules before this year spot an incomplete fourth-down pass into the end
// zone on the 20.
constexpr int kEndZoneSpotRulesEnd = 1975;
// Statistics lines stored before this byte (the 2012 season) lack the
// penalty tendency, so the plea reads the cover man's rating instead.
constexpr int kTendencySeasonByte = 162;
// Passes thrown his way, this season and this game, before his routes are
// called predictable.
constexpr int kPredictableTargets = 39;
// The two length limits are compared differently: a miscommunication line of 43 characters is
// already split, while a throw-away line of exactly 40 still stands.
constexpr std::size_t kMiscommunicationRoom = 43;
constexpr std::size_t kThrowAwayRoom = 40;
// Names must be longer than these limits to be used, so a cover name needs four characters in the
// coverage line and five in the sideline plays. An empty name fails both tests.
constexpr std::size_t kCoverNameRoom = 3;
constexpr std::size_t kOutOfBoundsNameRoom = 4;

std::string IncompletionLinesTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// A passer slot outside 1 to kMaxPlayerSlot yields a shared default block, so callers can read
// ratings and statistics without testing for a passer first.
const PlayerBlock& PasserBlock(const Game& game) {
  static const PlayerBlock kNobody{};
  const int passer = game.snap.Passer;
  return passer >= 1 && passer <= kMaxPlayerSlot ? game.Offense().players[passer] : kNobody;
}

bool IncompletionLinesShown(const Game& game) { return !game.modes.InstantMode; }

// The cue is skipped when the teller is quiet or the game runs in instant mode, so the crowd does
// not react to a line nobody is shown.
void IncompletionLinesCatchCrowdCue(Game& game, GameEnvironment& env, const Teller& t) {
  if (!t.Quiet() && IncompletionLinesShown(game)) SetCatchCrowdCue(game, env);
}

// Builders the short play-by-play leaves silent; they decide all the same.
Teller QuietWhenShort(Game& game, GameEnvironment& env) { return Teller(game, ShortPlayByPlay(env)); }

int IncompletionLinesCoverMan(const Game& game) { return credit::CoverManOf(game, game.offense.BallCarrier); }

bool CoverManBlitzes(const Game& game) { return credit::Blitzes(game, IncompletionLinesCoverMan(game)); }

// The cover man's records, or none when nobody covers the receiver.
const PlayerBlock* CoverManBlock(const Game& game) {
  // The slot is checked with HoldsPlayer before it is used as an index. Callers have to handle the
  // null result; those here treat it as a rating, an interception count or a chance of 0.
  const int cover = IncompletionLinesCoverMan(game);
  return credit::HoldsPlayer(game.Defense(), cover) ? &game.Defense().players.at(cover) : nullptr;
}

// A slot outside 1 to kMaxPlayerSlot gives an empty string instead of an index error.
std::string DefenceLastName(const Game& game, int player) {
  if (player < 1 || player > kMaxPlayerSlot) return {};
  return IncompletionLinesTrimmed(game.Defense().lastNames.at(player));
}

// "he" when the current line already begins or ends with the passer's name.
std::string IncompletionLinesPasserWord(const Game& game, const Teller& t) {
  // The answer depends on the line current at the moment of the call, so BadThrow asks for it
  // after DescribeNoOpenReceiver has spoken, not before.
  const CastName& passer = PasserName(game);
  const std::string line = t.Trimmed();
  if (!passer.empty() && (line.starts_with(passer) || line.ends_with(passer))) return "he";
  return passer.str();
}

// The target stands in one of the formation's wide-receiver slots.
bool TargetIsWideOut(const Game& game) {
  // Slots count the backs first and the wide receivers after them. With 2 backs and 3 wide
  // receivers, slots 3 to 5 qualify, while 2 (a back) and 6 do not.
  const FormationTables& t = kFormationTables;
  const std::size_t formation =
      static_cast<std::size_t>(std::clamp(game.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns));
  const int backs = t.formationRBCount[formation];
  const int slot = game.matchups.CarrierSlot;
  return slot > backs && slot <= backs + t.formationWRCount[formation];
}

// The case both sideline plays of a catch attempt need.
bool SidelineCatchPossible(const Game& game) {
  // Both plays name or imply a man near the sideline, hence the OUT route to a wide receiver. A
  // hard catch, a breakup, a drop, a throw-away or a blitzing cover man would contradict the
  // story.
  const PassNarrationMarks& p = game.marks.pass;
  const PlayResult& r = game.result;
  return game.offense.PassRoute.Is("OUT") && TargetIsWideOut(game) && p.DifficultCatchFlag == 0 &&
         r.PassBrokenUp == 0 && r.PassThrownAway == 0 && !r.PassDropped && !CoverManBlitzes(game) &&
         p.CoverManName.size() > kOutOfBoundsNameRoom;
}

void NobodyThere(Game& game, GameEnvironment& env, Teller& t) {
  PassNarrationMarks& p = game.marks.pass;
  LocalDraws& w = game.narrationDraws;
  p.OutcomeToldFlag = 1;
  const int r = w.Roll(10);
  t.Add(r <= 2   ? "no receiver near it"
        : r <= 4 ? "nobody near it"
        : r <= 6 ? "nobody in the vicinity"
                 : "nobody there");
  t.Add(w.Roll(10) <= 2 ? "incomplete" : "and it falls incomplete");

  // The penalty tendency stands in for the passer's habit of throwing the ball away. The value is
  // the highest draw out of 20 that passes: "+" passes on 1, "-" on up to 10, and other marks on
  // up to 5.
  const std::string& mark = PasserBlock(game).player.penaltyTendency;
  const int tendency = mark == "+"sv ? 1 : mark == "-"sv ? 10 : 5;
  if (tendency >= env.draws.Roll(20)) {
    // This is a change to the play's result, not just wording: DescribeCatchAttempt then says no
    // more than "incomplete", and DescribeIntendedReceiver stays silent.
    game.result.PassThrownAway = 1;
    if (w.Roll(2) == 1)
      t.Add(w.Roll(10) <= 3 ? "looks like " + PasserName(game) + " just threw it away"
                            : "looks like he just threw it away");
  }

  // The mix-up is an alternative explanation, so it is left out when the ball was thrown away or
  // when a hit on the passer has already been told.
  if (game.result.PassThrownAway == 0 && p.QBHitToldOnThrow == 0 && w.Roll(2) == 1) {
    const CastName& passer = PasserName(game);
    const CastName& carrier = CarrierName(game);
    std::string line = w.Roll(10) <= 2 ? "miscommunication between " + passer + " and " + carrier
                                       : passer + " and " + carrier + " were not on the same page";
    // The "same page" wording has 31 characters besides the names, so names totalling 12 reach 43
    // and the line is split. The "miscommunication" wording has 30 and splits at 13. After a split
    // the "same page" wording is used whichever was drawn.
    if (line.size() >= kMiscommunicationRoom) {
      t.Add({passer, " and ", carrier});
      t.Add("were not on the same page");
    } else {
      t.Add(line);
    }
  }
}

void Overthrown(Game& game, Teller& t) {
  LocalDraws& w = game.narrationDraws;
  // More blitzers make an open receiver likelier: with 2 of them, draws of 1 and 2 pass. Either
  // this, the coin or a run defence is enough for the remark.
  const bool blitz = game.defense.BlitzerCount >= w.Roll(4);
  const bool coin = w.Roll(2) == 1;
  if (blitz || coin || game.defense.DefensivePlayCall.Is("RUN"))
    t.Add(w.Roll(3) == 1 ? "he's wide open!" : "he's open");
  t.Add("incomplete");
  if (w.Roll(2) == 1) {
    // "incomplete" is overwritten and then added again, so that "overthrown" comes before it. In
    // the other branch it stays where it is and the explanation follows.
    t.Replace("overthrown");
    t.Add("incomplete");
  } else {
    t.Add(CarrierName(game) + " had a step on " + game.marks.pass.CoverManName);
    t.Add("but the ball was overthrown");
  }
  // Records that the outcome has been told, for builders that would otherwise tell it again.
  game.marks.pass.OutcomeToldFlag = 1;
}

void BadThrow(Game& game, GameEnvironment& env, Teller& t) {
  PassNarrationMarks& p = game.marks.pass;
  PlayResult& r = game.result;
  const GameSituation& s = game.situation;
  FormulaDraws& d = env.draws;
  LocalDraws& w = game.narrationDraws;

  const int k = w.Roll(10);
  std::string line = k <= 4   ? Phrase(game, kIncompletionLinesPhraseBadThrowBy) + " " + PasserName(game)
                     : k <= 7 ? Phrase(game, kIncompletionLinesPhraseBadThrow)
                              : std::string("bad pass");
  // A leaping catch style cannot follow a low ball, so a phrase beginning with "low" is forced to
  // "high throw". Other phrases change on one draw in three.
  if (p.CatchStyle == "LEAP"sv && (w.Roll(3) == 1 || line.starts_with("low"))) line = "high throw";
  t.Add(line);

  // The coin is drawn even when there was no scramble, which keeps the game's draw count the same
  // on both paths.
  const bool scrambleCoin = d.Roll(2) == 1;
  bool thrownAway = game.flow.PassSafeOption == 1 || (p.ScrambleFlag && scrambleCoin);
  const bool halfEnding = s.ClockSeconds < 30 && (s.Quarter == 2 || s.Quarter >= 4);
  // Without a scramble the throw-away is cancelled, so PassSafeOption merely spares a scrambling
  // passer the coin. The other vetoes are plays where giving the ball up makes no sense or did not
  // happen: fourth down, a Hail Mary, a caught, intercepted or broken-up ball, a must-pass option,
  // or under 30 seconds in the second quarter or from the fourth on.
  if (!p.ScrambleFlag || IsMark(r.PassResult, 'I') || IsMark(r.PassResult, 'C') || r.PassBrokenUp == 1 ||
      game.offense.QBMustPassOption || game.offense.OffensivePlayCall.Is("HAILMARY") || halfEnding ||
      p.DifficultCatchFlag == 1 || s.Down == 4)
    thrownAway = false;
  if (thrownAway) {
    r.PassThrownAway = 1;
    // The teller steps back from the bad-throw line first, so that the throw-away story takes its
    // place instead of following it.
    t.StepBack();
    DescribeNoOpenReceiver(game, env);
    const std::string who = IncompletionLinesPasserWord(game, t);
    const int j = w.Roll(10);
    std::string away = j <= 3   ? who + " just threw it away"
                       : j <= 5 ? "thrown away in the direction of " + CarrierName(game)
                                : who + " threw it away";
    // "thrown away in the direction of " takes 32 characters, so a receiver's name of 9 makes 41
    // and falls back to the shorter wording.
    if (away.size() > kThrowAwayRoom) away = who + " just threw it away";
    t.Add(away);
  }

  // The limit moves with the draw: a draw of 3 sets it at 13, so a ball spotted on the 12
  // qualifies and one on the 13 does not.
  const bool nearGoal = s.BallSpot < d.Roll(10) + 10;
  if (IsOneOf(game.offense.PassRoute, {"CROSS", "SLANT", "OUT", "HITCH", "FLY"}) && nearGoal) {
    t.Add("through the back of the end zone");
    // This mark rules out the flag hint below. It also keeps DescribeCatchAttempt from taking its
    // early exit for a thrown-away pass.
    r.ThrownOutOfEndZone = 1;
  }

  // Both coins are drawn up front. With PassSafeOption off the first one suffices; with it on, the
  // second must hold too, which halves the chance of a hint.
  const bool hintCoin = d.Roll(10) == 1;
  const bool safeCoin = d.Roll(2) == 1;
  if (hintCoin && (game.flow.PassSafeOption == 0 || safeCoin) && r.ThrownOutOfEndZone == 0) {
    game.penalty.FlagHintSeen = 1;
    const std::string team = IncompletionLinesTrimmed(game.Defense().team.city);
    const int h = w.Roll(10);
    t.Add(h <= 3   ? std::string("we may see a flag on that one!")
          : h == 4 ? team + " is asking for a flag!"
                   : team + " wants a flag!");
  }
}

// The receiver's reach at a pass he cannot hold.
void FailedReach(Game& game, Teller& t) {
  // A draw of 2 has no case of its own and shares the default wording with the draws from 6 up.
  LocalDraws& w = game.narrationDraws;
  switch (w.Roll(10)) {
    case 1:
      t.Add("but he can't make the catch");
      break;
    case 3:
      t.Add("but he can't pull it in");
      break;
    case 4:
      t.Add("just out of reach");
      break;
    case 5:
      t.Add("but he can't reach it");
      break;
    default:
      t.Add("but he can't come up with it");
      break;
  }
  // One time in fifteen a dive on a catchable ball gets a false ending: the failed reach is
  // replaced by a catch, which the next line takes back. The coin is rolled before the conditions
  // are tested, so the wording generator advances either way.
  const bool coin = w.Roll(15) == 1;
  if (game.marks.DivingCatch == 1 && !game.result.BadThrow && coin) {
    switch (w.Roll(10)) {
      case 1:
        t.Replace("and he makes the catch!");
        break;
      case 2:
        t.Replace("he's got it!");
        break;
      case 3:
        t.Replace("he caught it!");
        break;
      case 4:
        t.Replace("great catch!");
        break;
      case 5:
        t.Replace({CarrierName(game), " ", Phrase(game, kPhraseWithAGreatCatch)});
        break;
      default:
        t.Replace("and makes the catch!");
        break;
    }
    t.Add(w.Roll(10) <= 3 ? "but he lost it when he hit the ground" : "but hit the ground and lost it");
  }
  t.Add("incomplete");
}

// A defender nearly intercepts; half the time the pass is then a bad one.
bool NearInterception(Game& game, GameEnvironment& env, Teller& t) {
  // The coin is rolled before the tests, so a call costs the game's generator one draw even when
  // it returns false. The result tells Incomplete not to add its own story of two men having the
  // ball.
  const PassNarrationMarks& p = game.marks.pass;
  PlayResult& r = game.result;
  LocalDraws& w = game.narrationDraws;
  const bool coin = env.draws.Roll(10) == 1;
  if (p.DifficultCatchFlag != 0 || p.ReceiverHitFlag != 0 || r.PassDropped || CoverManBlitzes(game) || !coin)
    return false;
  // BadThrow has effects further on: DescribeCatchAttempt will not tell a completed catch out of
  // bounds, and Incomplete keeps to the plain "incomplete" where it would use a phrase.
  if (env.draws.Roll(2) == 1) r.BadThrow = true;
  const std::string defender = DefenceLastName(game, IncompletionLinesCoverMan(game));
  game.marks.DefenderName = defender;
  t.Add(defender + (w.Roll(2) == 1 ? " leaps" : " dives"));
  switch (w.Roll(10)) {
    case 1:
    case 2:
      t.Add("but he can't come up with it");
      break;
    case 3:
      t.Add("but he can't pull it in");
      break;
    case 4:
    case 5:
      t.Add("just out of reach");
      break;
    case 6:
      t.Add("but he can't reach it");
      break;
    case 7:
    case 8:
      t.Add("but he can't make the interception");
      break;
    default:
      t.Add("but he can't make the pick");
      break;
  }
  const PlayerBlock* cover = CoverManBlock(game);
  const int interceptions = cover != nullptr ? cover->realSeason.interceptions : 0;
  const bool oneLine = w.Roll(10) == 1;
  // Poor hands are likelier for a man with few interceptions in his real season. With 3 of them a
  // draw of 3 is needed, and with 4 even that fails.
  const bool handsOfStone = w.Roll(3) >= interceptions;
  const bool stoneCoin = w.Roll(5) == 1;
  if (oneLine || (handsOfStone && stoneCoin)) {
    // Two lines have been told by now, the leap or dive and the miss. Stepping back and then
    // replacing puts the one drop line in their place.
    t.StepBack();
    const int k = w.Roll(10);
    t.Replace((k == 1   ? "bobbled and dropped by "
               : k <= 3 ? "dropped by "
                        : "right through the hands of ") +
              defender + "!");
  }
  return true;
}

void PredictableRoutes(Game& game, Teller& t) {
  // The remark is made once per side and receiver: told is a reference into game.tables, so
  // setting it below lasts beyond this play.
  const int side = game.situation.OffenseSide;
  const int receiver = game.offense.BallCarrier;
  if (receiver < 1 || receiver > kMaxPlayerSlot) return;
  PlaySide& offense = game.Offense();
  std::uint8_t& told = game.tables.PredictableRoutesTold[side][receiver];
  const int depthClass = offense.lossFactors.RouteDepthClass[receiver];
  // Season and game targets are added together, and at least 40 are needed. That also guarantees
  // the division below a positive divisor.
  const int targets = offense.players[receiver].replaySeason.passTargets + offense.gameStats[receiver].passTargets;
  if (told != 0 || depthClass < 3 || targets <= kPredictableTargets) return;
  const auto shortTargets = [](const PlayerPlayKindStats& kinds) {
    // The first two entries of the first byte table are counted as the short targets; season and
    // game figures are added in the same way as the total.
    return kinds.byteTables[0][0] + kinds.byteTables[0][1];
  };
  const double x = static_cast<double>(shortTargets(offense.players[receiver].playKindStats) +
                                       shortTargets(offense.gamePlayKindStats[receiver])) /
                   targets;
  // The deeper the depth class, the smaller the short share must be: below 0.15 for class 3 and
  // 0.08 for class 4. With 40 targets, 5 short ones (0.125) are enough for class 3, but class 4
  // needs 3 or fewer (0.075).
  if (x < 0.15 - 0.07 * (depthClass - 3)) {
    t.Add({CarrierName(game), " is running predictable routes(downfield)"});
    told = 1;
  }
  // At the other end, 35 short targets of 40 give 0.875 and pass. The call must be SHORT as well,
  // so that the remark fits the play just seen.
  if (x > 0.85 && game.offense.OffensivePlayCall.Is("SHORT")) {
    t.Add({CarrierName(game), " is running predictable routes(short)"});
    told = 1;
  }
}

void Incomplete(Game& game, GameEnvironment& env, Teller& t, bool nearInterception) {
  PassNarrationMarks& p = game.marks.pass;
  const PlayResult& r = game.result;
  LocalDraws& w = game.narrationDraws;
  const std::string& cover = p.CoverManName;

  if (p.ReceiverHitFlag == 1 && !r.PassDropped) {
    const int k = w.Roll(10);
    t.Add(k == 1 ? "and he knocked the ball out" : k == 2 ? "he knocked the ball out" : "the ball is knocked loose");
  }

  const int k = w.Roll(10);
  // After a dive, a leap or a bad throw the draws of 2 and 3 give the bare word instead of a
  // phrase from the table.
  const bool plain = game.marks.DivingCatch == 1 || game.marks.LeapingCatch == 1 || r.BadThrow;
  if (k == 1) {
    t.Add("that's incomplete");
  } else if (k <= 3) {
    t.Add(plain ? std::string("incomplete") : Phrase(game, kPhraseIncomplete));
  } else {
    t.Add(k == 4 ? "incomplete pass" : "incomplete");
  }

  if (p.ReceiverHitFlag == 1) {
    const bool coin = w.Roll(3) == 1;
    const PlayerBlock* block = CoverManBlock(game);
    const int rating = block != nullptr ? block->ratings.passDefenseRating : 0;
    // The rating is tested against the draw plus 3: a rating of 7 passes on draws up to 4. The
    // fluke lets a man with a low rating, or none, through once in a hundred, but the coin must
    // still hold.
    const bool rated = rating >= w.Roll(8) + 3;
    const bool fluke = w.Roll(100) == 1;
    if (coin && (rated || fluke)) {
      const int h = w.Roll(10);
      t.Add(h <= 2   ? "what a shot by " + cover + "!"
            : h == 3 ? cover + " delivered a big hit!"
            : h == 4 ? "big time hit by " + cover + "!"
                     : "what a hit by " + cover + "!");
    }
  }

  const bool bothCoin = env.draws.Roll(100) == 1;
  // The story needs two men at the ball and an undecided catch, so a hit, leap, dive, drop,
  // blitzing cover man or near interception excludes it. It replaces the "incomplete" line and
  // ends with its own ruling.
  if (bothCoin && !nearInterception && p.CoverageRemark > 1 && p.ReceiverHitFlag == 0 && game.marks.LeapingCatch == 0 &&
      game.marks.DivingCatch == 0 && !r.PassDropped && !CoverManBlitzes(game)) {
    p.ReceiverNamedFlag = 1;
    t.Replace({CarrierName(game), " and ", cover, " both have it!"});
    t.Add(w.Roll(2) == 1 ? cover + " pulled it away" : "wrestled away by " + cover);
    // The defence's colours are cued for the coming lines as well, so they have to be switched
    // back once the ruling is told.
    t.SetDisplayCode(kDefenseColoursCode);
    t.CueLinesToCome(kDefenseColoursCode);
    t.Add("it's ruled incomplete");
    t.SetDisplayCode(kOffenseColoursCode);
    t.CueLinesToCome(kOffenseColoursCode);
  }

  // A depth equal to or beyond the ball spot means the pass reached the end zone: from the 12, a
  // depth of 12 counts and 11 does not.
  if (env.rules.RulesYear < kEndZoneSpotRulesEnd && game.situation.Down == 4 &&
      game.matchups.PassDepth >= game.situation.BallSpot)
    t.Add("they'll spot the ball on the 20");

  PredictableRoutes(game, t);
}

// The interference plea's chance for the cover man, in per cent.
int PleaChance(const Game& game, int pressDraw) {
  const PlayerBlock* cover = CoverManBlock(game);
  // Without a cover man there is nobody to accuse, so the chance is 0.
  if (cover == nullptr) return 0;
  const std::string tendency = IncompletionLinesTrimmed(cover->player.penaltyTendency);
  int chance = 25;
  // The base chance is 25. A "-" raises it to 45, or to 30 when the defence's level code is "D",
  // and a "+" lowers it to 7.
  if (tendency == "-"sv) chance = IncompletionLinesTrimmed(game.Defense().team.levelCode) == "D"sv ? 30 : 45;
  if (tendency == "+"sv) chance = 7;
  // For older lines without a tendency, a better cover man is accused less: a rating of 12 gives
  // 25 + 3 - 6 = 22. Halves round to the even number by default, so a rating of 5 takes off 2, not
  // 3.
  if (cover->realSeason.seasonYearByte < kTendencySeasonByte && tendency.empty())
    chance = chance + 3 - static_cast<int>(std::nearbyint(cover->ratings.passDefenseRating / 2.0));
  // The bonus goes to "-" men alone, taking 45 to 60 or 30 to 45. The caller supplies the draw, so
  // that it is spent even when there is no cover man.
  if (cover->ratings.passRushRating >= pressDraw && tendency == "-"sv) chance += 15;
  return chance;
}

}  // namespace

// Tries the stories from the most specific to the most general and tells the first that fits;
// BadThrow takes what is left. Each block rolls its game draws before testing the play, so a story
// passed over has used up its draws all the same. Moving a block changes both the priority and the
// later rolls.
void DescribeIncompletion(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  PlayResult& r = game.result;
  FormulaDraws& d = env.draws;
  Teller t = QuietWhenShort(game, env);
  // Cleared at the start because NobodyThere and BadThrow set it when they settle on a throw-away;
  // a value left over would cut DescribeCatchAttempt short.
  r.PassThrownAway = 0;

  // Right to a defender.
  {
    const bool coin = d.Roll(3) == 1;
    const bool chance = d.Roll(3) == 1;
    const PlayerStatLine& passer = PasserBlock(game).realSeason;
    // The interception rate is held against a random bar that starts at 0.02. With 10
    // interceptions in 400 attempts the rate is about 0.025, which beats the bar of 0.024 set by a
    // draw of 0.05. The added 0.1 avoids dividing by zero when there are no attempts.
    const bool prone = passer.interceptionsThrown / (passer.passAttempts + 0.1) > 0.02 + 0.08 * d.Real();
    if (IsMark(r.PassResult, 'I') && coin && p.QBHitToldOnThrow == 0 && p.FloaterTold == 0 && r.PassBrokenUp == 0 &&
        (chance || prone)) {
      const std::string line = "he threw it right to " + game.marks.DefenderName + "!";
      if (p.ReceiverNamedFlag == 0) {
        t.Add(line);
      } else {
        // Once the receiver has been named, the current line is overwritten, so the pass is not
        // told as going to two different men.
        t.Replace(line);
      }
      p.OutcomeToldFlag = 1;
      t.SetDisplayCode(kDefenseColoursCode);
      t.CueLinesToCome(kDefenseColoursCode);
      DescribeInterceptionReturn(game, env);
      return;
    }
  }

  // Hit as he threw.
  {
    // Passes on draws below 8. When it fails, the play falls through to the stories below even
    // though the hit has been told.
    const bool coin = d.Roll(10) < 8;
    if (IsMark(r.PassResult, 'X') && p.QBHitToldOnThrow == 1 && r.PassBrokenUp == 0 && coin) {
      p.OutcomeToldFlag = 1;
      t.Replace(game.narrationDraws.Roll(10) <= 2 ? "and it lands incomplete" : "and it falls incomplete");
      return;
    }
  }

  // Nobody there.
  {
    const bool coin = d.Roll(100) <= 60;
    const GameSituation& s = game.situation;
    // This story suits a pass with no target named so far. It is held back from the fourth quarter
    // on when 180 seconds or fewer remain.
    if (IsMark(r.PassResult, 'X') && p.ReceiverNamedFlag == 0 && p.ReceiverHitFlag == 0 && r.PassBrokenUp == 0 &&
        p.DifficultCatchFlag == 0 && game.offense.OffensivePlayCall.IsOneOf({"SHORT", "MEDIUM", "LONG", "BOMB"}) &&
        !game.offense.PassRoute.Is("SHOVEL") && (s.ClockSeconds > 180 || s.Quarter < 4) && coin) {
      NobodyThere(game, env, t);
      return;
    }
  }

  // Overthrown.
  {
    const bool coin = d.Roll(2) == 1;
    // Unlike the block above, this needs the receiver to have been named, since its lines call him
    // "he" and speak of him being open.
    if (coin && r.PassBrokenUp == 0 && IsMark(r.PassResult, 'X') && p.ReceiverNamedFlag == 1 &&
        game.offense.OffensivePlayCall.IsOneOf({"LONG", "BOMB"}) && IsOneOf(game.offense.PassRoute, {"FLY", "POST"}) &&
        p.DifficultCatchFlag == 0) {
      Overthrown(game, t);
      return;
    }
  }

  BadThrow(game, env, t);
}

void DescribeCatchAttempt(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  const PlayResult& r = game.result;
  Teller t = QuietWhenShort(game, env);

  // The throw-away has already been explained, so one word closes the play. A ball out of the end
  // zone goes on to the fuller telling below.
  if (r.PassThrownAway == 1 && r.ThrownOutOfEndZone == 0) {
    t.Add("incomplete");
    return;
  }
  if (p.DifficultCatchFlag == 1) {
    FailedReach(game, t);
    return;
  }

  const bool nearInterception = NearInterception(game, env, t);

  // Both sideline coins are rolled before the play is examined, and the second is reached only
  // when the first story was not told. NearInterception may have spent game draws before them.
  const bool pickCoin = env.draws.Roll(100) == 1;
  if (pickCoin && SidelineCatchPossible(game)) {
    p.OutcomeToldFlag = 1;
    p.ReceiverNamedFlag = 1;
    t.Add("intercepted by " + p.CoverManName + "!");
    // The supposed interception wears the defence's colours, and the ruling returns to the
    // offence's because the ball does not change hands.
    t.SetDisplayCode(kDefenseColoursCode);
    t.Add("but he was out of bounds");
    t.SetDisplayCode(kOffenseColoursCode);
    return;
  }

  const bool catchCoin = env.draws.Roll(10) == 1;
  if (catchCoin && p.ReceiverNamedFlag == 1 && !r.BadThrow && SidelineCatchPossible(game)) {
    p.OutcomeToldFlag = 1;
    p.ReceiverNamedFlag = 1;
    t.Add("complete");
    // The cue is set while the line still says "complete", so the crowd reacts to the catch before
    // it is taken back. A pass reaching the end zone then has that line turned into "Touchdown!".
    IncompletionLinesCatchCrowdCue(game, env, t);
    if (game.matchups.PassDepth >= game.situation.BallSpot) t.Replace("Touchdown!");
    t.Add("but he was out of bounds");
    return;
  }

  Incomplete(game, env, t, nearInterception);
}

void DescribeDroppedPass(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  LocalDraws& w = game.narrationDraws;
  // A hit not yet told comes first, so that the drop reads as its consequence.
  if (p.ReceiverHitFlag == 1 && p.ReceiverHitTold == 0) DescribeCatchAndHit(game, env);

  Teller t = QuietWhenShort(game, env);
  const CastName& name = CarrierName(game);
  const int k = w.Roll(10);
  if (p.ReceiverNamedFlag == 0) {
    switch (k) {
      case 1:
        t.Add({name, " ", Phrase(game, kPhraseDroppedIt)});
        break;
      case 2:
        t.Add({"off the hands of ", name});
        break;
      case 3:
        t.Add({"dropped by ", name});
        break;
      case 4:
        t.Add({"right through the hands of ", name});
        break;
      case 5:
        t.Add({"it's dropped by ", name});
        break;
      case 6:
      case 7:
        t.Add({name, " bobbles it"});
        // BobbleFlag brings on the follow-up about losing the ball below, and it later silences
        // DescribeIntendedReceiver, since the receiver has been dealt with.
        p.BobbleFlag = 1;
        break;
      case 8:
        t.Add({"in and out of the hands of ", name});
        break;
      default:
        t.Add({name, " dropped it"});
        break;
    }
  } else if (k <= 2) {
    t.Add("he dropped it");
  } else if (k == 3) {
    t.Add("he couldn't hang on");
  } else if (k <= 6) {
    t.Add(Phrase(game, kPhraseBobblesTheBall));
    p.BobbleFlag = 1;
  } else if (k <= 8) {
    t.Add("right through his hands");
  } else {
    t.Add(Phrase(game, kPhraseDroppedThePass));
  }

  if (p.BobbleFlag == 1) {
    const int j = w.Roll(10);
    t.Add(j <= 2   ? "but can't hold on"
          : j == 3 ? "and he lost the handle"
          : j == 4 ? "and he can't hold on"
          : j == 5 ? "and he lost it"
                   : "but he can't hold on");
  }
  // If the catch was already announced, a plain drop would contradict it, so the last line is
  // replaced by one that takes the catch back.
  if (p.CatchAnnouncedFlag == 1) t.Replace(w.Roll(10) <= 2 ? "and the hit jarred it loose" : "and he can't hang on");
}

void DescribePassBreakup(Game& game, GameEnvironment& env) {
  const CallWord& call = game.offense.OffensivePlayCall;
  // Fake kicks leave before any draw is made, so they do not move either generator.
  if (call.IsOneOf({"FAKEPASS-HOLDER", "FAKERUN-KICKER", "FAKERUN-HOLDER"})) return;
  PassNarrationMarks& p = game.marks.pass;
  const PlayResult& r = game.result;
  FormulaDraws& d = env.draws;
  LocalDraws& w = game.narrationDraws;
  Teller t = QuietWhenShort(game, env);
  const std::string& deflector = game.marks.PassDefenderName;

  // The cover man jumps the route.
  const bool jumpChance = d.Roll(100) < 36;
  if (jumpChance && IsMark(r.PassResult, 'X') && !p.CoverManName.empty() && p.FloaterTold == 0 &&
      p.DifficultCatchFlag == 0 && p.ReceiverHitFlag == 0 && !r.BadThrow) {
    // Rolled only once the play qualifies, unlike jumpChance above it. A near interception ends
    // the telling here, without the route being examined.
    if (d.Roll(10) == 1) {
      t.Add("deflected and nearly intercepted by " + p.CoverManName);
      return;
    }
    // SHORT and MEDIUM calls qualify outright and a LONG one needs this coin, but it is rolled for
    // all three.
    const bool longCoin = d.Roll(2) == 1;
    if ((call.IsOneOf({"SHORT", "MEDIUM"}) || (call.Is("LONG") && longCoin)) &&
        IsOneOf(game.offense.PassRoute, {"OUT", "CROSS", "SLANT", "IN", "HITCH"})) {
      DescribeDefenderJumpsRoute(game, env);
      const int k = w.Roll(10);
      t.Add(k <= 2   ? "and bats it away"
            : k <= 4 ? "and swats it away"
            : k <= 6 ? "and tips it away"
                     : "and knocks it down");
      bool sixTheOtherWay = false;
      // Once in thirty the breakup becomes a pick that is lost again. The remark about six points
      // requires a SHORT call and a further coin; otherwise the telling ends with "incomplete".
      if (w.Roll(30) == 1) {
        t.Replace("and picked it off!");
        t.SetDisplayCode(kDefenseColoursCode);
        t.Add("but he can't hang on!");
        t.SetDisplayCode(kOffenseColoursCode);
        sixTheOtherWay = call.Is("SHORT") && w.Roll(2) == 1;
      }
      t.Add(sixTheOtherWay ? "that would have been 6 the other way!" : "incomplete");
      p.OutcomeToldFlag = 1;
      return;
    }
  }

  // The breakup itself. Its draw also decides whether a completion still
  // names the receiver, so it comes from the game's generator.
  t.Add("");
  // An empty line is opened first and its number kept, and the branches below fill it with
  // Replace. Adding there instead would leave a blank line and a PassBreakupLine pointing at it.
  if (!t.Quiet()) game.marks.PassBreakupLine = game.narration.LineCount();
  const int k = d.Roll(20);
  // A false completion: "complete" is announced with its crowd cue and then withdrawn. It needs an
  // incomplete result, because a real catch or interception is still to be told.
  if (k == 1 && IsMark(r.PassResult, 'X')) {
    t.Replace("complete");
    IncompletionLinesCatchCrowdCue(game, env, t);
    const int a = w.Roll(10);
    t.Add(a == 1 ? "wait a minute!" : a == 2 ? "maybe not!" : "no!");
    const int b = w.Roll(10);
    t.Add(b == 1 ? deflector + " broke it up!" : b == 2 ? deflector + " ripped it out!" : "broken up by " + deflector);
    return;
  }
  if (k == 1) {
    t.Replace({"deflected by ", deflector});
    // Clearing the flag lets the catch that follows name the receiver afresh after the deflection.
    if (IsMark(r.PassResult, 'C')) p.ReceiverNamedFlag = 0;
  } else if (k <= 5) {
    t.Replace({deflector, " ", Phrase(game, kPhraseTippedIt)});
  } else if (k <= 9) {
    t.Replace({Phrase(game, kPhraseDeflectedBy), " ", deflector});
  } else if (k <= 11) {
    t.Replace({"broken up by ", deflector});
  } else if (k <= 18) {
    t.Replace({"tipped by ", deflector});
  } else {
    t.Replace({"deflected by ", deflector});
    // The helmet wording needs a recorded deflector who is also the receiver's cover man, and even
    // then comes up once in a hundred.
    if (w.Roll(100) == 1 && r.PassDeflector != 0 && r.PassDeflector == IncompletionLinesCoverMan(game))
      t.Replace(w.Roll(10) <= 3 ? "off the helmet of " + deflector + "!" : "off the back of " + deflector + "'s head!");
  }

  // In the air.
  const int odds = IsMark(r.PassResult, 'I') ? 10 : IsMark(r.PassResult, 'X') ? 30 : IsMark(r.PassResult, 'C') ? 100 : 0;
  // Chances are 1 in 10 before an interception, 1 in 30 for an incompletion and 1 in 100 before a
  // catch. Other results have odds of 0 and leave before the roll.
  if (odds == 0 || w.Roll(static_cast<std::int16_t>(odds)) != 1) return;
  // Half the time the ball's flight is added as a new line; otherwise the breakup line itself is
  // reworded.
  if (w.Roll(2) == 1) {
    const int a = w.Roll(10);
    t.Add(a <= 2 ? "in the air" : a == 3 ? "up in the air" : "high in the air!");
    return;
  }
  switch (w.Roll(10)) {
    case 1:
      t.Replace({"tipped up by ", deflector});
      break;
    case 2:
      t.Replace({deflector, " batted it up"});
      break;
    case 3:
      t.Replace({deflector, " knocked it in the air"});
      break;
    default:
      t.Replace({"batted up by ", deflector});
      break;
  }
}

void DescribeBattedPass(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  PlayResult& r = game.result;
  FormulaDraws& d = env.draws;
  LocalDraws& w = game.narrationDraws;
  Teller t = QuietWhenShort(game, env);
  const CallWord& call = game.offense.OffensivePlayCall;
  const std::string& batter = game.marks.LineDeflectorName;
  const CastName& passer = PasserName(game);
  const CastName& carrier = CarrierName(game);

  const bool stripCoin = d.Roll(15) == 1;
  // The strip tale suits an incomplete pass that nobody has been credited with hurrying, because
  // it ends by crediting a hurry itself.
  if (stripCoin && !r.PasserHurried && IsMark(r.PassResult, 'X')) {
    switch (w.Roll(10)) {
      case 1:
        t.Add({batter, " ripped the ball out!"});
        break;
      case 2:
        t.Add({batter, " knocked the ball out!"});
        break;
      case 4:
        t.Add({batter, " ripped the ball loose!"});
        break;
      case 5:
        t.Add({batter, " knocked the ball loose!"});
        break;
      case 6:
      case 7:
        t.Add({"he's stripped by ", batter, "!"});
        break;
      default:
        t.Add({batter, " stripped the ball out!"});
        break;
    }
    if (w.Roll(2) == 1) {
      const int k = w.Roll(10);
      if (k <= 2) {
        t.Add({passer, " got it back"});
      } else if (k <= 4) {
        t.Add("there's a scramble for the ball!");
      } else if (k <= 6) {
        t.Add("there's a big fight for the ball!");
      } else {
        t.Add({batter, " with the recovery!"});
        t.SetDisplayCode(kDefenseColoursCode);
      }
    }
    t.Add({"but ", passer, "'s arm was coming forward"});
    t.Add("incomplete");
    // The arm was moving forward: the lineman hurried the throw rather than
    // batting it.
    r.PasserHurried = true;
    // The hurrier has to be read before PassDeflector is cleared, since that is the fallback when
    // no line deflector is recorded. Clearing BattedAtLine also lets DescribeIntendedReceiver
    // speak about this play.
    r.Hurrier = game.statMarks.LineDeflector != 0 ? game.statMarks.LineDeflector : r.PassDeflector;
    r.PassDeflector = 0;
    r.BattedAtLine = false;
    return;
  }

  t.Add({passer, " throws"});
  switch (w.Roll(10)) {
    case 1:
      t.Add({batter, " ", Phrase(game, kPhraseBatsItDown)});
      break;
    case 2:
      t.Add({Phrase(game, kPhraseKnockedDownBy), " ", batter});
      break;
    case 3:
      t.Add({"deflected at the line by ", batter});
      break;
    case 4:
      t.Add({batter, " hits it at the line"});
      break;
    case 5:
      t.Add({batter, " knocks it down!"});
      break;
    case 6:
      t.Add({"knocked down by ", batter});
      break;
    default:
      t.Add(batter + " " + pass_telling::PhraseAsDrawn(game, kPhraseBatsItDown));
      break;
  }
  const bool tipCoin = w.Roll(3) == 1;
  // A ball that is then caught or intercepted must have gone up, so the knocked-down line is
  // replaced by a tip. Other passes get the same wording on one draw in three.
  if (IsMark(r.PassResult, 'C') || IsMark(r.PassResult, 'I') || tipCoin || call.IsOneOf({"DEFLECTL", "DEFLECTQB"})) {
    switch (w.Roll(10)) {
      case 2:
        t.Replace({"batted up by ", batter});
        break;
      case 3:
        t.Replace({batter, " tipped it up"});
        break;
      case 4:
        t.Replace({batter, " tipped it at the line"});
        break;
      case 5:
        t.Replace({"hit in the air by ", batter});
        break;
      default:
        t.Replace({batter, " tipped it"});
        break;
    }
  }

  if (IsMark(r.PassResult, 'I')) {
    const std::string& defender = game.marks.DefenderName;
    // A leap here is a catch style the animation and the review read, so the
    // draw is the game's.
    switch (d.Roll(10)) {
      case 1:
        t.Add({defender, " ", Phrase(game, kIncompletionLinesPhrasePickedItOff)});
        break;
      case 2:
        t.Add({Phrase(game, kIncompletionLinesPhraseInterceptedBy), " ", defender, "!"});
        break;
      case 3:
        t.Add({defender, " leaps"});
        t.Add("and picks it off!");
        game.marks.LeapingCatch = 1;
        break;
      case 4:
        t.Add(defender + (r.InterceptionReturnYards != 0 ? " leaps" : " dives"));
        t.Add("and picks it off!");
        game.marks.LeapingCatch = 1;
        break;
      default:
        t.Add({"intercepted by ", defender, "!"});
        break;
    }
    t.SetDisplayCode(kDefenseColoursCode);
    // The cheer is for the home side's interception, so it depends on which side defends, and it
    // is left out when the line itself is not told.
    if (!t.Quiet() && game.situation.DefenseSide == pass_telling::kHomeSide)
      game.narration.Current().effectSound = kEffectCheer;
    // Once in fifty the last line of the interception becomes a struggle between the receiver and
    // his cover man, which the interceptor wins.
    if (d.Roll(50) == 1) {
      p.ReceiverNamedFlag = 1;
      t.Replace(carrier + " and " + p.CoverManName + " both have it!");
      t.Add({"wrestled away by ", defender, "!"});
    }
    // Set again because the struggle above may have added a new line after the colours were first
    // chosen.
    t.SetDisplayCode(kDefenseColoursCode);
    t.CueLinesToCome(kDefenseColoursCode);
    DescribeInterceptionReturn(game, env);
    return;
  }

  if (IsMark(r.PassResult, 'C')) {
    switch (w.Roll(10)) {
      case 1:
        t.Add({Phrase(game, kPhraseGreatCatchBy), " ", carrier});
        break;
      case 2:
        t.Add({"great catch by ", carrier, "!"});
        break;
      case 3:
      case 4:
        t.Add({"caught by ", carrier});
        break;
      case 5:
      case 6:
        t.Add({"it's caught by ", carrier});
        break;
      default:
        t.Add({carrier, " caught it"});
        break;
    }
    // On the two deflection calls the receiver's catch is reworded, replacing the line just told.
    // A catch by the passer goes on to a run when it gained 6 yards or more.
    if (call.Is("DEFLECTL")) {
      t.Replace({carrier, " caught it!"});
      t.Add("a lineman's dream!");
    } else if (call.Is("DEFLECTQB")) {
      t.Replace({"it came right back to ", carrier, "!"});
      if (r.PlayYards >= 6) DescribeAfterCatchMove(game, env);
    }
    return;
  }

  if (IsMark(r.PassResult, 'X')) {
    t.Add("incomplete");
    if (call.Is("DEFLECTL")) {
      // The closing "incomplete" gives way to an apparent catch, which the next lines take back.
      t.Replace({carrier, " has it!"});
      t.Add("but he dropped it!");
      t.Add("no surprise");
    } else if (call.Is("DEFLECTQB")) {
      t.Replace({"it came right back to ", carrier, "!"});
      t.Add("but he can't hang on");
      t.Add("incomplete");
    }
  }
}

void DescribeIntendedReceiver(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  const PlayResult& r = game.result;
  LocalDraws& w = game.narrationDraws;
  // Said under the short play-by-play too: it is all the short story of an
  // incompletion.
  Teller t(game, false);
  const CallWord& call = game.offense.OffensivePlayCall;
  // These plays have already said what became of the ball or the receiver, or, like the Hail Mary
  // and the deflection calls, do not suit an intended-receiver line.
  if (r.PassThrownAway == 1 || p.BobbleFlag == 1 || game.marks.DivingCatch == 1 || game.marks.LeapingCatch == 1 ||
      r.PassDropped || r.BattedAtLine || IsMark(r.PassResult, 'I') || call.IsOneOf({"DEFLECTQB", "DEFLECTL", "HAILMARY"}))
    return;

  const CastName& name = CarrierName(game);
  switch (w.Roll(10)) {
    case 1:
      t.Add({name, " was the intended receiver"});
      break;
    case 2:
      t.Add({"trying for ", name});
      break;
    case 4:
      t.Add({"pass was intended for ", name});
      break;
    default:
      t.Add({"intended for ", name});
      break;
  }
  if (r.PassThrownAway == 1 || p.CoverageToldFlag == 1 || CoverManBlitzes(game)) return;

  // A recorded deflector takes precedence over the assigned cover man. The name is stored in the
  // marks because DescribeTightCoverage reads it from there.
  p.CoverManName = DefenceLastName(game, r.PassDeflector != 0 ? r.PassDeflector : IncompletionLinesCoverMan(game));
  if (p.CoverManName.size() > kCoverNameRoom && r.PassBrokenUp == 0 && !call.Is("FAKEPASS")) {
    const std::string& cover = p.CoverManName;
    t.Add(w.Roll(10) <= 2 ? "covered by " + cover : cover + " on the coverage");
    const PlayerBlock* block = CoverManBlock(game);
    const int rating = block != nullptr ? block->ratings.passDefenseRating : 0;
    // The test is the rating against the draw plus 5: a rating of 8 earns the praise on draws up
    // to 3, and one of 5 does not earn it.
    if (rating >= w.Roll(5) + 5)
      t.Replace(w.Roll(10) <= 3 ? "tight coverage by " + cover : "good coverage by " + cover);
  }

  if (p.CoverageRemark != 1 && p.CoverageRemark != 2) return;
  // The decision must come first, as InterferenceSeen is what the next line reads. The tight
  // coverage then replaces the current line, and one time in four the receiver's plea is appended.
  DecideInterferencePlea(game, env);
  if (game.penalty.InterferenceSeen != 1) return;
  DescribeTightCoverage(game, env);
  if (w.Roll(4) == 1) DescribeReceiverWantsFlag(game, env);
}

void DecideInterferencePlea(Game& game, GameEnvironment& env) {
  // The order is fixed: the press draw, then the draw out of 100. A chance of 45 holds on draws up
  // to 45.
  const int pressDraw = env.draws.Roll(5);
  const int chance = PleaChance(game, pressDraw);
  game.penalty.InterferenceSeen = chance >= env.draws.Roll(100) ? 1 : 0;
}

// Writes straight into the narration without a teller, so it does not check for the short
// play-by-play. It needs CoverManName filled in and a current line that may be overwritten.
void DescribeTightCoverage(Game& game, GameEnvironment& /*env*/) {
  const std::string& cover = game.marks.pass.CoverManName;
  const int k = game.narrationDraws.Roll(10);
  game.narration.Replace(k == 1   ? cover + " was tangled up with him"
                         : k <= 3 ? "tight coverage by " + cover
                         : k <= 5 ? cover + " was draped all over him"
                                  : cover + " was all over him");
}

void DescribeReceiverWantsFlag(Game& game, GameEnvironment& /*env*/) {
  const int k = game.narrationDraws.Roll(10);
  game.narration.Append(CarrierName(game) + (k == 1   ? " is pleading for a flag!"
                                             : k == 2 ? " is screaming for a flag!"
                                             : k <= 4 ? " wants an interference call!"
                                                      : " wants a flag!"));
}

}  // namespace fb
