/*
 * Tells how a play ended: it settles whether the carrier went out of bounds and whether a facemask
 * was pulled, then writes the tackle, slide or safe return into the narration script.
 * DescribeEndOfPlay builds a teller for one play and runs it. Facts come from the environment's
 * draws and go into the result, penalty and tally fields, while the choice of words uses the
 * narration draws. The facts must be settled first, because the wordings read them, and the words
 * for the spot must exist before a slide or tackle uses them. Most wordings replace the script's
 * current line, so the order of the telling steps decides which one is kept.
 */
#include "narration/EndOfPlay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/formulas/PassFormulaStages.h"
#include "narration/CrowdCues.h"
#include "engine/ResultMarks.h"
#include "engine/ScriptLines.h"
#include "narration/WordingDraws.h"
#include "platform/TextTrim.h"
#include "store/BuiltInPhrases.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

using wording_draws::PassedOver;

// A nickname is used for the tackler just when the defence is this side; see Run and TellHardHit.
constexpr int kEndOfPlayHomeSide = 2;
constexpr int kEndOfPlayTackleSound = 1;
constexpr int kFiveOrFifteenFacemask = 3;
// Both season limits are compared with "greater than", so facemasks start with 2010 and slides
// with 2000.
constexpr int kLastSeasonWithoutFacemaskTales = 2009;
constexpr int kLastSeasonWithoutSlides = 1999;
// Compared with line plus spot before the joining space is counted, so a joined line can reach 40
// characters.
constexpr int kLongestJoinedSpotLine = 39;
constexpr int kNicknameShortest = 4;
constexpr int kNicknameLongest = 19;

// Ids of phrases looked up through EndOfPlayPhrase; the wording itself lives in the phrase table.
constexpr int kPhraseTackledBy = 1;
constexpr int kPhraseHardHit = 2;
constexpr int kPhraseSlipped = 4;
constexpr int kPhraseTackles = 5;
constexpr int kPhraseFumble = 16;
constexpr int kPhraseTouchedDown = 184;

// A view of the drawn phrase, kept until the next play's draw.
std::string_view EndOfPlayPhrase(const Game& game, int id) { return game.narration.PhraseView(id, true); }

// Slot 0, an empty lineup place, gives an empty string instead of reading the name table.
std::string EndOfPlayLastName(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return {};
  return std::string(TrimBlanks(side.lastNames[slot]));
}

// The roster slot in formation slot k of the side's current lineup, 0 none.
int OffenseInSlot(const Game& game, int k) {
  const PlaySide& side = game.Offense();
  return side.offenseLineups[game.offense.EffectiveOffenseFormation][k];
}
int DefenseInSlot(const Game& game, int k) {
  const PlaySide& side = game.Defense();
  return side.defenseLineups[game.defense.EffectiveDefenseFormation][k];
}

// Serves a single play: the facemask flags and the style start from their defaults and are not
// reset by Run, so a new object is needed for each play.
class EndOfPlayTeller {
 public:
  EndOfPlayTeller(Game& game, GameEnvironment& env)
      : g_(game), env_(env), d_(env.draws), w_(game.narrationDraws), s_(game.narration), r_(game.result) {}

  void Run();

 private:
  bool NothingToTell() const;
  bool RunOrPass() const { return r_.PlayKind == kPlayKindRun || r_.PlayKind == kPlayKindPass; }
  bool Pass() const { return r_.PlayKind == kPlayKindPass; }
  // Every mark but 'N' counts as a fumble here, while the extra exclamation mark in
  // TellSpotAndRemarks asks for exactly 'Y'.
  bool Fumbled() const { return !IsMark(r_.FumbleState, 'N'); }
  int PassDepth() const { return g_.matchups.PassDepth; }
  // Yards from the goal line the offence attacks where the carrier went down.
  int YardsLeft() const { return g_.situation.BallSpot - r_.PlayYards; }
  // The same as YardsLeft() <= 0: from a ball spot of 8, a gain of 8 reaches the goal and a gain
  // of 7 leaves one yard.
  bool GoalReached() const { return r_.PlayYards >= g_.situation.BallSpot; }

