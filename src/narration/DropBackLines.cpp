/*
 * Tells a pass play from the snap until the ball is thrown or the passer runs: the drop or trick
 * play, the play-action fake, the coverage and rush, and the scramble. The first step picks its
 * wording from the call at the snap and leaves marks and cast names that can be read afterwards.
 * Wording is drawn from the narration generator. The two facts settled by chance, whether a chase
 * is told and whether a chaser is looked up, are drawn from the game's generator, before short
 * play-by-play returns. Moving those draws below the return would make the display setting change
 * the play.
 */
#include "narration/DropBackLines.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/stats/GameRecords.h"
#include "narration/CrowdCues.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "engine/formulas/FormulaDraws.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

// Lines longer than this crowd the play list: a long name takes the short
// wording.
constexpr std::size_t kLineRoom = 29;
// Lineup slot compared with the passer to see whether he is the one who normally takes the snap;
// DescribeScramble words the pocket lines by it.
constexpr int kSnapTakerSlot = 6;
constexpr int kReverseStandInSlot = 5;

constexpr int kPhraseNailedBy = 2;
constexpr int kDropBackLinesPhraseComplete = 6;
constexpr int kPhraseFadesBack = 23;
constexpr int kPhraseHeavyRush = 27;
constexpr int kPhraseScrambling = 29;
constexpr int kDropBackLinesPhraseStillOnFeet = 30;
constexpr int kPhraseGivesTo = 42;
constexpr int kPhraseHandOffTo = 43;
constexpr int kPhraseWithHandOff = 44;
constexpr int kPhraseMightRun = 46;
constexpr int kPhraseGetRidOfIt = 47;
constexpr int kPhraseChasedBy = 48;
constexpr int kPhraseAfterHim = 49;
constexpr int kPhraseSprintsOutside = 68;
constexpr int kPhraseQuickDrop = 69;
constexpr int kPhraseDeepDrop = 70;
constexpr int kPhraseIsScrambling = 73;
constexpr int kPhraseYardAttempt = 106;
constexpr int kPhrasePursuer = 140;
constexpr int kPhraseBeingChased = 141;
constexpr int kPhraseHandsTo = 167;
constexpr int kPhrasePlayAction = 170;
constexpr int kPhraseLookingToPass = 171;

// The season year byte above which a kicker's season counts the longer
// field-goal reach.
constexpr int kLongerReachYearByte = 157;
constexpr int kFieldGoalReach = 17;

// Gives a view, not a copy, so callers that join it with + wrap it in a std::string first.
std::string_view DropBackLinesPhrase(const Game& game, int id) { return game.narration.PhraseView(id); }

// For a line joined in the script's own storage, which needs no copy.
std::string_view DropBackLinesPhraseView(const Game& game, int id) { return game.narration.PhraseView(id); }

std::string DropBackLinesTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

bool DropBackLinesShortPlayByPlay(const GameEnvironment& env) { return env.program.setup.record.ShortPlayByPlay != 0; }

// The formation number indexes the lineups, the formation tables and the blocking ratings, so it
// is forced into 1 to kOffenseFormationCount before use.
int Formation(const Game& game) { return std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount); }

// Gives a player number, not a name. PassToQuarterback treats 0 as an empty slot.
int LineupSlot(const Game& game, int slot) { return game.Offense().offenseLineups[Formation(game)][slot]; }

std::string LineupName(const Game& game, int slot) { return LastNameOf(game.Offense(), LineupSlot(game, slot)); }

std::string DropBackLinesTeamName(const PlaySide& side) { return std::string(TrimBlanks(TeamNameField(side))); }

// The crowd cue is heard only when the play is watched; its builder still
// runs in instant mode so that whatever it decides stays the same.
void DropBackLinesCatchCrowdCue(Game& game, GameEnvironment& env) {
  // Taken by value, because a reference would show the cue's own changes and leave nothing to
  // restore.
  const NarrationLine before = game.narration.Current();
  SetCatchCrowdCue(game, env);
  if (!game.modes.InstantMode) return;
  NarrationLine& line = game.narration.Current();
  line.effectSound = before.effectSound;
  line.crowdSound = before.crowdSound;
  line.crowdVolume = before.crowdVolume;
}

