/*
 * Tells a caught pass in the play-by-play: the reach for the ball, the catch, a hit on the
 * receiver and the run after it, ending with DescribeEndOfPlay when no score was made. The steps
 * share the flags in game.marks.pass, which record whether the receiver, the yard line and the
 * outcome were already told, so that one step does not repeat another. Two generators are used:
 * env.draws mostly for choices that affect the play or its marks, and game.narrationDraws for
 * wording. Many draws are taken before their conditions are tested, so adding, dropping or
 * reordering one shifts the draws that follow.
 */
#include "narration/CompletionLines.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/CrowdCues.h"
#include "narration/EndOfPlay.h"
#include "narration/InterceptionLines.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PassTelling.h"
#include "engine/ResultMarks.h"
#include "narration/RunNarration.h"
#include "narration/WordingDraws.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;

using pass_telling::CarrierName;
using pass_telling::IsOneOf;
using pass_telling::Phrase;
using pass_telling::ShortPlayByPlay;
using pass_telling::Teller;
using wording_draws::PassedOver;

namespace {

constexpr int kCompletionLinesPhraseComplete = 6;
constexpr int kPhraseNotMuchRoom = 9;
constexpr int kCompletionLinesPhraseAllTheWay = 12;
constexpr int kCompletionLinesPhraseHellScore = 41;
constexpr int kCompletionLinesPhraseWontCatch = 139;
constexpr int kCompletionLinesPhraseRoomToRun = 144;

constexpr int kCompletionLinesCrowdCheer = 60;
constexpr int kCrowdRoar = 61;
constexpr int kCompletionLinesCrowdGroan = 70;

// The yard-line marks a long run after the catch passes, in yards to the
// goal; the 60 is called the other team's 40.
constexpr std::array<int, 6> kRunMarks{60, 50, 40, 30, 20, 10};
constexpr int kPhantomFallMark = 40;

std::string CompletionLinesTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Looks up the ball carrier anew at each call, so the offense's BallCarrier must already be the
// receiver.
PlayerBlock& Receiver(Game& game) { return game.Offense().players.at(game.offense.BallCarrier); }

bool CompletionLinesShown(const Game& game) { return !game.modes.InstantMode; }

// Sets the cue only when the catch is really told and shown: neither under the short play-by-play
// nor in instant mode.
void CompletionLinesCatchCrowdCue(Game& game, GameEnvironment& env, const Teller& t) {
  if (!t.Quiet() && CompletionLinesShown(game)) SetCatchCrowdCue(game, env);
}

// Each builder's telling: quiet under the short play-by-play, which leaves
// the completions untold.
Teller TellerOf(Game& game, GameEnvironment& env) { return Teller(game, ShortPlayByPlay(env)); }

// The run after the catch up to the tackle: praise, the room to run, the
// crowd and the yard lines passed. The gates of the missed tackles and the
// cut to the sideline, which later steps read, draw from the game's
// generator; everything else only chooses words.
class AfterCatchRun {
 public:
  // Yards, depth and spot are copied at the start, while the call, the route and the marks stay
  // references to the game. A run scores when its yards reach the spot: from 30 yards out, a gain
  // of 30 does.
  AfterCatchRun(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        w_(game.narrationDraws),
        t_(TellerOf(game, env)),
        p_(game.marks.pass),
        call_(game.offense.OffensivePlayCall),
        route_(game.offense.PassRoute),
        yards_(game.result.PlayYards),
        depth_(game.matchups.PassDepth),
        spot_(game.situation.BallSpot),
        scores_(yards_ >= spot_),
        offenseHome_(game.situation.OffenseSide == pass_telling::kHomeSide),
        defenseHome_(game.situation.DefenseSide == pass_telling::kHomeSide) {}

  // Praise comes before the length test, so its draws are taken for short runs too. ScreenEscort
  // and YardLines read the missed tackle count and therefore follow Room, which may tell a missed
  // tackle.
  void Run() {
    Praise();
    if (!LongEnoughForCall()) return;
    if (g_.flow.RunSafeOption == 1) {
      const int r = w_.Roll(10);
      t_.Add(r <= 2 ? "covering the ball" : r <= 4 ? "protecting the ball" : "carrying it with two hands");
    }
    // After a catch at 8 yards, the hit receiver has to gain at least 14 for the broken tackle to
    // be told.
    if (p_.ReceiverHitFlag == 1 && yards_ > depth_ + 5) t_.Add("and he broke the tackle!");
    Room();
    ScreenEscort();
    Crowd();
    YardLines();
  }

 private:
  void Praise() {
    // Each of the four draws is taken, and worked out only while the praise
    // still stands: a run after the catch short of 3 yards, a coin that
    // fails or a run short of its roll passes the rest over, the receiver's
    // average unread.
    const bool longer = yards_ >= depth_ + 3;
    const bool coin = longer ? w_.Roll(2) == 1 : PassedOver(w_);
    // The longer the run after the catch, the likelier the praise: 3 yards past the depth passes
    // on 2 rolls of 5, and 6 or more passes on each roll.
    bool praise = coin ? w_.Roll(5) < yards_ - depth_ : PassedOver(w_);
    // On these four routes the praise is dropped on 2 rolls of 3.
    if (praise ? w_.Roll(3) < 3 && route_.IsOneOf({"CROSS", "OUT", "HITCH", "FLAT"}) : PassedOver(w_)) praise = false;
    const PlayerBlock& receiver = Receiver(g_);
    if (praise) {
      const PlayerStatLine& real = receiver.realSeason;
      const std::string position = CompletionLinesTrimmed(receiver.player.offensePosition);
      // Yards per catch needed for the praise: 15 to 18 for a WR, 11 to 13 for an RB and 13 to 16
      // for the others.
      const int threshold =
          position == "WR"sv ? 14 + w_.Roll(4) : position == "RB"sv ? 10 + w_.Roll(3) : 12 + w_.Roll(4);
      // One is added to the receptions so that a player without a catch does not divide by zero.
      // It lowers the average a little: 800 yards on 50 catches count as about 15.7, which misses
      // a bar of 16.
      if (static_cast<double>(real.receivingYards) / (real.receptions + 1) < threshold) praise = false;
    } else {
      // Stands in for the threshold roll, so the branch without praise uses up the same number of
      // draws.
      w_.Skip(1);
    }
    // A score is not credited to the run when the ball was caught within 5 yards of the goal or
    // the play began 12 yards out or closer.
    if (scores_ && (depth_ + 5 >= spot_ || spot_ <= 12)) praise = false;
    if (p_.ReceiverHitFlag == 1) praise = false;
    if (praise && w_.Roll(2) == 1) t_.Add(w_.Roll(10) <= 3 ? "tough after the catch" : "dangerous after the catch");
  }

  // Decides whether the gain is long enough for its call to have the run told. The bar is on the
  // whole gain, not on the yards after the catch, and is drawn anew each time. A screen that falls
  // short may still get one line here, on 1 roll of 3.
  bool LongEnoughForCall() {
    if (call_.Is("SCREEN")) {
      // A screen needs only 1 to 4 yards, depending on the roll.
      if (yards_ >= d_.Roll(4)) return true;
      if (w_.Roll(3) == 1) {
        if (scores_) {
          t_.Add("he'll score");
        } else {
          const int r = w_.Roll(10);
          t_.Add(r == 1 ? "not much running room" : r <= 3 ? "not much room to run" : "not much blocking");
        }
      }
      return false;
    }
    if (call_.IsOneOf({"SHORT", "SECONDARY"}))
      return route_.IsOneOf({"FLAT", "SHOVEL"}) ? yards_ >= d_.Roll(3) : yards_ >= d_.Roll(5) + 5;
    if (call_.Is("MEDIUM")) {
      // A fade ends the telling without a draw; an out needs 8 to 10 yards and the other medium
      // routes 9 to 13.
      if (route_.Is("FADE")) return false;
      return route_.Is("OUT") ? yards_ >= d_.Roll(3) + 7 : yards_ >= d_.Roll(5) + 8;
    }
    // Long calls need 19 to 26 yards, and the deep calls below 31 to 45. A call that matches no
    // test here passes without a draw.
    if (call_.Is("LONG")) return yards_ >= d_.Roll(8) + 18;
    if (call_.IsOneOf({"BOMB", "FLEAFLKR", "HAILMARY", "REVERSEFLEAFLKR"})) return yards_ >= d_.Roll(15) + 30;
    return true;
  }

  void TurnBack() { t_.Add(w_.Roll(10) <= 3 ? "turns back up field" : "spins and heads up field"); }

  void Room() {
    // A catch at 10 yards needs a gain of more than 16 to 20. The separate minimum of 5 matters
    // for catches behind the line: at a depth of -6, a gain of 3 could otherwise count as room.
    const bool room = depth_ + d_.Roll(5) + 5 < yards_ && yards_ >= 5;
    const bool hitch = route_.Is("HITCH") && !call_.Is("SECONDARY");
    if (!room) {
      // A run that scores must not be told as having little room.
      if (scores_) return;
      if (hitch && yards_ > depth_ + 2 && w_.Roll(10) == 1) TurnBack();
      if (w_.Roll(4) == 1) {
        // The first entry is not read, because a roll of 1 takes a phrase from the game instead.
        // Repeated entries make a wording likelier: the last one covers rolls 8 to 10.
        static constexpr std::array<std::string_view, 10> kLittleRoom{"",
                                                                      "not much room to run",
                                                                      "not much more",
                                                                      "not much more",
                                                                      "not much room",
                                                                      "he won't go much farther",
                                                                      "he won't go much farther",
                                                                      "he won't get much more",
                                                                      "he won't get much more",
                                                                      "he won't get much more"};
        const int r = w_.Roll(10);
        t_.Add(r == 1 ? Phrase(g_, kPhraseNotMuchRoom) : std::string(kLittleRoom[static_cast<std::size_t>(r - 1)]));
      }
      return;
    }
    const bool missed = d_.Roll(5) == 1;
    // Rolled for every call, though only a screen needs it, so the game's generator moves on
    // equally. A missed tackle is told on 1 run in 5, and on a screen on 1 in 15.
    const bool screenMiss = d_.Roll(3) == 1;
    if (missed && (!call_.Is("SCREEN") || screenMiss)) DescribeMissedTackle(g_, env_);
    if (hitch && yards_ > depth_ + 5 && w_.Roll(3) == 1) TurnBack();
    const CastName& name = CarrierName(g_);
    switch (w_.Roll(10)) {
      case 1:
        t_.Add({name, " has running room"});
        break;
      case 2:
        t_.Add({name, " with daylight"});
        break;
      case 3:
        t_.Add(Phrase(g_, kCompletionLinesPhraseRoomToRun));
        break;
      case 4:
        t_.Add("running room");
        break;
      case 5:
        t_.Add("with daylight");
        break;
      case 6:
        t_.Add("with an opening");
        break;
      case 7:
        t_.Add({name, " with room"});
        break;
      case 8:
        t_.Add({name, " has an opening"});
        break;
      default:
        t_.Add("room to run");
        break;
    }
  }

  void ScreenEscort() {
    // Needs a screen of at least 8 to 15 yards without a missed tackle. The roll is taken only for
    // screens, and 4 of the 10 rolls below leave the line as it is.
    if (!call_.Is("SCREEN") || yards_ < w_.Roll(8) + 7 || g_.marks.MissedTackleCount != 0) return;
    switch (w_.Roll(10)) {
      case 1:
      case 2:
        t_.Replace("blocking in front");
        break;
      case 3:
        t_.Replace("he has an escort!");
        break;
      case 4:
        t_.Replace("lots of blocking");
        break;
      case 5:
        t_.Replace("two blockers in front");
        break;
      case 6:
        t_.Replace("a blocker in front");
        break;
      default:
        break;
    }
  }

  // Puts the sound on a given line of the script, which may lie ahead of the line now told. A
  // quiet telling leaves the script alone.
  void CueCrowd(int line, int sound, double volume) {
    if (t_.Quiet()) return;
    NarrationLine& cued = t_.Script().At(line);
    cued.crowdSound = sound;
    cued.crowdVolume = volume;
  }

  void Crowd() {
    // Measured from CatchDepth, while the other tests of this class use PassDepth.
    const double afterCatch = yards_ - g_.matchups.CatchDepth;
    // A cheer needs 6 yards after the catch, the louder cues 16: the draws
    // of shorter runs are passed over.
    const bool cheer = offenseHome_ && afterCatch >= 6 ? afterCatch >= w_.Roll(5) + 5 : PassedOver(w_);
    if (cheer) CueCrowd(CurrentLine(), kCompletionLinesCrowdCheer, 0.2 + 0.2 * w_.Real());
    // The bar is 16 to 25 yards after the catch. When neither side is the home side, nothing is
    // cued beyond it.
    const bool far = afterCatch >= 16 ? afterCatch >= w_.Roll(10) + 15 : PassedOver(w_);
    if (!far) return;
    if (offenseHome_) {
      // The loud cue is put two or three lines after the current one, so the crowd answers while
      // the run is still being told.
      const int line = CurrentLine() + w_.Roll(2) + 1;
      // The roar needs a gain of more than 21 to 40 yards; a shorter one gets the cheer at the
      // higher volume.
      const int sound = yards_ > w_.Roll(20) + 20 ? kCrowdRoar : kCompletionLinesCrowdCheer;
      CueCrowd(line, sound, 0.8 + 0.2 * w_.Real());
    } else if (defenseHome_) {
      const int line = CurrentLine() + w_.Roll(2) + 1;
      CueCrowd(line, kCompletionLinesCrowdGroan, 0.3 + 0.3 * w_.Real());
    }
  }

  // At least 1, so that a cue has a line to go to when nothing has been told yet.
  int CurrentLine() const { return std::max(1, g_.narration.LineCount()); }

  void YardLines() {
    PlayMarks& m = g_.marks;
    // These three marks belong to one run. They are cleared here because the steps below use them
    // to tell each remark at most once.
    m.BreakawayTold = 0;
    m.ScoreCallTold = 0;
    m.StillOnFeetTold = 0;
    int passed = 0;
    bool heroTold = false;
    for (const int y : kRunMarks) {
      // Starting 70 yards out, a gain of 35 leaves 35, so the 40 is reached and the 30 is not. The
      // roll is taken for each mark, also for those skipped by the next line.
      const bool reached = spot_ - yards_ < y + d_.Roll(3) - 1;
      // A mark less than 8 yards beyond the catch is left out: from 70 with a catch at 10, the 60
      // is skipped and the 50 is told.
      if (!reached || y >= spot_ - depth_ - 7) continue;
      ++passed;
      const std::string mark = y == 60 ? "40" : std::to_string(y);
      // A drawn 4 or 5 tells a missed tackle in place of the mark.
      switch (d_.Roll(10)) {
        case 1:
          t_.Add({"across the ", mark});
          break;
        case 2:
          t_.Add({"he cuts back at the ", mark});
          break;
        case 3:
          t_.Add({"he's at the ", mark});
          break;
        case 4:
        case 5:
          DescribeMissedTackle(g_, env_);
          break;
        case 6:
          t_.Add({"past the ", mark});
          break;
        case 7:
          t_.Add({"to the ", mark});
          break;
        case 8:
          t_.Add({"the ", mark});
          break;
        default:
          t_.Add({"at the ", mark});
          break;
      }

      // Both draws for the cut are taken before the route and call are looked at, so they are used
      // up at each told mark. The gain has to exceed the depth by more than 6 to 12 yards.
      const bool cutRoom = depth_ + d_.Roll(7) + 5 < yards_;
      const bool cutCoin = d_.Roll(10) == 1;
      if (!route_.IsOneOf({"OUT", "QUICK"}) && !call_.Is("BOMB") && cutRoom && m.MissedTackleCount == 0 && cutCoin) {
        m.CutOutsideFlag = 1;
        t_.Replace((w_.Roll(10) <= 3 ? "cuts towards the sidelines at the " : "cuts outside at the ") + mark);
      }

      // Cries out the receiver's full name at most once a run, for a home offense with 20 or more
      // yards, 10 of them past the catch. The wording roll is taken before the side is tested.
      if (!heroTold && yards_ >= depth_ + 10 && yards_ > 19 && w_.Roll(3) == 1 && offenseHome_) {
        heroTold = true;
        const int receiver = g_.offense.BallCarrier;
        t_.Replace(CompletionLinesTrimmed(g_.Offense().firstNames.at(receiver)) + " " +
                   CompletionLinesTrimmed(g_.Offense().lastNames.at(receiver)) + "!");
      }

      // Once the score has been called, the later marks are cut to the bare number. Before that,
      // this happens on 1 roll in 20 from the second mark on, or on half the rolls inside the 20
      // on gains of 50 or more.
      if (m.ScoreCallTold == 1) {
        t_.Replace(mark);
      } else if (m.MissedTackleCount == 0 &&
                 ((w_.Roll(20) == 1 && passed >= 2) || (y < 21 && yards_ > 49 && w_.Roll(2) == 1))) {
        t_.Replace(w_.Roll(10) <= 3 ? "the " + mark : mark);
      }

      // Worked out once for both remarks below, so the second can replace the first at the same
      // mark. StillOnFeetTold then holds both back at later marks.
      const bool clean =
          m.MissedTackleCount == 0 && m.BreakawayTold == 0 && m.ScoreCallTold == 0 && m.StillOnFeetTold == 0;
      if (clean && w_.Roll(100) == 1)
        t_.Replace((w_.Roll(10) <= 3 ? "hurdles a tackler at the " : "hurdles a defender at the ") + mark);
      if (clean && w_.Roll(5) == 1) {
        m.StillOnFeetTold = 1;
        t_.Replace({"still on his feet at the ", mark});
      }

      // Breakaway goes first because it can call the score itself; ScoreCall then sees the mark
      // and stays silent.
      Breakaway();
      ScoreCall(y);

      // Tested at the 40 alone and only for a run that gets past it. On 1 roll in 200 it tells a
      // fall somewhere from the 41 to the 46, and then takes it back.
      if (y == kPhantomFallMark && spot_ - yards_ < kPhantomFallMark && w_.Roll(200) == 1) {
        t_.Replace("he goes down at the " + std::to_string(kPhantomFallMark + w_.Roll(6)));
        t_.Add("but he wasn't touched!!");
      }
    }
  }

  void Breakaway() {
    PlayMarks& m = g_.marks;
    if (m.BreakawayTold != 0 || m.ScoreCallTold != 0) return;
    // The breakaway and the gone call end the missed tackles of the run, so
    // whether they are made is drawn from the game's generator.
    if (spot_ - yards_ >= d_.Roll(15) || yards_ - depth_ <= 10 || yards_ <= 25 || d_.Roll(3) != 1) return;
    m.BreakawayTold = 1;
    const int r = w_.Roll(10);
    t_.Add(r == 1   ? Phrase(g_, kCompletionLinesPhraseAllTheWay)
           : r == 2 ? "one man to beat!"
                    : "he could go all the way");
    // The gain has to beat the receiver's longest catch of the season by more than 35 yards: with
    // a longest of 20, that takes 56.
    if (Receiver(g_).realSeason.longestReception + 35 < yards_ && d_.Roll(2) == 1) {
      t_.Replace("one man to beat!");
      if (scores_) {
        // Only a scoring run loses its last defender, and this counts as the score call for the
        // rest of the run.
        t_.Add("and that man fell down!");
        m.ScoreCallTold = 1;
      }
    }
  }

  void ScoreCall(int y) {
    PlayMarks& m = g_.marks;
    // The closer the mark, the likelier the call: the 10 passes on 30 rolls of 40, the 30 on 10,
    // and the 40 or farther on none.
    if (m.MissedTackleCount != 0 || !scores_ || m.ScoreCallTold != 0 || y >= d_.Roll(40)) return;
    m.ScoreCallTold = 1;
    switch (w_.Roll(10)) {
      case 1:
      case 2:
        t_.Replace(Phrase(g_, kCompletionLinesPhraseHellScore));
        break;
      case 3:
        t_.Replace({Phrase(g_, kCompletionLinesPhraseWontCatch), " ", CarrierName(g_)});
        break;
      case 4:
      case 5:
        t_.Replace("he'll score!");
        break;
      case 6:
      case 7:
        t_.Replace("he's gone!");
        break;
      default:
        t_.Replace("he'll go all the way!");
        break;
    }
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  LocalDraws& w_;
  Teller t_;
  PassNarrationMarks& p_;
  const CallWord& call_;
  // No step of the run after the catch sets the route.
  const CallWord& route_;
  const int yards_;
  const int depth_;
  const int spot_;
  // Set from yards_ and spot_, so it has to be declared after them: members are initialised in the
  // order of their declaration.
  const bool scores_;
  const bool offenseHome_;
  const bool defenseHome_;
};

}  // namespace

// Tells the dive or leap before the catch. It returns before any mark is changed for deflected
// balls and for great catches, which DescribeGreatCatch words.
void DescribeReachForBall(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  const CallWord& call = game.offense.OffensivePlayCall;
  if (p.CatchStyle == "GREAT"sv || call.Is("DEFLECTQB") || call.Is("DEFLECTL")) return;
  // After a bad throw the receiver is named again, even if an earlier line has named him.
  if (game.result.BadThrow) p.ReceiverNamedFlag = 0;

  Teller t = TellerOf(game, env);
  const std::string who = p.ReceiverNamedFlag == 1 ? std::string("he") : CarrierName(game).str();
  p.ReceiverNamedFlag = 1;
  if (p.CatchStyle == "DIVE"sv) {
    game.marks.DivingCatch = 1;
    t.Add({who, " dives"});
  } else if (p.CatchStyle == "LEAP"sv) {
    game.marks.LeapingCatch = 1;
    const int r = game.narrationDraws.Roll(10);
    t.Add(who + (r == 1 ? " stretches" : r == 2 ? " goes up" : r == 3 ? " jumps" : " leaps"));
  }
}

// Words the catch by its style and by whether the receiver was already named. A named one gets a
// short ending, since his name, and for a dive or leap the move, belong to an earlier line.
void DescribeGreatCatch(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  LocalDraws& w = game.narrationDraws;
  Teller t = TellerOf(game, env);
  const CastName& name = CarrierName(game);
  const bool named = p.ReceiverNamedFlag == 1;
  std::string line;

  if (p.CatchStyle == "GREAT"sv) {
    const int r = w.Roll(10);
    if (named) {
      line = r == 1 ? "amazing catch" : "great catch";
    } else {
      line = r <= 3 ? name + " with a great catch" : "great catch by " + name;
      p.ReceiverNamedFlag = 1;
    }
  } else if ((p.CatchStyle == "LEAP"sv || p.CatchStyle == "DIVE"sv) && named) {
    const int r = w.Roll(10);
    line = r == 1 ? "and makes the grab" : r == 2 ? "and hauls it in" : "and makes the catch";
  } else if (p.CatchStyle == "DIVE"sv) {
    game.marks.DivingCatch = 1;
    const int r = w.Roll(10);
    line = r <= 2   ? "diving grab by " + name + "!"
           : r <= 4 ? name + " with a diving catch!"
                    : "diving catch by " + name + "!";
  } else if (p.CatchStyle == "LEAP"sv) {
    game.marks.LeapingCatch = 1;
    const int r = w.Roll(10);
    line = r <= 2   ? "leaping grab by " + name + "!"
           : r == 3 ? name + " with a leaping catch!"
           : r == 4 ? name + " with a leaping grab!"
                    : "leaping catch by " + name + "!";
    const bool amazingCoin = w.Roll(10) == 1;
    // Both rolls are taken before the rating is read. The bar runs from 4 to 10, so a rating of 8
    // passes 5 of its 7 values, and the coin lets through 1 in 10.
    const int amazingBar = w.Roll(7) + 3;
    if (amazingCoin && Receiver(game).ratings.receivingRating >= amazingBar)
      line = name + " with an amazing leaping catch!!";
    // These rare wordings replace whatever was chosen above; if both come up, the one-handed grab
    // stands.
    if (w.Roll(100) == 1) line = "over the shoulder grab by " + name + "!";
    if (w.Roll(100) == 1) line = "leaping one-handed grab by " + name + "!";
  }

  if (p.YardLineToldFlag == 0) {
    line = CompletionLinesTrimmed(line) + p.CatchSpotPhrase;
    p.YardLineToldFlag = 1;
  }
  t.Add({CompletionLinesTrimmed(line), "!"});
}

// Tells that the pass was caught, by name if the receiver has not been named, then the first down
// and the hit on him. Deflected balls are left out before any mark or draw is touched.
void DescribeCompletion(Game& game, GameEnvironment& env) {
  const CallWord& call = game.offense.OffensivePlayCall;
  if (call.Is("DEFLECTQB") || call.Is("DEFLECTL")) return;
  PassNarrationMarks& p = game.marks.pass;
  FormulaDraws& d = env.draws;
  LocalDraws& w = game.narrationDraws;
  Teller t = TellerOf(game, env);
  const CastName& name = CarrierName(game);
  const PlayResult& r = game.result;
  const GameSituation& s = game.situation;
  const int depth = game.matchups.PassDepth;
  // Set early, so that DescribeCatchAndHit at the end does not announce the catch a second time.
  p.OutcomeToldFlag = 1;

  // A defender jumps the route and the receiver still makes the catch.
  const bool rare = d.Roll(500) == 1;
  // Drawn for every call, though it counts only for a long one, to keep the number of draws equal.
  const bool longCoin = d.Roll(2) == 1;
  const bool callFits = call.IsOneOf({"SHORT", "MEDIUM"}) || (call.Is("LONG") && longCoin);
  if (rare && !p.CoverManName.empty() && r.PassBrokenUp == 0 && p.FloaterTold == 0 && p.DifficultCatchFlag == 0 &&
      p.ReceiverHitFlag == 0 && p.CoverageRemark != 1 && !r.BadThrow && callFits &&
      game.offense.PassRoute.IsOneOf({"OUT", "CROSS", "SLANT", "IN", "HITCH"})) {
    DescribeDefenderJumpsRoute(game, env);
    const int k = w.Roll(10);
    t.Add(k <= 2   ? "but " + name + " makes the catch!"
          : k <= 4 ? "but " + name + " has it!"
                   : "but it's caught by " + name + "!");
    // Both marks are set after the jumped route is told, so they hold whatever that step did to
    // them.
    p.ReceiverNamedFlag = 1;
    p.OutcomeToldFlag = 1;
    return;
  }

  if (p.ReceiverNamedFlag == 0) {
    // Worded on the stack, where a later wording takes its place.
    LineText line;
    if (w.Roll(10) <= 2)
      line.Set({name, " with the catch"});
    else
      line.Set({"caught by ", name});
    if (p.YardLineToldFlag == 0) {
      line.Add({p.CatchSpotPhrase});
      p.YardLineToldFlag = 1;
    }
    if (p.CatchSpotYardLine < 0) line.Set({TrimBlanks(line.View()), "!"});
    // The coin is drawn whether or not a first down was made. The wording also needs a name
    // shorter than 10 characters, which keeps the line short.
    const bool firstDownCoin = d.Roll(3) == 1;
    if (r.PlayYards > s.YardsToGo && depth < 20 && s.BallSpot > 30 && firstDownCoin && name.size() < 10) {
      game.marks.FirstDownTold = 1;
      if (w.Roll(10) <= 3)
        line.Set({"caught for a first down by ", name});
      else
        line.Set({"caught by ", name, " for a first down"});
    }
    t.Add(line.View());
  } else {
    // The receiver's name is already out, so one word is enough here.
    t.Add(w.Roll(10) <= 3 ? Phrase(game, kCompletionLinesPhraseComplete) : std::string("complete"));
    CompletionLinesCatchCrowdCue(game, env, t);
    if (p.YardLineToldFlag == 0) {
      p.YardLineToldFlag = 1;
      // A line of 40 characters or more is not lengthened; the catch spot then gets a line of its
      // own.
      if (t.Trimmed().size() >= 40) {
        t.Add(CompletionLinesTrimmed(p.CatchSpotPhrase));
      } else {
        t.Extend(p.CatchSpotPhrase);
      }
    }
  }

  // A second chance for the first down, held back by FirstDownTold if the catch line had it. The
  // gain must beat the distance by more than 2 yards: with 10 to go, 13.
  const bool firstDownCoin = d.Roll(5) == 1;
  if (r.PlayYards > s.YardsToGo + 2 && depth < 20 && s.BallSpot > 30 && game.marks.FirstDownTold == 0 &&
      firstDownCoin) {
    game.marks.FirstDownTold = 1;
    t.Add(w.Roll(10) <= 3 ? "first down" : "he's got the first down");
  }

  if (p.FloaterTold == 1) t.Replace(t.Trimmed() + "!");
  // The ending is checked, so that a bomb already given its mark as a floater does not get two.
  if (call.IsOneOf({"BOMB", "HAILMARY"}) && !t.Trimmed().ends_with('!')) t.Replace(t.Trimmed() + "!");

  if (p.ReceiverHitFlag == 1 && p.ReceiverHitTold == 0) DescribeCatchAndHit(game, env);
}

// Tells the hit on the receiver, after calling the catch if that is still open. It changes more
// than words: a catch called and then knocked loose is entered in the result as a drop.
void DescribeCatchAndHit(Game& game, GameEnvironment& env) {
  PassNarrationMarks& p = game.marks.pass;
  PlayResult& r = game.result;
  FormulaDraws& d = env.draws;
  LocalDraws& w = game.narrationDraws;
  Teller t = TellerOf(game, env);
  const CastName& name = CarrierName(game);
  const std::string& cover = p.CoverManName;
  const bool complete = IsMark(r.PassResult, 'C');

  if (p.OutcomeToldFlag == 0) {
    // All three draws are taken whatever the result. A complete pass is called on 59 rolls of 100,
    // or on a coin when the gain is less than 2 yards past the depth; a pass marked X is called on
    // 20 of 100.
    const bool sure = d.Roll(100) < 60;
    const bool shortCoin = d.Roll(2) == 1;
    const bool missed = d.Roll(100) <= 20;
    const bool announce = (complete && sure) || (complete && r.PlayYards < game.matchups.PassDepth + 2 && shortCoin) ||
                          (IsMark(r.PassResult, 'X') && missed);
    if (announce) {
      // Remembers that a ball which was not held has been called as caught; the last step of this
      // method relies on it.
      if (!complete) p.CatchAnnouncedFlag = 1;
      p.OutcomeToldFlag = 1;
      t.Add(w.Roll(10) <= 3 ? "caught by " + name : "complete to " + name);
      CompletionLinesCatchCrowdCue(game, env, t);
    }
  }

  p.ReceiverHitTold = 1;
  switch (w.Roll(10)) {
    case 1:
      t.Add({"hit by ", cover});
      break;
    case 2:
      t.Add({cover, " drills him"});
      break;
    case 3:
      t.Add({cover, " nails him"});
      break;
    case 4:
      t.Add({"hammered by ", cover});
      break;
    case 5:
      t.Add({"nailed by ", cover});
      break;
    case 6:
      t.Add({"hit hard by ", cover});
      break;
    default:
      t.Add({"drilled by ", cover});
      break;
  }

  p.ReceiverHitFlag = 1;
  // He held on only if the pass was complete and no fumble is marked, or the line would contradict
  // the result.
  if (complete && IsMark(r.FumbleState, 'N')) t.Add("but " + name + (w.Roll(10) <= 2 ? " held on" : " hung on"));
  // The catch was called, so the ball the hit knocked loose is a drop.
  if (IsMark(r.PassResult, 'X') && p.CatchAnnouncedFlag == 1) r.PassDropped = true;
}

void DescribeAfterCatchMove(Game& game, GameEnvironment& env) {
  const int yards = game.result.PlayYards;
  const int spot = game.situation.BallSpot;
  // The run is told only when the catch came at least 1 to 3 yards short of the goal. From 20
  // yards out, a catch at 17 passes on each roll, one at 19 only on a roll of 1, and one at 20 on
  // none.
  if (spot - env.draws.Roll(3) >= game.matchups.PassDepth) AfterCatchRun(game, env).Run();
  // A touchdown has no tackle to tell, so both the flag and the yards must say that the run
  // stopped short.
  if (!game.situation.TouchdownFlag && yards < spot) DescribeEndOfPlay(game, env);
}

}  // namespace fb
