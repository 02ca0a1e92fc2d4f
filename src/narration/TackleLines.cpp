/*
 * Words the end of a play: the tackle or score, the yards, and the down it brings up.
 * DescribeTackleAndResult makes a ResultTeller, whose Run settles the fumble state, opens a line
 * and hands it to one teller for a touchdown, loss or gain, then adds the next-down remark.
 * DescribeOutOfBoundsTackle works apart from it and tells how and where the runner left the field.
 * Both write into game.narration and take their rolls from game.narrationDraws, so an added,
 * dropped or reordered roll shifts the wording that follows. Replace rewrites the current line,
 * which is why a line must be opened before the text of a new one is written.
 */
#include "narration/TackleLines.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "narration/WordingDraws.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using wording_draws::PassedOver;

constexpr int kTackleLinesHomeSide = 2;
constexpr int kTackleLinesWhistleSound = 8;
// The FieldOrientation setting under which Run puts the whistle on the play's last line.
constexpr int kVerticalField = 1;
// Counted in characters with the spot included; a line of exactly this length is still joined.
constexpr int kLongestJoinedOutLine = 44;
// Both bounds are inclusive: a carrier's call name outside them never replaces the drawn touchdown
// call.
constexpr int kCallNameShortest = 4;
constexpr int kCallNameLongest = 19;

constexpr int kPhraseShovedOut = 151;
constexpr int kPhraseTouchdown = 152;
constexpr int kPhraseFirstDown = 153;
constexpr int kPhraseNoGain = 162;
constexpr int kPhraseGainOf = 163;
constexpr int kPhraseSafety = 185;

std::string_view TackleLinesPhrase(const Game& game, int id) { return game.narration.PhraseView(id, true); }

// Trimmed so that blanks around the stored name don't open gaps in the middle of a sentence.
std::string City(const PlaySide& side) { return std::string(TrimBlanks(side.team.city)); }

bool RunOrPass(const Game& game) {
  return game.result.PlayKind == kPlayKindRun || game.result.PlayKind == kPlayKindPass;
}

// The yard line Z yards from the goal the offence attacks.
int YardLine(int z) { return z <= 50 ? z : 100 - z; }

std::string Yards(int n) { return std::to_string(n); }

// The teams whose scorers may leap into the stands come from the team-name
// table; every team may from a drawn season on.
bool LeapsIntoTheStands(const Game& game, const TeamNameRuleTable& teamRules, FormulaDraws& w) {
  // A team in the rule table gets its own chance on top of the one open to everyone. Each roll is
  // stored before it is tested, so a failed condition doesn't skip the rolls after it; only the
  // table's three rolls depend on the team.
  const PlaySide& offence = game.Offense();
  const int yards = game.result.PlayYards;
  const int season = offence.team.seasonYear;
  bool leap = false;
  if (teamRules.Applies(TeamNameRuleKind::StandsLeap, offence.team.city, season)) {
    const bool coin = w.Roll(4) == 1;
    const bool longer = w.Roll(20) < yards;
    const bool rare = w.Roll(5) == 1;
    leap = (coin && longer) || rare;
  }
  // The first season is drawn anew on each call, 2004 at the lowest roll. From then on a leap
  // needs either the rare roll or a long score: with the lowest roll of 1, 1 + 50 < yards takes at
  // least 52 yards.
  const bool modern = season >= w.Roll(4) + 2003;
  const bool longRun = w.Roll(49) + 50 < yards;
  const bool longCoin = w.Roll(10) == 1;
  const bool rare = w.Roll(100) == 1;
  return leap || (modern && ((longRun && longCoin) || rare));
}

// Tells one play's result. It holds references into the game and environment, so it must not
// outlive them, and Run changes the result and situation as well as the script.
class ResultTeller {
 public:
  ResultTeller(Game& game, GameEnvironment& env)
      : g_(game), env_(env), w_(game.narrationDraws), s_(game.narration), r_(game.result), sit_(game.situation) {}

  void Run();

 private:
  bool Fumbled() const { return !IsMark(r_.FumbleState, 'N'); }
  void TellGoalLineDrama();
  void TellTouchdown();
  void TellLoss();
  void TellGain();
  void TellNextDown();

  Game& g_;
  GameEnvironment& env_;
  LocalDraws& w_;
  NarrationScript& s_;
  PlayResult& r_;
  GameSituation& sit_;
};