// Lives for one call of Tell. It holds references into the game, so it must not outlast it, and
// changes to the cast names stay in the game afterwards.
class DropBack {
 public:
  DropBack(Game& game, GameEnvironment& env)
      : g_(game), env_(env), s_(game.narration), c_(game.narration.cast), w_(game.narrationDraws) {}

  void Tell() {
    g_.marks.DropBackLine = s_.LineCount() + 1;
    // Stored before the call is looked at, because the fake field goal reads it back for its
    // opening line.
    g_.flow.FieldGoalDistance = FieldGoalDistance();
    // Told before the next line opens, which may move the script's lines.
    const bool passerNamed = PasserNamedIn(s_.Text(s_.LineCount()));
    // Opens the line that the builders below fill by replacing its text. A builder that began by
    // appending would leave this one empty.
    s_.OpenLine();
    const CallWord& call = g_.drive.PlayCallAtSnap;
    if (call.Is("FAKEPASS")) {
      FakePuntPass();
    } else if (call.Is("FAKEPASS-HOLDER")) {
      FakeFieldGoalPass();
    } else if (call.Is("FLEAFLKR")) {
      ReplaceLine(s_, {"hand off to ", c_.FirstBackName});
      AppendLine(s_, {"he pitches it back to ", c_.SnapTakerName});
      if (D(3) == 1) s_.Append("flea flicker!");
    } else if (call.Is("REVERSEFLEAFLKR")) {
      ReverseFleaFlicker();
    } else if (call.Is("PASSTOQB")) {
      PassToQuarterback();
    } else if (call.Is("RBPASS")) {
      BackPass();
    } else if (call.Is("WRPASS") || call.Is("TEPASS")) {
      SweepPass();
    } else if (call.Is("DOUBLEPASS")) {
      DoublePass();
    } else {
      // Any call without a trick of its own gets the ordinary drop. Only this path uses whether
      // the passer was just named.
      Normal(passerNamed);
    }
  }

 private:
  // For choices of wording only. A fact of the play must not be drawn here, since these rolls come
  // from the narration generator.
  int D(int n) { return w_.Roll(static_cast<std::int16_t>(n)); }

  // Adds 17 to the ball spot, so a ball at 30 gives 47, and one more when the kicker's season year
  // byte is above 157. A kicker number below 1 means there is no player to look up, so the
  // statistics are not read.
  int FieldGoalDistance() const {
    const PlaySide& offense = g_.Offense();
    const int kicker = offense.roles.kicker;
    int distance = g_.situation.BallSpot + kFieldGoalReach;
    if (kicker >= 1 && PlayerStats(offense, StatsKindCode::RealSeason, kicker).seasonYearByte > kLongerReachYearByte)
      ++distance;
    return distance;
  }

  std::string BackToPass(const CastName& who) {
    std::string line = who + " " + std::string(DropBackLinesPhrase(g_, kPhraseFadesBack));
    // The limit is inclusive: 29 characters keep the phrase and 30 switch to the short wording,
    // which is not measured again.
    if (line.size() > kLineRoom) line = who + " back to pass";
    return line;
  }

  // Adds two lines, the completion and then the remark, so the line naming the receiver must
  // already be in the script.
  void Lateral() {
    s_.Append(DropBackLinesPhrase(g_, kDropBackLinesPhraseComplete));
    s_.Append(D(10) <= 3 ? "that's a lateral" : "that was a lateral");
  }

  void FakePuntPass() {
    // The long snapper's name is put in the cast here, just before it is used. The punter's name
    // is taken as the cast has it.
    c_.LongSnapperName = LastNameOf(g_.Offense(), g_.Offense().roles.longSnapper);
    ReplaceLine(s_, {c_.PunterName, " back to punt"});
    AppendLine(s_, {"the snap from ", c_.LongSnapperName});
    AppendLine(s_, {c_.PunterName, " is looking to pass!"});
  }

