/*
 * Decides how an intercepted pass was picked and returned, and turns both into script lines. The
 * pick settles its facts in DecidePick before one of several tellings is written; the return
 * clamps the depth of the pick, works out where the runner ended and calls the yard lines he
 * passes. Facts come from env.draws and wording from game.narrationDraws, so the short display,
 * which writes a bare line and leaves early, still takes the same fact draws. The play marks and
 * the result carry what was decided from step to step.
 */
#include "narration/InterceptionLines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/CrowdCues.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/ProgramState.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// The value of DefenseSide when the home team is defending. It gates the touchdown sound and the
// shout of the interceptor's name.
constexpr int kInterceptionLinesHomeSide = 2;
constexpr int kHomeScoreEffect = 60;
// Past these many lines a long return skips its early remarks and marks.
constexpr int kRoomyScript = 11;

// Ids handed to the narration's PhraseView. The id alone picks the words, so a changed number
// changes the line told.
constexpr int kInterceptionLinesPhraseBadThrow = 7;
constexpr int kPhraseHasRoomToRun = 10;
constexpr int kInterceptionLinesPhraseFightsForYardage = 11;
constexpr int kPhraseCouldGoAllTheWay = 12;
constexpr int kInterceptionLinesPhraseInterceptedBy = 15;
constexpr int kInterceptionLinesPhraseStillOnFeet = 30;
constexpr int kInterceptionLinesPhraseHellScore = 41;
constexpr int kInterceptionLinesPhraseBadThrowBy = 83;
constexpr int kInterceptionLinesPhrasePickedItOff = 89;
constexpr int kInterceptionLinesPhraseIsFurious = 137;
constexpr int kPhraseTheyWontCatch = 139;
constexpr int kPhraseReturnOf = 189;

std::string_view InterceptionLinesPhrase(const Game& game, int id) { return game.narration.PhraseView(id); }

// Returns an owned copy, so the result can be joined and kept after the source text changes.
std::string InterceptionLinesTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

bool InterceptionLinesIsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool InterceptionLinesShortPlayByPlay(const GameEnvironment& env) {
  return env.program.setup.record.ShortPlayByPlay != 0;
}

// Once the defence has the ball, this line and every later one are shown in
// its colours.
void DefenceColoursFromHere(Game& game) {
  game.narration.Current().displayCode = kDefenseColoursCode;
  game.narration.CueLinesToCome(kDefenseColoursCode);
}

// The instant-mode test sits here so that callers need not repeat it.
void CrowdCheersDefence(Game& game, GameEnvironment& env) {
  if (!game.modes.InstantMode) SetDefenseWinsCrowdCue(game, env);
}

// Call this right after the touchdown words are appended, because the sound goes on whichever line
// is current at that moment.
void MarkTouchdownLine(Game& game) {
  game.narration.Mark(game.narration.NarrationEventLine1);
  if (game.situation.DefenseSide == kInterceptionLinesHomeSide) game.narration.Current().effectSound = kHomeScoreEffect;
}

std::string InterceptionLinesDefendingTeamName(const Game& game) {
  return InterceptionLinesTrimmed(game.Defense().team.city);
}

// Rolls start at 1, so three results in ten give the first wording, one each the next two, and the
// other five the last.
std::string NowhereToRun(FormulaDraws& t) {
  const int k = t.Roll(10);
  if (k <= 3) return "nowhere to go";
  if (k == 4) return "he won't get anywhere";
  if (k == 5) return "no place to run";
  return "nowhere to run";
}

// How the pass was picked: the choices that decide whether the pass is
// charged as a bad one are drawn from the game's generator in every display
// setting, so the credit does not depend on the words shown.
struct PickStory {
  // Set when the defender cut in front of the receiver. The pick is then told by
  // DescribeDefenderJumpsRoute, without its spot.
  bool jumpedRoute = false;
  // Set when the outcry comes first and the defender is named on the line after it.
  bool quickCall = false;
  // Set when the passer's low interception rate wins the draw; it chooses TellLuckyPick over
  // TellPlainPick.
  bool luckyPick = false;
  // Set together with the result's BadThrow, so that the full telling also calls the pass a bad
  // one.
  bool badPassTold = false;
};