// Called when the gain equals the distance to the goal, before the play's end is marked, to add
// suspense ahead of the result. The dive starts as a coin toss that the later rolls can only
// cancel. The tackle starts on for a play without a touchdown, and the rolls can only switch it on
// for a scoring one.
void ResultTeller::TellGoalLineDrama() {
  const int yards = r_.PlayYards;
  const bool td = sit_.TouchdownFlag;
  bool dive = w_.Roll(2) == 1;
  const bool diveBig = w_.Roll(2) >= yards;
  if (diveBig && w_.Roll(2) == 1) dive = false;
  if (td && w_.Roll(5) < yards) dive = false;
  if (td && w_.Roll(2) == 1) dive = false;
  // Cancels the dive on long plays: from 22 yards out the lowest roll gives 21 < 22, while from 21
  // or closer this test never cancels it.
  if (w_.Roll(20) + 20 < sit_.BallSpot) dive = false;
  bool tackled = !td;
  // A short score may still be told with a tackle at the line: a 1-yard gain passes on a roll of 2
  // or 3.
  const bool shortDraw = yards < w_.Roll(3);
  if (shortDraw && w_.Roll(5) == 1) tackled = true;
  const bool rare = w_.Roll(100) == 1;
  if (rare && yards < w_.Roll(30)) tackled = true;
  // A ball caught at or past the goal line leaves nothing to dive for or be tackled short of: from
  // the 12 with a pass depth of 15, 12 - 15 is -3 and both are dropped.
  if (r_.PlayKind == kPlayKindPass && sit_.BallSpot - g_.matchups.PassDepth <= 0) dive = tackled = false;

  const CastName& carrier = s_.cast.CarrierName;
  const CastName& x = s_.cast.TacklerName;
  if (dive) {
    const int pick = w_.Roll(10);
    s_.Append(carrier + (pick == 1   ? " dives"
                         : pick == 2 ? " leans forward"
                         : pick == 3 ? " pushes forward"
                                     : " dives for the end zone"));
    // Leaning or pushing forward suits only a short gain, so a longer one is reworded as a dive. A
    // 1-yard gain keeps its wording, as the lowest roll already asks for 2.
    if (yards >= w_.Roll(5) + 1) ReplaceLine(s_, {carrier, " dives for the end zone"});
  }
  if (!tackled) return;
  switch (w_.Roll(10)) {
    case 1:
      AppendLine(s_, {"dropped by ", x});
      break;
    case 2:
      AppendLine(s_, {"brought down by ", x});
      break;
    case 3:
      AppendLine(s_, {"pulled down by ", x});
      break;
    case 4:
      AppendLine(s_, {x, " brings him down"});
      break;
    case 5:
      AppendLine(s_, {x, " pulls him down"});
      break;
    default:
      AppendLine(s_, {"tackled by ", x});
      break;
  }
  // Only gains of up to 3 yards can leave the call in doubt; the extra dots are held back once the
  // script has 10 lines.
  if (yards < w_.Roll(3) + 1) {
    const int pick = w_.Roll(10);
    s_.Append(pick == 1 ? "the refs are sorting this one out" : pick == 2 ? "this one is close" : "..");
    if (w_.Roll(2) == 1 && s_.LineCount() < 10) s_.Append("..");
  }
}

void ResultTeller::TellTouchdown() {
  // The goalpost remark takes the line Run opened, so another is opened for the touchdown call
  // that follows.
  if (env_.rules.GoalPostPosition == "GOALLINE"sv && w_.Roll(100) == 1) {
    s_.Replace("he ran into the goalpost!");
    s_.OpenLine();
  }
  const PlaySide& offence = g_.Offense();
  const int carrier = g_.offense.BallCarrier;
  // The slot is checked before it indexes the name arrays; outside the range both names stay
  // empty.
  const bool named = carrier >= 1 && carrier <= kMaxPlayerSlot;
  const std::string first = named ? std::string(TrimBlanks(offence.firstNames[carrier])) : std::string();
  const std::string last = named ? std::string(TrimBlanks(offence.lastNames[carrier])) : std::string();
  std::string call;
  switch (w_.Roll(10)) {
    case 1:
      call = TackleLinesPhrase(g_, kPhraseTouchdown);
      break;
    case 2:
    case 3:
      call = "Touchdown " + City(offence);
      break;
    case 4:
    case 5:
      call = "Touchdown " + std::string(TrimBlanks(offence.team.nickname));
      break;
    case 6:
      call = "Touchdown " + first + " " + last;
      break;
    case 7:
    case 8:
      call = "Touchdown " + s_.cast.CarrierName;
      break;
    case 9:
      call = "Touchdown " + last;
      break;
    default:
      call = "Touchdown"sv;
      break;
  }
  const bool home = sit_.OffenseSide == kTackleLinesHomeSide;
  const bool runOrCatch = r_.PlayKind == kPlayKindRun || (r_.PlayKind == kPlayKindPass && IsMark(r_.PassResult, 'C'));
  const CastName& callName = s_.cast.CarrierCallName;
  const int callLength = static_cast<int>(callName.size());
  // Overrides the call drawn above for a home run or catch. The roll is taken only once the
  // conditions before it hold, and the length is tested after it.
  if (home && runOrCatch && !Fumbled() && w_.Roll(4) == 1 && callLength >= kCallNameShortest &&
      callLength <= kCallNameLongest)
    call = "Touchdown " + callName;
  ReplaceLine(s_, {call, "!"});
  // Marked while the touchdown call is still the current line, before a stands line can be
  // appended.
  s_.Mark(s_.NarrationEventLine1);
  if (home && LeapsIntoTheStands(g_, env_.program.teamNameRules, w_)) s_.Append(std::string(kStandsLeapLine));
}