  // Reads the kicker, holder and long snapper names as they stand in the cast, and the distance
  // Tell has just stored. All of them must be set before this runs.
  void FakeFieldGoalPass() {
    s_.Replace(std::to_string(g_.flow.FieldGoalDistance) + " " +
               std::string(DropBackLinesPhrase(g_, kPhraseYardAttempt)) + " " + c_.KickerName);
    AppendLine(s_, {c_.HolderName, " to hold"});
    AppendLine(s_, {"the snap from ", c_.LongSnapperName});
    if (D(2) == 1) s_.Append("fake!");
    AppendLine(s_, {c_.HolderName, " is looking to pass!"});
  }

  void ReverseFleaFlicker() {
    c_.FirstBackName = LineupName(g_, 1);
    const int pick = D(10);
    // Rolls of 1 and 2 keep this opening, 3 and 4 say "gives to", and 5 and up use the stored
    // phrase.
    std::string opening("hand off to "sv);
    if (pick >= 3 && pick <= 4) opening = c_.SnapTakerName + " gives to ";
    if (pick >= 5) opening = c_.SnapTakerName + " " + std::string(DropBackLinesPhrase(g_, kPhraseHandsTo)) + " ";
    ReplaceLine(s_, {opening, c_.FirstBackName});
    const int rbCount = kFormationTables.formationRBCount[static_cast<std::size_t>(Formation(g_))];
    // The first slot after the backs takes the reverse: with two backs that is slot 3. If the ball
    // carrier already stands there, slot 5 is used so that he does not hand the ball to himself.
    int reverseSlot = std::clamp(rbCount + 1, 1, kFormationSlotCount);
    if (LineupSlot(g_, reverseSlot) == g_.offense.BallCarrier) reverseSlot = kReverseStandInSlot;
    // The first back's name is overwritten only now, after the hand-off line was built from it.
    // The cast keeps the reverse runner under this name afterwards.
    c_.FirstBackName = LineupName(g_, reverseSlot);
    const int reverse = D(10);
    s_.Append(reverse >= 3 && reverse <= 4 ? c_.FirstBackName + " on the reverse!"
                                           : "reverse to " + c_.FirstBackName + "!");
    AppendLine(s_, {"he pitches it back to ", c_.SnapTakerName});
    if (D(3) == 1) s_.Append("flea flicker!");
  }

  void PassToQuarterback() {
    // The label stays empty when the passer is in none of the first five slots. Empty differs from
    // "RB", so he is then told as taking a short lateral, while a passer lined up as a back gets
    // the sweep.
    std::string_view label;
    for (int slot = 1; slot <= 5; ++slot) {
      if (LineupSlot(g_, slot) != 0 && LineupSlot(g_, slot) == g_.snap.Passer) {
        label = kFormationTables
                    .offenseSlotPositions[static_cast<std::size_t>(Formation(g_))][static_cast<std::size_t>(slot)];
        break;
      }
    }
    if (label != "RB"sv) {
      s_.Replace(BackToPass(c_.SnapTakerName));
      AppendLine(s_, {"short out to ", c_.PasserName});
      Lateral();
      return;
    }
    SweepPass();
  }

  void BackPass() {
    s_.Replace(BackToPass(c_.SnapTakerName));
    // Compares names, not player numbers. When both are the same the passer took the snap himself,
    // so the ball has to go out to the first back and return; otherwise it simply goes out to the
    // passer.
    if (c_.SnapTakerName != c_.PasserName) {
      AppendLine(s_, {"short out to ", c_.PasserName});
      Lateral();
    } else {
      AppendLine(s_, {"quick out to ", LineupName(g_, 1)});
      Lateral();
      AppendLine(s_, {"back to ", c_.SnapTakerName, "!"});
    }
    s_.Append(DropBackLinesPhrase(g_, kPhraseLookingToPass));
  }

  void SweepPass() {
    ReplaceLine(s_, {DropBackLinesPhrase(g_, kPhraseHandOffTo), " ", c_.PasserName});
    // Right is written first and a coin flip puts left in its place, so one direction line
    // remains.
    s_.Append("sweep right");
    if (D(2) == 1) s_.Replace("sweep left");
    s_.Append(DropBackLinesPhrase(g_, kPhraseLookingToPass));
  }