// Tries the stories in order and stops at the first that fits, so at most one of jumpedRoute,
// quickCall and luckyPick is set; with none set the pick is told plainly. It can write BadThrow
// into the result, so a second run for the same pick could change both the facts and the draws
// that follow.
PickStory DecidePick(Game& game, FormulaDraws& d) {
  const PlayMarks& m = game.marks;
  const CallWord& call = game.offense.OffensivePlayCall;
  const bool badPass = game.result.BadThrow;
  PickStory story;

  // Both chances are drawn before any condition is tested, so the draws up to here do not depend
  // on the call or the route.
  const bool jumpChance = d.Roll(100) < 36;
  const bool longCoin = d.Roll(2) == 1;
  // The story is ruled out by facts that would contradict it: a breakup, a floater, a difficult
  // catch, a hit on the receiver or a bad throw. SHORT and MEDIUM calls qualify outright, LONG
  // only on the coin, and the route must be one of the five listed.
  story.jumpedRoute = jumpChance && !InterceptionLinesTrimmed(game.penalty.candidates.CoverManName).empty() &&
                      game.result.PassBrokenUp == 0 && m.pass.FloaterTold == 0 && m.pass.DifficultCatchFlag == 0 &&
                      m.pass.ReceiverHitFlag == 0 && !badPass &&
                      (call.Is("SHORT") || call.Is("MEDIUM") || (call.Is("LONG") && longCoin)) &&
                      InterceptionLinesIsOneOf(game.offense.PassRoute, {"OUT", "CROSS", "SLANT", "IN", "HITCH"});
  if (story.jumpedRoute) return story;

  const bool quickCoin = d.Roll(5) == 1;
  story.quickCall = !badPass && m.pass.FloaterTold == 0 && game.result.PassBrokenUp == 0 && quickCoin;
  if (story.quickCall) return story;

  // A passer who seldom throws picks is unlucky rather than careless.
  const double rate = game.result.InterceptionRatePct / 100;
  // The percentage has become a fraction here. A rate of 1 percent gives 0.01, which passes when
  // the real draw is 0.5 or more; a negative rate fails without taking a draw.
  story.luckyPick = rate >= 0 && rate <= 0.02 * d.Real();
  // Half of the lucky picks are charged as a bad throw all the same. The coin is drawn only once
  // the pick is lucky.
  if (story.luckyPick && d.Roll(2) == 1) {
    game.result.BadThrow = true;
    story.badPassTold = true;
  }
  return story;
}

// Turns the spot of the pick into a phrase with a leading blank, ready to be joined to a line.
// BallSpot counts down to the goal the offence attacks: a snap at 70 picked 15 yards deep gives
// 55, told as the 45, and a snap at 20 picked 25 yards deep gives -5, told as the end zone.
void SetPickSpotWords(Game& game, FormulaDraws& t) {
  PlayMarks& m = game.marks;
  int line = game.situation.BallSpot - game.result.InterceptionDepth;
  if (line > 50) line = 100 - line;
  m.pass.CatchSpotYardLine = line;
  m.pass.CatchSpotPhrase = " at the " + std::to_string(line);
  // On a touchdown with a small animation offset the yard line is dropped, but the goal line and
  // end zone tests below run later and still put their words in.
  if (game.situation.TouchdownFlag && game.modes.AnimationOffset < 10) m.pass.CatchSpotPhrase.clear();
  // On a coin, a screen is placed in the backfield instead, if the ball carrier is listed as RB.
  // His slot must be checked before the array is read.
  if (game.offense.OffensivePlayCall.Is("SCREEN") && t.Roll(2) == 1) {
    const int carrier = game.offense.BallCarrier;
    if (carrier >= 1 && carrier <= kMaxPlayerSlot &&
        TrimBlanks(game.Offense().players[carrier].player.offensePosition) == "RB"sv) {
      m.pass.CatchSpotPhrase = " in the backfield"sv;
    }
  }
  // These two tests come last so that they win over any phrase chosen above.
  if (line == 0) m.pass.CatchSpotPhrase = " at the goal line"sv;
  if (line < 0) m.pass.CatchSpotPhrase = " in the end zone"sv;
}

