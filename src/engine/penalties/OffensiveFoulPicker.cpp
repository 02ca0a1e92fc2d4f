/*
 * Settles one foul by the team with the ball, from drawing it to applying the answer. Pick runs
 * the steps in a fixed order: draw a foul that fits the play, let special cases replace it, cut
 * the yards, work out the automatic answers, show the decision, then rewrite the play's result.
 * The steps share the penalty state in Game plus a few fields of the picker, so a later step
 * overrides an earlier one. Yards against the offence are negative, and the ball spot counts the
 * yards left to the opposing goal.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/penalties/FoulPickers.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

// A foul that does not fit the play is drawn again at most this often; plain
// holding by the offence's candidate then stands.
constexpr int kMaxFoulRedraws = 1000;

// The spot grows toward the offence's own goal: its own 7 is 93, and a foul of -10 at spot 70
// moves the ball back to 80.
constexpr int kOwnGoalLine = 100;
// Inside its own 7 the offence's holding on a pass is called as offside.
constexpr int kOffsideInsteadOfHoldingSpot = 93;
// Charged in full on the kickoff; ForcedDecisions puts this figure back after EnforceYards may
// have cut it.
constexpr int kCelebrationYards = -15;

// Guards the index into the roster arrays; slot 0, which stands for no player, fails.
bool ValidRosterSlot(int slot) { return slot >= 1 && slot <= kMaxPlayerSlot; }

// Holds the state of one flag. The flags and the foul's name start fresh with each object, so an
// object must not be used for a second Pick.
class OffensiveFoulPicker {
 public:
  OffensiveFoulPicker(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        rules_(env.rules),
        s_(game.situation),
        r_(game.result),
        p_(game.penalty),
        c_(game.penalty.candidates),
        safetyOfPlay_(game.snap.SafetyFlag) {}

  void Pick() {
    DrawFoul();
    SafetyInEndZone();
    PuntingTeamFouls();
    Celebration();
    Fight();
    // Written in place: the strings keep their room from flag to flag.
    p_.PenaltyName.assign(foul_).append("-Offense"sv);
    // Copied before the offsetting text or the culprit's name goes in, so the call text stays
    // plain, such as "Holding-Offense".
    p_.PenaltyCallText = p_.PenaltyName;
    if (p_.DownNotCounted) Offset();
    // Runs before the test below, which needs the yards after the half-distance cut to find fouls
    // worth 0 or 1 yard.
    EnforceYards();
    // A foul that moves the ball next to nothing after a play that gained
    // nothing is left to the deciding coach.
    if (p_.SafetyByPenalty == 0 && p_.PenaltyAutoAccepted && !p_.DownNotCounted && r_.PlayYards < 1 &&
        (p_.PenaltyYards == 0 || p_.PenaltyYards == -1))
      p_.PenaltyAutoAccepted = false;
    // Offsetting fouls always replay the down: no coach may decline them.
    if (!p_.DownNotCounted) {
      ComputerDecision();
      // Must follow the computer's answer: both set the same two flags, and the last setting wins.
      ForcedDecisions();
      p_.PenaltyName.insert(0, 1, '-').insert(0, p_.PenalizedPlayerName);
    }
    // Where nobody is asked, the decision the flags carry stands.
    p_.PenaltyDecision = p_.PenaltyAutoDeclined ? "D"sv : "A"sv;
    ShowRefereeDecision(g_, env_);
    // Comes after the coach's answer because a few fouls override it.
    SettleAnswer();
    ApplyDecision();
  }

 private:
  // Every draw a test names is taken even when an earlier part of the test
  // already decided it; each draw is therefore made before the test reads it.
  int Roll(int n) { return env_.draws.Roll(static_cast<std::int16_t>(n)); }
  bool OneIn(int n) { return Roll(n) == 1; }

  bool IsRun() const { return r_.PlayKind == kPlayKindRun; }
  bool IsPass() const { return r_.PlayKind == kPlayKindPass; }
  bool RunOrPass() const { return IsRun() || IsPass(); }
  bool IsPunt() const { return r_.PlayKind == kPlayKindPunt; }
  // Relies on the numbering of the play kinds: those above the pass are taken as kicks, the punt
  // included.
  bool IsKicking() const { return r_.PlayKind > kPlayKindPass; }
  bool PuntTeamOption() const { return rules_.PuntTeamPenaltyOption != 0; }
  PlaySide& Offence() { return g_.Offense(); }

  int HoldingYards() const { return rules_.PenaltyRuleHolding == 1 ? -15 : -10; }

  void ByOffenceCandidate() { SetCulprit(g_, c_.OffenseFoulCandidate, c_.OffenseFoulCandidateName); }
  void BySkillCandidate() { SetCulprit(g_, c_.SkillFoulCandidate, c_.SkillFoulCandidateName); }
  void ByQuarterback() { SetCulprit(g_, c_.Runner, c_.RunnerName); }
  // The ball carrier field names the intended receiver on a pass and the runner on a run, so
  // Celebration can use this for both.
  void ByTarget() { SetCulprit(g_, g_.offense.BallCarrier, LastNameOf(Offence(), g_.offense.BallCarrier)); }

  // Sets only name and yards. Flags and culprit stay as they were, so a foul that replaces one
  // with flags must go through ReplaceFoul.
  void SetFoul(std::string_view text, int yards) {
    foul_ = std::string(text);
    p_.PenaltyYards = yards;
  }

  // A foul put in place of another starts with clear flags; a safety that
  // the earlier foul in the end zone gave goes with it.
  void ReplaceFoul(std::string_view text, int yards) {
    ClearPenaltyFlags(g_);
    if (p_.SafetyByPenalty == 1) {
      p_.SafetyByPenalty = 0;
      // Puts back what the play itself had produced, so a safety scored without the foul survives
      // the replacement.
      g_.snap.SafetyFlag = safetyOfPlay_;
    }
    forcedGrounding_ = false;
    SetFoul(text, yards);
  }

  // The starting point of each draw and the last resort after too many. The table below therefore
  // changes only what differs from holding by the offence's candidate.
  void PlainHolding() {
    ClearPenaltyFlags(g_);
    SetFoul("Holding", HoldingYards());
    ByOffenceCandidate();
  }

  void DrawFoul() {
    for (int draw = 0; draw <= kMaxFoulRedraws; ++draw) {
      if (DrawOnce()) return;
    }
    PlainHolding();
  }

  // False when the foul drawn does not fit the play and is drawn again.
  bool DrawOnce() {
    // Resets what a rejected draw may have left behind before the next one is tried.
    forcedGrounding_ = false;
    PlainHolding();
    // A grounding foul decided beforehand skips the table, but only on a pass that was thrown
    // away; otherwise a foul is drawn as usual.
    if (p_.ForcedFoul == "INTENTIONAL GROUNDING"sv && IsPass() && r_.PassThrownAway == 1) {
      SetFoul("Intentional Grounding", rules_.PenaltyRuleGrounding == 1 ? -15 : -10);
      ByQuarterback();
      p_.LossOfDown = true;
      p_.PenaltyAutoAccepted = true;
      p_.PenaltyAutoDeclined = false;
      forcedGrounding_ = true;
      return true;
    }
    return DrawFromTable() && FoulOfPlayKind();
  }

  bool DrawFromTable() {
    // Of 100 rolls, 1 is tripping, 3 to 10 motion or shift, 11 offside, 12 too many men, and 2 and
    // 13 to 15 a personal foul. The other 85 stay holding, or offside on a pass from spot 94 or
    // beyond.
    const int r = Roll(100);
    if (r == 1) {
      SetFoul("Tripping", rules_.PenaltyRuleTripping == 1 ? -15 : -10);
      ByOffenceCandidate();
      if (OneIn(10)) BySkillCandidate();
    } else if (r >= 3 && r <= 10) {
      const bool shift = OneIn(10);
      SetFoul(IsKicking() ? "Offside" : RunOrPass() && shift ? "Illegal Shift" : "Illegal Motion", -5);
      BySkillCandidate();
    } else if (r == 11) {
      SetFoul("Offside", -5);
    } else if (r == 12) {
      SetFoul("12 Men On The Field", -5);
      if (OneIn(100)) foul_ = "13 Men On The Field"sv;
      if (OneIn(1000)) foul_ = "14 Men On The Field"sv;
      SetTeamCulprit(g_);
    } else if (r <= 15) {
      if (IsKicking()) return false;
      SetFoul("Personal Foul", -15);
      if (OneIn(2)) BySkillCandidate();
    } else {
      if (IsPass() && s_.BallSpot > kOffsideInsteadOfHoldingSpot) SetFoul("Offside", -5);
      const bool notCarrier = c_.SkillFoulCandidate != g_.offense.BallCarrier;
      const bool skillOffRun = OneIn(7);
      if (!IsPass() && skillOffRun && notCarrier) BySkillCandidate();
      const bool skillOnRun = OneIn(5);
      // A second chance on runs: the skill candidate gets the holding with 1 - 6/7 x 4/5, about 31
      // in 100, but never when he carries the ball himself.
      if (IsRun() && skillOnRun && notCarrier) BySkillCandidate();
    }
    return true;
  }

  bool FoulOfPlayKind() {
    if (IsRun()) {
      const bool block = OneIn(50);
      if (block && foul_ == "Holding"sv) ReplaceFoul(OneIn(2) ? "Illegal Chop Block" : "Illegal Crack Back", -15);
    } else if (IsPunt()) {
      const bool downfield = Roll(100) <= 15;
      if (downfield && rules_.RulesYear >= 1980) {
        ReplaceFoul("Ineligible Man Downfield", -5);
        ByOffenceCandidate();
      }
    } else if (IsPass()) {
      const bool overLine = OneIn(100);
      if (r_.PassResult != "K"sv && r_.ExtraPocketTime && overLine) {
        ReplaceFoul("Passer Over The Line", -5);
        p_.LossOfDown = true;
        ByQuarterback();
      }
      const bool downfield = OneIn(50);
      const bool downfieldOnScreen = OneIn(20);
      if (downfield || (g_.offense.OffensivePlayCall.Is("SCREEN") && downfieldOnScreen)) {
        // May replace the passer's foul set just above; ReplaceFoul then clears its flags, so the
        // loss of down does not stick to the lineman.
        ReplaceFoul("Ineligible Man Downfield", -5);
        ByOffenceCandidate();
      }
      return Interference();
    }
    return true;
  }

  // The target's interference; false on a shovel pass, which never draws it.
  bool Interference() {
    const int roll = Roll(100);
    const bool called =
        (r_.PassResult == "C"sv && roll <= 16) || ((r_.PassResult == "I"sv || r_.PassResult == "X"sv) && roll <= 2);
    if (!called) return true;
    // The whole foul is drawn again, not just this roll.
    if (g_.offense.PassRoute.Is("SHOVEL")) return false;
    // The option named for the offence's interference sets its yards.
    ReplaceFoul("Pass Interference", rules_.PenaltyRuleOffenseInterference == 1 ? -15 : -10);
    ByTarget();
    const int target = g_.offense.BallCarrier;
    const std::string_view tendency =
        ValidRosterSlot(target) ? TrimBlanks(Offence().players[target].player.penaltyTendency) : "";
    // A "+" player keeps the interference on 1 roll in 10, a "-" player on all 10, others on 5. On
    // a completion that makes 16% x 50% = 8% for an ordinary target. Otherwise the call turns into
    // holding by the offence's candidate.
    const int heldInTen = tendency == "+"sv ? 9 : tendency == "-"sv ? 0 : 5;
    const bool held = Roll(10) <= heldInTen;
    if (held || r_.BattedAtLine || r_.PassBrokenUp == 1 || r_.PassThrownAway == 1) {
      ReplaceFoul("Holding", HoldingYards());
      ByOffenceCandidate();
    }
    return true;
  }

  void SafetyInEndZone() {
    if (!IsPass() || (foul_ != "Holding"sv && foul_ != "Intentional Grounding"sv)) return;
    if (r_.PassResult == "I"sv || r_.PassResult == "K"sv || r_.FumbleState == "D"sv) return;
    const int first = Roll(4);
    const int second = Roll(4);
    // The two rolls add up to 2 to 8 yards of drop behind the line. From spot 98 the foul is
    // surely in the end zone, from 92 only when both rolls are 4, and from 91 never.
    const bool inEndZone = s_.BallSpot >= kOwnGoalLine - first - second;
    const bool called = Roll(10) < 10;
    if (inEndZone && called) {
      // Places the ball one yard behind the goal line: at spot 97 the yards are -4, which gives
      // 101.
      p_.PenaltyYards = s_.BallSpot - (kOwnGoalLine + 1);
      p_.SafetyByPenalty = 1;
      g_.snap.SafetyFlag = true;
      p_.PenaltyAutoAccepted = true;
      p_.LossOfDown = false;
    }
  }

  void PuntingTeamFouls() {
    if (!IsPunt()) return;
    if (foul_ == "Holding"sv) {
      ReplaceFoul("Offside", -5);
      ByOffenceCandidate();
    }
    const KickState& k = g_.kick;
    // Where the return ended, in yards from the punting team's goal line. A punt of 45 from spot
    // 70 returned 5 yards gives 45 - 70 - 5 + 100 = 70; below 30 the returner got inside the
    // punting team's 30.
    const int returnEndedAt = k.KickDistance - s_.BallSpot - k.KickReturnYards + kOwnGoalLine;
    if (PuntTeamOption() && returnEndedAt < 30) {
      ReplaceFoul("Offside", -5);
      ByOffenceCandidate();
    }
  }

  void Celebration() {
    const bool drawn = OneIn(2);
    if (p_.CelebrationMoment == 1 && drawn && rules_.PenaltyRuleCelebration == 1 && s_.TouchdownFlag &&
        r_.FumbleState == "N"sv && RunOrPass() && r_.PassResult != "I"sv && g_.drive.FightFlag == 0 &&
        !p_.DownNotCounted && p_.ForcedFoul.empty()) {
      ReplaceFoul(OneIn(10) ? "Taunting" : "Excessive Celebration", kCelebrationYards);
      ByTarget();
      g_.period.PenaltyOnKickoff = 1;
      g_.period.KickoffPenaltyYards = kCelebrationYards;
      celebration_ = true;
    }
  }

  void Fight() {
    // Cannot clash with a celebration, which needs this flag to be 0.
    if (g_.drive.FightFlag != 1) return;
    ReplaceFoul("Personal Foul", -15);
    SetCulprit(g_, g_.drive.FightPlayer, LastNameOf(Offence(), g_.drive.FightPlayer));
  }

  // Wipes what the drawn foul had set, since neither side gains yards and the play is void. With
  // the decision already "A", ApplyDecision goes through Accept with 0 yards.
  void Offset() {
    p_.PenaltyName = "Offsetting Penalties"sv;
    SetCulprit(g_, 0, "");
    p_.SafetyByPenalty = 0;
    p_.PenaltyYards = 0;
    p_.PenaltyDecision = "A"sv;
    s_.TouchdownFlag = false;
    p_.PenaltyAutoAccepted = true;
    p_.PenaltyAutoDeclined = false;
    p_.PenaltyAccepted = false;
    p_.PlayCounts = false;
    p_.LossOfDown = false;
    p_.AutomaticFirstDown = false;
    p_.PenaltyAddedToPlay = false;
    g_.drive.FightFlag = 0;
  }

  void EnforceYards() {
    // Punts under the punting-team option keep their full yards here, because they may be carried
    // to the next play; Accept makes the cut if the foul is enforced at this spot.
    if (!(IsPunt() && PuntTeamOption())) p_.PenaltyYards = HalfDistanceTowardOffenseGoal(p_.PenaltyYards, s_.BallSpot);
    if (p_.SafetyByPenalty == 1) p_.PenaltyYards = s_.BallSpot - (kOwnGoalLine + 1);
  }

  void AutoAccept() {
    p_.PenaltyAutoAccepted = true;
    p_.PenaltyAutoDeclined = false;
  }
  void AutoDecline() {
    p_.PenaltyAutoDeclined = true;
    p_.PenaltyAutoAccepted = false;
  }

  bool ComputerDefence() const {
    return s_.CoachControl[s_.DefenseSide] == 'C' || (!IsPunt() && g_.modes.ComputerBothDefenses);
  }

  // The computer defence's answer, each rule overriding the ones before.
  void ComputerDecision() {
    if (!ComputerDefence()) return;
    // A loss of 3 or more is kept by declining. From third down on, so is any stop short of the
    // line to gain: a gain of 5 on third and 8 is declined.
    bool accept = r_.PlayYards >= -2;
    if (accept) {
      if (r_.PlayYards >= s_.YardsToGo) AutoAccept();
    } else {
      AutoDecline();
    }
    if (s_.Down >= 3 && r_.PlayYards < s_.YardsToGo) {
      accept = false;
      AutoDecline();
    }
    if (IsPunt()) {
      const KickState& k = g_.kick;
      // The left side is the distance from the receiving team's goal where the return ended, the
      // right side 11 to 15. A punt of 62 from spot 70 returned 3 yards ends at 11, so a roll of 2
      // or more has it kicked again.
      const bool pinned = s_.BallSpot + k.KickReturnYards - k.KickDistance < Roll(5) + 10;
      if (pinned) {
        accept = true;
        AutoAccept();
      }
      // Overrides the rule above: after a touchback, a foul of 5 yards or less is not worth
      // another kick.
      if (k.KickOutcome == "TB"sv && std::abs(p_.PenaltyYards) < 6) {
        accept = false;
        AutoDecline();
      }
    }
    if (!p_.PenaltyAutoAccepted && s_.BallSpot > 40 && PushedOutOfFieldGoalRange()) {
      accept = true;
      AutoAccept();
    }
    if (p_.SafetyByPenalty == 1) accept = true;
    if (accept) AutoAccept();
  }

  // The kick the offence would try after the play is within its kicker's
  // reach, and the foul's yards would put it beyond.
  bool PushedOutOfFieldGoalRange() {
    const PlaySide& offence = Offence();
    const int kicker = offence.roles.kicker;
    int longest = 0;
    bool modernKicker = false;
    if (ValidRosterSlot(kicker)) {
      const PlayerStatLine& real = PlayerStats(offence, StatsKindCode::RealSeason, kicker);
      longest = real.longestFieldGoal;
      modernKicker = real.seasonYearByte + kSeasonYearByteBase > 2007;
    }
    const int snapAndHold = TrimBlanks(rules_.GoalPostPosition) == "GOALLINE"sv ? 7 : 17;
    const int kick = s_.BallSpot + snapAndHold + (modernKicker ? 1 : 0) - r_.PlayYards;
    // With a longest kick of 52, a gain of 8 from spot 42 leaves 42 + 17 - 8 = 51, within reach.
    // Ten yards of holding make it 61, so the foul is accepted. Without a valid kicker the reach
    // is only 1 to 3 yards.
    const int reach = Roll(3) + longest;
    return kick - p_.PenaltyYards > longest && s_.Down < 4 && kick < reach;
  }

  // The decisions the play itself forces, whoever decides.
  void ForcedDecisions() {
    // The fumble letter followed by Y or N for a touchdown: "DN" is a ball lost to the defence
    // without a score.
    const std::string pair = r_.FumbleState + (s_.TouchdownFlag ? "Y" : "N");
    if (IsPunt()) {
      if (pair == "NY"sv || pair == "ON"sv || pair == "OY"sv) AutoAccept();
      if (pair == "DN"sv) AutoDecline();
    } else if (pair == "DN"sv || pair == "DY"sv) {
      AutoDecline();
    } else if (pair == "OY"sv || pair == "NY"sv) {
      AutoAccept();
    }

    // Placed after the pairs because an interception run back for a touchdown also reads "NY" and
    // would otherwise be accepted.
    if (r_.PassResult == "I"sv) AutoDecline();
    if (g_.kick.KickResult == "G"sv && ComputerDefence()) AutoAccept();
    if (!g_.kick.KickOutcome.empty() && s_.TouchdownFlag && r_.FumbleState == "N"sv) {
      if (IsPunt())
        AutoDecline();
      else
        AutoAccept();
    }

    if (CelebrationOnKickoff()) {
      AutoAccept();
      p_.PenaltyYards = kCelebrationYards;
      g_.period.KickoffPenaltyYards = kCelebrationYards;
      p_.PlayCounts = true;
    }
  }

  // Only this play's celebration: a foul waiting for the kickoff from an
  // earlier play (a conversion after a touchdown) is not one.
  bool CelebrationOnKickoff() const { return celebration_ && g_.period.PenaltyOnKickoff == 1; }

  void SettleAnswer() {
    // Holds whatever the coach answered: these two fouls cannot be declined.
    if (p_.SafetyByPenalty == 1 || forcedGrounding_) {
      AutoAccept();
      p_.PenaltyDecision = "A"sv;
    }
    // Offsetting fouls on a punt kick again rather than carry to the next
    // play.
    if (CelebrationOnKickoff()) {
      p_.PenaltyDecision = "Assess On Kickoff"sv;
    } else if (IsPunt() && p_.PuntFoulOption == 2 && !p_.DownNotCounted && !IsDeclineAnswer(p_.PenaltyDecision)) {
      p_.PenaltyDecision = "Tack-On Next Play"sv;
    }
  }

  void ApplyDecision() {
    const std::string& decision = p_.PenaltyDecision;
    const int offence = s_.OffenseSide;
    if (decision == "Tack-On Next Play"sv) {
      // The punt stands; the punt driver carries the yards to the next play.
      p_.PlayCounts = true;
      ChargeSide(g_, offence, p_.PenaltyYards);
      p_.PenaltyAccepted = true;
    } else if (decision == "Assess On Kickoff"sv) {
      p_.PlayCounts = true;
      ChargeSide(g_, offence, p_.PenaltyYards);
      // Left unaccepted because BookFoulDecision takes an accepted foul's touchdown off the board,
      // and here the score stands.
      p_.PenaltyAccepted = false;
    } else if (IsAcceptAnswer(decision)) {
      Accept();
    } else if (IsDeclineAnswer(decision)) {
      p_.PuntTackOnYards = 0;
      p_.LossOfDown = false;
      p_.PenaltyYards = 0;
    }
  }

  void Accept() {
    KickState& k = g_.kick;
    if (IsPunt() && PuntTeamOption()) p_.PenaltyYards = HalfDistanceTowardOffenseGoal(p_.PenaltyYards, s_.BallSpot);
    if (g_.offense.OffensivePlayCall.Is("FIELDGOAL")) g_.offense.OffensivePlayCall = " "sv;
    k.KickResult = "N"sv;
    if (r_.FumbleState == "O"sv) r_.FumbleReturnYards = 0;
    p_.PenaltyAccepted = true;
    // The play is wiped out, so a safety it produced goes too; only one given by the foul remains.
    g_.snap.SafetyFlag = p_.SafetyByPenalty == 1;
    s_.TouchdownFlag = false;
    ChargeSide(g_, s_.OffenseSide, p_.PenaltyYards);
    g_.flow.DriveYards += p_.PenaltyYards;
    k.KickDistance = 0;
    k.KickReturnYards = 0;
    if (p_.LossOfDown) {
      // Must read the gain before the next line sets it to 0.
      p_.PlayCounts = r_.PlayYards < 1;
      r_.PlayYards = 0;
    } else {
      p_.PlayCounts = false;
      r_.PlayYards = 0;
      r_.PassResult = " "sv;
      SetLetterMark(r_.FumbleState, 'N');
    }
  }

  Game& g_;
  GameEnvironment& env_;
  const LeagueRulesRecord& rules_;
  GameSituation& s_;
  PlayResult& r_;
  PenaltyState& p_;
  const FoulCandidates& c_;
  // A copy, unlike the references above: it keeps the flag as it was before any foul in the end
  // zone changed it.
  const bool safetyOfPlay_;
  // The bare name without "-Offense"; later steps compare it to decide whether they apply.
  std::string foul_;
  bool forcedGrounding_ = false;
  bool celebration_ = false;
};

}  // namespace

void PickOffensivePenalty(Game& game, GameEnvironment& env) { OffensiveFoulPicker(game, env).Pick(); }

}  // namespace fb
