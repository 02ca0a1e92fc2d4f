/*
 * Settles and tells a kickoff return, from trouble at the catch to the tackle or the touchdown.
 * KickReturnTeller holds references to the game's parts for one call; its Run lets a stumble end
 * the return early, or else goes on to the room ahead, the yard lines passed and the ending. Facts
 * are drawn from env.draws and wording from game.narrationDraws, and the two must stay apart so
 * that a change of words does not change the play. Flags in the play marks limit repeated remarks
 * and tell the ending about a cut outside. A separate call tells a touchdown the officials take
 * back.
 */
#include "narration/KickoffReturnNarration.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/TacklerCredit.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/stats/GameRecords.h"
#include "narration/EndOfPlay.h"
#include "engine/ScriptLines.h"
#include "engine/ResultMarks.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

constexpr int kKickoffReturnNarrationHomeSide = 2;
constexpr int kKickoffReturnNarrationTackleSound = 1;
constexpr int kKickoffReturnNarrationCheer = 60;
constexpr int kKickoffReturnNarrationGroan = 70;

constexpr int kPhraseNoRoom = 9;
constexpr int kPhraseRoom = 10;
constexpr int kKickoffReturnNarrationPhraseAllTheWay = 12;
constexpr int kPhraseBreaksTackle = 17;
constexpr int kPhraseBigHole = 22;
constexpr int kKickoffReturnNarrationPhraseHellScore = 41;
constexpr int kKickoffReturnNarrationPhraseSwarmed = 105;
constexpr int kKickoffReturnNarrationPhraseWontCatch = 139;

std::string_view KickoffReturnNarrationPhrase(const Game& game, int id) { return game.narration.PhraseView(id, true); }

// A number as a yard line is written after a word: with one blank before it.
std::string YardNumber(int n) { return " " + std::to_string(n); }