  void DoublePass() {
    ReplaceLine(s_, {c_.SnapTakerName, " ", DropBackLinesPhrase(g_, kPhraseFadesBack)});
    AppendLine(s_, {"quick out to ", c_.FirstBackName});
    s_.Append("complete");
    // The cue comes straight after "complete" because it is placed relative to the script's
    // current position; after the next append it would land on another line.
    DropBackLinesCatchCrowdCue(g_, env_);
    s_.Append("that was a lateral");
    AppendLine(s_, {"he tosses it back to ", c_.SnapTakerName, "!"});
  }

  // The line before the drop names the passer: the drop says "he".
  bool PasserNamedIn(std::string_view before) const {
    // An empty name has to be ruled out, since any text starts with an empty string and the drop
    // would then say "he" for nobody. Blanks are trimmed before the end is tested, so padding does
    // not hide the name.
    const CastName& passer = c_.PasserName;
    return !passer.empty() && (before.starts_with(passer) || TrimBlanks(before).ends_with(passer));
  }

  // One line, however often a later wording takes its place: the wordings
  // are views of the cast's names, the drawn phrases and literals, and only
  // the one kept is joined into the line.
  void Normal(bool he) {
    // The pieces must stay alive until ReplaceLine joins them. A std::string built inside Drop or
    // its helpers would be gone by then, so a new wording must come from a literal, a phrase or a
    // cast name.
    LinePieces line;
    Drop(he, line);
    ReplaceLine(s_, line);
  }

  // Sets a plain wording first and then tries to better it, so each early return leaves a complete
  // line behind.
  void Drop(bool he, LinePieces& line) {
    const CastName& passer = c_.PasserName;

    if (!he) {
      line.Set({passer, " ", DropBackLinesPhraseView(g_, kPhraseFadesBack)});
      // The roll is taken only when the phrase is too long, so a long name uses one draw more than
      // a short one.
      if (line.size() > kLineRoom) line.Set({passer, D(10) <= 3 ? " fades back to pass"sv : " back to pass"sv});
    } else {
      const int pick = D(10);
      line.Set({pick <= 2 ? "fades back to pass" : pick <= 4 ? "drops back to pass" : "he fades back to pass"});
    }

    // Rolled before the test, so the draw is spent even when the rollout option alone decides.
    const bool safeRoll = D(3) == 1;
    if (g_.offense.RolloutOption || (g_.flow.PassSafeOption == 1 && safeRoll)) {
      if (!he) {
        line.Set({passer, " ", DropBackLinesPhraseView(g_, kPhraseSprintsOutside)});
      } else {
        // The result is not used, but the roll moves the generator on; without it the wording
        // drawn later would change.
        D(10);
        line.Set({"he rolls outside"});
      }
      return;
    }

    const bool coin = D(2) == 1;
    // Half the time the plain wording stands. A QUICK route always goes on to a more exact drop.
    if (!coin && !g_.offense.PassRoute.Is("QUICK")) return;
    const bool fromBack = g_.offense.ShotgunOption || g_.offense.PistolOption == 1;
    // A short pass from the shotgun or the pistol takes the other drops.
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (call.Is("SHORT") && !fromBack) {
      ShortDrop(he, line);
    } else if (call.IsOneOf({"LONG", "BOMB", "SCREEN"})) {
      DeepDrop(he, line);
    } else {
      // For a FADE route from under centre this wording is replaced at once by the quick drop, yet
      // its rolls are still taken.
      OtherDrop(he, line);
      if (g_.offense.PassRoute.Is("FADE") && !fromBack) {
        if (he) {
          line.Set({"he takes a quick drop"});
        } else {
          line.Set({passer, " ", DropBackLinesPhraseView(g_, kPhraseQuickDrop)});
        }
      }
    }
  }