// Expects negative yards and turns them into a positive loss. A run earns its exclamation mark
// from 2 yards lost, any other play from 10: a run of -2 gives "loss of 2!" and a pass play of -9
// "loss of 9".
void ResultTeller::TellLoss() {
  const int loss = -r_.PlayYards;
  std::string line = w_.Roll(10) == 1 ? Yards(loss) + " yard loss" : "loss of " + Yards(loss);
  const bool run = r_.PlayKind == kPlayKindRun;
  if ((run && loss > 1) || (!run && loss > 9)) line += '!';
  ReplaceLine(s_, {line});
  // A safety overwrites the loss wording just written. The wrong-way play also draws one of the
  // defence's lineup places for the name of the man being congratulated.
  if (g_.offense.OffensivePlayCall.Is("WRONGWAY")) {
    s_.Replace(TackleLinesPhrase(g_, kPhraseSafety));
    const PlaySide& defence = g_.Defense();
    const int slot = defence.defenseLineups[g_.defense.EffectiveDefenseFormation][w_.Roll(11)];
    const std::string name = slot >= 1 ? std::string(TrimBlanks(defence.lastNames[slot])) : std::string();
    AppendLine(s_, {"he's being congratulated by ", name, "!"});
  } else if (g_.snap.SafetyFlag) {
    s_.Replace(TackleLinesPhrase(g_, kPhraseSafety));
  }
}

void ResultTeller::TellGain() {
  const int yards = r_.PlayYards;
  const int past = yards - sit_.YardsToGo;
  // Just past means beyond the line to gain by 1 yard up to a drawn 4 to 6. With 10 to go, a gain
  // of 13 always counts, 16 only on a roll of 3, and 10 never, which also takes no roll.
  const bool justPast = past >= 1 && past <= w_.Roll(3) + 3;
  // Nearly every play tells its gain: the wording's pieces are joined once,
  // straight into the line, the yards written once.
  const FigureText figure(yards);
  // Looked up only when the pick asks for this wording.
  const auto gainOf = [this] { return g_.narration.PhraseView(kPhraseGainOf, true); };
  std::string_view first, second, third;
  // The wording by a pick of 20; a gain just past the line to gain, told with
  // its first down, never says "one yard gain" or "on the play".
  const auto word = [&](int pick) {
    if (pick == 1) {
      // The pieces are views, so figure must stay alive until ReplaceLine has joined them.
      first = figure;
      second = " yard gain"sv;
    } else if (!justPast && pick <= 4 && yards == 1) {
      first = "one yard gain"sv;
    } else if (pick == 2) {
      first = gainOf();
      second = " "sv;
      third = figure;
    } else if (pick <= 4) {
      first = figure;
      second = " yards"sv;
    } else {
      // The usual wording. SpeakText puts "a " in front of a text that starts with "gain of", so a
      // change to this lead also changes how it is spoken.
      first = "gain of "sv;
      second = figure;
      if (!justPast && pick == 5) third = " on the play"sv;
    }
  };
  // A roll of 50 needs a gain past 21 yards, one of 10 a run past 16: the
  // draws of shorter gains are passed over, and the coin's unless it is big.
  if (!justPast) {
    word(w_.Roll(20));
    // A 30-yard gain is big when the roll is below 10, and the coin then decides the exclamation
    // mark. PassedOver stands in for a roll that could not matter.
    const bool big = yards > 21 ? w_.Roll(50) + 20 < yards : PassedOver(w_);
    const bool bang = big ? w_.Roll(2) == 1 : PassedOver(w_);
    ReplaceLine(s_, {first, second, third, bang ? "!"sv : std::string_view()});
    return;
  }
  // The first down gets a line of its own ahead of the gain unless short play-by-play is set, it
  // was already told, or the script has 12 lines. Otherwise the gain simply takes the open line.
  if (!(env_.program.setup.record.ShortPlayByPlay != 0) && !Fumbled() && g_.marks.FirstDownTold == 0 &&
      s_.LineCount() < 12) {
    s_.Replace(w_.Roll(10) == 1 ? g_.narration.PhraseView(kPhraseFirstDown, true) : "first down"sv);
    s_.OpenLine();
  }
  word(w_.Roll(20));
  const bool big = yards > 21 ? w_.Roll(50) + 20 < yards : PassedOver(w_);
  const bool bigCoin = big ? w_.Roll(2) == 1 : PassedOver(w_);
  // A second way to the exclamation mark, for runs only: a 20-yard run earns it on a roll of 1 to
  // 4. Other plays stop at the play kind and neither roll nor pass one over.
  const bool longRun = r_.PlayKind == kPlayKindRun && (yards > 16 ? w_.Roll(10) + 15 < yards : PassedOver(w_));
  const bool bang = bigCoin || longRun;
  ReplaceLine(s_, {first, second, third, bang ? "!"sv : std::string_view()});
}