class KickReturnTeller {
 public:
  KickReturnTeller(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        w_(game.narrationDraws),
        s_(game.narration),
        r_(game.result),
        sit_(game.situation),
        m_(game.marks) {}

  void Run();

 private:
  // Null when the ball carrier's slot is outside the roster; the average and the longest return
  // then count as 0.
  const PlayerStatLine* ReturnerSeason() const {
    const int slot = g_.offense.BallCarrier;
    if (slot < 1 || slot > kMaxPlayerSlot) return nullptr;
    return &g_.Offense().players[slot].realSeason;
  }
  double ReturnAverage() const {
    const PlayerStatLine* season = ReturnerSeason();
    if (season == nullptr) return 0;
    // The 0.1 avoids a division by zero for a man with no returns and pulls small samples down a
    // little: one return of 30 yards averages about 27.3.
    return season->kickReturnYards / (season->kickReturns + 0.1);
  }
  int LongestReturn() const {
    const PlayerStatLine* season = ReturnerSeason();
    return season == nullptr ? 0 : season->longestKickReturn;
  }
  // Both draws are taken whichever decides.
  bool Shaky() {
    // A returner averaging 20 is beaten by a draw above 0.5, so weaker returners are shaky more
    // often. The coin lets it happen to the best as well.
    const bool fumbly = 40 * d_.Real() > ReturnAverage();
    const bool coin = d_.Roll(2) == 1;
    return fumbly || coin;
  }
  // The returning team counts as the offence here, so OffenseSide decides whether the home crowd
  // cheers.
  bool HomeReturns() const { return sit_.OffenseSide == kKickoffReturnNarrationHomeSide; }
  int EndLine() const {
    // BallSpot counts the yards to the goal: a catch at 95 and a run of 25 give 70, shown as the
    // 30.
    const int z = sit_.BallSpot - r_.PlayYards;
    return z >= 50 ? 100 - z : z;
  }

  bool DecideTroubleAtCatch();
  void TellBobbleHeld();
  void TellRoom();
  void TellYardLines();
  bool DecideTakenBack();
  void TellTakenBack();
  void TellEnd();
  void CreditTackle();

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  LocalDraws& w_;
  NarrationScript& s_;
  PlayResult& r_;
  GameSituation& sit_;
  PlayMarks& m_;
  // False in the short display while the catch is handled, so trouble there is still decided but
  // adds no lines.
  bool words_ = true;
};

// The lines read the tackler from the cast, so the name is copied there once FindTackler has run.
void KickReturnTeller::CreditTackle() {
  FindTackler(g_, env_, g_.kickoff.KickCall);
  s_.cast.TacklerName = g_.snap.TacklerName;
}

// A stumble at the catch settles the return: its yards, its tackler and a
// fumble. Decided whatever the display shows.
bool KickReturnTeller::DecideTroubleAtCatch() {
  const KickoffValues& k = g_.kickoff;
  const bool clean = IsMark(r_.FumbleState, 'N');
  const int spot = sit_.BallSpot;

  // The draws for each kind of trouble come before its conditions, so the details of the kick do
  // not shift the sequence. Trouble that is found returns at once and skips the remaining draws.
  const bool outCoin = d_.Roll(10) == 1;
  const bool outShaky = Shaky();
  if (outCoin && k.RunningCatch == 1 && k.KickToSideline == 1 && spot < 100 && clean && outShaky) {
    // The yards of the return are overwritten with 1 to 3. With BallSpot 95 and 2 yards he is out
    // at the 7, and nobody is credited with a tackle.
    r_.PlayYards = d_.Roll(3);
    if (words_) s_.Append("he stepped out at the " + std::to_string(r_.PlayYards - spot + 100) + "!");
    return true;
  }
  // Falls and bobbles need a catch between BallSpot 81 and 99, inside the 20 but short of the goal
  // line, with no fumble already decided.
  const bool deep = clean && spot > 80 && spot < 100;
  const bool fellShaky = Shaky();
  const bool fell = d_.Roll(300) == 1;
  if (deep && fellShaky && fell) {
    r_.PlayYards = d_.Roll(3);
    // The credit is a fact, so it stays outside the test for words, and it comes first because the
    // line names the tackler.
    CreditTackle();
    if (words_) {
      s_.Append("he slips and falls!");
      s_.Append("and " + s_.cast.TacklerName + " touches him down at the" + YardNumber(r_.PlayYards - spot + 100) +
                "!");
    }
    return true;
  }
  const bool bobbleShaky = Shaky();
  // A kick that bounced adds a chance of one in 100 to the ordinary one in 300.
  const bool bounceBobble = d_.Roll(100) == 1 && k.KickBounces != 0;
  const bool bobble = d_.Roll(300) == 1;
  if (deep && bobbleShaky && (bounceBobble || bobble)) {
    r_.PlayYards = d_.Roll(3);
    CreditTackle();
    if (words_) {
      s_.Append("he bobbles it");
      s_.Append("and " + s_.cast.TacklerName + " nails him at the" + YardNumber(r_.PlayYards - spot + 100) + "!");
    }
    // One such bobble in ten is also recorded in the result as a fumble.
    if (d_.Roll(10) == 1) r_.FumbleState = "Y"sv;
    return true;
  }
  return false;
}

// Wording only: the result does not change. Any one of the four chances is enough; the last needs
// a return below a drawn 11 to 20 yards.
void KickReturnTeller::TellBobbleHeld() {
  const bool bounced = g_.kickoff.KickBounces != 0;
  const bool rare = w_.Roll(500) == 1;
  const bool bounceHeld = w_.Roll(50) == 1 && bounced;
  const bool fumbleHeld = IsMark(r_.FumbleState, 'Y') && w_.Roll(50) == 1;
  const bool shortHeld = r_.PlayYards < w_.Roll(10) + 10 && w_.Roll(200) == 1;
  if (!(rare || bounceHeld || fumbleHeld || shortHeld)) return;
  s_.Append("he bobbles it");
  s_.Append("but hangs on");
}

// Sorts the return by length, with borders that move. Below a drawn 7 to 12 yards he is swarmed,
// below a drawn 18 to 24 he has no room, and above a drawn 26 to 35 he has plenty. A return of 25
// yards falls between and gets no remark.
void KickReturnTeller::TellRoom() {
  const int yards = r_.PlayYards;
  if (yards < w_.Roll(6) + 6) {
    if (!sit_.TouchdownFlag) s_.Current().effectSound = kKickoffReturnNarrationTackleSound;
    const int pick = w_.Roll(10);
    s_.Append(pick <= 2   ? KickoffReturnNarrationPhrase(g_, kKickoffReturnNarrationPhraseSwarmed)
              : pick <= 4 ? "not going anywhere"sv
                          : KickoffReturnNarrationPhrase(g_, kPhraseNoRoom));
    // Rarely, the remark just made is replaced by one of open field, and a slip explains the short
    // return.
    if (w_.Roll(100) == 1) {
      s_.Replace("got room to run");
      s_.Append("slipped and fell!");
    }
    return;
  }
  if (yards < w_.Roll(7) + 17) {
    w_.Roll(10);
    s_.Append(KickoffReturnNarrationPhrase(g_, kPhraseNoRoom));
    return;
  }
  if (w_.Roll(10) + 25 >= yards) return;
  // Replace fills the current line, so a new one is opened first to keep from overwriting what was
  // told before.
  s_.OpenLine();
  // One time in fifty he is shown closed in and then breaking a tackle, and another line is opened
  // for the remark below.
  if (w_.Roll(50) == 1) {
    s_.Replace(w_.Roll(10) >= 4 ? KickoffReturnNarrationPhrase(g_, kKickoffReturnNarrationPhraseSwarmed)
                                : KickoffReturnNarrationPhrase(g_, kPhraseNoRoom));
    s_.Append(KickoffReturnNarrationPhrase(g_, kPhraseBreaksTackle));
    s_.OpenLine();
  }
  const int pick = w_.Roll(10);
  s_.Replace(pick <= 2   ? "he has a wedge in front"sv
             : pick == 3 ? KickoffReturnNarrationPhrase(g_, kPhraseBigHole)
             : pick <= 5 ? "with a lane"sv
                         : KickoffReturnNarrationPhrase(g_, kPhraseRoom));
}

// Calls the lines he passes on a return of over 20 yards caught with BallSpot above 85. A catch at
// 95 and a run of 45 leave end at 50, so marks 70 and 60 are called, as the 30 and the 40.
void KickReturnTeller::TellYardLines() {
  if (r_.PlayYards <= 20 || sit_.BallSpot <= 85) return;
  constexpr std::array<int, 7> kMarks{70, 60, 50, 40, 30, 20, 10};
  const int end = sit_.BallSpot - r_.PlayYards;
  const CastName& carrier = s_.cast.CarrierName;
  int called = 0;
  bool nameCalled = false;
  // Each mark takes one fact draw, which sets its limit at k or one yard less. An end of 39 is
  // past the 40 on a roll of 2 but not on a roll of 1.
  for (const int k : kMarks) {
    // Which lines are called, and a cut outside, are the return's own facts.
    if (!(end < k + d_.Roll(2) - 2)) continue;
    // Once the flag is set there is no further cut. TellEnd reads the same flag to add "out of
    // bounds".
    const bool cutCoin = d_.Roll(5) == 1;
    const bool cuts = m_.CutOutsideFlag == 0 && cutCoin;
    if (cuts) m_.CutOutsideFlag = 1;
    ++called;
    // The yard line as the field shows it: past midfield it counts down.
    const std::string_view word = k == 60 ? "40"sv : k == 70 ? "30"sv : k == 50 ? "50"sv : k == 40 ? "40"sv
                                : k == 30 ? "30"sv : k == 20 ? "20"sv : "10"sv;

    static constexpr std::string_view kLeads[] = {
        "across the ", "he cuts back at the ", "he's at the ", "breaks a tackle at the ", "past the ", "to the ",
        "the "};
    const int lead = w_.Roll(10);
    // This is only the first wording. The steps below may replace it with a name, a block, a cut
    // or a bare number, and the last one that applies wins, so their order matters.
    AppendLine(s_, {lead <= 7 ? kLeads[lead - 1] : "at the "sv, word});
    if (!nameCalled) {
      // The full name is shouted for a home returner only, on a return of at least a drawn 40 to
      // 69 yards.
      const int far = w_.Roll(30) + 39;
      if (r_.PlayYards >= far && w_.Roll(3) == 1 && HomeReturns()) {
        nameCalled = true;
        const int slot = g_.offense.BallCarrier;
        const PlaySide& side = g_.Offense();
        if (slot >= 1 && slot <= kMaxPlayerSlot)
          ReplaceLine(s_, {TrimBlanks(side.firstNames[slot]), " "sv, TrimBlanks(side.lastNames[slot]), "!"sv});
      }
    }
    if (k == 40 && HomeReturns()) s_.Current().crowdSound = kKickoffReturnNarrationCheer;
    if (k > 49 && w_.Roll(4) == 1)
      ReplaceLine(s_, {w_.Roll(10) <= 3 ? "through a hole to the "sv : "he gets a block at the "sv, word});
    if (cuts)
      ReplaceLine(s_, {w_.Roll(10) <= 3 ? "cuts towards the sidelines at the "sv : "cuts outside at the "sv, word});
    // The call shrinks near the end of a run over 60 yards, on a coin from midfield on in a run
    // over 39, or one time in ten from the second call onwards.
    const bool shortWord = (r_.PlayYards > 60 && k < 31) || (w_.Roll(10) == 1 && called >= 2) ||
                           (k < 51 && r_.PlayYards > 39 && w_.Roll(2) == 1);
    if (shortWord) {
      if (w_.Roll(10) <= 3)
        ReplaceLine(s_, {"the "sv, word});
      else
        s_.Replace(word);
    }
    if (m_.ScoreCallTold == 1) s_.Replace(word);
    // These remarks stop once a breakaway or a score has been called, so they do not slow the
    // finish.
    if (m_.ScoreCallTold == 0 && m_.BreakawayTold == 0 && m_.StillOnFeetTold == 0) {
      if (w_.Roll(100) == 1)
        ReplaceLine(s_, {w_.Roll(10) <= 3 ? "hurdles a tackler at the "sv : "hurdles a defender at the "sv, word});
      if (w_.Roll(5) == 1) {
        m_.StillOnFeetTold = 1;
        w_.Roll(10);
        ReplaceLine(s_, {"still on his feet at the ", word});
      }
    }
    if (w_.Roll(3) == 1 && r_.PlayYards > 50 && m_.ScoreCallTold == 0 && m_.BreakawayTold == 0) {
      m_.BreakawayTold = 1;
      const int pick = w_.Roll(10);
      s_.Append(pick == 1   ? KickoffReturnNarrationPhrase(g_, kKickoffReturnNarrationPhraseAllTheWay)
                : pick == 2 ? "one man to beat!"sv
                            : "he could go all the way"sv);
      // A touchdown is told as the last man falling if it beats the returner's longest of the
      // season by more than 35 yards and a coin agrees, or if that longest is under 35. It counts
      // as the score call, so the step below is skipped.
      const int longest = LongestReturn();
      if (sit_.TouchdownFlag && ((longest + 35 < r_.PlayYards && w_.Roll(2) == 1) || longest < 35)) {
        s_.Replace("one man to beat!");
        s_.Append("and that man fell down!");
        m_.ScoreCallTold = 1;
      }
    }
    // The roll must exceed k, so a mark at 40 or farther never calls the score, while 30 does on
    // 31 or more. The flag allows one call and trims later marks to their numbers.
    if (sit_.TouchdownFlag && m_.ScoreCallTold == 0 && k < w_.Roll(40)) {
      m_.ScoreCallTold = 1;
      const int pick = w_.Roll(10);
      if (pick == 3)
        ReplaceLine(s_, {KickoffReturnNarrationPhrase(g_, kKickoffReturnNarrationPhraseWontCatch), " "sv, carrier});
      else
        s_.Replace(pick <= 2   ? KickoffReturnNarrationPhrase(g_, kKickoffReturnNarrationPhraseHellScore)
                   : pick <= 5 ? "he'll score!"sv
                   : pick <= 7 ? "he's gone!"sv
                               : "he'll go all the way!"sv);
    }
  }
}

// Whether a return is told as a touchdown the officials take back; it
// stands in for the tackle, whose facts then are not drawn.
bool KickReturnTeller::DecideTakenBack() {
  // Both draws are taken before the other conditions are looked at. The return must be shorter
  // than a drawn 31 to 50 yards, by a man with a return of over 60 this season.
  const bool rare = d_.Roll(1000) == 1;
  const int most = d_.Roll(20) + 30;
  return rare && IsMark(r_.FumbleState, 'N') && LongestReturn() > 60 && r_.PlayYards < most;
}

// The result keeps its yards; only the story changes. One time in four the touchdown is called and
// marked before it is withdrawn.
void KickReturnTeller::TellTakenBack() {
  s_.Replace("he cuts outside");
  s_.Append("he's at the 50");
  s_.Append(KickoffReturnNarrationPhrase(g_, kKickoffReturnNarrationPhraseAllTheWay));
  s_.Append("30");
  s_.Append("20");
  s_.Append("10");
  if (w_.Roll(4) == 1) {
    s_.Append("he's gone");
    s_.Append("Touchdown!");
    s_.Mark(s_.NarrationEventLine1);
    if (HomeReturns()) s_.Current().effectSound = kKickoffReturnNarrationCheer;
  }
  s_.Append("wait a minute");
  s_.Append("they're saying he stepped out");
}

void KickReturnTeller::TellEnd() {
  // This is a reference, so the remarks below show the name as it stands after DescribeEndOfPlay.
  const CastName& x = s_.cast.TacklerName;
  if (sit_.TouchdownFlag) {
    s_.Append("Touchdown!");
    s_.Mark(s_.NarrationEventLine1);
    if (HomeReturns()) s_.Current().effectSound = kKickoffReturnNarrationCheer;
    return;
  }
  DescribeEndOfPlay(g_, env_);
  if (m_.CutOutsideFlag == 1) s_.Append("out of bounds");
  script_lines::WithJoined({" at the "sv, FigureText(EndLine())}, [this](std::string_view text) { s_.ExtendAfter(text); });
  // A fumbled return stops here, without the tackle sound, the praise or the yardage.
  if (!IsMark(r_.FumbleState, 'N')) return;
  s_.Current().effectSound = kKickoffReturnNarrationTackleSound;
  const int yards = r_.PlayYards;
  // The limit is a drawn 36 to 55 yards, so a return of 36 never earns praise and one of 56 always
  // gets to the next draw. There a 3 still says nothing.
  if (s_.LineCount() < 15 && yards > w_.Roll(20) + 35) {
    const int kind = w_.Roll(3);
    if (kind == 1) {
      const int pick = w_.Roll(5);
      s_.Append(pick == 1 ? "great runback" : pick == 2 ? "great return" : "nice return!");
    } else if (kind == 2) {
      s_.Append(w_.Roll(5) == 1 ? "that sets up good field position!" : "great field position!");
    }
  }
  // The returner must have stopped with fewer yards to go than a drawn 1 to 20, after a run of
  // over 30.
  if (s_.LineCount() < 15 && sit_.BallSpot - yards < w_.Roll(20) && yards > 30) {
    const int pick = w_.Roll(5);
    if (pick == 1)
      AppendLine(s_, {"Touchdown saving tackle by "sv, x});
    else if (pick == 2)
      AppendLine(s_, {x, " just got him!"sv});
    else if (pick == 3)
      AppendLine(s_, {"what hustle by "sv, x});
    else
      AppendLine(s_, {x, " saved a touchdown!"sv});
  }
  // Zero and one yard have their own words because the general forms use the plural.
  if (s_.LineCount() <= 16) {
    const int pick = w_.Roll(3);
    if (yards == 0) {
      s_.Append("no return");
    } else if (yards == 1) {
      s_.Append("return of 1");
    } else {
      const FigureText figure(yards);
      if (pick == 1)
        AppendLine(s_, {figure, " yard return"sv});
      else if (pick == 2)
        AppendLine(s_, {"return of "sv, figure, " yards"sv});
      else
        AppendLine(s_, {"return of "sv, figure});
    }
  }
}

void KickReturnTeller::Run() {
  // A recovered onside kick has no return, so nothing is drawn or told.
  if (g_.kickoff.OnsideRecovered) return;
  const bool onside = g_.kickoff.KickCall == "KICKONSIDE"sv;
  words_ = !(env_.program.setup.record.ShortPlayByPlay != 0);
  if (!onside) {
    // A stumble has already told its own ending; going on would add a run that did not happen.
    if (DecideTroubleAtCatch()) return;
    if (words_) {
      TellBobbleHeld();
      TellRoom();
      // Caught behind the 20 and carried past it: BallSpot 95 and 25 yards leave 70, which is
      // below 80.
      if (r_.PlayYards > 20 && sit_.BallSpot > 80 && s_.LineCount() < 11 && sit_.BallSpot - r_.PlayYards < 80)
        s_.Append("at the 20");
    }
  }
  words_ = true;

  // A home return puts the cheer on the line still to come, while a visitors' return puts the
  // groan on the line already there.
  if (r_.PlayYards > 30) {
    if (HomeReturns()) {
      NarrationLine& next = s_.Next();
      next.crowdSound = kKickoffReturnNarrationCheer;
      next.crowdVolume = 0.4 + w_.Real() * 0.4;
    } else if (sit_.DefenseSide == kKickoffReturnNarrationHomeSide) {
      NarrationLine& line = s_.Current();
      line.crowdSound = kKickoffReturnNarrationGroan;
      line.crowdVolume = 0.3 + w_.Real() * 0.3;
    }
  }
  TellYardLines();
  // The draws for this are taken only on returns that did not score, and a yes replaces TellEnd
  // altogether.
  if (!sit_.TouchdownFlag && DecideTakenBack()) {
    TellTakenBack();
    return;
  }
  TellEnd();
}

}  // namespace

void DescribeKickReturn(Game& game, GameEnvironment& env) { KickReturnTeller(game, env).Run(); }

// Changes words only, not the score or the yards. It overwrites the current line first, and one
// time in four it calls and marks the touchdown before taking it back.
void DescribeReturnTouchdownCall(Game& game, GameEnvironment& /*env*/) {
  NarrationScript& s = game.narration;
  s.Replace("down the sideline");
  s.Append(KickoffReturnNarrationPhrase(game, kKickoffReturnNarrationPhraseAllTheWay));
  if (game.narrationDraws.Roll(4) == 1) {
    s.Append("he's gone");
    s.Append("Touchdown!");
    s.Mark(s.NarrationEventLine1);
  }
  s.Append("..");
  s.Append("wait a minute");
  s.Append("they're saying he stepped out");
}

}  // namespace fb