  void ShortDrop(bool he, LinePieces& line) {
    const int pick = D(10);
    if (he) {
      line.Set({pick <= 2   ? "takes a quick drop"
                : pick == 3 ? "takes a 3 step drop"
                : pick <= 6 ? "he sets to throw"
                            : "takes a short drop"});
      return;
    }
    // The fixed tails carry their own leading space and the stored phrase does not, which is why
    // the gap depends on whether a tail was picked. Rolls of 7 and up leave the tail empty and use
    // the phrase.
    const std::string_view phrase = DropBackLinesPhraseView(g_, kPhraseQuickDrop);
    const std::string_view tail = pick == 1 || pick == 5 || pick == 6 ? " with a short drop"sv
                                  : pick == 2                         ? " with a quick drop"sv
                                  : pick == 3                         ? " with 3 step drop"sv
                                  : pick == 4                         ? " sets to throw"sv
                                                                      : std::string_view();
    SetPasserLine(line, tail.empty() ? " "sv : ""sv, tail.empty() ? phrase : tail, " with a short drop");
  }

  void DeepDrop(bool he, LinePieces& line) {
    const int pick = D(10);
    if (he) {
      line.Set({pick <= 2   ? "drops back to pass"
                : pick == 3 ? "takes a 5 step drop"
                : pick <= 6 ? "he fades deep"
                            : "takes a deep drop"});
      return;
    }
    // Rolls of 4 and up use the stored phrase. The pocket wordings are long: " drops deep in the
    // pocket" has 25 characters, so a name of 4 letters just fits in 29 and one of 6 falls back to
    // " fades back to pass".
    const std::string_view phrase = DropBackLinesPhraseView(g_, kPhraseDeepDrop);
    const std::string_view tail = pick == 1   ? " drops deep in the pocket"sv
                                  : pick == 2 ? " fades deep in the pocket"sv
                                  : pick == 3 ? " with a 7 step drop"sv
                                              : std::string_view();
    SetPasserLine(line, tail.empty() ? " "sv : ""sv, tail.empty() ? phrase : tail, " fades back to pass");
  }

  // The passer's name, `gap` and `tail`, or the passer's name and `shorter`
  // when that is too long for the line.
  void SetPasserLine(LinePieces& line, std::string_view gap, std::string_view tail, std::string_view shorter) {
    const CastName& passer = c_.PasserName;
    // The sizes are added up without joining the text. Only the first wording is measured; the
    // shorter one is taken as it is.
    if (passer.size() + gap.size() + tail.size() > kLineRoom) {
      line.Set({passer, shorter});
    } else {
      line.Set({passer, gap, tail});
    }
  }

  void OtherDrop(bool he, LinePieces& line) {
    const CastName& passer = c_.PasserName;
    if (he) {
      const int pick = D(10);
      line.Set({pick <= 2   ? "back to pass"
                : pick <= 4 ? "drops back to pass"
                : pick <= 6 ? "sets to throw"
                            : "fades back to pass"});
      return;
    }
    const std::string_view fadesBack = DropBackLinesPhraseView(g_, kPhraseFadesBack);
    // A name too long for the phrase gives the snap taker's plain wording.
    const auto fadeLine = [&] {
      if (passer.size() + 1 + fadesBack.size() > kLineRoom) {
        line.Set({c_.SnapTakerName, " fades back to pass"});
      } else {
        line.Set({passer, " ", fadesBack});
      }
    };
    // Sets the line that stands when the coin flip below fails. After a successful flip, rolls of
    // 5 and up call it again and get the same line, since it draws nothing.
    fadeLine();
    if (D(2) != 1) return;
    const int pick = D(10);
    if (pick == 1) {
      line.Set({passer, " to throw"});
    } else if (pick == 2 || pick == 4) {
      line.Set({passer, " back to pass"});
    } else if (pick == 3) {
      line.Set({passer, " sets to throw"});
    } else {
      fadeLine();
    }
  }

  Game& g_;
  GameEnvironment& env_;
  NarrationScript& s_;
  PlayCast& c_;
  LocalDraws& w_;
};

}  // namespace

void DescribeDropBack(Game& game, GameEnvironment& env) { DropBack(game, env).Tell(); }