  // The facts: out of bounds and the facemask, decided in every setting.
  void DecideFacts();
  void TellSpot();
  // This and the slide return true when they have told the ending, and Run then tells no tackle.
  bool TellSafeReturn();
  bool TellQuarterbackSlide();
  void TellTackle();
  void TellDive();
  // Returns true when the tackle goes on to the "finally" wordings.
  bool TellPlainTackle(bool& done);
  // Returns true when TellFinalTackle may still replace the wording.
  bool TellTableTackle();
  void TellHardHit();
  void TellFinalTackle();
  void TellSpotAndRemarks();
  void TellWavedOffFumble();
  void TellTouchedDownAfterDive();

  Game& g_;
  GameEnvironment& env_;
  // Draws that settle facts; an extra or missing one here shifts the play results that follow.
  FormulaDraws& d_;
  // Draws for words alone, kept apart so that a change of wording leaves the facts untouched.
  LocalDraws& w_;
  NarrationScript& s_;
  PlayResult& r_;
  // The tackler's name, a view of the cast's, which nothing here sets.
  std::string_view x_;
  // Where he went down, in words: a literal or the yard line written in the
  // room beside it.
  std::string_view spot_;
  // Holds the characters spot_ may point at, so the object must not be copied or moved once
  // TellSpot has run.
  std::array<char, 20> spotRoom_;
  bool facemask_ = false;
  // Set once the facemask wording is written; the spot is then left off.
  bool facemaskTold_ = false;
  // 1 is a plain tackle, 2 the hard hit.
  int style_ = 1;
};

// A true result ends Run before DecideFacts, so these plays take no fact draws here either.
bool EndOfPlayTeller::NothingToTell() const {
  const CallWord& call = g_.offense.OffensivePlayCall;
  if (call.Is("BADSNAP") && RunOrPass()) return true;
  if (call.Is("TAKESAFETY") || call.Is("FUMBLEPUNT") || call.Is("KICKONSIDE") || call.Is("QBKNEEL")) return true;
  if (r_.Tackler == 0 || g_.situation.TouchdownFlag || GoalReached()) return true;
  // A two-point try that gains its 2 yards has scored, so there is no tackle to tell.
  if (g_.flow.ConversionKind == "TRYTWO"sv && r_.PlayYards >= 2) return true;
  // The catch narration already told the cover man's hit at the catch.
  const int carrier = g_.offense.BallCarrier;
  // The range test comes first because the carrier is the index into the coverage table.
  const bool coverManTackled =
      carrier >= 1 && carrier <= kMaxPlayerSlot && g_.snap.CoverageAssignment[carrier] == r_.Tackler;
  // With a pass depth of 12, a catch brought down at 15 yards by the cover man is left alone,
  // while one at 16 gets its own tackle.
  return IsMark(r_.PassResult, 'C') && g_.marks.CatchAndHitTold == 1 && coverManTackled && r_.PlayYards <= PassDepth() + 3;
}

void EndOfPlayTeller::DecideFacts() {
  if (g_.marks.CutOutsideFlag == 1 && d_.Roll(4) == 1) r_.OutOfBounds = true;
  // A fumble overrides the flag, whether it was set earlier or by the roll above, so the play goes
  // on to its tackle.
  if (Fumbled() || g_.situation.TouchdownFlag || GoalReached()) r_.OutOfBounds = false;
  if (r_.OutOfBounds || !RunOrPass()) return;
  // The facemask was one wording of the plain tackle; its chance stands on
  // its own here, so the wording chosen cannot change whether a flag comes.
  const bool drawn = d_.Roll(200) == 1;
  // The roll is made before the rule and the season are looked at, so the game's generator spends
  // the same draw whatever they are.
  facemask_ = drawn && env_.rules.PenaltyRuleFacemask == kFiveOrFifteenFacemask &&
              env_.rules.RulesYear > kLastSeasonWithoutFacemaskTales;
  if (!facemask_) return;
  ++env_.tallies.FacemaskTally;
  // A missed facemask takes back the tally just added. facemask_ stays true, so the narration
  // still tells it, but FacemaskSeen remains 0.
  if (d_.Roll(50) == 1) {
    g_.penalty.FacemaskMissed = 1;
    --env_.tallies.FacemaskTally;
  }
}