// Gives the first wording three times in ten, the second twice and the third five times.
std::string PicksItWords(FormulaDraws& t, std::string_view first, std::string_view second, std::string_view third) {
  const int k = t.Roll(10);
  if (k <= 3) return std::string(first);
  if (k <= 5) return std::string(second);
  return std::string(third);
}

std::string DiveOrLeap(const Game& game, const std::string& defender) {
  // A diver has no return.
  return defender + (game.result.InterceptionReturnYards != 0 ? " leaps" : " dives");
}

// Opens with the bad-pass remark when one was charged, then gives the defender's move and the
// catch on separate lines. The defence's colours start only at the catch, when the ball has
// changed hands.
void TellLuckyPick(Game& game, const PickStory& story, FormulaDraws& t) {
  NarrationScript& s = game.narration;
  const std::string& defender = game.marks.DefenderName;
  if (story.badPassTold) {
    const int k = t.Roll(10);
    if (k == 1) {
      AppendLine(s, {InterceptionLinesPhrase(game, kInterceptionLinesPhraseBadThrowBy), " ", s.cast.PasserName});
    } else if (k == 2) {
      s.Append(InterceptionLinesPhrase(game, kInterceptionLinesPhraseBadThrow));
    } else {
      s.Append("bad pass");
    }
  }
  // Half the time he leaps whatever the return. Otherwise the return yards decide, so a dive is
  // told only of a pick with no return.
  s.Append(t.Roll(2) == 1 ? defender + " leaps" : DiveOrLeap(game, defender));
  s.Append(PicksItWords(t, "and intercepts it!", "and picks it!", "and picks it off!"));
  DefenceColoursFromHere(game);
  // One time in a hundred the catch line is rewritten, not followed, by a one-handed pick.
  if (t.Roll(100) == 1) s.Replace(t.Roll(10) == 1 ? "and picks it one-handed!" : "one-handed pick!");
}

// Opens a fresh line and fills it by replacement: first a basic wording, then perhaps the
// repeat-interception wording, and at the end the spot and an exclamation mark.
void TellPlainPick(Game& game, FormulaDraws& t) {
  NarrationScript& s = game.narration;
  const std::string& defender = game.marks.DefenderName;
  s.OpenLine();
  DefenceColoursFromHere(game);
  switch (t.Roll(10)) {
    case 1:
      ReplaceLine(s, {"picked off by ", defender});
      break;
    case 2: {
      std::string line =
          defender + " " + InterceptionLinesTrimmed(InterceptionLinesPhrase(game, kInterceptionLinesPhrasePickedItOff));
      // The stored phrase may bring its own exclamation mark. It comes off because the closing
      // step adds one after the spot.
      if (!line.empty() && line.back() == '!') line.pop_back();
      ReplaceLine(s, {line});
      break;
    }
    case 3:
      ReplaceLine(s, {InterceptionLinesPhrase(game, kInterceptionLinesPhraseInterceptedBy), " ", defender});
      break;
    case 4: {
      const int how = t.Roll(3);
      // The break inside leaves the whole switch, so a roll of 3 skips the two-line telling below.
      if (how == 3) {
        ReplaceLine(s, {"intercepted by ", defender});
        break;
      }
      s.Replace(how == 1 ? defender + " leaps" : DiveOrLeap(game, defender));
      // The leap comes before the catch, so its line goes back to the offence's colours that the
      // opening step had already replaced.
      s.Current().displayCode = kOffenseColoursCode;
      const std::string first(how == 1 ? " and intercepts it"sv : "and intercepts it"sv);
      s.Append(PicksItWords(t, first, "and picks it", "and picks it off"));
      break;
    }
    default:
      ReplaceLine(s, {"intercepted by ", defender});
      break;
  }

  bool repeatTold = false;
  const int interceptor = game.result.Interceptor;
  // The slot is checked before the statistics are read, and the one-in-three draw is taken only if
  // the interceptor's figures for this game show an interception.
  if (interceptor >= 1 && interceptor <= kMaxPlayerSlot &&
      PlayerStats(game.Defense(), StatsKindCode::CurrentGame, interceptor).interceptions > 0 && t.Roll(3) == 1) {
    repeatTold = true;
    s.Replace(t.Roll(10) <= 3 ? "picked off by " + defender + " again!" : defender + " with another interception!");
  }

  const std::string& spot = game.marks.pass.CatchSpotPhrase;
  const bool shortSpot = spot.size() < 8;
  const bool spotCoin = t.Roll(2) == 1;
  const bool longRun = game.result.InterceptionReturnYards > t.Roll(20) + 5;
  std::string line = InterceptionLinesTrimmed(s.Current().text);
  // The spot phrase brings its own leading blank, so it joins directly to the trimmed text.
  if (!repeatTold && !(shortSpot && spotCoin && longRun)) line = InterceptionLinesTrimmed(line + spot);
  ReplaceLine(s, {line, "!"});
}

}  // namespace

