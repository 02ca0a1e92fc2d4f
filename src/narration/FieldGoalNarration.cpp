/*
 * Settles the open facts of a field-goal attempt whose result is already known, then writes the
 * lines that tell it. One narrator object serves one kick: the deciding pass draws the kind of a
 * long miss, the blocker and the return, and stores them in the game's kick state and in the
 * object itself. The telling pass then reads them back, so it must run second. The two passes use
 * separate generators, which lets the telling skip or add lines without changing what happens in
 * the game.
 */
#include "narration/FieldGoalNarration.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/LeagueRules.h"
#include "store/ProgramSetup.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPhraseUpright = 99;
constexpr int kPhraseGoodSnap = 110;
constexpr int kPhraseLowSnap = 111;
constexpr int kPhraseKickIsUp = 112;
constexpr int kPhraseHooked = 113;
constexpr int kPhraseDeadCenter = 114;
constexpr int kPhraseLongEnough = 115;
constexpr int kPhraseWideRight = 116;
constexpr int kPhraseShort = 117;
constexpr int kPhraseShouldBeEasy = 118;
constexpr int kPhraseGreatKick = 119;
constexpr int kPhraseFurious = 137;
constexpr int kPhraseGood = 143;
constexpr int kPhraseNoGood = 180;

constexpr int kFieldGoalNarrationHomeSide = 2;
constexpr int kKickSound = 5;
constexpr int kFieldGoalNarrationCheer = 60;
constexpr int kFieldGoalNarrationLoudCheer = 61;
constexpr int kFieldGoalNarrationGroan = 70;

// Long snappers became specialists after this season; an unmarked one is
// a risk from then on.
constexpr int kSpecialistSnapperAfter = 2001;
// A miss is run back only with a minute or more on the clock.
constexpr int kLastMinute = 60;
// The blocker is searched among the first formations of the defence, a
// front slot first.
constexpr int kFieldGoalNarrationBlockerFormations = 7;
// The test is k < 8, so slots 1 to 7 count as front slots and slot 8 does not.
constexpr int kFieldGoalNarrationFrontSlots = 8;
constexpr int kBlockerRounds = 100;

// Slots count from 1 and 0 stands for nobody, so a slot has to pass this test before it indexes
// players or names.
bool FieldGoalNarrationValidSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

std::string_view FieldGoalNarrationPhrase(const Game& game, int id) { return game.narration.PhraseView(id, true); }

std::string FieldGoalNarrationLastName(const PlaySide& side, int slot) {
  return FieldGoalNarrationValidSlot(slot) ? std::string(TrimBlanks(side.lastNames[slot])) : std::string();
}

// What the kick's telling decides for the field-goal driver, drawn from the
// game's generator in every display setting.
struct KickFacts {
  // A miss on a long try, and how it went (1..100, 0 on a shorter try).
  bool longTry = false;
  int missKind = 0;
  // A long miss that fell short of the posts, and whether that one may be
  // run back.
  bool fellShort = false;
  // Can be true only together with fellShort, and already includes the clock test.
  bool shortMissReturnable = false;
};