// Turns the yards left into words. From a ball spot of 65 a gain of 25 leaves 40, "at the 40"; a
// loss of 5 leaves 70, which is counted from the other goal as "at the 30".
void EndOfPlayTeller::TellSpot() {
  const int z = YardsLeft();
  // More than 99 yards left means the carrier went down at or behind his own goal line.
  if (z > 99) {
    spot_ = w_.Roll(10) == 1 ? "at the goal line!" : "in the end zone!";
  } else {
    constexpr std::string_view kAt = "at the ";
    // Seven characters of text plus 12 leave room for the longest int with its sign, so to_chars
    // cannot run out of space.
    static_assert(kAt.size() + 12 <= sizeof(spotRoom_));
    char* at = std::copy(kAt.begin(), kAt.end(), spotRoom_.begin());
    at = std::to_chars(at, spotRoom_.data() + spotRoom_.size(), z <= 50 ? z : 100 - z).ptr;
    // to_chars writes no terminating zero, so the length has to come from the pointer it returned.
    spot_ = std::string_view(spotRoom_.data(), static_cast<std::size_t>(at - spotRoom_.data()));
  }
  // A pass that gained exactly its depth ended where it was caught, so no spot is added.
  if (Pass() && r_.PlayYards == PassDepth()) spot_ = {};
}

// Kickoffs are measured by PlayYards and punts by KickReturnYards. This picks words and leaves the
// result unchanged, even for the wording that steps out of bounds.
bool EndOfPlayTeller::TellSafeReturn() {
  const bool kickoff = r_.PlayKind == kPlayKindKickoff && r_.PlayYards < 30;
  const bool punt = r_.PlayKind == kPlayKindPunt && g_.kick.KickReturnYards < 10;
  if (!(kickoff || punt) || g_.kick.ReturnSafe != 1 || g_.situation.TouchdownFlag) return false;
  const int pick = w_.Roll(10);
  s_.Replace(pick <= 3 ? "he slides down" : pick <= 5 ? "he goes to the ground" : "he steps out of bounds");
  return true;
}

bool EndOfPlayTeller::TellQuarterbackSlide() {
  // A facemask needs a tackler in the telling, so it rules the slide out.
  if (!g_.offense.OffensivePlayCall.Is("SCRAMBLE") || facemask_) return false;
  const int carrier = g_.offense.BallCarrier;
  if (carrier < 1 || carrier > kMaxPlayerSlot) return false;
  const PlayerBlock& block = g_.Offense().players[carrier];
  const int age = block.player.age;
  // The season tested is the one on the carrier's own record, not the RulesYear used for the
  // facemask.
  const bool modern = pass::SeasonYearOf(block.realSeason) > kLastSeasonWithoutSlides;
  // The roll gives 4 to 10: a gain of 3 is never enough and a gain of 10 always is.
  const bool farEnough = r_.PlayYards >= w_.Roll(7) + 3;
  if (!modern || !farEnough || g_.situation.TouchdownFlag || Fumbled()) return false;
  // All five draws are made before any is tested, so their number does not depend on the outcome.
  // A slide comes 30 times in 100 outright, on one coin in three when the gain beats a roll of 11
  // to 20, or on one in two when the age reaches a roll of 33 to 39.
  const bool often = w_.Roll(100) < 31;
  const int longRun = w_.Roll(10) + 10;
  const bool longCoin = w_.Roll(3) == 1;
  const int oldAge = w_.Roll(7) + 32;
  const bool oldCoin = w_.Roll(2) == 1;
  if (!(often || (longRun < r_.PlayYards && longCoin) || (age >= oldAge && oldCoin))) return false;

  int pick = w_.Roll(10);
  AppendLine(s_, {pick <= 3 ? "slides down " : pick <= 5 ? "slides down safely " : "he's slides down ", spot_});
  const int olderAge = w_.Roll(5) + 34;
  // For a carrier at or past a roll of 35 to 39, the wording just appended may be replaced by one
  // about his age.
  if (age >= olderAge && w_.Roll(3) == 1) {
    pick = w_.Roll(10);
    ReplaceLine(s_, {pick <= 2   ? "gently slides down "
                     : pick <= 4 ? "slides his old body down "
                                 : "wisely slides down ",
                     spot_});
    if (w_.Roll(100) == 1 && age >= 38) ReplaceLine(s_, {"slides his old bones down ", spot_});
  }
  return true;
}