// Starts with a single play-action remark. On a lucky roll the remark is replaced by the hand-off
// told in full, followed by two more lines.
void DescribeHandoffOrPlayAction(Game& game, GameEnvironment& /*env*/) {
  NarrationScript& s = game.narration;
  const PlayCast& c = s.cast;
  LocalDraws& w = game.narrationDraws;
  s.Append(w.Roll(10) <= 3 ? DropBackLinesPhrase(game, kPhrasePlayAction) : std::string("play action"));
  const bool inFull = w.Roll(5) == 1;
  const bool lucky = w.Roll(30) == 1;
  const int backs = kFormationTables.formationRBCount[static_cast<std::size_t>(Formation(game))];
  // The full telling needs its own roll, a formation with at least one back, and either a pass
  // result marked 'C' or the one-in-thirty roll. Both rolls were taken above, so the draws up to
  // here do not depend on the result.
  if (!(inFull && backs >= 1 && (IsMark(game.result.PassResult, 'C') || lucky))) return;
  const std::string back = LineupName(game, 1);
  const CastName& taker = c.SnapTakerName;
  switch (w.Roll(10)) {
    case 1:
      ReplaceLine(s, {taker, " gives to ", back});
      break;
    case 2:
      ReplaceLine(s, {taker, " hands to ", back});
      break;
    case 3:
      ReplaceLine(s, {back, " with the hand off"});
      break;
    case 4:
      ReplaceLine(s, {"the hand off to ", back});
      break;
    case 5:
    case 6:
      ReplaceLine(s, {taker, " ", DropBackLinesPhrase(game, kPhraseGivesTo), " ", back});
      break;
    case 7:
    case 8:
      ReplaceLine(s, {DropBackLinesPhrase(game, kPhraseHandOffTo), " ", back});
      break;
    default:
      ReplaceLine(s, {back, " ", DropBackLinesPhrase(game, kPhraseWithHandOff)});
      break;
  }
  AppendLine(s, {taker, " still has it"});
  s.Append("great play action!");
}