// Down and YardsToGo still describe the play just run, so a third down left short brings up
// fourth. On 2nd and 8 a gain of 3 leaves shortBy at 5, told as "3rd and 5". With 45 seconds or
// less on the clock nothing is said and no roll is taken.
void ResultTeller::TellNextDown() {
  const int yards = r_.PlayYards;
  const int shortBy = sit_.YardsToGo - yards;
  const bool flag = g_.penalty.FlagOnPlay;
  const int margin = std::abs(sit_.Score[sit_.OffenseSide] - sit_.Score[sit_.DefenseSide]);
  const bool time = sit_.ClockSeconds > 45;
  // Each down's chance is worked out only for a play that brings that down.
  const bool fourth = !g_.snap.SafetyFlag && s_.LineCount() < 13 && sit_.Down == 3 && shortBy > 0 && shortBy < 6 &&
                      !Fumbled() && !flag && margin < 21;
  if (time && (fourth ? w_.Roll(5) == 1 : PassedOver(w_))) {
    const int pick = w_.Roll(10);
    s_.Append(pick <= 3   ? "that brings up a 4th down"
              : pick <= 5 ? "brings up 4th down"
                          : "and that will bring up 4th down");
  }
  const bool third = sit_.Down == 2 && s_.LineCount() <= 12 && shortBy > 0 && !Fumbled() && !flag;
  if (time && (third ? w_.Roll(6) == 1 : PassedOver(w_))) {
    const std::string team = City(g_.Offense());
    s_.Append(w_.Roll(10) <= 3 ? "brings up 3rd and " + Yards(shortBy) + " for " + team
                               : "3rd and " + Yards(shortBy) + " upcoming for " + team);
  }
}

// Order matters here: the fumble state is cleared for a scoring play before Fumbled is asked, and
// the goal-line lines go in before the play's end is marked. The line opened after that mark is
// the one the tellers replace.
void ResultTeller::Run() {
  const bool td = sit_.TouchdownFlag;
  const bool goal = r_.PlayYards >= sit_.BallSpot;
  // A scoring play keeps no fumble, and a touchdown ends a hurry-up.
  if (goal || td) r_.FumbleState = "N"sv;
  if (td) sit_.Tempo = 0;

  const bool vertical = env_.program.setup.record.FieldOrientation == kVerticalField;
  // Current needs a line to exist, hence the count. A touchdown gets the whistle only when the
  // gain ends exactly at the goal line.
  if (vertical && !Fumbled() && (!td || r_.PlayYards == sit_.BallSpot) && s_.LineCount() >= 1)
    s_.Current().effectSound = kTackleLinesWhistleSound;
  // A kneel-down or a fumble ends here, with no end mark, result line or next-down remark.
  if (g_.offense.OffensivePlayCall.Is("QBKNEEL") || Fumbled()) return;

  if (r_.PlayYards == sit_.BallSpot) TellGoalLineDrama();
  s_.Mark(s_.NarrationPlayEndLine);
  s_.OpenLine();

  // The yards reach the goal but no touchdown was given, so the runner is told as stopped short.
  // This must be tested before the gain, which would otherwise claim the play.
  if (goal && !td) {
    const int pick = w_.Roll(10);
    std::string line = pick == 1   ? "he's just short"
                       : pick == 2 ? "just short"
                       : pick == 3 ? "inches short"
                       : pick == 4 ? "short by a few inches"
                       : pick == 5 ? "short of the goal line"
                                   : "he was tackled short of the line";
    if (r_.PlayYards > 5) line += '!';
    ReplaceLine(s_, {line});
  } else if (td) {
    TellTouchdown();
  } else if (r_.PlayYards < 0) {
    TellLoss();
  } else if (r_.PlayYards > 0) {
    TellGain();
  } else {
    s_.Replace(w_.Roll(10) <= 3 ? TackleLinesPhrase(g_, kPhraseNoGain) : std::string("no gain"));
    if (sit_.YardsToGo == 0 && w_.Roll(2) == 1)
      s_.Replace(w_.Roll(10) <= 2 ? "didn't get much on that one" : "doesn't look like he got much");
  }
  // Overwrites whichever line is current. It asks for the yards rather than the touchdown flag, so
  // it can also replace a "just short" wording.
  if (g_.flow.ConversionKind == "TRYTWO"sv && goal) s_.Replace("that's two!");
  TellNextDown();
}

}  // namespace