// Adds a line about reaching for the first down ahead of the tackle, on run or pass gains within a
// yard of the marker.
void EndOfPlayTeller::TellDive() {
  const GameSituation& s = g_.situation;
  if (!RunOrPass() || r_.PlayYards < 0 || r_.PlayYards >= s.BallSpot) return;
  // At most one of the three gains holds: the others' draws are passed over.
  const bool atMarker = r_.PlayYards == s.YardsToGo ? w_.Roll(100) < 6 : PassedOver(w_);
  // With 10 to go, a gain of 9 is tested here, 10 above and 11 below; each has its own small
  // chance.
  const bool yardShort = r_.PlayYards + 1 == s.YardsToGo ? w_.Roll(100) < 4 : PassedOver(w_);
  const bool yardPast = r_.PlayYards == s.YardsToGo + 1 ? w_.Roll(100) < 4 : PassedOver(w_);
  if (!(atMarker || yardShort || yardPast)) return;
  // A pass counts just when the carrier ran at least 5 yards beyond its depth.
  if (Pass() && r_.PlayYards < PassDepth() + 5) return;
  // With goal to go the marker is the goal line, so there is no first down to dive for.
  if (s.YardsToGo == s.BallSpot) return;
  const CastName& carrier = s_.cast.CarrierName;
  switch (w_.Roll(10)) {
    case 1:
      ReplaceLine(s_, {carrier, " dives"});
      break;
    case 2:
      s_.Replace("he dives for the marker");
      break;
    case 3:
      s_.Replace("he lunges for the marker");
      break;
    case 4:
      s_.Replace("dives first down marker");
      break;
    case 5:
      s_.Replace("trying for the first down");
      break;
    case 6:
    case 7:
      ReplaceLine(s_, {carrier, " dives for the marker"});
      break;
    default:
      ReplaceLine(s_, {carrier, " reaches for the marker"});
      break;
  }
  const CallWord& call = g_.offense.OffensivePlayCall;
  if (w_.Roll(2) == 1 && (r_.OutOfBounds || call.Is("SWEEP") || call.Is("PITCH") || g_.offense.HeadOutOfBoundsOption))
    ReplaceLine(s_, {carrier, " dives for the sticks"});
  // The tackle wordings replace the current line; without a new one they would wipe out the dive.
  s_.OpenLine();
}

// Rolls 1 to 19 pick a fixed wording, and 20 to 30 fall to the default, which makes further draws.
bool EndOfPlayTeller::TellTableTackle() {
  const std::string_view x = x_;
  switch (w_.Roll(30)) {
    case 1:
    case 2:
    case 3:
    case 14:
      ReplaceLine(s_, {"tackled by ", x});
      break;
    case 4:
      ReplaceLine(s_, {x, " brings him down"});
      break;
    case 5:
    case 15:
      ReplaceLine(s_, {x, " with the tackle"});
      break;
    case 6:
    case 13:
      ReplaceLine(s_, {EndOfPlayPhrase(g_, kPhraseTackledBy), " ", x});
      break;
    case 7:
      ReplaceLine(s_, {"spun down by ", x});
      break;
    case 8:
      ReplaceLine(s_, {"whipped down by ", x});
      break;
    case 9:
      ReplaceLine(s_, {x, " spins him down"});
      break;
    case 10:
      ReplaceLine(s_, {x, w_.Roll(5) == 1 ? " pancakes him"sv : " brings him down"sv});
      break;
    case 11:
      ReplaceLine(s_, {"tripped up by ", x});
      break;
    case 12:
      ReplaceLine(s_, {x, " pulls him down"});
      break;
    case 16:
      ReplaceLine(s_, {x, " tackles him"});
      break;
    case 17:
      ReplaceLine(s_, {"brought down by ", x});
      break;
    case 18:
      ReplaceLine(s_, {x, " on the stop"});
      break;
    case 19:
      ReplaceLine(s_, {x, " with the stop"});
      break;
    default: {
      // Each later wording takes the place of the one before, so both draws
      // come first and only the wording kept is written.
      const bool plain = w_.Roll(3) < 3;
      if (w_.Roll(50) != 1) {
        if (plain)
          ReplaceLine(s_, {"tackled by ", x});
        else
          ReplaceLine(s_, {x, " ", EndOfPlayPhrase(g_, kPhraseTackles)});
        break;
      }
      static constexpr std::string_view kParts[] = {"shoulder pads", "neck", "arm", "leg", "belt", "foot"};
      const int part = w_.Roll(10);
      // Rolls 1 to 6 index the list and 7 to 10 all mean the ankle, which also keeps the index in
      // range.
      const std::string_view where = part <= 6 ? kParts[part - 1] : "ankle"sv;
      if (w_.Roll(10) != 1) {
        ReplaceLine(s_, {x, " tackles him by the ", where});
        break;
      }
      ReplaceLine(s_, {x, " grabs him by the ", where});
      const int how = w_.Roll(10);
      s_.Append(how == 1   ? "and yanks him down"
                : how == 2 ? "and wrestles him down"
                : how == 3 ? "and makes the tackle"
                : how == 4 ? "and makes the stop"
                           : "and pulls him down");
      // This wording spans two lines, and a final wording would replace just the second, leaving
      // the grab without its ending.
      return false;
    }
  }
  return true;
}