void DescribeCoverageAndRush(Game& game, GameEnvironment& env) {
  // Whether the chase is told decides whether the pass narration may still
  // hit the passer, so it is drawn from the game's generator in every setting.
  const bool chaseRoll = env.draws.Roll(3) == 1;
  // The roll is made first and on its own: written after the && it would be skipped for a passer
  // who was not hurried, and the game's generator would fall out of step.
  const bool chased = game.result.PasserHurried && chaseRoll;
  // Must stay above the short play-by-play return, because later narration relies on this mark
  // whatever the display setting.
  if (chased) game.marks.pass.ChaseTold = 1;
  if (DropBackLinesShortPlayByPlay(env)) return;

  NarrationScript& s = game.narration;
  const PlayCast& c = s.cast;
  LocalDraws& w = game.narrationDraws;
  const auto d = [&w](int n) { return w.Roll(static_cast<std::int16_t>(n)); };
  const std::string hurrier(TrimRightBlanks(game.marks.HurrierName));
  const std::string defense = DropBackLinesTeamName(game.Defense());
  const std::string offense = DropBackLinesTeamName(game.Offense());
  const CallWord& call = game.offense.OffensivePlayCall;

  // Rolled before the call is checked. SCREEN and SHORT calls get no downfield coverage remark
  // even when the roll comes up.
  const bool coverage = d(10) == 1;
  if (coverage && !call.Is("SCREEN") && !call.Is("SHORT")) {
    const int pick = d(10);
    s.Append(pick <= 2   ? "good coverage by " + defense
             : pick == 3 ? std::string("good downfield coverage")
                         : std::string("good coverage downfield"));
  }

  // Adds exactly one rush line whatever the roll; the protection and chase lines below may take
  // its place.
  switch (d(10)) {
    case 1:
      s.Append("heavy rush");
      break;
    case 2:
    case 3:
      s.Append("here comes the rush");
      break;
    case 4:
      s.Append("under pressure");
      break;
    case 5:
      AppendLine(s, {"heavy rush by ", defense});
      break;
    case 6:
      AppendLine(s, {defense, " applying pressure"});
      break;
    case 7:
      AppendLine(s, {"good penetration by ", defense});
      break;
    default:
      s.Append(DropBackLinesPhrase(game, kPhraseHeavyRush));
      break;
  }

  const bool weak = d(4) == 1;
  // With a roll of 8 the bar is 28, so a line rated 25 is called weak and one rated 28 is not.
  // Both rolls come before the test.
  const int bar = d(15) + 20;
  if (weak && game.Offense().formationRatings.FormationPassBlock[Formation(game)] < bar) {
    const int pick = d(10);
    s.Replace(pick <= 3   ? "the " + offense + " line is getting pushed back"
              : pick <= 5 ? "poor protection by the " + offense + " line"
                          : std::string("not much blocking up front"));
  }

  if (!chased) return;
  // Settles whether the chase gets a line of its own or replaces the last one. It is rolled before
  // the wording is picked, and swapping the two would change the text.
  const bool appended = d(2) == 1;
  std::string chase;
  switch (d(10)) {
    case 1:
      chase = DropBackLinesTrimmed(DropBackLinesPhrase(game, kPhraseBeingChased)) + " " + hurrier;
      break;
    case 2:
      chase = hurrier + " after " + c.PasserName;
      break;
    case 3:
      chase = hurrier + " in pursuit";
      break;
    case 4:
      chase = hurrier + " giving chase";
      break;
    case 5:
      chase = hurrier + " chasing " + c.PasserName;
      break;
    case 6:
      chase = c.PasserName + " chased by " + hurrier;
      break;
    default:
      chase = hurrier + " " + DropBackLinesTrimmed(DropBackLinesPhrase(game, kPhrasePursuer));
      break;
  }
  if (appended) {
    AppendLine(s, {chase});
  } else {
    ReplaceLine(s, {chase});
  }

  const double r = w.Real();
  const bool grab = d(10) == 1;
  const int passer = game.snap.Passer;
  // A passer number below 1 has no statistics, so the function returns before the lookup.
  if (!grab || passer < 1) return;
  const PlayerStatLine& real = PlayerStats(game.Offense(), StatsKindCode::RealSeason, passer);
  // Attempts are scaled to 16 games and compared with up to 7, so a passer who runs often is more
  // likely to get the grab line. With 4 attempts in 14 games the rate is about 4.5: a draw of 0.5
  // sets the bar at 3.5 and passes, 0.7 sets it at 4.9 and fails. The added 0.1 avoids dividing by
  // zero when no games are recorded.
  if (real.rushingAttempts <= 0 || real.rushingAttempts / (real.games + 0.1) * 16 <= r * 7) return;
  s.Replace(DropBackLinesTrimmed(DropBackLinesPhrase(game, kPhraseNailedBy)) + " " + hurrier);
  // With a result marked 'K' the grab is usually the last word; only one roll in five goes on to
  // tell an escape. Other results always go on.
  if (IsMark(game.result.PassResult, 'K') && d(5) != 1) return;
  const int pick = d(10);
  if (pick == 3) {
    s.Append(c.PasserName + " pushed " + hurrier + " away!");
  } else if (pick == 4) {
    AppendLine(s, {hurrier, " lost him!"});
  } else if (pick >= 5 && pick <= 7) {
    s.Append(c.PasserName + " shook him off!");
  } else {
    s.Append(c.PasserName + " got away!");
  }
}

