/*
 * Chooses the foul for a flag on the defence, settles its yards and the answer to it, and applies
 * the outcome to the play. Pick runs the steps: DrawFoul finds a foul that fits, a fight may
 * replace it, the place of enforcement is chosen, the answer rules run, the decision is shown and
 * read, and ApplyDecision rewrites the play. The steps pass their results on through the shared
 * PenaltyState, so their order matters. Culprits and answers are often set several times over, and
 * the last write counts.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/penalties/FoulPickers.h"
#include "engine/penalties/PenaltyResolution.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"
#include "store/FormationLineups.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

// A draw that does not fit the play is drawn again; past this many the foul
// is the plain offside, so an odd league set-up can never hang the game.
constexpr int kMaxRedraws = 1000;
constexpr int kDelayedBlitz = 1;
// The yards of a personal foul, and of the roughness a league may send to
// the next kickoff.
constexpr int kPersonalFoulYards = 15;

// Halves round up: 9 gives 5 and 15 gives 8.
int HalfOf(int distance) { return static_cast<int>(std::floor(distance / 2.0 + 0.5)); }

// A roster slot that holds a player; slot 0 and slots past the roster hold
// none and never index a table.
bool OnRoster(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return false;
  const int team = side.players[slot].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

std::string TendencyOf(const PlaySide& side, int slot) {
  return OnRoster(side, slot) ? std::string(TrimBlanks(side.players[slot].player.penaltyTendency)) : std::string();
}

class DefensiveFoulPicker {
 public:
  DefensiveFoulPicker(Game& game, GameEnvironment& env)
      : g_(game),
        env_(env),
        d_(env.draws),
        p_(game.penalty),
        c_(game.penalty.candidates),
        r_(game.result),
        s_(game.situation),
        kind_(game.result.PlayKind) {}

  void Pick() {
    bool final = false;
    // The count is tested after a failed draw, so 1001 draws fail before the plain offside is
    // forced. A blocked punt with 5 yards to go and no forced foul gets there: it can draw nothing
    // but the 5-yard offside, which DrawFoul turns down.
    for (int redraws = 0; !final; ++redraws) {
      final = DrawFoul();
      if (!final && redraws == kMaxRedraws) {
        ClearPenaltyFlags(g_);
        PlainOffside();
        final = true;
      }
    }
    // A fight overrides the drawn foul and its culprit, so it comes before the name is built from
    // foul_.
    Fight();
    // Written in place: the strings keep their room from flag to flag.
    p_.PenaltyCallText.assign(foul_).append("-Defense"sv);
    p_.PenaltyName = p_.PenaltyCallText;
    // Has to precede the answers: it sets the kickoff flag tested next and fieldGoalChoice_, which
    // EnforceYards reads.
    ChooseKickoffEnforcement();
    if (g_.period.PenaltyOnKickoff == 1) {
      p_.PenaltyAddedToPlay = false;
      p_.AutomaticFirstDown = false;
      p_.PenaltyAutoDeclined = false;
      p_.PenaltyAccepted = false;
      p_.LossOfDown = false;
      p_.PenaltyAutoAccepted = true;
    } else {
      SettleYardsAndAnswers();
    }
    // Offsetting comes after the answers because it throws their yards and flags away.
    if (p_.DownNotCounted) Offset();

    if (g_.period.PenaltyOnKickoff == 1) AutoAccept();
    if (p_.PenaltyAutoAccepted) p_.PenaltyAccepted = true;
    if (kind_ == kPlayKindExtraPoint) Blame(c_.ExtraPointFoulCandidate, c_.ExtraPointFoulCandidateName);
    if (!p_.DownNotCounted) NameFoul(g_, p_.PenaltyCallText);

    ShowRefereeDecision(g_, env_);
    ReadAnswer();
    ApplyDecision();
  }

 private:
  bool RunOrPass() const { return kind_ == kPlayKindRun || kind_ == kPlayKindPass; }
  bool BlitzDelayed() const { return g_.defense.BlitzOption == kDelayedBlitz; }
  bool Blitzes(int player) const { return OnRoster(g_.Defense(), player) && g_.defense.BlitzFlags[player] == 1; }
  bool ComputerOffence() const {
    return g_.situation.CoachControl[s_.OffenseSide] == 'C' || g_.modes.ComputerBothOffenses;
  }
  bool GoodFieldGoal() const { return g_.kick.KickResult == "G"sv; }

  void Foul(std::string_view text, int yards, bool firstDown, bool addedToPlay) {
    foul_ = std::string(text);
    p_.PenaltyYards = yards;
    p_.AutomaticFirstDown = firstDown;
    p_.PenaltyAddedToPlay = addedToPlay;
  }

  void Blame(int player, const std::string& name) { SetCulprit(g_, player, name); }
  void BlameLine() { Blame(c_.LineFoulCandidate, c_.LineFoulCandidateName); }
  void BlameLinebacker() { Blame(c_.LinebackerFoulCandidate, c_.LinebackerFoulCandidateName); }
  void BlameSecondary() { Blame(c_.SecondaryFoulCandidate, c_.SecondaryFoulCandidateName); }
  void BlameCoverMan() { Blame(c_.CoverFoulCandidate, c_.CoverManName); }
  void BlameTackler() { Blame(c_.PenaltyTackler, c_.PenaltyTacklerName); }

  // Accepting or declining overrides any earlier automatic answer the other
  // way, so the last rule that speaks decides.
  void Accept() {
    p_.PenaltyDecision = "A"sv;
    p_.PenaltyAutoDeclined = false;
  }
  void Decline() {
    p_.PenaltyDecision = "D"sv;
    p_.PenaltyAutoAccepted = false;
  }
  void AutoAccept() {
    Accept();
    p_.PenaltyAutoAccepted = true;
  }
  void AutoDecline() {
    Decline();
    p_.PenaltyAutoDeclined = true;
  }

  // One draw of the foul; false when it does not fit the play.
  bool DrawFoul() {
    ClearPenaltyFlags(g_);
    // Three in ten fall on the line, three on the linebackers, four on the secondary. The pick
    // survives for a forced roughing of the passer without a hurrier; the plain offside below
    // names the line candidate afresh.
    const int who = d_.Roll(10);
    if (who <= 3)
      BlameLine();
    else if (who <= 6)
      BlameLinebacker();
    else
      BlameSecondary();

    if (!ForcedFoul()) {
      PlainOffside();
      OffsideCulpritChanges();
      if (RunOrPass() || kind_ == kPlayKindExtraPoint) {
        if (!TableFoul()) return false;
      }
      FoulOfThePlayKind();
    }
    // On a kicking play a foul worth exactly the yards to go would leave the
    // kicking team's choice without meaning.
    return !(kind_ > kPlayKindPass && p_.PenaltyYards == s_.YardsToGo);
  }

  void PlainOffside() {
    Foul("Offside", 5, false, false);
    BlameLine();
  }

  // Fouls the play itself produced; true when one applied.
  bool ForcedFoul() {
    const std::string& key = p_.ForcedFoul;
    auto& tallies = env_.program.penaltyTallies;
    if (key == "FACEMASK TACKLE"sv && RunOrPass()) {
      Foul("Grabbing The Facemask", kPersonalFoulYards, true, true);
      BlameTackler();
      // The later draw wins. Gains of 11 yards or more pass the long-gain test at any roll, as the
      // threshold is 6 to 10.
      if (d_.Roll(7) == 1) BlameLinebacker();
      if (d_.Roll(3) == 1) BlameSecondary();
      const bool coin = d_.Roll(2) == 1;
      const bool longGain = r_.PlayYards > d_.Roll(5) + 5;
      if (coin && longGain) BlameSecondary();
      return true;
    }
    if (key == "LATE HIT ON QB"sv && kind_ == kPlayKindPass) {
      Foul("Roughing The Passer", kPersonalFoulYards, true, true);
      // Without a hurrier on record the default culprit stands.
      if (r_.Hurrier != 0) {
        Blame(r_.Hurrier, g_.marks.HurrierName.empty() ? LastNameOf(g_.Defense(), r_.Hurrier) : g_.marks.HurrierName);
      }
      ++tallies.RoughingPasserTally;
      return true;
    }
    if (key == "INTERFERENCE"sv && r_.PassResult == "X"sv) {
      p_.DownNotCounted = false;
      Foul("Pass Interference", InterferenceYards(), true, false);
      BlameCoverMan();
      p_.PenaltyAutoAccepted = true;
      return true;
    }
    if (key == "ENCROACHMENT"sv && RunOrPass()) {
      Foul("Encroachment", 5, false, false);
      BlameLine();
      ++tallies.EncroachmentTally;
      const bool coin = d_.Roll(3) == 1;
      if (g_.defense.BlitzerCount > 0 && coin && !BlitzDelayed()) LinebackerRule(Blitzes(c_.LinebackerFoulCandidate));
      return true;
    }
    return false;
  }

  // A blitzing defender is the likelier one to have jumped.
  void OffsideCulpritChanges() {
    const PlaySide& defence = g_.Defense();
    const int back = c_.SecondaryFoulCandidate;
    const bool corner = OnRoster(defence, back) && TrimBlanks(defence.players[back].player.defensePosition) == "CB"sv;
    if (d_.Roll(3) == 1 && !BlitzDelayed() && corner && !g_.defense.CoverageDepth.Is("LOOSE")) BlameSecondary();
    LinebackerRule(Blitzes(c_.LinebackerFoulCandidate) && !BlitzDelayed());
    // For a blitzing back the three draws add up: they blame him in 2 of 10 cases with tendency
    // "+", 6 of 10 with neither mark and 8 of 10 with "-", apart from the corner rule above.
    if (Blitzes(back) && !BlitzDelayed()) {
      const std::string tendency = TendencyOf(defence, back);
      if (d_.Roll(5) == 1) BlameSecondary();
      if (d_.Roll(2) == 1 && tendency != "+"sv) BlameSecondary();
      if (d_.Roll(2) == 1 && tendency == "-"sv) BlameSecondary();
    }
  }

  // firstPart guards the one-in-five draw alone. For a blitzing linebacker, "-" then puts the
  // blame on him in any case, no mark does so in half the cases, and "+" adds nothing to that
  // first draw.
  void LinebackerRule(bool firstPart) {
    if (firstPart && d_.Roll(5) == 1) BlameLinebacker();
    const int backer = c_.LinebackerFoulCandidate;
    if (Blitzes(backer)) {
      const std::string tendency = TendencyOf(g_.Defense(), backer);
      if (d_.Roll(2) == 1 && tendency != "+"sv) BlameLinebacker();
      if (tendency == "-"sv) BlameLinebacker();
    }
  }

  // The table of fouls on runs, passes and extra-point kicks; false when the
  // draw must be redrawn.
  bool TableFoul() {
    // Out of 100, 1 is too many men, 2 tripping, 3 to 20 a facemask and 21 to personalTop a
    // personal foul. Anything higher leaves the offside and the culprit already set.
    const int roll = d_.Roll(100);
    const bool celebrations = p_.CelebrationMoment == 1 && env_.rules.PenaltyRuleCelebration == 1;
    const int personalTop = celebrations ? 40 + kind_ * 5 : 40;
    if (roll == 1) {
      std::string text("12 Men On The Field"sv);
      if (d_.Roll(100) == 1) text = "13 Men On The Field"sv;
      if (d_.Roll(1000) == 1) text = "14 Men On The Field"sv;
      Foul(text, 5, false, false);
      SetTeamCulprit(g_);
    } else if (roll == 2) {
      Foul("Tripping", 10, true, true);
    } else if (roll <= 20) {
      return Facemask();
    } else if (roll <= personalTop) {
      PersonalFoul();
    }
    return true;
  }

  bool Facemask() {
    // Option 0 has no facemask foul and forces a redraw, 1 allows the 5-yard form, 2 the twisting
    // text before 2005, 3 both. The 5-yard draw comes second and wins over twisting.
    const int option = env_.rules.PenaltyRuleFacemask;
    if (option == 0) return false;
    std::string text("Grabbing the Facemask"sv);
    int yards = kPersonalFoulYards;
    if (d_.Roll(10) == 1 && env_.rules.RulesYear < 2005 && (option == 2 || option == 3))
      text = "Twisting The Facemask"sv;
    if (d_.Roll(10) <= 2 && (option == 1 || option == 3)) {
      text = "Grabbing the Facemask"sv;
      yards = 5;
    }
    Foul(text, yards, true, true);
    // With the later draw winning, the secondary takes 20 in 100, the linebacker 8 and the tackler
    // 72.
    BlameTackler();
    if (d_.Roll(10) == 1) BlameLinebacker();
    if (d_.Roll(5) == 1) BlameSecondary();
    return true;
  }

  void PersonalFoul() {
    std::string text("Personal Foul"sv);
    if (d_.Roll(5) == 1) text = "Unnecessary Roughness"sv;
    if (d_.Roll(50) == 1) text = "Piling On"sv;
    BlameTackler();
    // In a third of the cases someone else is blamed: out of ten, one goes to the line, two to the
    // linebacker and seven to the secondary.
    if (d_.Roll(3) == 1) {
      const int who = d_.Roll(10);
      if (who == 1)
        BlameLine();
      else if (who <= 3)
        BlameLinebacker();
      else
        BlameSecondary();
    }
    const bool collar = d_.Roll(20) == 1;
    if (env_.rules.PenaltyRuleHorseCollar == 1 && collar && r_.PassResult != "I"sv && r_.PassResult != "X"sv &&
        kind_ < kPlayKindKickoff) {
      text = "Horse Collar Tackle"sv;
      BlameTackler();
    }
    const bool coin = d_.Roll(2) == 1;
    if (p_.CelebrationMoment == 1 && env_.rules.PenaltyRuleCelebration == 1 && !s_.TouchdownFlag &&
        r_.FumbleState == "N"sv && RunOrPass() && coin && g_.drive.FightFlag == 0 && p_.ForcedFoul.empty() &&
        !p_.DownNotCounted) {
      // The play must have gone well for the defence: a sack, a loss reaching a floor of 1 to 3
      // yards, or a broken-up pass reaching a depth of 21 to 30. A loss of 2 qualifies when
      // lossFloor is 1 or 2.
      const int lossFloor = d_.Roll(3);
      const int depthFloor = d_.Roll(10) + 20;
      const bool deepBreakup = r_.PassResult == "X"sv && r_.PassBrokenUp == 1 && g_.matchups.PassDepth >= depthFloor;
      if (r_.PlayYards <= -lossFloor || r_.PassResult == "S"sv || deepBreakup) {
        text = d_.Roll(4) == 1 ? "Taunting" : "Excessive Celebration";
        BlameTackler();
      }
    }
    Foul(text, kPersonalFoulYards, true, true);
  }

  void FoulOfThePlayKind() {
    switch (kind_) {
      case kPlayKindRun: {
        const bool holding = d_.Roll(100) == 1;
        if (holding && env_.rules.RulesYear > 2005) {
          // Wipes what the table set before the new foul is written; under rules up to 2005 the
          // table's foul stays in place.
          ClearPenaltyFlags(g_);
          Foul("Holding", 5, true, false);
          BlameLine();
        }
        break;
      }
      case kPlayKindPass:
        CoverageFoul();
        break;
      case kPlayKindPunt: {
        // With a block called, seven draws in ten qualify; on any punt one in fifty does. A
        // blocked kick is exempt.
        const bool blockTry = d_.Roll(10) < 8 && g_.kick.PuntReturnChoice == "BLOCK"sv;
        const bool rare = d_.Roll(50) == 1;
        if ((blockTry || rare) && g_.kick.KickOutcome != "BK"sv) {
          ClearPenaltyFlags(g_);
          KickerFoul(d_.Roll(100) <= 50);
        }
        break;
      }
      case kPlayKindFieldGoal: {
        // Three kicks in a hundred, good or missed, draw a foul, and a fifth of those are
        // roughing.
        const bool drawn = d_.Roll(100) <= 3;
        if ((g_.kick.KickResult == "M"sv || GoodFieldGoal()) && drawn) {
          ClearPenaltyFlags(g_);
          KickerFoul(d_.Roll(10) <= 2);
        }
        break;
      }
      default:
        break;
    }
  }

  void KickerFoul(bool roughing) {
    if (roughing)
      Foul("Roughing The Kicker", kPersonalFoulYards, true, false);
    else
      Foul("Running Into Kicker", 5, false, false);
  }

  // The label of the target's slot in the offence's formation, empty when he
  // is not in it.
  std::string_view TargetLabel() const {
    const PlaySide& offence = g_.Offense();
    const int formation = std::clamp(g_.offense.OffenseFormation, 1, kOffenseFormationCount);
    // The players come from the formation as called, their labels from the effective one; the slot
    // number k ties the two together.
    const int labelFormation = EffectiveOffenseFormationOf(offence, formation);
    const FormationLineup& lineup = offence.offenseLineups[formation];
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      // An empty slot is skipped, or a ball carrier of 0 would match it.
      if (lineup[k] != 0 && lineup[k] == g_.offense.BallCarrier)
        return kFormationTables.offenseSlotPositions[labelFormation][k];
    }
    return {};
  }

  void CoverageFoul() {
    const std::string& result = r_.PassResult;
    // Per cent chance that the table's foul gives way to a coverage foul. At 0 the draw below is
    // still made but can never pass.
    int chance = 0;
    if (result == "C"sv)
      chance = 5;
    else if (result == "I"sv)
      chance = 35;
    else if (result == "X"sv || result == "S"sv)
      chance = 50;
    const CallWord& call = g_.offense.OffensivePlayCall;
    if (r_.PassBrokenUp == 1 || r_.BattedAtLine || call.Is("SCREEN") || g_.offense.PassRoute.Is("SHOVEL")) chance = 0;
    if (d_.Roll(100) > chance) return;

    ClearPenaltyFlags(g_);
    const bool deep = call.Is("LONG") || call.Is("BOMB");
    const bool notWide = TargetLabel() != "WR"sv;
    const int depth = g_.matchups.PassDepth;
    const int who = d_.Roll(10);
    // Outside man coverage a short pass gives the linebacker 1 in 10, the secondary 7 and the
    // cover man 2; a deep one gives the secondary 6 and the cover man 4. In man coverage the
    // shares are 1, 4 and 5, then 3 and 7.
    if (!g_.defense.CoverageKind.Is("MAN")) {
      if (!deep) {
        if (who == 1)
          BlameLinebacker();
        else if (who <= 8)
          BlameSecondary();
        else
          BlameCoverMan();
      } else if (who <= 6) {
        BlameSecondary();
      } else {
        BlameCoverMan();
      }
      // The threshold is 8 to 12 yards and must be beaten; in the man branch it is 6 to 10 and
      // need only be reached.
      const int floor = d_.Roll(5) + 7;
      const bool coin = d_.Roll(2) == 1;
      if (notWide && depth > floor && coin) BlameSecondary();
    } else {
      if (!deep) {
        if (who == 1)
          BlameLinebacker();
        else if (who <= 5)
          BlameSecondary();
        else
          BlameCoverMan();
      } else if (who <= 3) {
        BlameSecondary();
      } else {
        BlameCoverMan();
      }
      const int floor = d_.Roll(5) + 5;
      const bool coin = d_.Roll(2) == 1;
      if (notWide && depth >= floor && coin) BlameSecondary();
    }
    // Overrules the picks above, and fills in a culprit when they left none.
    if (p_.CoverManFoul == 1 || p_.PenalizedPlayer == 0) BlameCoverMan();

    if (d_.Roll(100) <= 45 && result != "S"sv) {
      Foul("Pass Interference", InterferenceYards(), true, false);
    } else {
      const bool contact = d_.Roll(3) == 1;
      const bool illegalContact = contact && env_.rules.PenaltyRuleIllegalContact == 1 && !r_.ExtraPocketTime;
      Foul(illegalContact ? "Illegal Contact" : "Holding", 5, true, false);
    }
  }

  int InterferenceYards() {
    const int depth = g_.matchups.PassDepth;
    int yards = depth;
    // With this rule on, an incomplete pass 32 yards deep costs 15 and one 3 yards deep costs 5.
    // With it off the first costs 32, or 19 from the 20. The limit by the spot comes last so that
    // the 5-yard floor cannot carry the ball into the end zone.
    if (env_.rules.PenaltyRuleDefenseInterference == 1 && !(r_.PassResult == "C"sv && depth != 0)) yards = 15;
    yards = std::min(yards, depth);
    yards = std::max(yards, 5);
    yards = std::min(yards, s_.BallSpot - 1);
    ++env_.program.penaltyTallies.InterferenceTally;
    return yards;
  }

  void Fight() {
    if (g_.drive.FightFlag == 1) {
      Foul("Personal Foul", kPersonalFoulYards, true, true);
      Blame(g_.drive.FightPlayer, LastNameOf(g_.Defense(), g_.drive.FightPlayer));
    }
    if (foul_ == "Personal Foul"sv) ++env_.program.penaltyTallies.PersonalFoulTally;
  }

  void ChooseKickoffEnforcement() {
    const int yards = p_.PenaltyYards;
    const bool roughness = foul_.starts_with("Personal Foul") || foul_.starts_with("Unnecessary Roughness") ||
                           foul_.starts_with("Roughing");
    // The score stands and the yards wait for the kickoff, provided more than 30 seconds remain
    // and neither an interception nor a defensive recovery is involved.
    if (yards == kPersonalFoulYards && roughness && s_.TouchdownFlag && kind_ < kPlayKindKickoff &&
        env_.rules.PenaltyFrequency != 0 && env_.rules.TouchdownFoulOnKickoff != 0 && s_.ClockSeconds > 30 &&
        r_.PassResult != "I"sv && r_.FumbleState != "D"sv) {
      g_.period.PenaltyOnKickoff = 1;
      g_.period.KickoffPenaltyYards = yards;
    }
    // The kicking team may take this one now or on the kickoff; the yards go
    // to the kickoff only once it chooses so (see ReadAnswer).
    fieldGoalChoice_ = kind_ == kPlayKindFieldGoal && GoodFieldGoal() && yards == kPersonalFoulYards &&
                       env_.rules.FieldGoalFoulOption != 0;
  }

  // Before the fourth quarter this is one full quarter, not the true remainder; with 15-minute
  // quarters it gives 900, well above the limits it is compared with.
  int SecondsLeftInGame() const { return s_.Quarter >= 4 ? s_.ClockSeconds : env_.rules.QuarterMinutes * 60; }

  void SettleYardsAndAnswers() {
    // Comes first because the rules below weigh the gain against the enforced yards, not the
    // nominal ones.
    EnforceYards();
    const int yards = p_.PenaltyYards;
    const int gain = r_.PlayYards;
    const int toGo = s_.YardsToGo;
    const std::string& text = p_.PenaltyCallText;

    if (text == "Pass Interference-Defense"sv) {
      if (gain < yards) AutoAccept();
      if (r_.PassResult == "C"sv && gain > toGo && gain >= yards) {
        p_.AutomaticFirstDown = false;
        AutoDecline();
      }
    }
    if (text == "Holding-Defense"sv) {
      if (gain < yards || gain < toGo) AutoAccept();
      if (gain >= toGo && gain >= yards) AutoDecline();
    }
    if (GoodFieldGoal() && ComputerOffence() && SecondsLeftInGame() > 60) AutoDecline();
    if (p_.PenaltyAddedToPlay && !GoodFieldGoal()) AutoAccept();
    if (ComputerOffence()) ComputerOffenceAnswer();
    // A human coach whose kick was good decides for himself, so the automatic answers are
    // withdrawn.
    if (GoodFieldGoal() && !ComputerOffence()) {
      p_.PenaltyAutoAccepted = false;
      p_.PenaltyAutoDeclined = false;
    }
    if (r_.PassResult == "I"sv) AutoAccept();

    const std::string& fumble = r_.FumbleState;
    const bool touchdown = s_.TouchdownFlag;
    if (fumble == "O"sv && touchdown) Decline();
    // A touchdown on an interception belongs to the defence, so the foul is taken to wipe it out;
    // the offence's own touchdown is kept.
    if (fumble == "N"sv && touchdown) {
      if (r_.PassResult == "I"sv)
        AutoAccept();
      else
        Decline();
    }
    if (fumble == "D"sv) AutoAccept();

    if (kind_ == kPlayKindPunt) PuntAnswer();
  }

  // The yards as enforced: half the distance to the goal, from the end of the
  // play when they are added to it.
  void EnforceYards() {
    int yards = p_.PenaltyYards;
    // A good field goal with a choice open keeps its full yards here; ReadAnswer cuts them if the
    // foul is enforced now.
    if (!fieldGoalChoice_) {
      if (!p_.PenaltyAddedToPlay) {
        yards = HalfDistanceTowardDefenseGoal(yards, s_.BallSpot);
      } else {
        // From the 40 a gain of 22 ends at the 18, and a 15-yard foul becomes HalfOf(18) = 9. A
        // loss counts from the old spot, matching ApplyDecision, which sets such a play's yards to
        // 0.
        const int end = r_.PlayYards < 0 ? s_.BallSpot : s_.BallSpot - r_.PlayYards;
        if ((yards == 15 && end < 30) || (yards == 10 && end < 20) || (yards == 5 && end < 10)) yards = HalfOf(end);
        if (end - yards < 1) yards = 0;
      }
    }
    if (s_.BallSpot == 1) yards = 0;
    p_.PenaltyYards = yards;
  }

  void ComputerOffenceAnswer() {
    const int yards = p_.PenaltyYards;
    const int gain = r_.PlayYards;
    const int toGo = s_.YardsToGo;
    const bool added = p_.PenaltyAddedToPlay;
    const bool firstDown = p_.AutomaticFirstDown;

    if (gain < toGo) {
      Accept();
      if (s_.Down == 1 && toGo >= 20 && yards == 5 && gain > 11) AutoDecline();
      if (added || firstDown) AutoAccept();
    }
    if (yards < gain) {
      AutoDecline();
      if (s_.Down == 3 && gain < toGo) AutoAccept();
    }
    if (gain < toGo && (gain - yards <= 2 || (toGo - gain > 4 && gain < 3 * yards))) AutoAccept();
    if (firstDown && yards < toGo) AutoAccept();
    if (yards >= gain) AutoAccept();
    // Can take back earlier answers: a 5-yard offside against a gain of 7 on second and 10 is
    // accepted, declined and accepted again above, and ends declined here.
    if (yards < gain && !added) Decline();
    if (p_.PenaltyCallText == "Pass Interference-Defense"sv && r_.PassResult == "C"sv && gain > toGo) {
      p_.AutomaticFirstDown = false;
      AutoDecline();
    }
    const BySide<int>& score = s_.Score;
    // Behind with under two minutes left, a failed fourth down would hand over the ball, so even a
    // small foul is taken.
    if (s_.Down == 4 && RunOrPass() && !p_.AutomaticFirstDown && gain < toGo &&
        score[s_.OffenseSide] < score[s_.DefenseSide] && s_.Quarter == 4 && s_.ClockSeconds < 120)
      AutoAccept();
    if (p_.PenaltyAutoAccepted && !added && RunOrPass() && gain > toGo && gain > yards) AutoDecline();
    if (GoodFieldGoal()) FieldGoalAnswer();
  }

  // Points on the board against a fresh set of downs.
  void FieldGoalAnswer() {
    const int yards = p_.PenaltyYards;
    const int toGo = s_.YardsToGo;
    const bool firstDown = p_.AutomaticFirstDown;
    const int left = SecondsLeftInGame();
    const bool timeToUse = s_.Quarter < 4 || left > 90;
    // In the last three minutes an automatic first down is worth taking with more than 30 seconds
    // left; without one, yards short of the line are declined.
    if (left <= 180) {
      if (firstDown && left > 30) Accept();
      if (!firstDown && yards < toGo) Decline();
    } else {
      Decline();
      if (timeToUse && yards > toGo) Accept();
      if (firstDown && timeToUse) Accept();
    }
    if (s_.Quarter == 2 && s_.ClockSeconds < 30) Decline();
    if (!firstDown && yards < toGo && (left > 10 || s_.Quarter < 4)) Decline();
    if (g_.flow.ScoreMargin >= -3 && g_.flow.ScoreMargin <= 0) Decline();
    // An acceptance that survived the rules becomes automatic; overtime is tested afterwards and
    // keeps the points regardless.
    if (p_.PenaltyDecision == "A"sv) AutoAccept();
    if (s_.Quarter >= 5) Decline();
  }

  void PuntAnswer() {
    const bool defenceRecovered = r_.FumbleState == "D"sv;
    if (!defenceRecovered && (s_.TouchdownFlag || g_.kick.KickReturnYards > 15)) AutoAccept();
    if (!ComputerOffence()) return;
    const int yards = p_.PenaltyYards;
    if (yards < 6 && s_.YardsToGo > 5 && s_.BallSpot > 49) Decline();
    // Net yards count here: a kick of 48 less a return of 8 is 40, under 45, so the foul is taken
    // and may overturn the decline before it.
    if (g_.kick.KickDistance - g_.kick.KickReturnYards < 45) Accept();
    if (defenceRecovered) Decline();
    if (yards >= s_.YardsToGo && r_.FumbleState == "N"sv) Accept();
  }

  void Offset() {
    p_.PenaltyName = "Offsetting Penalties"sv;
    p_.PenaltyYards = 0;
    // With PenaltyOnKickoff unset, this leads ApplyDecision into its accepting part with 0 yards,
    // and the cleared PenaltyAddedToPlay makes it wipe out the play rather than add to it.
    AutoAccept();
    p_.PenaltyAccepted = false;
    s_.TouchdownFlag = false;
    p_.PlayCounts = false;
    p_.LossOfDown = false;
    p_.AutomaticFirstDown = false;
    p_.PenaltyAddedToPlay = false;
  }

  void SendToKickoff() {
    p_.PenaltyAssessedOnKickoff = true;
    // The automatic flag goes, but ReadAnswer still writes the "A" because
    // PenaltyAssessedOnKickoff is set.
    p_.PenaltyAutoAccepted = false;
  }

  void ReadAnswer() {
    if (g_.period.PenaltyOnKickoff == 1 && kind_ < kPlayKindFieldGoal) SendToKickoff();
    const bool accepted = IsAcceptAnswer(p_.PenaltyDecision) || p_.PenaltyAutoAccepted;
    // A declined foul on a good field goal leaves the kick and the next
    // kickoff as they were; an accepted one is taken on the kickoff when the
    // kicking team chose so, and otherwise now, from where the ball was.
    if (fieldGoalChoice_ && accepted) {
      if (p_.FieldGoalFoulOption == 2) {
        g_.period.PenaltyOnKickoff = 1;
        g_.period.KickoffPenaltyYards = p_.PenaltyYards;
        SendToKickoff();
      } else {
        p_.PenaltyYards = s_.BallSpot == 1 ? 0 : HalfDistanceTowardDefenseGoal(p_.PenaltyYards, s_.BallSpot);
      }
    }
    if (p_.PenaltyAssessedOnKickoff || p_.PenaltyAutoAccepted) p_.PenaltyDecision = "A"sv;
  }

  void ApplyDecision() {
    if (IsDeclineAnswer(p_.PenaltyDecision)) {
      p_.AutomaticFirstDown = false;
      p_.PenaltyYards = 0;
      return;
    }
    if (!IsAcceptAnswer(p_.PenaltyDecision)) return;

    ChargeSide(g_, s_.DefenseSide, p_.PenaltyYards);
    // Counted before the test for the drive's first play, and taken back below when an added foul
    // wipes out the play.
    ++s_.DrivePlays;
    g_.flow.DriveYards += p_.PenaltyYards;
    if (s_.DrivePlays == 1) OpenDriveLine(g_);

    // The play keeps its result; the yards live on in KickoffPenaltyYards.
    if (p_.PenaltyAssessedOnKickoff) {
      p_.PenaltyAddedToPlay = false;
      p_.PlayCounts = true;
      p_.PenaltyAccepted = false;
      p_.PenaltyYards = 0;
      return;
    }
    g_.kick.KickDistance = 0;
    g_.kick.KickReturnYards = 0;
    p_.PenaltyAccepted = true;
    g_.snap.SafetyFlag = false;
    s_.TouchdownFlag = false;
    // A defensive recovery is undone before PlayYards is tested below, so an added foul is then
    // treated as one on a play without gain.
    if (r_.FumbleState == "D"sv) {
      SetLetterMark(r_.FumbleState, 'N');
      r_.FumbleReturnYards = 0;
      r_.PlayYards = 0;
    }
    if (r_.PassResult == "I"sv) {
      p_.PlayCounts = false;
      r_.PassResult = " "sv;
    }
    if (p_.PenaltyAddedToPlay) {
      // A gain stands and the foul is added to it; a play without gain is wiped out and the foul
      // runs from the old spot.
      if (r_.PlayYards > 0) {
        p_.PlayCounts = true;
      } else {
        p_.PlayCounts = false;
        r_.PlayYards = 0;
        r_.PassResult = "N"sv;
        SetLetterMark(r_.FumbleState, 'N');
        --s_.DrivePlays;
      }
    } else {
      r_.PlayYards = 0;
      p_.PlayCounts = false;
      r_.PassResult = " "sv;
      SetLetterMark(r_.FumbleState, 'N');
    }
  }

  Game& g_;
  GameEnvironment& env_;
  FormulaDraws& d_;
  PenaltyState& p_;
  FoulCandidates& c_;
  PlayResult& r_;
  GameSituation& s_;
  const int kind_;
  std::string foul_;
  bool fieldGoalChoice_ = false;
};

}  // namespace

void PickDefensivePenalty(Game& game, GameEnvironment& env) { DefensiveFoulPicker(game, env).Pick(); }

}  // namespace fb