// Tries the rare wordings first and falls back on the table. The return value allows
// TellFinalTackle; done ends the whole telling, because the words already name the place.
bool EndOfPlayTeller::TellPlainTackle(bool& done) {
  const GameSituation& s = g_.situation;
  const std::string_view x = x_;
  // A facemask decided for the play is always the tackle told.
  if (!facemask_ && w_.Roll(1000) == 1) {
    if (w_.Roll(10) == 1)
      ReplaceLine(s_, {"he ran into an official!"});
    else
      ReplaceLine(s_, {EndOfPlayPhrase(g_, kPhraseSlipped)});
    if (w_.Roll(10) != 1)
      AppendLine(s_, {x, " ", EndOfPlayPhrase(g_, kPhraseTouchedDown)});
    else
      AppendLine(s_, {x, " touches him down"});
    return true;
  }
  if (facemask_) {
    const int pick = w_.Roll(10);
    ReplaceLine(s_, {x, pick == 1   ? " yanks him down by the facemask!"
                        : pick == 2 ? " rips him down by the facemask!"
                                    : " pulls him down by the facemask!"});
    facemaskTold_ = true;
    // Records the script's line count at the facemask line; a missed one keeps the 0 set by Run.
    if (g_.penalty.FacemaskMissed != 1) g_.penalty.FacemaskSeen = s_.LineCount();
    return false;
  }
  // A gang tackle is told only on a gain under a roll of 3, and the short
  // tackle only at least 4 yards on, a yard short of the marker: the draws of
  // the other plays are passed over.
  const bool gangDraw = RunOrPass() && r_.PlayYards >= 0 && r_.PlayYards < 3 ? w_.Roll(75) == 1 : PassedOver(w_);
  // A gain of 0 is under every roll of 1 to 3, a gain of 1 under two of them, and a gain of 2 only
  // under a 3.
  const bool gang = gangDraw ? r_.PlayYards < w_.Roll(3) : PassedOver(w_);
  if (gang) {
    const std::string team(TrimBlanks(g_.Defense().team.city));
    const int pick = w_.Roll(10);
    s_.Replace(pick == 1   ? std::string("tackled by half the defense")
               : pick == 2 ? "tackled by multiple " + team + " defenders"
               : pick == 3 ? "multiple " + team + " players on the stop"
                           : std::string("gang tackled"));
    return false;
  }
  const bool shortOfMarker =
      (s.Down > 2 || s.YardsToGo > 10) && r_.PlayYards >= 4 && r_.PlayYards + 1 == s.YardsToGo && YardsLeft() > 5;
  const bool shortCoin = shortOfMarker ? w_.Roll(2) == 1 : PassedOver(w_);
  // The roll gives 4 to 6. On third and 6, a gain of 5 passes on 4 or 5, provided the coin was won
  // and more than 5 yards remain to the goal.
  const bool justShort = shortCoin ? r_.PlayYards >= w_.Roll(3) + 3 : PassedOver(w_);
  if (justShort) {
    const int pick = w_.Roll(10);
    s_.Replace(pick <= 2   ? "tackled just short the first down"
               : pick <= 4 ? "tackled just short the marker"
               : pick <= 6 ? "brought down just short the marker"
                           : "tackled a yard shy of the first down");
    done = true;
    return false;
  }
  // One run or pass in 50 names the carrier as well; the rest, and all kicks, use the table.
  if (!RunOrPass() || w_.Roll(50) != 1) return TellTableTackle();
  const CastName& carrier = s_.cast.CarrierName;
  const int pick = w_.Roll(10);
  if (pick <= 4)
    ReplaceLine(s_, {x, pick <= 2 ? " makes the tackle on "sv : " brings down "sv, carrier});
  else
    ReplaceLine(s_, {carrier, pick <= 6 ? " is brought down by "sv : " is tackled by "sv, x});
  return false;
}