void DescribeScramble(Game& game, GameEnvironment& env) {
  // The chaser the scramble names is credited with the hurry, so his draw
  // and its gate come from the game's generator in every setting.
  const bool scrambled = game.drive.PasserScrambleYards > 0;
  // Both rolls are taken into variables before they are combined, so the game's generator moves on
  // by two whatever the first one shows.
  const bool chaserRoll = env.draws.Roll(20) == 1;
  const bool scrambleRoll = env.draws.Roll(15) == 1;
  const bool chaser = chaserRoll || (scrambleRoll && scrambled);
  // Runs before the short play-by-play return so that the credit is the same in each setting, and
  // before the chaser's name is read further down.
  if (chaser) FindHurryDefender(game, env);
  if (DropBackLinesShortPlayByPlay(env)) return;

  NarrationScript& s = game.narration;
  const PlayCast& c = s.cast;
  LocalDraws& w = game.narrationDraws;
  const auto d = [&w](int n) { return w.Roll(static_cast<std::int16_t>(n)); };
  const CastName& passer = c.PasserName;
  const bool inSnapTakerSlot = LineupSlot(game, kSnapTakerSlot) == game.snap.Passer;

  const int pick = d(10);
  switch (pick) {
    case 1: {
      std::string line = passer + " " + std::string(DropBackLinesPhrase(game, kPhraseIsScrambling));
      // The same limit as elsewhere: 30 characters or more take the shorter wording.
      if (line.size() >= kLineRoom + 1) line = passer + " scrambling";
      AppendLine(s, {line});
      break;
    }
    case 2:
      AppendLine(s, {passer, " on the run"});
      break;
    case 3:
      s.Append(DropBackLinesPhrase(game, kPhraseScrambling));
      break;
    case 4:
      AppendLine(s, {passer, " leaving the pocket"});
      break;
    case 5:
    case 7:
      s.Append("scrambling");
      break;
    case 6:
      s.Append("leaving the pocket");
      break;
    default:
      AppendLine(s, {passer, " scrambling"});
      break;
  }
  // Rolls 4 and 6 speak of leaving the pocket. A passer who is not in the snap taker's slot did
  // not drop into one, so that line is replaced.
  if ((pick == 4 || pick == 6) && !inSnapTakerSlot) ReplaceLine(s, {passer, " scrambling"});

  // True on one roll in n, or on one in fifteen when the passer gained scramble yards. Both rolls
  // are taken each time, so the number of draws does not depend on the play.
  const auto remark = [&](int n) {
    const bool odds = d(n) == 1;
    const bool run = d(15) == 1;
    return odds || (run && scrambled);
  };
  if (remark(200)) {
    if (d(2) == 1) {
      // Replaces the scrambling line just told and then adds the change of direction, which gives
      // two lines in all.
      s.Replace("scrambling left");
      s.Append("now right");
    } else {
      s.Replace("scrambling right");
      s.Append("now left");
    }
  }
  if (remark(25)) s.Append(d(10) <= 3 ? DropBackLinesPhrase(game, kPhraseMightRun) : std::string("he may run"));
  if (remark(10))
    s.Append(d(10) <= 3 ? DropBackLinesPhrase(game, kDropBackLinesPhraseStillOnFeet)
                        : std::string("still on his feet"));
  if (remark(10))
    s.Append(d(10) <= 3 ? DropBackLinesPhrase(game, kPhraseGetRidOfIt) : std::string("better get rid of it!"));
  if (chaser) {
    const std::string hurrier(TrimRightBlanks(game.marks.HurrierName));
    // The chase takes the place of whichever line came last, a remark from above included.
    s.Replace(d(2) == 1 ? std::string(DropBackLinesPhrase(game, kPhraseChasedBy)) + " " + hurrier
                        : hurrier + " " + std::string(DropBackLinesPhrase(game, kPhraseAfterHim)));
    if (d(2) == 1) s.Append(DropBackLinesPhrase(game, kDropBackLinesPhraseStillOnFeet));
  }

  // The four rolls come before the passer check, so they are spent even when there is no passer to
  // look up.
  const int k = d(2);
  const bool often = d(5) == 1;
  const bool coin = d(2) == 1;
  const int floor = d(30) + 20;
  if (game.snap.Passer < 1) return;
  const PlayerStatLine& real = PlayerStats(game.Offense(), StatsKindCode::RealSeason, game.snap.Passer);
  // The added 1 avoids dividing by zero for a passer without carries, and the cast keeps the
  // fraction. With 420 yards on 59 attempts the average is 7.0.
  const double perCarry = static_cast<double>(real.rushingYards) / (real.rushingAttempts + 1);
  // For that passer a k of 2 sets the bar at 6 yards, and a roll of 25 sets the floor at 45
  // attempts, so he passes both. The floor keeps a few lucky carries from earning the praise.
  if ((often || game.result.PlayYards > 5 || coin) && perCarry > k + 4 && real.rushingAttempts > floor) {
    const int runner = d(10);
    s.Append(runner == 1 ? "dangerous runner" : runner == 2 ? "he can run" : "good runner");
  }
}

}  // namespace fb