// Keeps references to the game and the environment, so it must not outlive them. Result, distance
// and sides are copied at construction and stay fixed for the whole telling.
class FieldGoalNarrator {
 public:
  FieldGoalNarrator(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        w_(game.narrationDraws),
        script_(game.narration),
        result_(game.kick.KickResult),
        distance_(game.flow.FieldGoalDistance),
        kicking_(game.situation.OffenseSide),
        defending_(game.situation.DefenseSide) {}

  void Run() {
    Decide();
    Tell();
  }

 private:
  // The facts: the miss that may be returned, the blocker, the return.
  void Decide() {
    // Cleared first because DecideReturn leaves early without writing it; a flag left from an
    // earlier kick would make Tell report a return that did not happen.
    g_.kick.MissedKickReturned = 0;
    if (IsMark(result_, 'M')) DecideMiss();
    if (result_ == "BK"sv) CreditBlocker();
    // Comes last, since it reads the shortMissReturnable flag that DecideMiss sets.
    DecideReturn();
  }

  void DecideMiss() {
    // The limit falls between 40 and 44, so a try of 45 or more is always long and one of 40 or
    // less never is. At 42 yards only the rolls 1 and 2 make it long.
    facts_.longTry = d_.Roll(5) + 39 < distance_;
    if (!facts_.longTry) return;
    facts_.missKind = d_.Roll(100);
    // Only kinds 60 to 80 can fall short. TellMiss reads fellShort in that same band, so the two
    // ranges have to change together.
    if (facts_.missKind < 60 || facts_.missKind > 80) return;
    // The limit is 48 to 57: at 50 yards two rolls in ten leave the kick short, and from 58 yards
    // on all of them do.
    facts_.fellShort = d_.Roll(10) + 47 < distance_;
    if (!facts_.fellShort) return;
    const bool coin = d_.Roll(3) == 1;
    const bool farEnough = d_.Roll(15) + 47 < distance_;
    facts_.shortMissReturnable = coin && farEnough && g_.situation.ClockSeconds > kLastMinute - 1;
  }

  // Every round takes all its draws, whoever stands in the slot; after the
  // rounds the first defender in slot order is credited.
  int DrawBlocker() {
    const PlaySide& defense = g_.Side(defending_);
    // When the side has flagged blockers, anyone else needs the one-in-a-hundred lucky roll to be
    // credited.
    const bool knownBlockers = defense.load.KickBlockerCount > 0;
    for (int round = 0; round < kBlockerRounds; ++round) {
      const int k = d_.Roll(kFormationSlotCount);
      const int formation = d_.Roll(kFieldGoalNarrationBlockerFormations);
      const int player = defense.defenseLineups[formation][k];
      const int bar = d_.Roll(7) + 3;
      const bool longShot = d_.Roll(50) == 1;
      const bool reaches = d_.Roll(3) == 1;
      const bool lucky = d_.Roll(100) == 1;
      // The skip stands after the six draws, so an empty slot uses up as much of the generator as
      // a filled one.
      if (!FieldGoalNarrationValidSlot(player)) continue;
      if (defense.load.KickBlockerFlag[player] != 0) return player;
      // The bar lies between 4 and 10, so a rating of 6 clears it on three rolls of seven, and one
      // round in fifty waives it. A player outside the front slots must also win a one-in-three
      // roll.
      const bool strong = defense.players[player].ratings.totalDefenseRating >= bar || longShot;
      if (strong && (k < kFieldGoalNarrationFrontSlots || reaches) && (!knownBlockers || lucky)) return player;
    }
    for (int formation = 1; formation <= kFieldGoalNarrationBlockerFormations; ++formation) {
      for (int k = 1; k <= kFormationSlotCount; ++k) {
        const int player = defense.defenseLineups[formation][k];
        if (FieldGoalNarrationValidSlot(player)) return player;
      }
    }
    // Reached only when none of the searched formations holds a valid player; CreditBlocker then
    // stores an empty name and touches no statistics.
    return 0;
  }

  void CreditBlocker() {
    PlaySide& defense = g_.Side(defending_);
    const int blocker = DrawBlocker();
    g_.kick.BlockedKickBy = blocker;
    g_.kick.BlockedKickByName = FieldGoalNarrationLastName(defense, blocker);
    if (!FieldGoalNarrationValidSlot(blocker)) return;
    for (std::uint8_t* figure :
         {&defense.players[blocker].lineStats.kicksBlocked, &defense.gameLineStats[blocker].kicksBlocked}) {
      // The tallies are single bytes; stopping at 255 keeps a further block from wrapping them to
      // 0.
      if (*figure < 255) ++*figure;
    }
  }

  // Whether a miss is run back, from where and how far. Every test takes
  // its draws, whichever part decides it, on every kick.
  void DecideReturn() {
    const PlaySide& kickers = g_.Side(kicking_);
    const PlaySide& returners = g_.Side(defending_);
    const LeagueRulesRecord& rules = env_.rules;
    const bool goalLinePosts = TrimBlanks(rules.GoalPostPosition) == "GOALLINE"sv;
    const int kicker = kickers.roles.kicker;
    // Without a valid kicker this is 0, which leaves the 95 percent test below to its 35-yard
    // floor alone.
    const int longest = FieldGoalNarrationValidSlot(kicker) ? kickers.players[kicker].realSeason.longestFieldGoal : 0;

    // Each block stores its rolls in locals before combining them. Written inside the condition,
    // && and || would skip a draw whenever the left side settled the matter, and every later draw
    // of the game would shift.
    bool possible = false;
    {
      const bool far = d_.Roll(10) + 45 < distance_;
      const bool coin = d_.Roll(3) == 1;
      possible = possible || (goalLinePosts && far && coin);
    }
    {
      // The last year that counts is drawn between 1966 and 1975; for 1970 the rolls 5 to 10 pass.
      const bool oldRules = rules.RulesYear <= 1965 + d_.Roll(10);
      const bool far = d_.Roll(10) + 45 < distance_;
      const bool coin = d_.Roll(3) == 1;
      possible = possible || (goalLinePosts && oldRules && far && coin);
    }
    {
      const bool coin = d_.Roll(5) == 1;
      // With a longest kick of 40 the try must exceed 38 yards; with a longest of 30 the product
      // is 28.5 and the fixed limit of 35 decides.
      possible = possible || (goalLinePosts && distance_ > 0.95 * longest && distance_ > 35 && coin);
    }
    {
      const bool far = distance_ >= d_.Roll(10) + 55;
      const bool coin = d_.Roll(3) == 1;
      possible = possible || (far && coin);
    }
    {
      // Overlaps the test before it on purpose of effect: a 70-yard try passes the distance part
      // of both and so gets two one-in-three chances.
      const bool far = distance_ >= d_.Roll(10) + 60;
      const bool coin = d_.Roll(3) == 1;
      possible = possible || (far && coin);
    }
    {
      const bool beyondHim = longest + d_.Roll(3) < distance_;
      const bool far = d_.Roll(10) + 45 < distance_;
      const bool coin = d_.Roll(5) == 1;
      possible = possible || (beyondHim && far && coin);
    }
    possible = possible || facts_.shortMissReturnable;
    // Overrides every test above, whatever it found.
    if (g_.situation.ClockSeconds < kLastMinute) possible = false;

    // Kept in the object because TellReturn names this player later.
    returner_ = returners.roles.kickReturners[1];
    // Nobody stands back to field a miss without a kick returner.
    if (!possible || !IsMark(result_, 'M') || !FieldGoalNarrationValidSlot(returner_)) return;

    KickState& kick = g_.kick;
    kick.MissedKickReturned = 1;
    // Spots here count the yards left to the goal line the returner runs towards, so 101 to 109
    // lies one to nine yards deep in his own end zone.
    kick.MissedKickCatchSpot = 100 + d_.Roll(9);
    // Gives 17 to 54 yards, and at most 84 with the bonus below. Even from 101 that leaves 17
    // yards to go, so a return scores only through the breakaway.
    int yards = d_.Roll(15) + d_.Roll(15) - d_.Roll(10) + 25;
    if (d_.Roll(3) == 1) yards += d_.Roll(30);
    // A return that would end inside the returner's own 20 gets 20 yards more: caught at 105 with
    // 20 yards, he would stop at 85 and is moved to 65.
    if (kick.MissedKickCatchSpot - yards > 80) yards += 20;
    const bool breaksOne = d_.Roll(10) == 1;
    // The longest real return must beat a limit of 31 to 50, so a man whose best is 30 or less can
    // never score here.
    const bool fastEnough = d_.Roll(20) + 30 < returners.players[returner_].realSeason.longestKickReturn;
    if (breaksOne && fastEnough) {
      returnTouchdown_ = true;
      g_.situation.TouchdownFlag = true;
      // Sets the length to the exact distance to the goal line, so the stored yards agree with the
      // touchdown.
      yards = kick.MissedKickCatchSpot;
    }
    kick.MissedKickReturnYards = yards;
  }

  void Tell() {
    const ProgramSetupRecord& setup = env_.program.setup.record;
    // The short setting drops only the snap and kick lines; outcome and return are still told.
    if (setup.ShortPlayByPlay == 0) TellSnapAndKick();
    if (IsMark(result_, 'M')) {
      TellMiss(setup.ChalkboardOn != 0 && setup.FieldOrientation == 0);
    } else if (IsMark(result_, 'G')) {
      TellGood();
    } else if (result_ == "BK"sv) {
      TellBlock();
    }
    if (g_.kick.MissedKickReturned == 1) TellReturn();
  }

  void TellSnapAndKick() {
    const PlayCast& cast = script_.cast;
    const CastName& snapper = cast.LongSnapperName;
    const PlaySide& kickers = g_.Side(kicking_);
    const int snapperSlot = kickers.roles.longSnapper;
    const bool marked =
        FieldGoalNarrationValidSlot(snapperSlot) && kickers.players[snapperSlot].player.canLongSnap != 0;
    // The comparison is strict, so the first risky season is 2002.
    const bool riskySnapper = kickers.team.seasonYear > kSpecialistSnapperAfter && !marked;
    const bool kicked = IsMark(result_, 'K') || result_ == "BK"sv;

    // Every test takes its draws, whichever part decides it.
    const bool goodOnMake = w_.Roll(2) == 1 && IsMark(result_, 'G');
    const bool goodOnMiss = w_.Roll(10) == 1 && IsMark(result_, 'M');
    const bool goodOnKicked = w_.Roll(100) == 1 && kicked;
    const bool goodSnap = goodOnMake || goodOnMiss || goodOnKicked;
    if (goodSnap) {
      script_.Append(FieldGoalNarrationPhrase(g_, kPhraseGoodSnap));
      if (w_.Roll(2) == 1) {
        // Replaces the stock phrase just added. Half the good snaps keep the stock words, a third
        // become clean and a sixth good.
        ReplaceLine(script_, {"clean snap from "sv, snapper});
        if (w_.Roll(3) == 1) ReplaceLine(script_, {"good snap from "sv, snapper});
      }
    }

    const bool snapperAnyway = w_.Roll(3) == 1 && !goodSnap;
    if (riskySnapper || snapperAnyway) {
      if (w_.Roll(10) <= 3)
        AppendLine(script_, {snapper, " with the snap"sv});
      else
        AppendLine(script_, {"the snap from "sv, snapper});
    }

    const double weather = g_.weather.WeatherFactor;
    // From here on the new test stands left of "|| low", so its draws are taken even when the snap
    // is already low.
    bool low = w_.Roll(30) == 1;
    low = (w_.Roll(20) == 1 && riskySnapper) || low;
    low = (w_.Roll(200) == 1 && IsMark(result_, 'G')) || low;
    {
      const bool rare = w_.Roll(100) == 1;
      // With a Real() of 0.5 the limit is -1: a WeatherFactor of -1.2 counts as wet and one of
      // -0.8 does not.
      const bool wet = -2 * w_.Real() > weather;
      const bool slipped = w_.Roll(50) == 1;
      low = (IsMark(result_, 'M') && (rare || (wet && slipped))) || low;
    }
    {
      const bool often = w_.Roll(5) == 1;
      const bool wet = -2 * w_.Real() > weather;
      const bool slipped = w_.Roll(2) == 1;
      low = (kicked && (often || (wet && slipped))) || low;
    }
    // A snap already praised is never called low, or the two lines would contradict each other.
    if (low && !goodSnap) {
      script_.Append(FieldGoalNarrationPhrase(g_, kPhraseLowSnap));
      if (w_.Roll(4) == 1 && riskySnapper) ReplaceLine(script_, {"bad snap from "sv, snapper, "!"sv});
      AppendLine(script_, {"but "sv, cast.HolderName, " got it down"sv});
    }

    // The mark belongs between the snap lines and the kick lines, as it records where the snap
    // part ends.
    script_.Mark(script_.NarrationSnapLine);
    // No snap line may have been added, so the count is checked before the current line is
    // touched.
    if (script_.LineCount() >= 1) script_.Current().effectSound = kKickSound;

    bool lowKick = false;
    if (IsMark(result_, 'G') || IsMark(result_, 'M') || IsMark(result_, 'K')) {
      script_.Append(FieldGoalNarrationPhrase(g_, kPhraseKickIsUp));
      if (w_.Roll(30) == 1) {
        lowKick = true;
        script_.Append(w_.Roll(10) <= 2 ? "it's low" : "low kick");
      }
    }
    if (result_ != "BK"sv && !lowKick) {
      // The limits are 41 to 50 and 51 to 60. A 45-yard try gets the first dots on four rolls in
      // ten, and one of 61 yards gets both.
      if (w_.Roll(10) + 40 < distance_) script_.Append("..");
      if (w_.Roll(10) + 50 < distance_) script_.Append("..");
    }
  }

  // Replace rewords the line opened here and Append adds to the telling after it, so each outcome
  // starts with a Replace.
  void TellMiss(bool chalkboardAcross) {
    script_.OpenLine();
    // The animation across the field shows the kick itself.
    if (chalkboardAcross) {
      script_.Replace("no good");
      return;
    }
    if (facts_.longTry) {
      script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseHooked));
      // The kinds split into 1 to 40, 41 to 55, 56 to 59 with 91 to 100, 60 to 80, and 81 to 90.
      // The test for 91 and above has to precede the one for 80 and below, so that the last branch
      // receives only 81 to 90.
      const int kind = facts_.missKind;
      if (kind <= 40) {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseHooked));
      } else if (kind <= 55) {
        if (w_.Roll(2) == 1) {
          script_.Replace("hooking left");
          script_.Append("and keeps going");
        } else {
          script_.Replace("starts wide right");
          script_.Append("and hooks further right");
        }
        script_.Append("no good");
        if (w_.Roll(3) == 1) script_.Replace("not even close");
      } else if (kind <= 59 || kind >= 91) {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseNoGood));
      } else if (kind <= 80) {
        if (facts_.fellShort) {
          script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseDeadCenter));
          script_.Append(FieldGoalNarrationPhrase(g_, kPhraseShort));
        } else {
          script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseHooked));
        }
      } else {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseLongEnough));
        script_.Append(FieldGoalNarrationPhrase(g_, kPhraseWideRight));
      }
    } else {
      script_.Replace(FieldGoalNarrationPhrase(g_, w_.Roll(10) <= 3 ? kPhraseHooked : kPhraseNoGood));
    }
    // The limit is 21 to 30: a miss from 20 yards or less always draws a remark, one from 25 does
    // so on five rolls in ten, and one from 30 never.
    if (distance_ < w_.Roll(10) + 20) {
      script_.Append(w_.Roll(10) <= 9
                         ? FieldGoalNarrationPhrase(g_, kPhraseShouldBeEasy)
                         : script_.cast.OffenseCoachName + " " +
                               std::string(FieldGoalNarrationPhrase(g_, kPhraseFurious)));
    }
  }

  void Upright() {
    script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseUpright));
    script_.Append(std::string(FieldGoalNarrationPhrase(g_, kPhraseGood)) + "!");
  }

  void TellGood() {
    const double chance = g_.flow.FieldGoalChance;
    script_.OpenLine();
    // The limit is 44 to 50, so up to 43 yards this short-kick wording is used and from 50 on the
    // long-kick wording below.
    if (distance_ < w_.Roll(7) + 43) {
      const int kind = w_.Roll(100);
      if (kind <= 40) {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseDeadCenter));
        script_.Append(FieldGoalNarrationPhrase(g_, kPhraseGood));
      } else if (kind == 91) {
        // The lower the chance was, the likelier the lucky bounce: a chance of 0.6 counts as shaky
        // when Real() is above 0.2, and one of 1 or more only through the separate rare roll.
        const bool shaky = chance < 0.5 + w_.Real() * 0.5;
        const bool rare = w_.Roll(1000) == 1;
        if (shaky || rare) {
          Upright();
        } else {
          script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseGood));
        }
      } else {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseGood));
      }
    } else {
      const int kind = w_.Roll(100);
      if (kind <= 40) {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseDeadCenter));
        script_.Append(FieldGoalNarrationPhrase(g_, kPhraseGood));
      } else if (kind <= 80) {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseLongEnough));
        script_.Append(FieldGoalNarrationPhrase(g_, kPhraseGood));
      } else if (kind <= 82) {
        if (w_.Roll(2) == 1) {
          script_.Replace("hooking left");
          script_.Append("but stays inside the upright");
        } else {
          script_.Replace("starts wide right");
          script_.Append("but hooks inside the upright");
        }
        script_.Append("it's good");
      } else if (kind <= 84) {
        const bool shaky = chance < 0.5 + w_.Real() * 0.5;
        // On long kicks a confident make still hits the upright one time in ten, against one in a
        // thousand above.
        const bool coin = w_.Roll(10) == 1;
        if (shaky || coin) {
          Upright();
        } else {
          script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseGood));
        }
      } else {
        script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseGood));
      }
    }

    {
      const bool long50 = distance_ >= w_.Roll(5) + 50;
      const bool long55 = distance_ >= w_.Roll(10) + 55;
      const bool coin = w_.Roll(2) == 1;
      // Overwrites the wording chosen above. At 55 yards the first limit is always met and the
      // second never, so the coin decides; from 65 yards the praise is certain.
      if (long50 && (long55 || coin)) script_.Replace(FieldGoalNarrationPhrase(g_, kPhraseGreatKick));
    }

    // Taken after the last Replace, so the crowd sound goes with the final wording.
    NarrationLine& last = script_.Current();
    if (kicking_ == kFieldGoalNarrationHomeSide) {
      double volume = 0.4 + w_.Real() * 0.2;
      if (w_.Roll(10) + 40 < distance_) volume += 0.4;
      // The louder cheer starts at exactly 50 yards, while the extra volume sets in at a drawn
      // limit between 41 and 50.
      last.crowdSound = distance_ > 49 ? kFieldGoalNarrationLoudCheer : kFieldGoalNarrationCheer;
      last.crowdVolume = volume;
    } else if (defending_ == kFieldGoalNarrationHomeSide) {
      double volume = 0.1 + w_.Real() * 0.2;
      if (distance_ < w_.Roll(10) + 10) volume += 0.2;
      last.crowdSound = kFieldGoalNarrationGroan;
      last.crowdVolume = volume;
    }
  }

  void TellBlock() {
    const int pick = w_.Roll(10);
    // The default holds for picks 7 to 10; 1, 2, 5 and 6 give the second wording and 3 and 4 the
    // third.
    std::string opening("blocked by "sv);
    if (pick <= 2 || pick == 5 || pick == 6) opening = "it's blocked by "sv;
    if (pick == 3 || pick == 4) opening = "the kick is blocked by "sv;
    script_.Append(opening + g_.kick.BlockedKickByName + "!");
    if (defending_ == kFieldGoalNarrationHomeSide) script_.Current().crowdSound = kFieldGoalNarrationCheer;
    if (kicking_ == kFieldGoalNarrationHomeSide) script_.Current().crowdSound = kFieldGoalNarrationGroan;
  }

  void TellReturn() {
    const KickState& kick = g_.kick;
    const int yards = kick.MissedKickReturnYards;
    script_.Append(FieldGoalNarrationLastName(g_.Side(defending_), returner_) + " will try and return it!");
    // The limits are 11 to 20 here and 21 to 40 below. A 17-yard return has little room on three
    // rolls in ten and some room otherwise; the second roll is drawn only when the first test
    // fails.
    if (yards < w_.Roll(10) + 10) {
      script_.Append("not much running room");
    } else if (w_.Roll(20) + 20 < yards) {
      script_.Append("has room to run");
    } else {
      script_.Append("has some running room");
    }
    if (yards > 50) script_.Append("big return!");
    if (!returnTouchdown_) {
      int spot = kick.MissedKickCatchSpot - yards;
      // Turns yards to go into a yard line of the nearer half: caught at 105 with 30 yards run, 75
      // remain and the tackle is at the 25.
      if (spot > 50) spot = 100 - spot;
      script_.Append("he's tackled at the " + std::to_string(spot));
      return;
    }
    script_.Append("he'll score!");
    script_.Append("Touchdown!");
    // Marks the touchdown line, so it must follow that Append directly.
    script_.Mark(script_.NarrationEventLine1);
  }

  Game& g_;
  GameEnvironment& env_;
  // Decide draws only from d_ and Tell only from w_. A wording roll taken from d_ would let the
  // display settings change the game.
  FormulaDraws& d_;
  LocalDraws& w_;
  NarrationScript& script_;
  const std::string result_;
  const int distance_;
  const int kicking_;
  const int defending_;
  KickFacts facts_;
  int returner_ = 0;
  // Set by DecideReturn and read by TellReturn in place of the shared TouchdownFlag.
  bool returnTouchdown_ = false;
};

}  // namespace

void DescribeFieldGoalKick(Game& game, GameEnvironment& env) { FieldGoalNarrator(game, env).Run(); }

}  // namespace fb