void DescribeOutOfBoundsTackle(Game& game, GameEnvironment& /*env*/) {
  LocalDraws& w = game.narrationDraws;
  NarrationScript& s = game.narration;
  const PlayResult& r = game.result;
  // Counted from the goal the offence attacks: from 60 out a gain of 25 leaves 35, told as "35",
  // while 70 is told as "30". Above 100 the runner is behind his own goal line, as when a loss of
  // 7 from 95 gives 102.
  const int z = game.situation.BallSpot - r.PlayYards;
  const std::string spot = z > 100 ? std::string("in the end zone") : Yards(YardLine(z));
  // Past the goal line the spot is told on its own, not "at the" a number.
  const auto at = [&](std::string_view lead) { return z > 100 ? spot : std::string(lead) + spot; };
  const CastName& x = s.cast.TacklerName;

  // When the tackle was already narrated, or the play is neither run nor pass, no line is opened
  // and the wording below replaces the current one.
  if (RunOrPass(game) && s.cast.TackleNarrated != 1) s.OpenLine();
  switch (w.Roll(10)) {
    case 1:
      // This wording gives the spot and the tackler on lines of its own, so it returns before
      // either could be told again.
      s.Replace(std::string(TrimRightBlanks(TackleLinesPhrase(game, kPhraseShovedOut))));
      s.Append(at("at the "));
      AppendLine(s, {x, " gets the tackle"});
      return;
    case 2:
      ReplaceLine(s, {"knocked out by ", x});
      break;
    case 3:
    case 6:
      ReplaceLine(s, {x, " knocks him out"});
      break;
    case 4:
      ReplaceLine(s, {"shoved out by ", x});
      break;
    case 5:
      ReplaceLine(s, {"angled out by ", x});
      break;
    case 7:
      ReplaceLine(s, {x, " pushed him out"});
      break;
    case 8:
      ReplaceLine(s, {x, " hits him out"});
      break;
    default:
      ReplaceLine(s, {"pushed out by ", x});
      break;
  }
  // The roll stands before the option, so it is taken whatever the play call was.
  const bool headOut = w.Roll(10) < 9 && game.offense.HeadOutOfBoundsOption;
  const bool stepped = w.Roll(10) == 1;
  if (headOut || stepped) {
    const int pick = w.Roll(10);
    // Replaces the tackler's line altogether: a runner who goes out by himself is credited to
    // nobody.
    s.Replace(pick == 1   ? std::string("he stepped out of bounds")
              : pick <= 4 ? at("steps out at the ")
              : pick == 5 ? at("dives out at the ")
                          : at("stepped out at the "));
    return;
  }
  // A catch with at most 3 yards after it leaves the spot untold: at a pass depth of 10, a gain of
  // 13 stops here and 14 goes on.
  if (IsMark(r.PassResult, 'C') && r.PlayYards <= game.matchups.PassDepth + 3) return;
  const int pick = w.Roll(10);
  const std::string_view near = pick == 2   ? " near the"
                                : pick == 3 ? " at about the"
                                : pick == 4 ? " around the"
                                            : " at the";
  const std::string words = z > 100 ? " " + spot : std::string(near) + " " + spot;
  const std::string line(TrimBlanks(s.Current().text));
  // The words carry a leading blank for joining, cut off when they get their own line. A
  // 30-character line plus " at the 35" makes 40 and is joined; a 35-character one would make 45
  // and is split.
  if (static_cast<int>(line.size() + words.size()) > kLongestJoinedOutLine) {
    s.Append(words.substr(1));
  } else {
    ReplaceLine(s, {line, words});
  }
}

void DescribeTackleAndResult(Game& game, GameEnvironment& env) { ResultTeller(game, env).Run(); }

}  // namespace fb
