/*
 * Puts a drawn foul to the coach who may accept or decline it, and supplies the pickers' helpers
 * for naming, charging and measuring fouls. ShowRefereeDecision copies the foul state into a
 * question, shows it as a notice when a computer decides, and otherwise writes the host's answer
 * back to game.penalty as "A" or "D". A culprit must be set before NameFoul runs, because the
 * foul's name is built from the stored player name. BallSpot counts the yards to the defence's
 * goal, which is why the two half-distance functions measure differently.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/GameNotices.h"
#include "engine/penalties/PenaltyResolution.h"

namespace fb {

using namespace std::string_view_literals;
namespace {

constexpr int kMidfield = 50;

// Halves round up: 7 gives 4, and 1 gives 1.
int HalfOf(int distance) { return static_cast<int>(std::floor(distance / 2.0 + 0.5)); }

bool AnyHumanCoach(const Game& game) {
  return game.situation.CoachControl[1] == 'H' || game.situation.CoachControl[2] == 'H';
}

std::string SituationLine(const Game& game) {
  const GameSituation& s = game.situation;
  // Mirrors the far half into ordinary field numbers: a spot of 70 shows as 30, while 50 stays 50.
  const int ballOn = s.BallSpot > kMidfield ? 100 - s.BallSpot : s.BallSpot;
  return "Down: " + std::to_string(s.Down) + "  To Go: " + std::to_string(s.YardsToGo) +
         "  Ball On: " + std::to_string(ballOn) + "  Play Gain: " + std::to_string(game.result.PlayYards);
}

}  // namespace

void ResetRefereeValues(Game& game) {
  PenaltyState& p = game.penalty;
  p.FlagAllowed = 1;
  p.LateHitSeen = 0;
  p.FacemaskSeen = 0;
  p.InterferenceDefenderNamed = 0;
}

void ClearPenaltyFlags(Game& game) {
  PenaltyState& p = game.penalty;
  p.PenaltyAutoDeclined = false;
  p.PenaltyAccepted = false;
  p.PenaltyAddedToPlay = false;
  p.LossOfDown = false;
  p.AutomaticFirstDown = false;
  p.PenaltyAutoAccepted = false;
  p.PenaltyAssessedOnKickoff = false;
  // The one flag raised instead of lowered: the play stands unless the picker says otherwise.
  p.PlayCounts = true;
}

void ShowRefereeDecision(Game& game, GameEnvironment& env) {
  // With a person on either side the function goes on even in instant mode, since that person may
  // have to answer.
  if (game.modes.InstantMode && !AnyHumanCoach(game)) return;
  PenaltyState& p = game.penalty;
  PenaltyQuestion question;
  question.side = p.PenaltyDecisionSide;
  question.situation = SituationLine(game);
  question.penaltyName = p.PenaltyName;
  question.penaltyYards = std::abs(p.PenaltyYards);
  question.lossOfDown = p.LossOfDown;
  question.addedToPlay = p.PenaltyAddedToPlay;
  question.automaticFirstDown = p.AutomaticFirstDown;
  question.autoAccepted = p.PenaltyAutoAccepted;
  question.autoDeclined = p.PenaltyAutoDeclined;
  // NameFoul puts a hyphen in every name it builds, so this text matches only when PenaltyName was
  // written directly.
  question.offsetting = p.PenaltyName == "Offsetting Penalties"sv;
  question.onKickoff = game.period.PenaltyOnKickoff == 1;
  question.safety = p.SafetyByPenalty == 1;

  // A computer coach's answer is the picker's, whether anyone watches or
  // not: watching a game never changes what happens in it. Whoever watches
  // still sees the referee.
  const int decider = p.PenaltyDecisionSide;
  // The range test guards the CoachControl index. A side outside 1 and 2 is not treated as a
  // computer and goes on to the host.
  if ((decider == 1 || decider == 2) && game.situation.CoachControl[decider] == 'C') {
    if (GameNotices* notices = NoticesOf(env.host); notices != nullptr && !game.modes.InstantMode)
      notices->ShowPenaltyNotice(game, question);
    return;
  }

  // Stays null when no choice is offered, so an option number in the answer is then ignored.
  int* option = nullptr;
  const int kind = game.result.PlayKind;
  if (kind == kPlayKindPunt) {
    // A value above 0 signals that the choice is open. An automatic ruling leaves nothing to
    // choose, so the options are withheld.
    if (p.PuntFoulOption > 0 && !p.PenaltyAutoDeclined && !p.PenaltyAutoAccepted) {
      question.acceptOptions = {"Punt Again", "Assess On Next Play"};
      question.preselectedOption = 2;
      option = &p.PuntFoulOption;
    }
  } else if (kind == kPlayKindFieldGoal) {
    p.FieldGoalFoulOption = 0;
    // The yards are compared with their sign, so an offensive foul of -15 does not get this
    // choice.
    if (p.PenaltyYards == 15 && game.kick.KickResult == "G"sv && env.rules.FieldGoalFoulOption != 0) {
      question.acceptOptions = {"Assess Now", "Assess On Kickoff"};
      question.preselectedOption = 2;
      // Stored before the question is asked, so an answer without a valid option keeps "Assess On
      // Kickoff".
      p.FieldGoalFoulOption = 2;
      option = &p.FieldGoalFoulOption;
    }
  }

  const PenaltyAnswer answer = env.host.DecidePenalty(game, question);
  // An automatic ruling beats the coach: accepting an auto-declined foul still stores "D", and
  // declining an auto-accepted one still stores "A".
  if (answer.accept)
    p.PenaltyDecision = p.PenaltyAutoDeclined ? "D"sv : "A"sv;
  else
    p.PenaltyDecision = p.PenaltyAutoAccepted ? "A"sv : "D"sv;
  if (option && answer.option >= 1 && answer.option <= static_cast<int>(question.acceptOptions.size()))
    *option = answer.option;
}

void SetCulprit(Game& game, int player, std::string name) {
  game.penalty.PenalizedPlayer = player;
  game.penalty.PenalizedPlayerName = std::move(name);
}

void SetTeamCulprit(Game& game) { SetCulprit(game, 0, "Team"); }

// Both texts are written in place: the strings keep their room from flag to
// flag, where a built name took two blocks from the heap each time.
void NameFoul(Game& game, std::string_view text) {
  PenaltyState& p = game.penalty;
  p.PenaltyCallText.assign(text);
  std::string& name = p.PenaltyName;
  name.assign(p.PenalizedPlayerName);
  name += '-';
  name += p.PenaltyCallText;
}

void ChargeSide(Game& game, int side, int yards) {
  game.tables.PenaltiesBySide.at(side) += 1;
  game.tables.PenaltyYardsBySide.at(side) += std::abs(yards);
}

bool IsAcceptAnswer(std::string_view decision) { return decision == "A"sv || decision == "a"sv || decision == "1"sv; }
bool IsDeclineAnswer(std::string_view decision) { return decision == "D"sv || decision == "d"sv || decision == "2"sv; }

// Example: -10 at spot 85 leaves 15 yards to the offence's goal, under the limit of 20, so it
// becomes -8. At spot 80 the distance is exactly 20 and the full -10 stands.
int HalfDistanceTowardOffenseGoal(int yards, int ballSpot) {
  const int distance = 100 - ballSpot;
  const int size = std::abs(yards);
  if ((size == 15 && distance < 30) || (size == 10 && distance < 20) || (size == 5 && distance < 10))
    yards = -HalfOf(distance);
  // Catches sizes other than 5, 10 and 15: -12 with 10 yards left becomes -5.
  if (std::abs(yards) >= distance) yards = -HalfOf(distance);
  // With one yard left, rounding up would take that whole yard and put the ball on the goal line,
  // so nothing is enforced.
  if (ballSpot > 98) yards = 0;
  return yards;
}

int HalfDistanceTowardDefenseGoal(int yards, int ballSpot) {
  // Example: 15 yards at spot 25 become 13, while at spot 30 the full 15 are kept.
  if ((yards == 15 && ballSpot < 30) || (yards == 10 && ballSpot < 20) || (yards == 5 && ballSpot < 10))
    yards = HalfOf(ballSpot);
  if (ballSpot - yards < 1) yards = 1;
  return yards;
}

}  // namespace fb