// Uses the call name, which may be a nickname set by Run, when the defence is the home side, and
// the plain name otherwise.
void EndOfPlayTeller::TellHardHit() {
  const std::string_view n =
      g_.situation.DefenseSide == kEndOfPlayHomeSide ? s_.cast.TacklerCallName.View() : x_;
  switch (w_.Roll(10)) {
    case 1:
    case 6:
      ReplaceLine(s_, {"nailed by ", n});
      break;
    case 2:
      ReplaceLine(s_, {"decked by ", n});
      break;
    case 3:
      ReplaceLine(s_, {"drilled by ", n});
      break;
    case 4:
      ReplaceLine(s_, {n, " drills him"});
      break;
    case 5:
      ReplaceLine(s_, {"hammered by ", n});
      break;
    case 7:
      ReplaceLine(s_, {"stoned by ", n});
      break;
    default:
      ReplaceLine(s_, {n, " ", EndOfPlayPhrase(g_, kPhraseHardHit)});
      break;
  }
}

// Replaces a plain tackle's wording when a long gain was stopped near the goal, or when the punter
// or kicker made the tackle.
void EndOfPlayTeller::TellFinalTackle() {
  const GameSituation& s = g_.situation;
  const int left = YardsLeft();
  bool final = false;
  // A long gain is one past a roll of 25 (or 15 past the pass's depth), and
  // a near one ends inside a roll of 20 from the goal: a gain short of the
  // least such roll, or tackled 30 yards out or more, passes both draws over.
  if (r_.PlayKind == kPlayKindRun) {
    const bool reach = r_.PlayYards > 26 && left < 30;
    const bool run = reach ? r_.PlayYards > w_.Roll(25) + 25 : PassedOver(w_);
    // A 40-yard run from a spot of 60 leaves 20: it must first beat a roll of 26 to 50, then 20
    // must lie under a roll of 11 to 30.
    final = run ? left < w_.Roll(20) + 10 : PassedOver(w_);
  } else if (Pass()) {
    const bool reach = r_.PlayYards > PassDepth() + 16 && left < 30;
    const bool beyond = reach ? r_.PlayYards > PassDepth() + w_.Roll(15) + 15 : PassedOver(w_);
    final = beyond ? left < w_.Roll(20) + 10 : PassedOver(w_);
  } else if (r_.PlayKind == kPlayKindPunt) {
    final = r_.Tackler == g_.Defense().roles.punter;
  } else if (r_.PlayKind == kPlayKindKickoff) {
    final = r_.Tackler == g_.kickoff.Kicker;
  }
  if (!final || s.TouchdownFlag || GoalReached()) return;

  const std::string_view x = x_;
  switch (w_.Roll(10)) {
    case 1:
      ReplaceLine(s_, {x, " finally drags him down"});
      break;
    case 2:
      ReplaceLine(s_, {x, " finally pulls him down"});
      break;
    case 3:
      ReplaceLine(s_, {x, " finally brings him down"});
      break;
    case 4:
      ReplaceLine(s_, {"finally brought down by ", x});
      break;
    case 5:
      ReplaceLine(s_, {"finally pulled down by ", x});
      break;
    case 6:
      ReplaceLine(s_, {"finally dragged down by ", x});
      break;
    case 7:
      ReplaceLine(s_, {"great open field tackle by ", x});
      break;
    case 8:
      ReplaceLine(s_, {"tackled from behind by ", x});
      break;
    default:
      ReplaceLine(s_, {"finally tackled by ", x});
      break;
  }
  if (RunOrPass() && r_.Tackler >= 1 && r_.Tackler <= kMaxPlayerSlot) {
    const int rating = g_.Defense().players[r_.Tackler].ratings.totalDefenseRating;
    const int good = w_.Roll(4) + 6;
    const int near = w_.Roll(10) + 5;
    // The rating must reach a roll of 7 to 10 and the yards left must be under a roll of 6 to 15.
    if (rating >= good && left < near) {
      // This is the defence's lead. Ahead by 1 to 6 with 30 seconds or less in the fourth quarter
      // or later, a touchdown would have put the offence level or in front.
      const int behind = s.Score[s.DefenseSide] - s.Score[s.OffenseSide];
      const bool gameSaving = s.Quarter >= 4 && s.ClockSeconds < 31 && behind > 0 && behind < 7;
      ReplaceLine(s_, {gameSaving ? "game saving tackle by "sv : "saving tackle by "sv, x});
    }
  }
  if (w_.Roll(2) == 1) {
    if (r_.PlayKind == kPlayKindPunt) ReplaceLine(s_, {"the punter ", x, " drags him down"});
    if (r_.PlayKind == kPlayKindKickoff) ReplaceLine(s_, {"the kicker ", x, " drags him down"});
  }
}

