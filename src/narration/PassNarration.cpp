/*
 * Tells a resolved pass as a script, walking the play from the route word and drop back through
 * pressure, scramble and throw to the catch, miss or interception. The result letter is fixed
 * beforehand; the steps settle side facts such as a difficult catch or a hit on the receiver and
 * leave them in the game's marks. Later steps and the describing builders share those marks, so a
 * flag set early permits or suppresses lines further on. Facts and wording draw from two separate
 * generators, and adding, dropping or reordering a fact draw shifts the values that later fact
 * draws receive.
 */
#include "narration/PassNarration.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "narration/CompletionLines.h"
#include "narration/DropBackLines.h"
#include "narration/IncompletionLines.h"
#include "narration/InterceptionLines.h"
#include "engine/formulas/FormulaDraws.h"
#include "narration/PocketLines.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "narration/ThrowLines.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

constexpr int kPhraseHitch = 169;
constexpr int kBlockEffect = 2;
constexpr int kCrashEffect = 3;

// Whether `first` followed by `second` is one of the options, tested piece by
// piece rather than on a join made for it.
bool JoinedIn(std::string_view first, std::string_view second, std::initializer_list<std::string_view> options) {
  // The length test makes the two pieces cover the option with no gap or overlap: "SHORT" and
  // "FLAT" are 5 + 4 = 9 characters, as "SHORTFLAT" is. An empty piece is accepted if the other
  // holds the whole text.
  for (std::string_view o : options)
    if (o.size() == first.size() + second.size() && o.starts_with(first) && o.ends_with(second)) return true;
  return false;
}

// A word the call table lacks, which may hold any text.
bool Unlisted(const CallWord& word) { return word.Code() == 0 && !word.empty(); }

// The call and route read "SHORTQUICK", "SHORTFLAT" or "SHORTOUT" joined. Of
// the known words only the short call begins those texts and only the three
// routes end them, so known words join to one only as that call and route; a
// word the table lacks is read as its text.
bool ShortQuickThrow(const CallWord& call, const CallWord& route) {
  // One unlisted word is enough to send both through the text test, since its text could complete
  // a join that codes cannot express.
  if (Unlisted(call) || Unlisted(route)) [[unlikely]]
    return JoinedIn(call.view(), route.view(), {"SHORTQUICK", "SHORTFLAT", "SHORTOUT"});
  return call.Is("SHORT") && route.IsOneOf({"QUICK", "FLAT", "OUT"});
}

// A yard line counted from the nearer goal line.
int Folded(int yardLine) { return yardLine > 50 ? 100 - yardLine : yardLine; }