void DescribeDefenderJumpsRoute(Game& game, GameEnvironment&) {
  NarrationScript& s = game.narration;
  LocalDraws& t = game.narrationDraws;
  const std::string receiver = game.marks.pass.ReceiverNamedFlag == 1 ? std::string("him") : s.cast.CarrierName.str();
  const std::string defender = IsMark(game.result.PassResult, 'I')
                                   ? game.marks.DefenderName
                                   : InterceptionLinesTrimmed(game.penalty.candidates.CoverManName);
  const int k = t.Roll(10);
  std::string line;
  if (k <= 2) {
    line = defender + " jumps in front of " + receiver;
  } else if (k <= 6) {
    line = defender + " steps in front of " + receiver;
  } else {
    line = defender + " jumps the route";
  }
  // Two long names can make too long a line, so anything over 45 characters falls back to the
  // wording without the receiver.
  if (line.size() > 45) line = defender + " jumps the route";
  AppendLine(s, {line});
}

// Settles the story, then chooses among the short line, the jumped route, the quick call, the
// lucky pick and the plain one. In the full display, a pick whose outcome was already told adds
// nothing.
void DescribeInterception(Game& game, GameEnvironment& env) {
  NarrationScript& s = game.narration;
  PlayMarks& m = game.marks;
  LocalDraws& t = game.narrationDraws;
  const std::string& defender = m.DefenderName;

  if (m.pass.OutcomeToldFlag == 1 && !InterceptionLinesShortPlayByPlay(env)) return;
  // This runs before the short display returns, because it may charge a bad throw to the result.
  // If the outcome was already told, an empty story avoids drawing the facts again.
  const PickStory story = m.pass.OutcomeToldFlag == 1 ? PickStory{} : DecidePick(game, env.draws);

  if (InterceptionLinesShortPlayByPlay(env)) {
    AppendLine(s, {"intercepted by ", defender});
    s.Current().displayCode = kDefenseColoursCode;
    return;
  }

  if (story.jumpedRoute) {
    DescribeDefenderJumpsRoute(game, env);
    s.Append("and picks it off!");
    DefenceColoursFromHere(game);
    CrowdCheersDefence(game, env);
    return;
  }

  // The quick call, the lucky pick and the plain pick come after this because the spot phrase must
  // be ready before a line can use it.
  SetPickSpotWords(game, t);

  if (story.quickCall) {
    const int k = t.Roll(10);
    if (k <= 2) {
      s.Append("picked off!");
    } else if (k <= 5) {
      s.Append("interception!");
    } else if (k == 6) {
      s.Append("broken up and intercepted!");
    } else {
      s.Append("intercepted!");
    }
    CrowdCheersDefence(game, env);
    DefenceColoursFromHere(game);
    AppendLine(s, {"it's ", defender, m.pass.CatchSpotPhrase});
    return;
  }

  // A bobble or a struggle for the ball would contradict a hit, a leap or a dive, so both need a
  // catch with none of these.
  const bool cleanCatch = m.pass.ReceiverHitFlag == 0 && m.LeapingCatch == 0 && m.DivingCatch == 0;
  if (t.Roll(100) == 1 && m.pass.CoverageRemark > 1 && cleanCatch) {
    AppendLine(s, {s.cast.CarrierName, " bobbles it"});
    m.pass.BobbleFlag = 1;
  }

  if (story.luckyPick) {
    TellLuckyPick(game, story, t);
  } else {
    TellPlainPick(game, t);
  }
  CrowdCheersDefence(game, env);

  // A rare second ending: the line just told is replaced by a struggle for the ball, and the
  // interception is called only after it. A bobble told above rules it out.
  if (t.Roll(20) == 1 && m.pass.CoverageRemark > 1 && cleanCatch && m.pass.BobbleFlag == 0) {
    m.pass.ReceiverNamedFlag = 1;
    ReplaceLine(s, {s.cast.CarrierName, " and ", defender, " both have it!"});
    s.Append(t.Roll(2) == 1 ? defender + " pulled it away!" : "wrestled away by " + defender);
    CrowdCheersDefence(game, env);
    // Up to two lines before the current one return to the offence's colours, as the ball is still
    // contested there. With 7 lines these are 5 and 6; the lower bound of 1 keeps a short script
    // within its first line.
    const int current = s.LineCount();
    for (int n = std::max(1, current - 2); n < current; ++n) s.At(n).displayCode = kOffenseColoursCode;
    DefenceColoursFromHere(game);
    s.Append("interception!");
  }
}