void EndOfPlayTeller::TellSpotAndRemarks() {
  const GameSituation& s = g_.situation;
  // A catch stopped within 3 yards of its depth gets neither the spot nor the remarks.
  if (IsMark(r_.PassResult, 'C') && r_.PlayYards <= PassDepth() + 3) return;
  if (!facemaskTold_ && !spot_.empty()) {
    // The spot goes on the end of the line in the line's own storage.
    ScriptText& line = s_.Current().text;
    // With "at the 35", 9 characters, a 30-character line is joined and a 31-character one puts
    // the spot on its own line.
    if (static_cast<int>(line.size() + spot_.size()) > kLongestJoinedSpotLine) {
      s_.Append(spot_);
    } else {
      line += ' ';
      line += spot_;
      if (style_ == 2) {
        const bool coin = w_.Roll(10) == 1;
        const bool fumbleCoin = Fumbled() && w_.Roll(2) == 1;
        if (coin || fumbleCoin || r_.PlayYards < 1) line += '!';
      }
    }
  }
  if (style_ == 2 && IsMark(r_.FumbleState, 'Y') && w_.Roll(3) == 1) s_.ExtendAfter("!");
  // With 20 to go, a gain of 10 ends where a first and 10 would have begun.
  if (s.YardsToGo > 14 && r_.PlayYards == s.YardsToGo - 10) s_.Append("near the original line of scrimmage");
}

// Tells a fumble and its recovery, then takes it back. Nothing in the play's result changes, so
// the recovery is words alone.
void EndOfPlayTeller::TellWavedOffFumble() {
  // A carrier who gained nothing never has a fumble waved off.
  if (!RunOrPass() || Fumbled() || r_.PlayYards == 0 || s_.LineCount() >= 15 || g_.marks.DivingCatch == 1 ||
      r_.OutOfBounds || w_.Roll(2500) != 1)
    return;
  switch (w_.Roll(15)) {
    case 1:
      s_.Append("and he fumbled!");
      break;
    case 2:
      s_.Append("he fumbled!");
      break;
    case 3:
    case 4:
    case 8:
      s_.Append("fumble!");
      break;
    case 5:
      s_.Append("the ball is on the ground!");
      break;
    case 6:
      s_.Append("the ball is loose!");
      break;
    case 7:
      s_.Append("loose ball!");
      break;
    case 9:
      s_.Append("there's a fumble!");
      break;
    case 10:
      s_.Append("ball's out!");
      break;
    case 11:
    case 12:
      s_.Append("fumble! ");
      break;
    default:
      AppendLine(s_, {EndOfPlayPhrase(g_, kPhraseFumble)});
      break;
  }
  if (!g_.modes.InstantMode) SetDefenseWinsCrowdCue(g_, env_);
  const bool offence = w_.Roll(2) == 1;
  int k = w_.Roll(11);
  std::string name;
  if (offence) {
    // After a gain of more than 3 yards, a recovery drawn for slots 6 to 11 is drawn again among
    // slots 1 to 5.
    if (r_.PlayYards > 3 && k > 5) k = w_.Roll(5);
    name = EndOfPlayLastName(g_.Offense(), OffenseInSlot(g_, k));
  } else {
    // The clamp keeps the formation inside the count tables read next.
    const int formation = std::clamp(g_.defense.EffectiveDefenseFormation, 0, kDefenseFormationCount);
    const int linemen = kFormationTables.formationDLCount[formation];
    const int front = linemen + kFormationTables.formationLBCount[formation];
    if (r_.PlayYards > 3 && k <= linemen) k = w_.Roll(5) + 6;
    // Follows the line above on purpose, as it may move that result again. With 4 linemen and 3
    // linebackers after 25 yards, slot 2 may become 7, which is still within the front 7 and is
    // redrawn as 9 to 11.
    if (r_.PlayYards > 20 && k <= front) k = w_.Roll(3) + 8;
    name = EndOfPlayLastName(g_.Defense(), DefenseInSlot(g_, k));
  }
  s_.Append("recovered by " + name + (offence ? "" : "!"));
  if (!offence) {
    s_.Current().displayCode = kDefenseColoursCode;
    // These two line checks cap the script at 17: starting from 14 lines, the fumble, the recovery
    // and the whistle fill it, and both optional lines are dropped.
    if (s_.LineCount() < 15) {
      s_.Append(std::string(TrimBlanks(g_.Defense().team.city)) + " ball!");
      s_.Current().displayCode = kDefenseColoursCode;
    }
  }
  s_.Append(w_.Roll(10) <= 3 ? "now they're saying the whistle had blown" : "the whistle had blown");
  s_.Current().displayCode = kOffenseColoursCode;
  if (s_.LineCount() < 17) {
    s_.Append("no fumble");
    s_.Current().displayCode = kOffenseColoursCode;
  }
}