// The draws that decide a fact the engine or a later builder reads come from
// the game's generator and are taken in every display setting; the draws
// that only choose words come from the narration's generator.
class PassTeller {
 public:
  // The call stays a live reference, while the result is copied as one letter. A result text that
  // is not exactly one character becomes '\0' and matches no ResultIs test.
  PassTeller(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        m_(game.marks.pass),
        n_(game.narration),
        call_(game.offense.OffensivePlayCall),
        result_(PassNarrationResultLetter(game.result.PassResult)) {}

  // The exits are part of the order: a spike stops before the flags are reset, a sack after the
  // scramble, a batted pass before the throw line. Each exit also skips the fact draws of the
  // steps behind it.
  void Tell() {
    // Retarget adds these yards to the depth, and the pocket and scramble steps test them, so
    // other calls must start from zero rather than from a leftover value.
    if (!call_.Is("SECONDARY")) g_.drive.PasserScrambleYards = 0;
    SetPassRouteWord(g_, env_);
    m_.NoOpenReceiverTold = 0;
    m_.ChaseTold = 0;

    if (call_.Is("SECONDARY")) Retarget();
    // Must follow Retarget, which may just have rewritten both source depths. An incompletion
    // keeps the pass depth it already has.
    if (ResultIs('C')) Depth() = static_cast<int>(std::nearbyint(g_.matchups.CatchDepth));
    if (ResultIs('I')) Depth() = g_.result.InterceptionDepth;
    if (call_.Is("SPIKE")) return;

    DrawCatchStyle();
    ResetPlayFlags();
    DecideDifficultCatch();
    DecideRouteAndReceiverHit();
    BuildSpots();

    OpeningAndFake();
    DescribeDropBack(g_, env_);
    if (Pressure()) DescribeCoverageAndRush(g_, env_);
    const bool pocket = DecidePocketTime();
    if (pocket) DescribePocketTime(g_, env_);
    DecideScramble();
    if (g_.result.PasserScrambling) DescribeScramble(g_, env_);

    if (ResultIs('K')) {
      DescribeSack(g_, env_);
      return;
    }
    if (g_.result.BattedAtLine) {
      DescribeBattedPass(g_, env_);
      return;
    }

    HitAsHeThrows(pocket);
    TellThrowLine(g_, env_);

    // ResetPlayFlags cleared PassThrownAway, so a 1 here was set during this telling. Only a
    // thrown-away incompletion ends here; other bad throws go on, and OutcomeToldFlag decides
    // whether Outcome still speaks.
    if (g_.result.BadThrow) {
      DescribeIncompletion(g_, env_);
      if (ResultIs('X') && g_.result.PassThrownAway == 1) return;
    }
    Floater();
    if (Defended()) DescribePassBreakup(g_, env_);
    // Has to precede the drop and outcome steps, because their interference pleas depend on the
    // remark chosen here.
    DecideCoverageRemark();
    if (m_.DifficultCatchFlag == 0 && !Defended() && m_.ReceiverHitFlag == 0 && m_.ReceiverNamedFlag == 1 &&
        m_.OutcomeToldFlag == 0 && !g_.result.BadThrow)
      DescribeReceiverOpen(g_, env_);
    ReceiverHit();
    Drop();
    if (m_.DifficultCatchFlag == 1) DescribeReachForBall(g_, env_);
    Outcome();
    if (ResultIs('C')) DescribeAfterCatchMove(g_, env_);
    LatePlea();
    LateHitLine();
    WearingDown();
  }

 private:
  // Gives 1 to n, so Roll(10) < 8 holds for 7 values in 10 and Roll(10) < 10 for 9 in 10. Most
  // tests below draw into named values first, so that short-circuiting cannot skip a draw.
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  int Say(int n) { return g_.narrationDraws.Roll(static_cast<std::int16_t>(n)); }

  // The result is settled before the play is told, and the telling never
  // changes it: its letter is read once, not the text's length and letter at
  // each of a dozen tests a pass, which every write to the game between them
  // made the compiler load again.
  static char PassNarrationResultLetter(std::string_view result) { return result.size() == 1 ? result[0] : '\0'; }
  bool ResultIs(char code) const { return result_ == code; }
  int& Depth() { return g_.matchups.PassDepth; }
  bool Pressure() const { return g_.result.PasserHurried; }
  bool Defended() const { return g_.result.PassBrokenUp != 0; }
  bool Dropped() const { return g_.result.PassDropped; }
  int Carrier() const { return g_.offense.BallCarrier; }
  int PreThrowYards() const { return g_.drive.PasserScrambleYards; }
  const CastName& PasserName() const { return n_.cast.PasserName; }

  static bool Valid(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }
  int Formation() const { return g_.offense.OffenseFormation; }
  // Returns 0, meaning nobody, for a formation outside the table. The slot is not checked; callers
  // here pass 1 to 5.
  int LineupPlayer(int slot) const {
    if (Formation() < 1 || Formation() > kOffenseFormationCount) return 0;
    return g_.Offense().offenseLineups[Formation()][slot];
  }
  // The assignment may itself be no valid slot, so callers test the answer with Valid before
  // indexing the defense.
  int CoverMan() const { return Valid(Carrier()) ? g_.snap.CoverageAssignment[Carrier()] : 0; }
  std::string LastName(const PlaySide& side, int slot) const {
    return Valid(slot) ? std::string(TrimBlanks(side.lastNames[slot])) : std::string();
  }
  bool Doubled() const {
    // Without this test a target of 0 would match any entry of the list that holds 0.
    if (Carrier() == 0) return false;
    for (int k = 1; k <= 5; ++k)
      if (g_.defense.DoubledReceivers[k] == Carrier()) return true;
    return false;
  }

  // A re-targeted pass: the second receiver's slot and a depth of its own.
  void Retarget() {
    // Stays 0 when the target is not in the lineup. He then has no position label and keeps the
    // base depth of 4 to 6 yards.
    int slot = 0;
    for (int k = 1; k <= 5; ++k)
      if (LineupPlayer(k) == Carrier()) slot = k;
    g_.matchups.CarrierSlot = slot;
    int depth = Roll(3) + 3;
    std::string_view label;
    if (slot != 0) {
      const int table = EffectiveOffenseFormationOf(g_.Offense(), Formation());
      if (table >= 0 && table <= kOffenseFormationColumns)
        label = kFormationTables.offenseSlotPositions[static_cast<std::size_t>(table)][static_cast<std::size_t>(slot)];
    }
    if (label == "TE"sv) {
      // Halves round to the even number in the default rounding mode, so base depths 4, 5 and 6
      // give 2.5, 3.5 and 4.5 and become 2, 4 and 4.
      depth = static_cast<int>(std::nearbyint(depth - 1.5));
    } else if (label == "WR"sv) {
      // A wide receiver ends at 8 to 12 yards: 4 to 6 plus another 4 to 6.
      depth += Roll(3) + 3;
    } else if (label == "RB"sv) {
      depth = Roll(3);
      bool wide = false;
      for (int c = 1; c <= 2; ++c)
        if (g_.offense.RbWideFlags[c] == 1 && g_.offense.RbWidePlayers[c] == Carrier()) wide = true;
      const bool shortDump = Roll(10) < 8;
      // A back not flagged wide gets a dump-off of -4 to 4 yards in 7 cases of 10; otherwise he
      // keeps 1 to 3.
      if (!wide && shortDump) {
        // The first draw has its own statement because C++ leaves the evaluation order of the two
        // operands of a minus open. Draws of 2 and then 5 give -3, a catch behind the line.
        const int a = Roll(5);
        depth = a - Roll(5);
      }
    }
    depth += PreThrowYards();
    // The ball cannot be caught beyond the play's gain: a depth of 9 on a 6-yard completion
    // becomes 6.
    if (ResultIs('C') && depth > g_.result.PlayYards) depth = g_.result.PlayYards;
    Depth() = depth;
    g_.matchups.CatchDepth = depth;
    // Ranges from 1 - 6 + 7 = 2 to 8 - 1 + 7 = 14, and one time in four gains 1 to 7 more, up to
    // 21. It is drawn whatever the result, but Tell copies it into the pass depth only for an
    // interception.
    int pick = Roll(8);
    pick = pick - Roll(6) + 7;
    if (Roll(4) == 1) pick += Roll(7);
    g_.result.InterceptionDepth = pick;
  }

  void DrawCatchStyle() {
    // Starts as LEAP 4, DIVE 5 or GREAT 1 time in 10. The overrides below run in order, and a
    // later one wins.
    const int d = Roll(10);
    std::string_view style = d <= 4 ? "LEAP" : d <= 9 ? "DIVE" : "GREAT";
    const bool coin = Roll(2) == 1;
    // The bar is 75 to 77 inches, so a receiver of 6 feet 4, 76 inches, clears two of its three
    // values, and then only if the coin agrees.
    const int bar = Roll(3) + 74;
    if (Valid(Carrier())) {
      const PlayerProfile& body = g_.Offense().players[Carrier()].profile;
      if (coin && body.heightFeet * 12 + body.heightInches >= bar) style = "LEAP"sv;
    }
    // Keeps a dive off a play that ran on: with a depth of 10, a gain of 14 exceeds 13 and turns
    // the dive into a leap.
    if (style == "DIVE"sv && g_.result.PlayYards > Depth() + 3) style = "LEAP";
    const bool badLeap = Roll(3) == 1;
    if (g_.result.BadThrow && badLeap) style = "LEAP"sv;
    // Comes last so that GREAT survives only on a completion.
    if (style == "GREAT"sv && !ResultIs('C')) style = "DIVE";
    m_.CatchStyle = style;
  }

  // These marks live in the game and would otherwise carry over from an earlier play. The reset
  // must stay ahead of the deciding steps, or it would wipe what they set.
  void ResetPlayFlags() {
    m_.CoverageRemark = 0;
    m_.CatchAnnouncedFlag = 0;
    g_.penalty.LateHitSeen = 0;
    g_.marks.QuarterbackKnockedDown = 0;
    m_.QBHitToldLater = 0;
    m_.QBHitToldOnThrow = 0;
    m_.QBHitLaterSaid = 0;
    m_.DifficultCatchFlag = 0;
    m_.CoverageToldFlag = 0;
    m_.BobbleFlag = 0;
    m_.ReceiverHitFlag = 0;
    m_.ReceiverHitTold = 0;
    g_.result.PassThrownAway = 0;
    g_.marks.DivingCatch = 0;
    g_.marks.LeapingCatch = 0;
    m_.YardLineToldFlag = 0;
    m_.ReceiverNamedFlag = 0;
    m_.OutcomeToldFlag = 0;
  }

  void DecideDifficultCatch() {
    const int reach = Roll(10) + 3;
    const int margin = Roll(3);
    const bool rare = Roll(10) == 1;
    const int depth = Depth();
    // The depth must reach 4 to 13 yards, and the play must end near the catch. With a depth of 12
    // and a margin of 2, a gain of up to 14 qualifies; a longer one needs the 1 in 10 exception.
    const bool considered = depth >= reach && (depth + margin >= g_.result.PlayYards || rare);
    if (considered) {
      double receptions = 0;
      double rate = 0;
      if (Valid(Carrier())) {
        const PlayerStatLine& real = g_.Offense().players[Carrier()].realSeason;
        receptions = real.receptions;
        // Receptions scaled to 16 games: 60 in 12 games give about 79.9. The 0.01 keeps a player
        // with no games from dividing by zero.
        rate = receptions / (real.games + 0.01) * 16;
      }
      if (ResultIs('C')) {
        const bool a = Roll(20) == 1;
        const bool b = receptions >= Roll(10);
        const bool c = Roll(10) == 1;
        const bool d = rate >= Roll(100);
        // Two separate chances: 1 in 20 for a man with enough receptions, and 1 in 10 weighted by
        // his rate, where a rate of 40 passes 40 rolls in 100.
        if ((a && b) || (c && d)) m_.DifficultCatchFlag = 1;
      } else if (ResultIs('X') || ResultIs('I')) {
        const bool a = Roll(7) == 1;
        const bool b = Roll(7) == 1;
        const bool c = Roll(100) >= rate;
        // On a miss the weighting turns round: a high rate makes the second chance less likely.
        if (a || (b && c)) m_.DifficultCatchFlag = 1;
        // Nine in ten interceptions lose the flag again. This roll is taken for interceptions
        // alone, so the number of draws depends on the result.
        if (ResultIs('I') && Roll(10) < 10) m_.DifficultCatchFlag = 0;
      }
    }
    if (Dropped()) m_.DifficultCatchFlag = 0;
    // A broken-up pass keeps the flag in only 5 cases of 100.
    const bool mostly = Roll(100) < 96;
    if (Defended() && mostly) m_.DifficultCatchFlag = 0;
  }

  void DecideRouteAndReceiverHit() {
    // Clearing comes before the ladder test, so none of these calls can draw a lateral receiver.
    if (call_.IsOneOf({"SCREEN", "HAILMARY", "FLEAFLKR", "REVERSEFLEAFLKR", "ODDPASS", "DEFLECTQB", "DEFLECTL", "RBPASS"}))
      g_.offense.PassRoute.clear();
    if (g_.offense.PassRoute.Is("LADDER")) g_.statMarks.LadderReceiver = DrawLateralReceiver();

    const PlaySide& offense = g_.Offense();
    const PlaySide& defense = g_.Defense();
    const int cover = CoverMan();
    const int coverDefence = Valid(cover) ? defense.players[cover].ratings.passDefenseRating : 0;
    const std::string_view tendency =
        Valid(cover) ? TrimBlanks(defense.players[cover].player.penaltyTendency) : std::string_view();
    // Other calls keep the 0 that ResetPlayFlags set, and take none of the draws in this block.
    if (call_.IsOneOf({"SHORT", "MEDIUM", "LONG", "BOMB", "SECONDARY"})) {
      if (ResultIs('C')) {
        const bool fumbled = !IsMark(g_.result.FumbleState, 'N');
        const bool likely = Roll(10) < 10;
        const bool atCatch = g_.result.PlayYards < Depth() + 3;
        const int receiving = Valid(Carrier()) ? offense.players[Carrier()].ratings.receivingRating : 0;
        const bool good = receiving >= Roll(10);
        const bool rare = Roll(100) < 6;
        // The first way is a fumble close to the catch, such as a gain of 10 on a depth of 8,
        // since 10 < 11. The second is 5 in 100 for a receiver whose rating passes its roll.
        if ((fumbled && likely && atCatch) || (good && rare)) m_.ReceiverHitFlag = 1;
      } else if (ResultIs('X')) {
        // The roll is taken only after a drop, unlike the three below, which every incompletion
        // takes.
        const bool dropped = Dropped() && Roll(3) == 1;
        const bool able = coverDefence >= Roll(10);
        const bool some = Roll(100) < 11;
        const bool rough = Roll(100) < 26;
        // A "+" tendency blocks the 10 in 100 chance that goes with a good coverage rating; a "-"
        // adds a 25 in 100 chance that ignores the rating.
        if (dropped || (able && some && tendency != "+"sv) || (tendency == "-"sv && rough)) m_.ReceiverHitFlag = 1;
      } else if (ResultIs('I')) {
        const bool able = coverDefence >= Roll(10);
        const bool rare = Roll(100) < 3;
        if (able && rare) m_.ReceiverHitFlag = 1;
      }
    }
    const bool outSideline = Roll(10) < 7;
    const bool badMiss = Roll(10) < 9;
    const bool ranAway = Roll(10) < 9;
    // Vetoes whatever was decided above. A breakup or difficult catch always cancels the hit; an
    // out route does so 6 times in 10, and a bad throw or a run of more than 3 yards after the
    // catch 8 times in 10.
    if ((g_.offense.PassRoute.Is("OUT") && outSideline) || Defended() || m_.DifficultCatchFlag == 1 ||
        (g_.result.BadThrow && badMiss) || (ResultIs('C') && Depth() + 3 < g_.result.PlayYards && ranAway))
      m_.ReceiverHitFlag = 0;

    // Assigned from the roster's text: a name of its own would be made only
    // to be moved in.
    const std::string_view coverName = Valid(cover) ? TrimBlanks(defense.lastNames[cover]) : std::string_view();
    // Empty when nobody valid covers the target, and PleaAllowed then refuses the plea.
    g_.penalty.candidates.CoverManName.assign(coverName);
    if (ResultIs('X')) g_.result.FumbleState = "N"sv;
    // Puts the catch 5 yards past the goal line whatever the spot: from the 8 the depth is 13, and
    // 8 - 13 = -5. BuildSpots reads this depth, so it must run afterwards.
    if (g_.offense.PassRoute.Is("FADE")) Depth() = g_.situation.BallSpot + 5;
  }

  // Any receiver in the five slots but the target; none when he stands
  // alone.
  int DrawLateralReceiver() {
    bool someone = false;
    for (int k = 1; k <= 5; ++k)
      if (LineupPlayer(k) != 0 && LineupPlayer(k) != Carrier()) someone = true;
    // The loop below draws until it hits a suitable slot, so without this exit it would never end
    // for a target who stands alone.
    if (!someone) return 0;
    for (;;) {
      const int player = LineupPlayer(Roll(5));
      if (player != 0 && player != Carrier()) return player;
    }
  }

  // The spot counts down toward the goal being attacked, so gains are subtracted: from 70, a
  // 12-yard gain ends at 58, which folds to 42. Zero is the goal line and a negative number lies
  // in the end zone.
  void BuildSpots() {
    const int spot = g_.situation.BallSpot;
    const int yards = g_.result.PlayYards;
    const bool touchdown = g_.situation.TouchdownFlag;
    m_.PlayEndYardLine = Folded(spot - yards);
    const int at = Folded(spot - Depth());
    m_.CatchSpotYardLine = at;

    // The phrase is a fixed text or " at the" and the yard line, which is
    // written only when it is the phrase kept.
    std::string_view phrase = " at the goal line ";
    bool atYardLine = at != 0;
    const auto fix = [&](std::string_view text) {
      phrase = text;
      atYardLine = false;
    };
    if (at >= 1 && at <= 19 && Depth() >= Say(7) + 7 && spot - yards < 20) {
      if (at <= 4) fix(" inside the 5");
      if (at >= 6 && at <= 9) fix(" inside the 10");
      if (at >= 11 && at <= 14) fix(" inside the 15");
      if (at >= 16) fix(" inside the 20");
    }
    // A gain of 5 or more keeps the phrase and a gain of 0 or less loses it. The goal line and end
    // zone cases come last, so they replace even a blanked phrase.
    if (yards < Say(5)) fix({});
    if (touchdown && g_.modes.AnimationOffset < 10) fix({});
    if (call_.Is("SCREEN")) {
      const std::string_view code =
          Valid(Carrier()) ? TrimBlanks(g_.Offense().players[Carrier()].player.offensePosition) : std::string_view();
      n_.cast.CarrierPositionWord = code;
      if (Say(2) == 1 && code == "RB"sv) fix(" in the backfield");
    }
    if (at == 0) fix(touchdown ? " in the end zone" : " at the goal line");
    if (at < 0) fix(!touchdown && ResultIs('C') ? " at the goal line" : " in the end zone");
    if (!atYardLine) {
      m_.CatchSpotPhrase = phrase;
      return;
    }
    // Made on the stack: a join with the number would be two strings.
    constexpr std::string_view kAt = " at the ";
    // Twelve characters hold any 32-bit int, whose longest text, "-2147483648", has 11. The number
    // written here is in fact positive, since zero and below were given fixed phrases.
    std::array<char, kAt.size() + 12> text;
    char* end = std::copy(kAt.begin(), kAt.end(), text.begin());
    end = std::to_chars(end, text.data() + text.size(), at).ptr;
    m_.CatchSpotPhrase.assign(text.data(), static_cast<std::size_t>(end - text.data()));
  }

  void OpeningAndFake() {
    n_.Current().effectSound = Say(5) == 1 ? kCrashEffect : kBlockEffect;
    if (g_.offense.PlayActionOption) DescribeHandoffOrPlayAction(g_, env_);
    if (call_.Is("SECONDARY") || !g_.offense.PlayActionOption || !g_.defense.DefensivePlayCall.Is("RUN")) return;
    // Against a run call the line comes 1 time in 5 on a completion, 1 in 20 on an incompletion
    // and 1 in 100 on an interception.
    const bool froze = (ResultIs('C') && Say(5) == 1) || (ResultIs('X') && Say(20) == 1) ||
                       (ResultIs('I') && Say(100) == 1);
    if (froze) n_.Replace("froze the linebackers");
  }

  bool DecidePocketTime() {
    bool yes = false;
    if (ResultIs('C')) {
      yes = Roll(50) == 1;
      // Short calls cancel the base chance of 1 in 50, while long ones add 1 in 5 and the rest 1
      // in 10.
      if (call_.IsOneOf({"SCREEN", "SHORT"})) {
        yes = false;
      } else if (call_.IsOneOf({"LONG", "BOMB"})) {
        if (Roll(5) == 1) yes = true;
      } else if (Roll(10) == 1) {
        yes = true;
      }
    } else if (ResultIs('X')) {
      yes = Roll(30) == 1;
    } else if (ResultIs('I')) {
      yes = Roll(70) == 1;
    }
    // Pressure, yards run before the throw or the option flag overrule any yes. Tell also passes
    // the answer to HitAsHeThrows, where a long stay in the pocket rules out the hit.
    if (Pressure() || PreThrowYards() > 0 || g_.offense.OptionPlayFlag3 == 1) yes = false;
    return yes;
  }

  void DecideScramble() {
    bool scramble = Roll(200) == 1;
    const int run = Roll(10);
    if (call_.Is("SECONDARY") && PreThrowYards() > run) scramble = true;
    double mobility = 0;
    if (Valid(g_.snap.Passer) && !call_.IsOneOf({"RBPASS", "WRPASS", "TEPASS", "DOUBLEPASS", "PASSTOQB"})) {
      const PlayerStatLine& real = g_.Offense().players[g_.snap.Passer].realSeason;
      // With 30 sacks, 50 rushes and 399 attempts this is 80 / 400 * 500 = 100, which beats 99 of
      // 200 rolls. The 1.0 avoids a zero divisor. Calls thrown by another player leave mobility at
      // 0, which beats no roll.
      mobility = (real.timesSacked + real.rushingAttempts) / (real.passAttempts + 1.0) * 500;
    }
    if (mobility > Roll(200)) {
      if (call_.Is("SECONDARY")) {
        if (Roll(2) == 1) scramble = true;
      } else {
        // An unmatched result gives 0 and skips the roll altogether.
        const int oneIn = ResultIs('K')   ? 3
                          : ResultIs('I') ? 5
                          : ResultIs('X') ? 10
                          : ResultIs('C') ? 15
                                              : 0;
        if (oneIn != 0 && Roll(oneIn) == 1) scramble = true;
      }
    }
    const bool badRun = Roll(2) == 1;
    if (g_.result.BadThrow && badRun) scramble = true;
    const bool shortStay = Roll(10) < 8;
    // The three vetoes stand last so that they overrule every earlier yes: 7 in 10 for a short
    // call, outright for a slant or a quick throw.
    if (call_.Is("SHORT") && shortStay) scramble = false;
    if (g_.offense.PassRoute.Is("SLANT") && call_.IsOneOf({"SHORT", "MEDIUM"})) scramble = false;
    if (ShortQuickThrow(call_, g_.offense.PassRoute)) scramble = false;
    g_.result.PasserScrambling = scramble;
  }

  void HitAsHeThrows(bool pocket) {
    // Leaves before any draw, so a play without a credited hurry uses none of this step's rolls.
    if (!g_.result.HurryCredited) return;
    bool hit = false;
    const int d = Roll(10);
    // The base chance is 1, 4 or 6 in 10 for a completion, incompletion or interception; a bad
    // throw can add to the last two below.
    if ((ResultIs('C') && d <= 1) || (ResultIs('X') && d <= 4) || (ResultIs('I') && d <= 6)) hit = true;
    if (ResultIs('X') || ResultIs('I')) {
      const bool coin = Roll(2) == 1;
      const bool likely = Roll(10) < 8;
      if (g_.result.BadThrow && (!Defended() || coin) && likely) hit = true;
    }
    const bool screenMiss = Roll(10) < 10;
    // A told chase or long pocket time contradicts a hit at the throw and cancels it; a screen
    // cancels it 9 times in 10.
    if (m_.ChaseTold == 1 || (call_.Is("SCREEN") && screenMiss) || pocket) hit = false;
    if (!hit) return;

    g_.penalty.LateHitSeen = 1;
    g_.marks.QuarterbackKnockedDown = 1;
    // WearingDown adds this count to the passer's sacks.
    if (Valid(g_.snap.Passer)) ++g_.tables.PasserHits[g_.situation.OffenseSide][g_.snap.Passer];
    // One hit in three is held back for LateHitLine. Only one of the two flags is set, so the hit
    // is not told at both places.
    if (Roll(3) == 1) {
      m_.QBHitToldLater = 1;
      return;
    }
    m_.QBHitToldOnThrow = 1;
    const int t = Say(10);
    n_.Append(PasserName() + (t <= 2   ? " is drilled as he throws!"
                              : t == 3 ? " is nailed as he throws!"
                              : t <= 5 ? " throws and takes a hit!"
                              : t == 6 ? " throws and gets leveled!"
                              : t == 7 ? " throws and gets drilled!"
                                       : " is hit as he throws!"));
    // Seven times in ten a line naming the rusher is offered in place of the one just appended.
    if (Say(10) > 7) return;
    const std::string& hurrier = g_.marks.HurrierName;
    const int h = Say(10);
    std::string line = h <= 2   ? hurrier + " nails " + PasserName() + " as he throws!"
                       : h <= 4 ? hurrier + " drills " + PasserName() + " as he throws!"
                       : h <= 6 ? PasserName() + " is hit by " + hurrier + " as he throws!"
                       : h <= 8 ? PasserName() + " throws and takes a hit from " + hurrier + "!"
                                : hurrier + " hits " + PasserName() + " as he throws!";
    // Long names can push the line past 45 characters; the fallback drops the rusher's name.
    if (line.size() > 45) line = PasserName() + " is hit as he throws!";
    ReplaceLine(n_, {line});
  }

  void Floater() {
    m_.FloaterTold = 0;
    const int reach = Say(7) + 7;
    // Follows only a hit already told on the throw, and only while the receiver and outcome are
    // still untold. The depth needed is 8 to 14 yards.
    if (m_.QBHitToldOnThrow != 1 || m_.ReceiverNamedFlag != 0 || m_.OutcomeToldFlag != 0 || Defended() ||
        Depth() < reach)
      return;
    const int d = Say(100);
    const bool told = (ResultIs('C') && d <= 5) || (ResultIs('X') && d <= 15) || (ResultIs('I') && d <= 75);
    if (!told) return;
    m_.FloaterTold = 1;
    const int f = Say(10);
    n_.Append(f == 1   ? "floater"
              : f == 2 ? "end over end pass"
              : f == 3 ? "flutter ball"
              : f == 4 ? "it's a dying quail"
                       : "wobbler");
    const bool coin = Say(2) == 1;
    const bool third = Say(3) == 1;
    // A completion or interception needs only the coin, while an incompletion needs the 1 in 3 as
    // well, making 1 in 6.
    if (coin && !call_.Is("HAILMARY") && (third || ResultIs('I') || ResultIs('C')))
      n_.Append(Say(10) <= 3 ? "high in the air!" : "up for grabs!");
  }

  void DecideCoverageRemark() {
    int remark = 0;
    if (ResultIs('C')) {
      remark = Roll(5) == 1 ? 2 : 1;
    } else if (ResultIs('X') || ResultIs('I')) {
      remark = Roll(20) == 1 ? 1 : 2;
    }
    // The remark is cleared 3 times in 10 by default, 9 for short calls, 5 for medium ones and 2
    // for long ones. The drop and double coverage tests come after the clearing, so their values
    // stand regardless, and double coverage wins over both.
    const int d = Roll(10);
    bool cleared = d <= 3;
    if (call_.IsOneOf({"SCREEN", "SHORT"})) cleared = d <= 9;
    if (call_.IsOneOf({"MEDIUM", "SECONDARY"})) cleared = d <= 5;
    if (call_.IsOneOf({"LONG", "BOMB"})) cleared = d < 3;
    if (call_.IsOneOf({"DEFLECTL", "DEFLECTQB"})) cleared = false;
    if (cleared) remark = 0;
    const bool dropOpen = Roll(5) == 1;
    if (Dropped() && dropOpen) remark = 1;
    if (Doubled()) remark = 3;
    m_.CoverageRemark = remark;
  }

  void ReceiverHit() {
    // A hit on a completed catch is told here 1 time in 4; otherwise Outcome tells it after the
    // catch.
    const bool told = Roll(4) == 1;
    if (m_.ReceiverHitFlag == 1 && m_.ReceiverHitTold == 0 && m_.ReceiverNamedFlag == 1 && (!ResultIs('C') || told))
      CatchAndHit();
  }

  // Told here or by the builder, the hit is told once.
  void CatchAndHit() {
    DescribeCatchAndHit(g_, env_);
    m_.ReceiverHitTold = 1;
  }

  bool PleaAllowed(bool openOrCovered) {
    // A depth of 7 or more always passes, and 0 or less never does.
    const bool deepEnough = Depth() >= Roll(7);
    // The narrower form leaves out remark 3, double coverage, which the plea after a drop accepts.
    const bool remark = openOrCovered ? (m_.CoverageRemark == 1 || m_.CoverageRemark == 2) : m_.CoverageRemark > 0;
    return !g_.penalty.candidates.CoverManName.empty() && deepEnough && remark && m_.DifficultCatchFlag == 0 &&
           !Defended() && m_.ReceiverHitFlag == 0 && !call_.Is("SCREEN");
  }

  void Plea(bool openOrCovered, bool blameCoverMan) {
    if (!PleaAllowed(openOrCovered)) return;
    DecideInterferencePlea(g_, env_);
    if (g_.penalty.InterferenceSeen != 1) return;
    n_.OpenLine();
    DescribeTightCoverage(g_, env_);
    // The line was opened before knowing whether the coverage text would fill it, so a blank one
    // is taken back.
    if (TrimBlanks(n_.Text(n_.LineCount())).empty()) n_.DropLastLine();
    if (blameCoverMan) g_.penalty.CoverManFoul = 1;
    if (Say(3) == 1) DescribeReceiverWantsFlag(g_, env_);
  }

  void Drop() {
    if (!Dropped()) return;
    DescribeDroppedPass(g_, env_);
    // Keeps Outcome from telling the incompletion a second time.
    if (ResultIs('X')) m_.OutcomeToldFlag = 1;
    Plea(false, true);
  }

  void Outcome() {
    // A completed ladder goes on even if the outcome was told, because the pitch to the second man
    // still has to be narrated.
    const bool ladder = ResultIs('C') && g_.offense.PassRoute.Is("LADDER");
    if (m_.OutcomeToldFlag != 0 && !ladder) return;
    if (ResultIs('I')) {
      DescribeInterception(g_, env_);
      DescribeInterceptionReturn(g_, env_);
    } else if (ResultIs('X')) {
      DescribeCatchAttempt(g_, env_);
      if (m_.ReceiverNamedFlag == 0) {
        DescribeIntendedReceiver(g_, env_);
      } else {
        Plea(true, false);
      }
    } else if (ResultIs('C')) {
      if (m_.DifficultCatchFlag == 1) {
        DescribeGreatCatch(g_, env_);
      } else {
        DescribeCompletion(g_, env_);
      }
      // Marks a catch beyond the first-down distance but short of the goal line: with 10 to go
      // from the 40, a depth of 15 qualifies and one of 40 does not.
      if (g_.situation.YardsToGo < Depth() && Depth() < g_.situation.BallSpot) n_.Mark(n_.NarrationEventLine3);
      if (ladder && g_.statMarks.LadderReceiver != 0) {
        const std::string name = LastName(g_.Offense(), g_.statMarks.LadderReceiver);
        AppendLine(n_, {"he pitched it to ", name, "!"});
        // Lines told after the pitch must name the man who now has the ball.
        n_.cast.CarrierName = name;
      }
      if (m_.ReceiverHitFlag == 1 && m_.ReceiverHitTold == 0) CatchAndHit();
    }
  }

  void LatePlea() {
    // Complements Plea, which requires that no hit on the receiver was decided; this one needs a
    // hit already told.
    if (m_.ReceiverHitTold != 1 || !ResultIs('X') || m_.DifficultCatchFlag != 0 || Defended()) return;
    DecideInterferencePlea(g_, env_);
    if (g_.penalty.InterferenceSeen != 1) return;
    if (Say(3) == 1) {
      n_.Append(g_.penalty.candidates.CoverManName +
                (Say(10) <= 3 ? "'s hit may have been early" : " may have arrived early"));
    }
    if (Say(3) == 1) DescribeReceiverWantsFlag(g_, env_);
  }

  void LateHitLine() {
    if (m_.QBHitToldLater != 1 || m_.QBHitLaterSaid != 0) return;
    m_.QBHitLaterSaid = 1;
    const int d = Say(10);
    n_.Append(PasserName() + (d <= 2   ? " was hit after the throw"
                              : d <= 4 ? " was nailed on the throw"
                              : d <= 6 ? " was drilled on the throw"
                                       : " was leveled after the throw"));
  }

  void WearingDown() {
    const int side = g_.situation.OffenseSide;
    const int passer = g_.snap.Passer;
    // The remark is made once for each side and passer, and not on a completion.
    if (ResultIs('C') || !Valid(passer) || g_.tables.PasserHitsRemarkMade[side][passer] != 0) return;
    PlaySide& offense = g_.Offense();
    const PlayerStatLine& game = offense.gameStats[passer];
    const PlayerStatLine& real = offense.players[passer].realSeason;
    const int sacks = game.timesSacked;
    const int rushes = game.rushingAttempts;
    const int hits = g_.tables.PasserHits[side][passer];
    // A season of 60 sacks and rushes in 16 games gives 60 / 16.1 * 1.75 + 1, about 7.5, so 8 in
    // this game exceed it. The 0.1 avoids dividing by zero games.
    const double usual = (real.timesSacked + real.rushingAttempts) / (real.games + 0.1) * 1.75 + 1;
    if (sacks > 3 && sacks + hits >= 8 && rushes + sacks + hits >= 6 && sacks + rushes > usual) {
      g_.tables.PasserHitsRemarkMade[side][passer] = 1;
      AppendLine(n_, {"the hits are starting to impact ", PasserName()});
    }
  }

  Game& g_;
  GameEnvironment& env_;
  PassNarrationMarks& m_;
  NarrationScript& n_;
  const CallWord& call_;
  const char result_;
};

}  // namespace

