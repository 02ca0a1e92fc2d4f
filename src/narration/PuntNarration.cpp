/*
 * Tells a punt in two halves, the kick and then what becomes of it, through a short-lived object
 * that holds references to the game's state. The first half covers snap, rush, kick, length, hang
 * time and direction; the second settles muffs, blocks, fair catches and drops and runs the
 * return. The second half also changes the play itself: the kick outcome, distance, fumble state,
 * return yards and block tallies can be rewritten, and later steps read the new values. Draws that
 * change the play come from W's counterpart F, on the game's generator, while W picks wording, so
 * the two must not be swapped. Several draws are thrown away or taken early to keep each sequence
 * steady.
 */
#include "narration/PuntNarration.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/TacklerCredit.h"
#include "engine/stats/GameRecords.h"
#include "narration/CrowdCues.h"
#include "narration/EndOfPlay.h"
#include "narration/KickoffReturnNarration.h"
#include "engine/ScriptLines.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/ResultMarks.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

constexpr int kPuntNarrationHomeSide = 2;
constexpr int kLastRegulationQuarter = 4;
constexpr int kEffectReturn = 1;  // the tackle that ends a return
constexpr int kEffectCatch = 2;
constexpr int kEffectCatchLoud = 3;
constexpr int kEffectKick = 5;
constexpr int kPuntNarrationCrowdCheer = 60;
constexpr int kPuntNarrationCrowdGroan = 70;
constexpr int kPuntNarrationBlockerFormations = 7;
// Compared with a plain less-than, so formation slots 1 to 7 count as the front.
constexpr int kPuntNarrationFrontSlots = 8;
// The range of the roster roll; CanBeHit turns away any number that isn't a usable slot before it
// is used as an index.
constexpr int kRosterDraw = 75;
// The muff's draw takes a player on his rating for this many rounds, then on
// the relaxed terms for as many again; after that the first player who can be
// hit, in slot order.
constexpr int kStrictRounds = 1000;
constexpr int kRelaxedRounds = 1000;
// Limits the search for a blocker by lot; after that DrawBlocker takes the first man it finds in
// the lineups.
constexpr int kMaxBlockerRounds = 1000;
// A tackler's name this short reads badly after "and": the return is told
// as swarmed under.
constexpr std::size_t kShortTacklerName = 4;

constexpr int kPuntNarrationPhraseRoomToRun = 9;
constexpr int kPhraseHasRoom = 10;
constexpr int kPuntNarrationPhraseFightsForYardage = 11;
constexpr int kPuntNarrationPhraseAllTheWay = 12;
constexpr int kPhraseGone = 13;
constexpr int kPhraseTerribleKick = 24;
constexpr int kPhraseBoomingKick = 25;
constexpr int kPhraseEndZoneBound = 26;
constexpr int kPuntNarrationPhraseHellScore = 41;
constexpr int kPhraseHangTime = 103;
constexpr int kPuntNarrationPhraseSwarmed = 105;
constexpr int kPhraseCouldGo = 120;
constexpr int kPhraseHurry = 181;

std::string_view PuntNarrationPhrase(const Game& game, int id) { return game.narration.PhraseView(id); }

std::string PuntNarrationTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }


bool Holds(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// Returns a reference in every case. The blank line is static so that it outlives the call, and an
// absent player simply reads as one with no record.
const PlayerStatLine& Real(const PlaySide& side, int slot) {
  static const PlayerStatLine kNone{};
  return Holds(slot) ? PlayerStats(side, StatsKindCode::RealSeason, slot) : kNone;
}

// Matches whole strings, so the callers trim the stored position first.
bool IsLinebacker(std::string_view position) {
  return position == "LB"sv || position == "OLB"sv || position == "ILB"sv;
}

bool IsDefensiveBack(std::string_view position) {
  return position == "CB"sv || position == "S"sv || position == "DB"sv;
}

// The punt's facts come from the game's generator in every display setting;
// its words from the narration's own.
class PuntTelling {
 public:
  // The setting is read once here; the references are to live state, so a change made by another
  // builder during the telling is seen at once.
  PuntTelling(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        s_(game.narration),
        c_(game.narration.cast),
        k_(game.kick),
        shortPlayByPlay_(env.program.setup.record.ShortPlayByPlay != 0) {}

  // Gives the lines up to the moment the ball comes down. A free kick skips the snap, rush and
  // kick lines, along with the short setting's early exit, and goes straight to the remarks on
  // length and direction.
  void Kick() {
    // Taken before any line is added, so it holds the number of lines that came before the punt.
    s_.NarrationSnapLine = s_.LineCount();
    const std::string& outcome = k_.KickOutcome;
    const int distance = k_.KickDistance;
    const int spot = g_.situation.BallSpot;
    const CallWord& call = g_.offense.OffensivePlayCall;
    const bool freeKick = g_.snap.SafetyFlag;
    const bool overHead = g_.punt.LongPuntNoReturn == 1;
    const bool blocked = outcome == "BK"sv;
    bool tipped = false;

    if (!freeKick) {
      if (shortPlayByPlay_) {
        AppendLine(s_, {c_.PunterName, " kicks"});
        return;
      }
      Snap();
      // Whether the rush was told picks the wording of the kick: after a rush the punter "got it
      // off", otherwise he simply kicks.
      const bool rushed = Rush();
      if (!blocked) {
        if (!rushed) {
          switch (W(10)) {
            case 1:
              s_.Append("the kick");
              break;
            case 2:
            case 3:
              AppendLine(s_, {"the kick from ", c_.PunterName});
              break;
            case 4:
              AppendLine(s_, {c_.PunterName, " boots it"});
              break;
            case 5:
              AppendLine(s_, {c_.PunterName, " punts it"});
              break;
            case 6:
              AppendLine(s_, {c_.PunterName, " kicks it"});
              break;
            case 7:
              AppendLine(s_, {c_.PunterName, " kicks"});
              break;
            default:
              s_.Append("here's the kick");
              break;
          }
        } else {
          Hurry();
          const int pick = W(10);
          s_.Append(pick <= 2   ? "he got it off"
                    : pick <= 4 ? "he gets it away"
                    : pick == 5 ? "just gets it off!"
                    : pick <= 7 ? "he just got it off!"
                                : "he got the kick off");
        }
      } else if (W(10) >= 4) {
        // A blocked kick gets no line for the kick itself, only this warning on rolls 4 to 10;
        // Return tells the block.
        Hurry();
      }
      // The sound goes on whichever line is current, so this has to stay ahead of the tipped and
      // pooch lines below.
      s_.Current().effectSound = kEffectKick;

      // Both draws are made before the test. The reach runs from 16 to 30, so a kick of 30 yards
      // or more is never called tipped.
      const bool touch = W(4) == 1;
      const int reach = W(15) + 15;
      if (touch && outcome != "BK"sv && !IsMark(outcome, 'F') && outcome != "OB"sv && spot > 50 && distance < reach) {
        const int pick = W(10);
        s_.Append(pick <= 2 ? "someone tipped it!" : pick <= 4 ? "it's tipped!" : "someone got a hand on it!");
        // Remembered so that Length doesn't blame the punter for a short ball that somebody
        // touched.
        tipped = true;
      }
      if (call.Is("PUNTPOOCH")) s_.Append(W(10) <= 2 ? "it's a pooch punt" : "pooch punt");
    }

    if (!blocked) Length(tipped, overHead);
    if (!blocked) HangTime(overHead);
    if (overHead) OverTheReturner();
    const int returner = k_.PuntReturner;
    // Avoiding the returner is worth saying only if he has a punt return touchdown on record; an
    // invalid slot reads the blank line and fails the test.
    if (call.Is("PUNTSIDELINE") && Real(Receiving(), returner).puntReturnTouchdowns >= 1 && s_.LineCount() < 13)
      AppendLine(s_, {W(10) <= 3 ? "kicking away from "sv : "trying to kick away from "sv, Returner()});
    WhereItGoes(overHead);
    if (overHead) {
      // The bar is 66 to 72 yards and is drawn only for a ball that went over the returner.
      const int bar = W(7) + 65;
      if (distance >= bar) s_.Append("still rolling!");
    }
  }

  // Works in stages that feed each other: a fair catch may turn into a ball let roll, a rolling
  // ball may hit a man, and a ball let roll has its outcome rewritten. Only then does the chain at
  // the end pick the telling, so these stages must stay ahead of it.
  void Return() {
    std::string& outcome = k_.KickOutcome;
    std::string& fumble = g_.result.FumbleState;
    const int spot = g_.situation.BallSpot;

    if (outcome == "FC"sv) {
      switch (W(5)) {
        case 1:
          AppendLine(s_, {Returner(), " calls for a fair catch"});
          break;
        case 2:
          AppendLine(s_, {Returner(), " waves his hand"});
          break;
        case 3:
          AppendLine(s_, {"fair catch signaled for by ", Returner()});
          break;
        default:
          AppendLine(s_, {Returner(), " signals for a fair catch"});
          break;
      }
      s_.Mark(g_.marks.KickFieldedLine);
      // One signalled catch in ten is let go after all. Setting the choice here is enough, as the
      // block further down turns it into a dead ball.
      if (F(10) == 1) k_.PuntReturnChoice = "LETROLL"sv;
      ColoursFromCurrentLine();
    }

    // The muff: the ball let go hits one of the receiving team.
    int muffedBy = 0;
    {
      // Both rolls are made on each return, even when no muff is possible, so the game's generator
      // advances equally.
      const bool rare = F(30) == 1;
      const int margin = F(5) + 5;
      // A blocked punt never reached the receiving team.
      const bool rolling = outcome != "BK"sv && (outcome == "RD"sv || k_.PuntReturnChoice == "LETROLL"sv);
      // The ball must come down short of the goal line by more than the margin of 6 to 10. From 60
      // yards out, a 53-yard kick passes with a margin of 6 (59) and fails with 7 (60).
      if (rare && g_.situation.Quarter <= kLastRegulationQuarter && rolling && k_.KickDistance + margin < spot) {
        muffedBy = DrawMuffedPlayer();
        k_.PuntMuffed = 1;
        k_.MuffedBy = muffedBy;
        fumble = "Y"sv;
      }
    }

    if (k_.PuntReturnChoice == "LETROLL"sv && outcome != "BK"sv) {
      const int pick = W(10);
      if (pick <= 2) {
        AppendLine(s_, {TrimBlanks(TeamNameField(Receiving())), " will let it roll"});
      } else if (pick <= 4) {
        AppendLine(s_, {Returner(), " will let it roll"});
      } else {
        s_.Append("they'll let it roll");
      }
      // A return or a fair catch becomes a ball rolling dead, while a touchback or a kick out of
      // bounds keeps its own ending.
      if (outcome != "TB"sv && outcome != "OB"sv) outcome = "RD";
      // A ball that hit a man is loose, let roll or not.
      if (k_.PuntMuffed != 1) fumble = "N"sv;
      ColoursFromCurrentLine();
    }

    if (k_.LetRollBadBounce) {
      // A draw with no use for its result; it only moves the wording generator on by one.
      W(10);
      s_.Append("it bounces backwards!");
    }

    // A muff ends the telling here, so none of the outcome lines below are added for it.
    if (k_.PuntMuffed == 1) {
      AppendLine(s_, {"it hit ", LastNameView(Receiving(), muffedBy), " in the leg!"});
      return;
    }

    if (IsMark(outcome, 'F')) {
      s_.Append("fumble!");
      s_.Mark(s_.NarrationEventLine2);
      CrowdCue(&SetDefenseWinsCrowdCue);
    } else if (outcome == "BK"sv) {
      Blocked();
    } else if (outcome == "TB"sv) {
      s_.Append("touchback");
    } else if (outcome == "OB"sv) {
      const int pick = W(3);
      AppendLine(s_, {pick == 1   ? "it rolls out of bounds at the"sv
                      : pick == 2 ? "it's out at the"sv
                                  : "out of bounds at the"sv,
                      YardNumber()});
      s_.Mark(g_.marks.KickFieldedLine);
    } else if (outcome == "RD"sv) {
      // A ball that rolled dead can't lie on or past the goal line, so it is pulled back 1 to 4
      // yards short. From 40 with a 43-yard kick, a roll of 2 stores 38 and the line reads the 2.
      // This must precede YardNumber, which works from the stored distance.
      if (k_.KickDistance >= spot) k_.KickDistance = spot - F(4);
      const int pick = W(3);
      AppendLine(s_, {pick == 1   ? "it rolls dead at the"sv
                      : pick == 2 ? "it's dead at the"sv
                                  : "rolls dead at the"sv,
                      YardNumber(), LandingLine() <= 4 ? "!"sv : ""sv});
      s_.Mark(g_.marks.KickFieldedLine);
    } else if (outcome == "FC"sv) {
      FairCatch();
    } else if (outcome == "RET"sv) {
      Run();
    }
  }

 private:
  // Wording draws. The floor of 1 keeps a zero or negative range from reaching Roll.
  int W(int n) { return g_.narrationDraws.Roll(static_cast<std::int16_t>(std::max(n, 1))); }
  // Draws that change the play. Using this one for mere words would shift the later results of the
  // game.
  int F(int n) { return env_.draws.Roll(static_cast<std::int16_t>(std::max(n, 1))); }

  // The kicking team is the offence, so the receivers are on the defence side for the whole punt.
  PlaySide& Receiving() { return g_.Side(g_.situation.DefenseSide); }
  const std::string& Returner() const { return g_.marks.ReturnerName; }
  bool HomeReceives() const { return g_.situation.DefenseSide == kPuntNarrationHomeSide; }
  bool HomeKicks() const { return g_.situation.OffenseSide == kPuntNarrationHomeSide; }

  // Where the ball comes down, as a yard line 0..50.
  int LandingLine() const {
    // BallSpot counts yards to the receivers' goal. From 70, a 45-yard kick gives the 25; from 95,
    // a 40-yard kick leaves 55, which is past midfield and reads as the 45.
    const int line = g_.situation.BallSpot - k_.KickDistance;
    return line > 50 ? 100 - line : line;
  }
  // " 35", the landing line as the lines write it, kept on the stack.
  struct YardText {
    char text[16];
    std::size_t size;
    // The view points into this object's own buffer, so it is good only while the YardText lives;
    // passing it straight to AppendLine keeps the temporary alive for the whole statement.
    operator std::string_view() const { return {text, size}; }  // NOLINT(google-explicit-constructor)
  };
  YardText YardNumber() const {
    YardText yard;
    yard.text[0] = ' ';
    // Writing starts after the leading blank, which is why the callers' texts end in "at the" or
    // "from the" without a space.
    char* end = WriteFigure(yard.text + 1, yard.text + sizeof yard.text, LandingLine());
    yard.size = static_cast<std::size_t>(end - yard.text);
    return yard;
  }

  // From here the receiving team has the story, so both the current line and those still to come
  // take its colours.
  void ColoursFromCurrentLine() {
    s_.Current().displayCode = kDefenseColoursCode;
    s_.CueLinesToCome(kDefenseColoursCode);
  }

  // A crowd cue is heard only when the play is watched; its builder still
  // runs in instant mode so that whatever it decides stays the same.
  void CrowdCue(void (*cue)(Game&, GameEnvironment&)) {
    // A copy, not a reference, since the cue may write to the same line. Only the three sound
    // fields are put back afterwards; anything else the cue changed stands.
    const NarrationLine before = s_.Current();
    cue(g_, env_);
    if (!g_.modes.InstantMode) return;
    NarrationLine& line = s_.Current();
    line.effectSound = before.effectSound;
    line.crowdSound = before.crowdSound;
    line.crowdVolume = before.crowdVolume;
  }

  // Names the snapper, then decides whether the snap was bad. The yards lost shape the wording, so
  // the lines agree with what the play recorded.
  void Snap() {
    const int pick = W(10);
    if (pick <= 3) {
      AppendLine(s_, {c_.LongSnapperName, " with the snap"});
    } else if (pick == 4) {
      AppendLine(s_, {c_.LongSnapperName, " snaps it"});
    } else {
      AppendLine(s_, {"the snap from ", c_.LongSnapperName});
    }

    const std::string& outcome = k_.KickOutcome;
    const int yards = g_.result.PlayYards;
    bool bad = false;
    if (IsMark(outcome, 'F') || outcome == "BK"sv) {
      // For a fumbled or blocked punt the snap is blamed one time in five; a fumble that lost more
      // than 5 yards blames it regardless.
      const bool told = W(5) == 1;
      bad = told || (IsMark(outcome, 'F') && yards < -5);
    } else {
      const bool rare = W(200) == 1;
      // An ordinary punt has a bad snap on 1 roll in 200, or in poor weather: with r at 0.5 the
      // factor must be below -1, and a 1 in 50 roll must hit as well.
      const double r = g_.narrationDraws.Real();
      const bool wet = W(50) == 1;
      bad = rare || (-2 * r > g_.weather.WeatherFactor && wet);
    }
    if (!bad) return;
    const int how = W(10);
    if (how <= 3) {
      // A loss of more than 10 yards fits a ball that sailed, so "low" is kept for smaller losses.
      s_.Append(yards < -10 ? "high snap" : "low snap!");
    } else if (how <= 6) {
      s_.Append("bad snap!");
    } else {
      s_.Append("high snap!");
    }
    if (yards < -15) AppendLine(s_, {"it's over the head of ", c_.PunterName, "!"});
    // The punter is said to have the ball only when it wasn't fumbled and the loss was 14 yards or
    // less, which keeps this apart from the ball over his head above.
    if (W(3) == 1 && !IsMark(outcome, 'F') && yards >= -14) {
      const int pick = W(10);
      AppendLine(s_, {c_.PunterName, pick <= 2 ? " has got it"sv : pick == 3 ? " came up with it"sv : " has it"sv});
    }
  }

  bool Rush() {
    const std::string& outcome = k_.KickOutcome;
    // Starts at 2 in 100 and is overwritten, not added to, so the last test that holds wins. A
    // fumble with the block call on ends at 30, not 70, and a blocked kick ends at 100, which no
    // roll can exceed.
    int chance = 2;
    if (IsMark(outcome, 'F')) chance = 70;
    if (outcome != "OB"sv && g_.situation.BallSpot > 50 && k_.KickDistance < 30) chance = 90;
    if (k_.PuntReturnChoice == "BLOCK"sv) chance = 30;
    if (outcome == "BK"sv) chance = 100;
    if (W(100) > chance) return false;
    const int pick = W(10);
    s_.Append(pick == 1   ? "here comes the rush"
              : pick <= 3 ? "big rush"
              : pick <= 6 ? "they're coming after it"
                          : "heavy rush");
    return true;
  }

  void Hurry() {
    s_.Append(PuntNarrationPhrase(g_, kPhraseHurry));
    // One time in three the punter is named instead, in place of the phrase just added.
    if (W(3) == 1) ReplaceLine(s_, {c_.PunterName, " better hurry"});
  }

  // Praises a long kick or runs down a short one, never both, since the long branch returns.
  void Length(bool tipped, bool overHead) {
    const int distance = k_.KickDistance;
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (W(12) + 40 < distance && s_.LineCount() < 8) s_.Append("..");
    // The bar is 50 to 64 yards: a 55-yard kick passes on rolls 1 to 6.
    if (distance >= W(15) + 49) {
      const int pick = W(10);
      s_.Append(pick == 1   ? "booming kick"sv
                : pick == 2 ? "he got all of that one"sv
                            : PuntNarrationPhrase(g_, kPhraseBoomingKick));
      s_.Append("..");
      // The exclamation needs more than 61 to 70 yards and is dropped for a ball over the
      // returner, which gets its own lines.
      if (!overHead && W(10) + 60 < distance) {
        const int wow = W(4);
        s_.Append(wow == 1 ? "holy cow!" : wow == 2 ? "oh my goodness!" : "wow!");
        s_.Append("..");
      }
      return;
    }
    const bool shortKick = distance < W(10) + 20;
    // A short kick is forgiven when the punter had little field to work with: the goal must be
    // more than 31 to 40 yards away. Tipped balls and calls meant to be short or wide are excused
    // too.
    const bool fromDeep = W(10) + 30 < g_.situation.BallSpot;
    if (shortKick && !tipped && fromDeep && !call.Is("PUNTPOOCH") && !call.Is("PUNTSIDELINE")) {
      const int pick = W(10);
      s_.Append(pick <= 2   ? "terrible kick"sv
                : pick == 3 ? "lousy kick"sv
                : pick == 4 ? "awful kick"sv
                            : PuntNarrationPhrase(g_, kPhraseTerribleKick));
    }
  }

  // Height is inferred from the result: a fair catch earns the remark nine times in ten, otherwise
  // a small return must back it up. Short kicks, pooch punts and scripts past nine lines get none.
  void HangTime(bool overHead) {
    bool told = false;
    if (k_.KickOutcome == "FC"sv) {
      told = W(10) <= 9;
    } else {
      // All four draws are made before they are combined, as && would skip some. A return of 10
      // yards or more can't pass either test.
      const bool underTen = k_.KickReturnYards < W(10);
      const bool oneInFour = W(4) == 1;
      const bool underFive = k_.KickReturnYards < W(5);
      const bool coin = W(2) == 1;
      told = (underTen && oneInFour) || (underFive && coin);
    }
    const bool shortKick = k_.KickDistance < W(10) + 25;
    if (!told || g_.offense.OffensivePlayCall.Is("PUNTPOOCH") || shortKick || s_.LineCount() > 9 || overHead) return;
    const int pick = W(10);
    s_.Append(pick <= 2   ? "good hang time"sv
              : pick == 3 ? "high kick"sv
              : pick == 4 ? "way up there"sv
                          : PuntNarrationPhrase(g_, kPhraseHangTime));
    if (s_.LineCount() <= 8) s_.Append("..");
  }

  void OverTheReturner() {
    // The result goes unused; only the step of the wording generator counts.
    W(10);
    AppendLine(s_, {"over the head of ", Returner(), "!"});
    if (W(2) == 1) {
      const int back = W(10);
      // Replaces the line above with the returner retreating, and the next line says that he
      // leaves the ball alone.
      ReplaceLine(s_, {Returner(), back <= 3 ? " goes back"sv : back <= 6 ? " drifts back"sv : " backpedals"sv});
      const int lets = W(10);
      s_.Append(lets <= 3 ? "he lets it go" : lets <= 5 ? "but he won't play it" : "he lets it bounce");
    } else if (W(2) == 1) {
      s_.Append(W(10) <= 3 ? "he lets it go" : "he lets it bounce");
    }
  }

  // Gathers two flags first and tells them afterwards. Both may be set, as on a sideline call that
  // ends in a touchback, and then both lines are added.
  void WhereItGoes(bool overHead) {
    const std::string& outcome = k_.KickOutcome;
    const int distance = k_.KickDistance;
    bool sideline = false;
    bool corner = false;
    if (g_.offense.OffensivePlayCall.Is("PUNTSIDELINE") && W(10) < 10) sideline = true;
    if (outcome == "TB"sv) {
      // Each draw is made only if its distance is met, so a touchback of over 40 yards has two
      // tries at the corner and one of 31 to 40 a single try.
      const bool first = distance > 30 && W(10) < 9;
      const bool second = distance > 40 && W(10) < 9;
      if (first || second) corner = true;
    }
    if (outcome == "OB"sv) {
      // The nearer the ball went out to the goal line, the likelier the corner: at the 5, rolls 6
      // to 15 count as near, while from the 15 outwards none do.
      if (LandingLine() < W(15)) {
        if (W(3) <= 2) {
          corner = true;
        } else if (W(2) == 1) {
          sideline = true;
        }
      } else if (W(3) <= 2) {
        sideline = true;
      }
    }
    if (sideline) {
      const int pick = W(10);
      s_.Append(pick <= 2 ? "towards the sideline" : pick <= 4 ? "near the sideline" : "heading towards the sideline");
      // A ball past the returner and beyond 61 to 67 yards is already on the ground, so "rolling"
      // replaces the wording for flight.
      if (overHead && W(7) + 60 < distance) s_.Replace("rolling towards the sidelines");
    }
    if (corner) {
      const int pick = W(10);
      s_.Append(pick <= 2   ? "heading for the corner"sv
                : pick <= 4 ? "towards the corner"sv
                            : PuntNarrationPhrase(g_, kPhraseEndZoneBound));
      if (overHead && W(7) + 60 < distance) s_.Replace("rolling towards the end zone");
    }
  }

  // Leaves out empty records and men who are resting, hurt, out for some plays or inactive. The
  // slot test comes first because the others index with it.
  bool CanBeHit(const PlaySide& team, int slot) const {
    if (!Holds(slot)) return false;
    const PlayerRecord& player = team.players[slot].player;
    if (player.teamNumber == kNoTeam || player.teamNumber == kNoTeamAlternate) return false;
    if (team.scheduledRest[slot] == 1 || player.injuryGames != 0) return false;
    if (team.playsOut[slot] > 0 || player.status == kInactiveListMark) return false;
    return true;
  }

  // The receiving player the loose ball hits: a linebacker or a defensive
  // back who could be near it.
  int DrawMuffedPlayer() {
    const PlaySide& team = Receiving();
    for (int round = 1; round <= kStrictRounds + kRelaxedRounds; ++round) {
      const int slot = F(kRosterDraw);
      if (!CanBeHit(team, slot)) continue;
      const PlayerBlock& block = team.players[slot];
      const std::string_view position = TrimBlanks(std::string_view(block.player.defensePosition));
      const int rating = block.ratings.totalDefenseRating;
      const bool relaxed = round > kStrictRounds;
      if (IsLinebacker(position)) {
        if (relaxed) return slot;
        // In the strict rounds only weaker defenders are taken: a total rating of 4 or less passes
        // either roll, 5 passes on a 2, and anything higher waits for the relaxed rounds.
        if (F(2) + 3 >= rating) return slot;
      } else if (IsDefensiveBack(position)) {
        if (relaxed) {
          if (F(5) == 1) return slot;
          continue;
        }
        // A back needs a second roll of 1 in 3 too, so linebackers are picked more readily. Both
        // rolls are stored so that each strict try on a back costs the same.
        const bool near = F(2) + 3 >= rating;
        const bool there = F(3) == 1;
        if (near && there) return slot;
      }
    }
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      if (!CanBeHit(team, slot)) continue;
      const std::string_view position = TrimBlanks(std::string_view(team.players[slot].player.defensePosition));
      if (IsLinebacker(position) || IsDefensiveBack(position)) return slot;
    }
    // Reached only when the team has no usable linebacker or back at all; the returner then stands
    // in.
    return k_.PuntReturner;
  }

  // Every round takes all its draws, whoever stands in the slot drawn.
  int DrawBlocker() {
    const PlaySide& team = Receiving();
    const bool knownBlockers = team.load.KickBlockerCount > 0;
    for (int round = 1; round <= kMaxBlockerRounds; ++round) {
      // Picks a formation slot and a formation by lot, so a man who appears in several lineups has
      // more ways of being drawn.
      const int k = F(kFormationSlotCount);
      const int formation = F(kPuntNarrationBlockerFormations);
      const int bar = F(7) + 3;
      const bool longShot = F(50) == 1;
      const bool deepReaches = F(3) == 1;
      const bool lucky = F(100) == 1;
      const int player = team.defenseLineups[formation][k];
      if (!Holds(player)) continue;
      // A flagged kick blocker is taken as soon as he is drawn, whatever his rating or position in
      // the formation.
      if (team.load.KickBlockerFlag[player] != 0) return player;
      const bool strong = team.players[player].ratings.totalDefenseRating >= bar || longShot;
      // Others must meet the bar of 4 to 10, or win a 1 in 50 roll, and stand in the front or win
      // 1 in 3. On a team with flagged blockers they need a further 1 in 100, which leaves most
      // blocks to those.
      if (strong && (k < kPuntNarrationFrontSlots || deepReaches) && (!knownBlockers || lucky)) return player;
    }
    for (int formation = 1; formation <= kPuntNarrationBlockerFormations; ++formation) {
      for (int k = 1; k <= kFormationSlotCount; ++k) {
        const int player = team.defenseLineups[formation][k];
        if (Holds(player)) return player;
      }
    }
    // No lineup holds a valid player, so 0 is returned and Blocked leaves the tallies alone.
    return 0;
  }

  void Blocked() {
    PlaySide& team = Receiving();
    const int blocker = DrawBlocker();
    // The name is stored along with the slot, and the line below is told from that stored copy.
    k_.BlockedKickBy = blocker;
    k_.BlockedKickByName = LastNameOf(team, blocker);
    AppendLine(s_, {W(10) <= 6 ? "it's blocked by "sv : "blocked by "sv, k_.BlockedKickByName, "!"});
    if (Holds(blocker)) {
      // The block goes into two tallies, so both have to be raised together.
      ++team.players[blocker].lineStats.kicksBlocked;
      ++team.gameLineStats[blocker].kicksBlocked;
    }
    s_.Current().effectSound = kEffectKick;
  }

  // Tells the catch first and only then asks whether it was dropped, since the drop replaces the
  // catch line. The two tests on the way out leave a clean catch as it stands.
  void FairCatch() {
    std::string& fumble = g_.result.FumbleState;
    const PlayerStatLine& returner = Real(Receiving(), k_.PuntReturner);
    s_.CueLinesToCome(kDefenseColoursCode);
    AppendLine(s_, {W(5) == 1 ? "and he catches it at the"sv : "he makes the catch at the"sv, YardNumber()});
    const bool rare = F(20) == 1;
    // A drop is considered on a 1 in 20 roll without a bad bounce, or when the play already
    // carries a fumble.
    if (!((rare && !k_.LetRollBadBounce) || IsMark(fumble, 'Y'))) return;
    // Inexperience, from the real season's returns: none at all passes any roll, and 10 or more
    // passes no roll.
    const bool green = returner.puntReturns < F(10);
    if (!(returner.fumbles > 0 || green)) return;
    const int pick = W(10);
    if (pick <= 2) {
      s_.Replace("he dropped it!");
    } else if (pick <= 7) {
      ReplaceLine(s_, {Returner(), " dropped it!"});
    } else {
      s_.Replace("he bobbles it!");
    }
    // A ball just dropped is lost one time in three. A fumble set earlier stays set, and in either
    // case the recovery lines below are skipped.
    if (F(3) == 1) fumble = "Y"sv;
    if (IsMark(fumble, 'Y')) return;
    AppendLine(s_, {"but he covered it up at the", YardNumber()});
    s_.Current().displayCode = kDefenseColoursCode;
    // The bar is 3 or 4, so five fumbles on record pass either roll.
    const bool shaky = returner.fumbles > W(2) + 2;
    const bool raw = returner.puntReturns < W(10);
    if (shaky || raw) s_.Append("a little unsure back there");
  }

  // Runs from the catch to the end of the return: a bobble may stop it at once, then come the
  // running remarks, a possible official's call and the last remarks, closed by either the tackle
  // or the touchdown.
  void Run() {
    std::string& fumble = g_.result.FumbleState;
    int& yards = k_.KickReturnYards;
    const bool touchdown = g_.situation.TouchdownFlag;
    const PlayerStatLine& returner = Real(Receiving(), k_.PuntReturner);

    s_.Current().effectSound = W(5) == 1 ? kEffectCatchLoud : kEffectCatch;
    s_.CueLinesToCome(kDefenseColoursCode);
    switch (W(10)) {
      case 1:
      case 6:
        AppendLine(s_, {Returner(), " at the", YardNumber()});
        break;
      case 2:
      case 7:
        AppendLine(s_, {Returner(), " from the", YardNumber()});
        break;
      case 3:
      case 4:
        AppendLine(s_, {"it's ", Returner(), " from the", YardNumber()});
        break;
      case 5:
        AppendLine(s_, {Returner(), " has it at the", YardNumber()});
        break;
      default:
        AppendLine(s_, {Returner(), " catches it at the", YardNumber()});
        break;
    }
    s_.Mark(g_.marks.KickFieldedLine);
    // On kicks of 51 to 60 yards or more the catch is retold in two lines, with the returner
    // moving back first. KickFieldedLine has been marked by then, so the mark belongs to the first
    // of them.
    if (k_.KickDistance >= W(10) + 50) {
      const int back = W(10);
      ReplaceLine(s_, {Returner(), back <= 3 ? " goes back"sv : back <= 6 ? " drifts back"sv : " backpedals"sv});
      AppendLine(s_, {W(10) <= 3 ? "and has it at the"sv : "and catches it at the"sv, YardNumber()});
    }

    // The bobble ends the return in a loose ball.
    {
      // The four draws are made together ahead of the test, so a return costs the game's generator
      // the same whether or not he bobbles.
      const bool rare = F(100) == 1;
      const int fumbleBar = F(5);
      const bool handsRoll = F(50) == 1;
      const bool looseRoll = F(50) == 1;
      if (rare || (returner.fumbles >= fumbleBar && handsRoll) || (IsMark(fumble, 'Y') && looseRoll)) {
        s_.Append("he bobbles it");
        // This is a reference to the stored return yards, so the gain is wiped from the play
        // itself and not just from the telling.
        yards = 0;
        // Must run before TacklerName is read below, as the line names the man who goes with this
        // new tackle.
        g_.result.Tackler = FindTackler(g_, env_, g_.offense.OffensivePlayCall);
        const std::string tackler = PuntNarrationTrimmed(g_.snap.TacklerName);
        s_.Append(tackler.size() <= kShortTacklerName ? std::string("he's swarmed under")
                                                      : "and " + tackler + " drills him!");
        fumble = "Y"sv;
        // Leaves before the remarks, the end-of-play lines and the return length, none of which
        // suit a return that never began.
        return;
      }
    }

    // Whether the officials take a touchdown back that was never scored is
    // drawn in every setting: its builder may decide more than words.
    const bool takeBack = F(300) == 1 && IsMark(fumble, 'N') && !touchdown;
    if (!shortPlayByPlay_) RunningRemarks();
    // Made in the short setting too, while the remarks on either side of it are not.
    if (takeBack) TakeBackCall();
    if (!shortPlayByPlay_) LastRemarks(returner);

    if (!touchdown) {
      // Set before DescribeEndOfPlay so that the tackle is heard on the line current at this
      // point.
      s_.Current().effectSound = kEffectReturn;
      DescribeEndOfPlay(g_, env_);
      // The fumble state is looked at only after the end of play has been told, and a length is
      // given only if no fumble stands then.
      if (IsMark(fumble, 'N')) ReturnLength();
    } else {
      s_.Append("Touchdown!");
      s_.Mark(s_.NarrationEventLine1);
      if (HomeReceives()) s_.Current().crowdSound = kPuntNarrationCrowdCheer;
    }
  }

  // Adds one gloomy line and then replaces it with brighter ones as the yards climb past each bar.
  // A 14-yard return passes the first two bars on any roll, and the third, 13 to 15, on rolls 1
  // and 2.
  void RunningRemarks() {
    const int yards = k_.KickReturnYards;
    const std::string& fumble = g_.result.FumbleState;
    {
      const bool rare = W(30) == 1;
      const bool beyond = W(10) + 5 < yards;
      const bool loose = !IsMark(fumble, 'N');
      const bool coin = W(5) == 1;
      const bool within = W(9) >= yards;
      // A bounce is told for a rare longer return or for a loose ball with few yards. It takes the
      // place of the catch line, so the two don't contradict each other.
      if ((rare && beyond) || (loose && coin && within)) {
        ReplaceLine(s_, {"it bounces in front of ", Returner()});
        s_.Append("he'll pick it up and run");
      }
    }
    switch (W(10)) {
      case 1:
        s_.Append("swarmed under");
        break;
      case 3:
      case 4:
        s_.Append("nowhere to go");
        break;
      case 5:
      case 6:
        s_.Append("no room to run");
        break;
      case 7:
        AppendLine(s_, {"he's hemmed in by ", TrimBlanks(TeamNameField(g_.Side(g_.situation.OffenseSide)))});
        break;
      case 8:
        s_.Append("he's hemmed in");
        break;
      default:
        s_.Append(TrimBlanks(PuntNarrationPhrase(g_, kPuntNarrationPhraseSwarmed)));
        break;
    }
    // The bar is 2 to 4 yards. In the test below, the draw stands before the yardage, so it is
    // spent on short gains as well.
    if (yards >= W(3) + 1) {
      const std::string_view fights = TrimBlanks(PuntNarrationPhrase(g_, kPuntNarrationPhraseFightsForYardage));
      if (W(10) <= 3 || yards < 7) {
        s_.Replace(fights);
      } else {
        s_.Replace(TrimBlanks(PuntNarrationPhrase(g_, kPuntNarrationPhraseRoomToRun)));
      }
    }
    if (yards >= W(5) + 5) {
      const int pick = W(10);
      s_.Replace(pick <= 2 ? "he has running room" : pick <= 4 ? "he has an opening" : "he has some running room");
    }
    if (yards >= W(3) + 12) {
      const int pick = W(10);
      s_.Replace(pick <= 2   ? "lots of daylight"sv
                 : pick <= 4 ? "big opening"sv
                             : PuntNarrationPhrase(g_, kPhraseHasRoom));
    }
    {
      const bool far = yards >= W(7) + 17;
      const bool coin = W(5) == 1;
      if (far && coin) {
        // Drawn and ignored; it is spent only when the line after it is told.
        W(10);
        s_.Append("in the clear");
      }
    }
    // From 16 to 20 yards on, the crowd reacts on the current line: a cheer if the home team is
    // returning, a quieter groan if it kicked.
    if (yards >= W(5) + 15) {
      const double r = g_.narrationDraws.Real();
      NarrationLine& line = s_.Current();
      if (HomeReceives()) {
        line.crowdSound = kPuntNarrationCrowdCheer;
        line.crowdVolume = 0.4 + r * 0.4;
      } else if (HomeKicks()) {
        line.crowdSound = kPuntNarrationCrowdGroan;
        line.crowdVolume = 0.3 + r * 0.3;
      }
    }
    {
      // Looks at the whole play's yards, not the return's, with a bar of 31 to 45; a touchdown
      // qualifies at any length.
      const bool long_ = g_.situation.TouchdownFlag || g_.result.PlayYards > W(15) + 30;
      if (long_ && W(2) == 1) {
        s_.Append(W(2) == 1 ? PuntNarrationPhrase(g_, kPuntNarrationPhraseAllTheWay)
                            : Returner() + " " + std::string(PuntNarrationPhrase(g_, kPhraseCouldGo)));
      }
    }
  }

  // The call comes from another builder; with the short play-by-play its
  // words are taken back out.
  void TakeBackCall() {
    // The line count and a copy of the current text are kept because the other builder may both
    // add lines and rewrite this one. In the short setting only the words are undone; whatever it
    // decided about the play remains.
    const int count = s_.LineCount();
    const std::string current = s_.Text(count).str();
    DescribeReturnTouchdownCall(g_, env_);
    if (!shortPlayByPlay_) return;
    while (s_.LineCount() > count) s_.DropLastLine();
    if (count >= 1) s_.At(count).text = current;
  }

  void LastRemarks(const PlayerStatLine& returner) {
    const int yards = k_.KickReturnYards;
    const bool touchdown = g_.situation.TouchdownFlag;
    const int longest = returner.longestPuntReturn;
    {
      const bool rare = W(10) == 1;
      const bool far = W(30) + 30 < yards;
      // Besides the rare roll, a return over 30 yards longer than his longest on record qualifies
      // by itself: with a best of 10, that is 41 or more.
      if ((rare && (far || touchdown)) || longest + 30 < yards) {
        // Kept in a variable so that the follow-up speaks of the same last man, "that man" or "the
        // punter".
        const bool oneMan = W(10) <= 3;
        s_.Append(oneMan ? "one man to beat!" : "only the punter to beat!");
        const bool slipped = W(4) == 1 || longest + 30 < yards;
        if (slipped && touchdown)
          s_.Append(oneMan ? "and that man slipped and fell!" : "and the punter slipped and fell!");
      }
    }
    if (touchdown)
      s_.Append(W(2) == 1 ? PuntNarrationPhrase(g_, kPuntNarrationPhraseHellScore)
                          : PuntNarrationPhrase(g_, kPhraseGone));
    // Yards left to the goal after the return. From 70 with a 45-yard kick and 70 yards back, 45 -
    // 70 - 70 + 100 leaves 5, which is near enough.
    const bool nearGoal = k_.KickDistance - g_.situation.BallSpot - yards + 100 < 10;
    if ((touchdown && yards > 40) || (yards > 30 && nearGoal)) {
      s_.Append("30");
      s_.Append("20");
      s_.Append("10");
    }
  }

  // Closes an ordinary return with its length. Whichever sign the yards have, one draw picks the
  // wording and one sets the bar for emphasis, so the generator moves on by two.
  void ReturnLength() {
    const int yards = k_.KickReturnYards;
    // Holds the size without a sign, since "loss" already says which way it went.
    const FigureText amount(yards < 0 ? -yards : yards);
    if (yards < 0) {
      if (W(10) == 1) {
        AppendLine(s_, {amount, " yard loss on the return"});
      } else {
        AppendLine(s_, {"loss of ", amount, " on the return"});
      }
    } else if (yards == 0) {
      W(10);
      s_.Append("nothing on the return");
    } else {
      const int pick = W(10);
      if (pick <= 3) {
        AppendLine(s_, {amount, " yard return"});
      } else if (pick <= 5) {
        AppendLine(s_, {"return of ", amount, " yards"});
      } else {
        AppendLine(s_, {"return of ", amount});
      }
    }
    // The bar is 16 to 25 yards; a loss of 2 or more gets the exclamation mark without it, while a
    // loss of 1 does not.
    const bool big = W(10) + 15 < yards;
    if (yards < -1 || big) s_.ExtendAfter("!");
  }

  Game& g_;
  GameEnvironment& env_;
  NarrationScript& s_;
  PlayCast& c_;
  KickState& k_;
  bool shortPlayByPlay_;
};

}  // namespace

// Nothing is carried in the object from the kick to the return; the second call picks everything
// up from the game's own state.
void DescribePuntKick(Game& game, GameEnvironment& env) { PuntTelling(game, env).Kick(); }

void DescribePuntReturn(Game& game, GameEnvironment& env) { PuntTelling(game, env).Return(); }

}  // namespace fb