// For a diving catch stopped within 3 yards of its depth, the tackle line becomes a touch, since
// the receiver is already on the ground.
void EndOfPlayTeller::TellTouchedDownAfterDive() {
  if (!Pass() || g_.marks.DivingCatch != 1 || r_.PlayYards > PassDepth() + 3) return;
  if (w_.Roll(10) <= 3)
    ReplaceLine(s_, {"touched down by ", x_});
  else
    ReplaceLine(s_, {x_, " touches him down"});
}

// Settles the style, opens a line and runs the wordings in order. Later style tests override
// earlier ones, so a facemask always ends as a plain tackle.
void EndOfPlayTeller::TellTackle() {
  const GameSituation& s = g_.situation;
  // Style: 2 is the hard hit.
  const int hit = w_.Roll(50);
  // One roll serves both cases: a fumble makes a hard hit 30 times in 50, any other tackle once in
  // 50.
  if ((Fumbled() && hit <= 30) || (!Fumbled() && hit == 1)) style_ = 2;
  if (r_.PlayYards < 0 ? w_.Roll(10) == 1 : PassedOver(w_)) style_ = 2;
  // A roll of 20 needs a run past 11 yards.
  if (r_.PlayKind == kPlayKindRun && (r_.PlayYards > 11 ? r_.PlayYards > w_.Roll(20) + 10 : PassedOver(w_))) style_ = 1;
  // The facemask is a plain tackle's wording.
  if (facemask_) style_ = 1;
  s_.OpenLine();
  if (!s.TouchdownFlag) s_.Current().effectSound = kEndOfPlayTackleSound;
  TellDive();

  bool done = false;
  if (style_ == 1) {
    const bool finalWordings = TellPlainTackle(done);
    if (done) return;
    if (finalWordings) TellFinalTackle();
  } else {
    TellHardHit();
  }
  // Kicks stop here; the spot and the remarks belong to runs and passes.
  if (!RunOrPass()) return;
  TellSpotAndRemarks();
  TellWavedOffFumble();
  TellTouchedDownAfterDive();
}

void EndOfPlayTeller::Run() {
  // Cleared before any return, so marks from the play before cannot linger when there is nothing
  // to tell.
  g_.marks.TackleAlreadyTold = 0;
  g_.penalty.FacemaskSeen = 0;
  g_.penalty.FacemaskMissed = 0;
  if (NothingToTell()) return;

  x_ = s_.cast.TacklerName;
  // The plain name is the default; a nickname takes its place below if its length is within 4 to
  // 19.
  s_.cast.TacklerCallName = x_;
  const int tackler = r_.Tackler;
  if (g_.situation.DefenseSide == kEndOfPlayHomeSide && tackler >= 1 && tackler <= kMaxPlayerSlot) {
    const std::string_view nickname = TrimBlanks(g_.Defense().load.nicknames[tackler].nickname);
    const int length = static_cast<int>(nickname.size());
    if (length >= kNicknameShortest && length <= kNicknameLongest) s_.cast.TacklerCallName = nickname;
  }
  // Set before the facts are decided, so a play that goes out of bounds carries the mark too.
  g_.marks.TackleAlreadyTold = 1;

  DecideFacts();
  // An out-of-bounds play keeps its facts but gets no words from here.
  if (r_.OutOfBounds) return;

  TellSpot();
  if (TellSafeReturn()) return;
  if (TellQuarterbackSlide()) return;
  TellTackle();
}

}  // namespace

void DescribeEndOfPlay(Game& game, GameEnvironment& env) { EndOfPlayTeller(game, env).Run(); }

}  // namespace fb