// Fixes the depth of the pick and the end of the run, then tells one of three shapes: no return
// from the end zone, a long run with yard lines, or a short run.
void DescribeInterceptionReturn(Game& game, GameEnvironment& env) {
  NarrationScript& s = game.narration;
  PlayMarks& m = game.marks;
  PlayResult& r = game.result;
  LocalDraws& t = game.narrationDraws;

  // The pick's spot is a fact of the play: clamped by the call in every
  // display setting.
  const CallWord& call = game.offense.OffensivePlayCall;
  // This is a reference, so each clamp below changes the result itself. A SHORT pass at depth 1
  // with a roll of 3 becomes 3, while depth 2 with a roll of 1 stays 2.
  int& depth = r.InterceptionDepth;
  if (call.Is("SCREEN")) {
    depth = std::max(depth, -5);
  } else if (call.Is("SHORT")) {
    if (depth < 3) depth = std::max(depth, env.draws.Roll(3));
  } else if (call.IsOneOf({"LONG", "FLEAFLKR", "REVERSEFLEAFLKR"})) {
    depth = std::max(depth, 15);
  } else if (call.Is("BOMB")) {
    depth = std::max(depth, 30);
  } else {
    depth = std::max(depth, 5);
  }
  // This call has an upper limit as well as a floor: a depth of 70 becomes 65 and one of 20
  // becomes 35.
  if (call.Is("HAILMARY")) depth = std::clamp(depth, 35, 65);

  const int ret = r.InterceptionReturnYards;
  const bool touchdown = game.situation.TouchdownFlag;
  const bool fumbled = !IsMark(r.FumbleState, 'N');

  if (InterceptionLinesShortPlayByPlay(env)) {
    s.Append(std::string("return of") + " " + std::to_string(ret));
    // The touchdown takes the place of the yardage line. After a fumble the yardage stays.
    if (touchdown && !fumbled) s.Replace("Touchdown");
    s.Current().displayCode = kDefenseColoursCode;
    return;
  }

  const int ballSpot = game.situation.BallSpot;
  // g is how far the interceptor must run to score, and e is what is left when he stops. From
  // BallSpot 70 and depth 15, g is 45, and a return of 30 leaves e at 15. An e of 0 or less is a
  // run to the goal; a g of 100 or more is a pick at or behind the defence's own goal line.
  const int g = depth - ballSpot + 100;
  const int e = g - ret;

  std::string end;
  // Yard lines are mirrored at midfield, so an e of 60 is told as the 40. Outside 1 to 99 the
  // phrase gets no yard line.
  if (e >= 1 && e <= 50) {
    end = " at the " + std::to_string(e);
  } else if (e >= 51 && e <= 99) {
    end = " at the " + std::to_string(100 - e);
  }
  const int how = t.Roll(10);
  end = (how <= 3 ? "brought down" : how == 4 ? "knocked out" : "tackled") + end;
  // The draw puts the limit between 16 and 25, so 25 yards or more is told with "finally" and
  // fewer than 16 is not.
  if (ret >= t.Roll(10) + 15) end = "finally " + end;
  m.ReturnEndPhrase = end;

  // A pick at or behind the goal line with no return ends here, after ReturnEndPhrase has been
  // stored.
  if (ret == 0 && depth >= ballSpot) {
    const int k = t.Roll(10);
    s.Append(k <= 2 ? "he'll just slide to the ground" : k <= 4 ? "he won't return it" : "he won't bring it out");
    return;
  }

  const int lateralMan = r.ReturnLateralMan;
  if (lateralMan != 0) {
    if (t.Roll(5) == 1) s.Append(NowhereToRun(t));
    const std::string name = lateralMan >= 1 && lateralMan <= kMaxPlayerSlot
                                 ? InterceptionLinesTrimmed(game.Defense().lastNames[lateralMan])
                                 : "";
    AppendLine(s, {"he pitched it to ", name, "!"});
  }

  const std::string defender = m.DefenderName;
  const std::string team = InterceptionLinesDefendingTeamName(game);
  const bool homePick = game.situation.DefenseSide == kInterceptionLinesHomeSide;
  const CallWord& route = game.offense.PassRoute;

  // Adds nothing after a fumble or when there is no yard line to name. The exclamation mark is for
  // runs over 50 yards, or over 30 that end inside the 10.
  auto appendEndWords = [&] {
    if (!fumbled && e >= 1 && e <= 99) {
      std::string line = m.ReturnEndPhrase;
      if (ret > 50 || (ret > 30 && e < 10)) line += '!';
      AppendLine(s, {line});
    }
  };

  // The limit moves between 16 and 25, so a return of 26 is always told as a long run and one of
  // 16 never is.
  if (ret > t.Roll(10) + 15) {
    // Throws to the outside that are run all the way back get a faster telling, which returns
    // before the yard-line loop. The coin for MEDIUM is drawn last, once everything else fits.
    const bool pickSix = touchdown && e <= 0 && game.result.PassBrokenUp == 0 &&
                         ((call.Is("SHORT") && InterceptionLinesIsOneOf(route, {"OUT", "QUICK", "FLAT"})) ||
                          (call.Is("MEDIUM") && route == "OUT"sv && t.Roll(2) == 1));
    if (pickSix) {
      const int k = t.Roll(10);
      s.Append(k <= 3   ? InterceptionLinesPhrase(game, kInterceptionLinesPhraseHellScore)
               : k <= 6 ? "he'll score!"
                        : "he'll go all the way!");
      if (ret > t.Roll(20) + 20) s.Append("down the sidelines");
      // Each entry pairs a distance with the line called when the return is longer. A return of 45
      // passes 40, 30 and 20, so it is told as 30, 20, 10.
      constexpr std::pair<int, std::string_view> kPickSixMarks[] = {{80, "30"}, {70, "40"}, {60, "50"}, {50, "40"},
                                                                    {40, "30"}, {30, "20"}, {20, "10"}};
      for (const auto& [over, mark] : kPickSixMarks) {
        if (ret > over) s.Append(std::string(mark));
      }
      AppendLine(s, {"Touchdown ", team, "!"});
      MarkTouchdownLine(game);
      return;
    }

    if (t.Roll(5) == 1 && s.LineCount() < kRoomyScript)
      s.Append(InterceptionLinesPhrase(game, kInterceptionLinesPhraseFightsForYardage));
    // Both coins are drawn whatever the length of the return. Over 20 yards either one lets the
    // remark in; otherwise only the second does.
    const bool bigCoin = t.Roll(2) == 1;
    const bool anyCoin = t.Roll(2) == 1;
    if (s.LineCount() < kRoomyScript + 1 && ((ret > 20 && bigCoin) || anyCoin)) {
      s.Append(t.Roll(10) <= 3 ? std::string("room to run") : InterceptionLinesPhrase(game, kPhraseHasRoomToRun));
    }

    // A long script leaves room for the later marks only.
    int firstMark = 90;
    // The table runs upwards and the last match wins: a script of 12 lines exceeds 9, 10 and 11,
    // so the calls start at 60.
    constexpr std::pair<int, int> kMarkStarts[] = {{9, 80}, {10, 70}, {11, 60}, {12, 50}, {13, 40}, {14, 30}, {15, 20}};
    for (const auto& [lines, mark] : kMarkStarts) {
      if (s.LineCount() > lines) firstMark = mark;
    }
    bool couldGoSaid = false;
    bool heroSaid = false;
    bool scoreCalled = false;
    bool stillOnFeetSaid = false;
    int marksTold = 0;
    // y counts the yards left to score. A mark is called only if the run went past it and it lies
    // more than 5 yards from the catch: with g at 45 and e at 15, these are 30 and 20.
    for (int y = firstMark; y > 9; y -= 10) {
      if (!(e < y && y < g - 5)) continue;
      // The draw gives a limit of 21 to 50, so a mark at 50 or farther never brings this hint.
      if (e <= 15 && s.LineCount() < 12 && ret > 20 && y < t.Roll(30) + 20 && !scoreCalled && !couldGoSaid &&
          t.Roll(2) == 1) {
        s.Append(InterceptionLinesPhrase(game, kPhraseCouldGoAllTheWay));
        couldGoSaid = true;
      }
      // Meant for a home defender whose return reaches a drawn 30 to 59 yards. heroSaid is set
      // before the slot is checked, so a return gets one try.
      if (!heroSaid && ret >= t.Roll(30) + 29 && t.Roll(4) == 1 && homePick) {
        heroSaid = true;
        const int interceptor = r.Interceptor;
        if (interceptor >= 1 && interceptor <= kMaxPlayerSlot) {
          const PlaySide& side = game.Defense();
          s.Replace(InterceptionLinesTrimmed(side.firstNames[interceptor]) + " " +
                    InterceptionLinesTrimmed(side.lastNames[interceptor]) + "!");
        }
      }
      // An e of 0 or less means the run reaches the goal. Once scoreCalled is set, the marks
      // shrink to bare numbers and the still-on-his-feet remark is held back.
      if (s.LineCount() < 12 && e <= 0 && ret > 20 && y < t.Roll(30) + 20 && !scoreCalled && t.Roll(2) == 1) {
        const int k = t.Roll(10);
        if (k <= 3) {
          s.Append(InterceptionLinesPhrase(game, kInterceptionLinesPhraseHellScore));
        } else if (k <= 6) {
          s.Append("he'll score!");
        } else if (k == 7) {
          AppendLine(s, {InterceptionLinesPhrase(game, kPhraseTheyWontCatch), " ", defender});
        } else {
          s.Append("he'll go all the way!");
        }
        scoreCalled = true;
      }

      const std::string mark = std::to_string(y > 50 ? 100 - y : y);
      int k = t.Roll(10);
      if (k >= 8 && marksTold == 0) k = t.Roll(10);
      // A result of 8 to 10 gives a bare number. With more than 40 yards to go and no score
      // called, it is drawn again eight times in ten, so bare numbers are rarer far from the goal.
      if (k >= 8 && !scoreCalled && y > 40 && t.Roll(10) < 9) k = t.Roll(10);
      constexpr std::string_view kLeads[] = {"he's at the ", "at the ", "the ",     "the ",
                                             "across the ",  "to the ", "past the "};
      std::string line = k <= 7 ? std::string(kLeads[k - 1]) + mark : mark;
      // The first mark gets a full lead so that the bare numbers after it make sense.
      if (marksTold == 0) {
        const int lead = t.Roll(10);
        line = (lead <= 3 ? "he's across the " : lead <= 6 ? "he's past the " : "he's at the ") + mark;
      } else {
        // Once a drawn 1 to 3 marks have been told, the coins may cut the line down to its number;
        // the first coin counts only after more than three marks.
        const bool enough = marksTold >= t.Roll(3);
        const bool manyCoin = t.Roll(2) == 1;
        const bool anyMarkCoin = t.Roll(2) == 1;
        if (enough && ((manyCoin && marksTold > 3) || anyMarkCoin)) line = (t.Roll(10) <= 3 ? "the " : "") + mark;
      }
      if (scoreCalled) line = mark;
      AppendLine(s, {line});

      ++marksTold;
      if (!stillOnFeetSaid && s.LineCount() < 12 && t.Roll(5) == 1 && !scoreCalled) {
        stillOnFeetSaid = true;
        s.Append(InterceptionLinesPhrase(game, kInterceptionLinesPhraseStillOnFeet));
      }
    }

    if (!touchdown) {
      appendEndWords();
      s.Append(std::string(InterceptionLinesPhrase(game, kPhraseReturnOf)) + " " + std::to_string(ret) + " yards");
    } else {
      const int k = t.Roll(10);
      s.Append(k <= 3 ? "Touchdown " + team + "!" : k <= 6 ? "Touchdown " + defender : std::string("Touchdown!"));
      MarkTouchdownLine(game);
    }
    // BallSpot must be below a drawn 1 to 30, so the coach is furious only over a pick thrown with
    // fewer than 30 yards to go.
    if (t.Roll(10) == 1 && ballSpot < t.Roll(30) && !fumbled) {
      s.Append(s.cast.OffenseCoachName + " " +
               InterceptionLinesTrimmed(InterceptionLinesPhrase(game, kInterceptionLinesPhraseIsFurious)));
    }
    return;
  }

  // Returns that get this far are 25 yards or shorter, since the long ones returned above.
  if (!touchdown) {
    // The second test is the same as e over 10. The other branch therefore holds returns of 11
    // yards or more that stopped within 10 of scoring: with g at 30, a return of 22 leaves 8.
    if (ret < 11 || ret + 10 < g) {
      if (ret >= t.Roll(5) + 10) s.Append(InterceptionLinesPhrase(game, kPhraseHasRoomToRun));
      if (ret >= t.Roll(3) + 1) s.Append(InterceptionLinesPhrase(game, kInterceptionLinesPhraseFightsForYardage));
      // This holds for a return of 0 or 1 yard, is a coin toss at 2, and fails beyond that.
      if (t.Roll(2) >= ret) s.Append(fumbled ? std::string("hit there") : NowhereToRun(t));
      appendEndWords();
      if (ret == 0) {
        s.Append("no return");
      } else {
        s.Append(std::string(InterceptionLinesPhrase(game, kPhraseReturnOf)) + " " + std::to_string(ret) +
                 (ret == 1 ? " yard" : " yards"));
      }
    } else {
      if (ret >= t.Roll(5) + 10) s.Append(InterceptionLinesPhrase(game, kPhraseHasRoomToRun));
      if (ret > 9 && t.Roll(2) == 1 && route != "OUT"sv)
        s.Append(InterceptionLinesPhrase(game, kPhraseCouldGoAllTheWay));
      appendEndWords();
      s.Append(std::string("return of") + " " + std::to_string(ret));
    }
    return;
  }

  // A touchdown this short gets no yard lines, just up to two remarks before the call.
  if (ret >= t.Roll(5) + 10) s.Append(InterceptionLinesPhrase(game, kPhraseHasRoomToRun));
  if (ret > 9 && t.Roll(2) == 1 && route != "OUT"sv) s.Append(InterceptionLinesPhrase(game, kPhraseCouldGoAllTheWay));
  AppendLine(s, {"Touchdown ", team, "!"});
  MarkTouchdownLine(game);
}

}  // namespace fb