void SetPassRouteWord(Game& game, GameEnvironment& /*env*/) {
  const CallWord& route = game.offense.PassRoute;
  const auto say = [&game](int n) { return game.narrationDraws.Roll(static_cast<std::int16_t>(n)); };
  // The routes the call table knows are told by their numbers; the seam,
  // the slant and go and the isolation route are words it lacks.
  std::string& word = game.marks.pass.RouteWord;
  if (route.Is("QUICK")) {
    word = "pass"sv;
  } else if (route.Is("FADE")) {
    word = say(3) == 1 ? "corner fade"sv : "fade"sv;
  } else if (route.IsOneOf({"SHOVEL", "FLAT", "FLY", "POST", "SLANT"}) || route == "SEAM"sv) {
    word.clear();
    // Shifts each letter from upper to lower case, which is valid only because the words admitted
    // here are all capitals.
    for (const char c : route) word += static_cast<char>(c - 'A' + 'a');
  } else if (route == "SLUGO"sv) {
    word = "slant and go"sv;
  } else if (route == "ISOLATE"sv) {
    word = "isolation pass"sv;
  } else if (route.IsOneOf({"OUT", "LADDER"})) {
    const int d = say(10);
    word = d <= 2 ? "sideline pass"sv : d <= 4 ? "outside pass"sv : d <= 6 ? "out pass"sv : "out"sv;
  } else if (route.Is("CROSS")) {
    const int d = say(10);
    word = d <= 3 ? "in"sv : d == 4 ? "crossing pattern"sv : d == 5 ? "crossing pass"sv : "cross"sv;
  } else if (route.Is("HITCH")) {
    const int d = say(10);
    if (d <= 3)
      word = game.narration.PhraseView(kPhraseHitch, true);
    else
      word = d == 4 ? "curl"sv : d == 5 ? "button hook"sv : "hitch"sv;
  } else {
    word.clear();
  }
  // Done last, since the word above is chosen from the route. These calls keep their word, but
  // later tests for a fade, ladder or slant find no route.
  if (game.offense.OffensivePlayCall.IsOneOf({"FAKEPASS", "SECONDARY", "SCREEN", "FAKEPASS-HOLDER"}))
    game.offense.PassRoute.clear();
}

void DescribePassPlay(Game& game, GameEnvironment& env) { PassTeller(game, env).Tell(); }

}  // namespace fb
