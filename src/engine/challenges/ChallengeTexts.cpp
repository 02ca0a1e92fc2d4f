/*
 * Puts a replay challenge into words, changing nothing in the game. ChallengeSceneOf copies what
 * the texts need into a ChallengeScene, and the other functions read only that copy. Before the
 * review, the caption and the question come from it; afterwards ChallengeRulingOf builds the
 * verdict's text and clip names side by side, by the kind of call. A won review may have changed
 * the play's yards, so the ruling needs a scene taken after the review.
 */
#include "engine/challenges/ChallengeTexts.h"

#include <string_view>

#include "engine/Game.h"
#include "engine/challenges/ChallengeAssessment.h"
#include "engine/stats/GameRecords.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Stored texts are blank-padded; the windows show them trimmed.
std::string ChallengeTrimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// The number at the end picks a recorded variant: stem "Incomplete" with a draw of 1 gives
// "FBReplay-Incomplete1.mp3". Each call takes one draw.
std::string ChallengeClip(std::string_view stem, FormulaDraws& draws) {
  return "FBReplay-" + std::string(stem) + std::to_string(draws.Roll(2)) + ".mp3";
}

// Takes the down just played and names the one after it, so 1 gives "Second down." Callers deal
// with a fourth down first, because the default branch would announce another fourth down.
std::string ChallengeNextDown(int down) {
  switch (down) {
    case 1:
      return "Second down.";
    case 2:
      return "Third down.";
    default:
      return "Fourth down.";
  }
}

// The question's lead and the ruling it challenges, as "<lead><team>
// challenge <ruling>?" or "<lead><team> is challenging <ruling>."
struct ChallengeWording {
  // Either empty or a whole sentence ending in a blank, since the team's name is appended directly
  // to it.
  std::string lead;
  std::string ruling;
};

// Whatever matches no kind falls through to the ball-spot wording. That includes the not-trapped
// and not-dropped catches, for which ChallengeQuestionText writes its own sentences and leaves
// this result unused.
ChallengeWording ChallengeWordingOf(const ChallengeScene& s) {
  const std::string& k = s.kind;
  if (k == kPossibleInterceptionChallenge)
    return {s.defender + " may have intercepted the pass. ", "the ruling of an incomplete pass"};
  if (k == kInterceptionTrappedChallenge)
    return {"The pass may have touched the ground before being secured by " + s.defender + ". ",
            "the ruling of an intercepted pass"};
  if (k == kCatchTrappedChallenge)
    return {"The pass may have touched the ground before being secured by " + s.carrier + ". ",
            "the ruling of a completed pass"};
  if (k == kShortOfTouchdownChallenge)
    return {"The ball may have crossed the goal line. ", "the ruling that the ball was short of the endzone"};
  if (k == kBarelyTouchdownChallenge)
    return {"The ball may not have crossed the goal line. ", "the ruling of a touchdown"};
  if (k == kSackFumbleChallenge) return {s.passer + "'s arm may have been going forward. ", "the ruling of a fumble"};
  if (k == kFumbleLostChallenge) return {s.carrier + " may have been down by contact. ", "the ruling of a fumble"};
  return {"", "the spot of the ball"};
}

}  // namespace

ChallengeScene ChallengeSceneOf(const Game& game, const std::string& visitorName, const std::string& homeName) {
  const ChallengeState& ch = game.challenge;
  const GameSituation& s = game.situation;
  ChallengeScene scene;
  scene.kind = game.result.ChallengeKind;
  scene.side = ch.ChallengingSide;
  scene.offenseChallenged = ch.ChallengingSide == s.OffenseSide;
  // Side 1 is the visitor; every other value, 0 included, yields the home name.
  const auto nameOf = [&](int side) { return ChallengeTrimmed(side == 1 ? visitorName : homeName); };
  scene.team = nameOf(ch.ChallengingSide);
  scene.defendingTeam = nameOf(s.DefenseSide);
  scene.carrier = LastNameOf(game.Offense(), game.offense.BallCarrier);
  // For a possible interception this mark is filled by NameInterceptor in the outcome code, so the
  // name is right only once that has run.
  scene.defender = game.marks.DefenderName;
  scene.passer = LastNameOf(game.Offense(), game.snap.Passer);
  scene.passDepth = game.matchups.PassDepth;
  // The side indexes the per-side arrays, and a state no assessment has set holds 0. In that case
  // the scene keeps no challenges left and no computer challenger.
  if (ch.ChallengingSide == 1 || ch.ChallengingSide == 2) {
    scene.challengesLeft = s.ChallengesLeft[ch.ChallengingSide];
    scene.computerChallenger = s.CoachControl[ch.ChallengingSide] != 'H';
  }
  scene.boothReview = ch.BoothReview;
  scene.playYards = game.result.PlayYards;
  scene.ballSpot = s.BallSpot;
  scene.yardsToGo = s.YardsToGo;
  // Must still be the down of the challenged play: the ruling counts one on from it and treats 4
  // as the last.
  scene.down = s.Down;
  return scene;
}

std::string ChallengeCaption(const ChallengeScene& scene) {
  return scene.team + " has " + std::to_string(scene.challengesLeft) +
         (scene.challengesLeft == 1 ? " challenge remaining." : " challenges remaining.");
}

std::string ChallengeQuestionText(const ChallengeScene& scene) {
  // The booth's notice comes first because a booth review also carries a challenging side, which
  // would otherwise be reported as making the challenge.
  if (scene.boothReview) return "The replay booth is reviewing the last play, please wait..";
  const std::string& k = scene.kind;
  const ChallengeWording w = ChallengeWordingOf(scene);
  if (scene.computerChallenger) {
    if (k == kCatchNotTrappedChallenge || k == kCatchNotDroppedChallenge)
      return "The pass may have been caught by " + scene.carrier + ". " + scene.team +
             " is challenging the ruling of an incomplete pass. Please wait..";
    return w.lead + scene.team + " is challenging " + w.ruling + ". Please wait..";
  }
  if (k == kCatchNotTrappedChallenge || k == kCatchNotDroppedChallenge)
    return "The pass may have been caught by " + scene.carrier +
           ". Challenge the ruling of an incomplete pass? A completion will result in " +
           std::to_string(scene.passDepth) + " yards.";
  return w.lead + scene.team + " challenge " + w.ruling + "?";
}

// Text and stems are built together, and stem order is playing order. Without a zoom each stem
// costs one draw for its variant; a lost review takes one more for its opening clip, zoom or not.
ChallengeRuling ChallengeRulingOf(const ChallengeScene& scene, bool won, bool zoom, FormulaDraws& draws) {
  ChallengeRuling ruling;
  const std::string& k = scene.kind;
  std::vector<std::string> stems;
  std::string& text = ruling.text;
  if (won) {
    stems.push_back("UponFurtherReview");
    if (k == kPossibleInterceptionChallenge) {
      stems.insert(stems.end(), {"BallWasSecured", "Interception"});
      text = scene.defender + " secured the ball before it hit the ground. Interception. First down " +
             scene.defendingTeam + ". ";
    } else if (k == kInterceptionTrappedChallenge) {
      stems.insert(stems.end(), {"BallTouchedGround", "Incomplete"});
      text = "The pass touched the ground before being secured. The pass is incomplete. ";
    } else if (k == kCatchNotTrappedChallenge || k == kCatchNotDroppedChallenge) {
      stems.insert(stems.end(), {"BallWasSecured", "PassIsComplete"});
      text = "The receiver caught the ball. The pass is complete. ";
      // The won review has already capped the yards at the goal line: a pass 18 deep from the 12
      // leaves 12 yards, and 12 >= 12 adds the touchdown.
      if (scene.playYards >= scene.ballSpot) text += "Touchdown. ";
    } else if (k == kCatchTrappedChallenge) {
      stems.insert(stems.end(), {"BallTouchedGround", "Incomplete"});
      text = "The ball touched the ground. The pass is incomplete. ";
    } else if (k == kShortOfTouchdownChallenge) {
      stems.insert(stems.end(), {"BallCrossedThePlane", "Touchdown"});
      text = "The ball crossed the plane of the goal line. Touchdown. ";
    } else if (k == kBarelyTouchdownChallenge) {
      stems.push_back("RunnerStoppedShortOfEndZone");
      text = "The runner was stopped short of the endzone. ";
      if (scene.playYards > scene.yardsToGo)
        text += "First down. ";
      else if (scene.down >= 4)
        text += scene.defendingTeam + " takes over on downs. ";
      else
        text += ChallengeNextDown(scene.down) + " ";
    } else if (k == kFumbleLostChallenge) {
      stems.push_back("DownByContact");
      text = "The runner was down by contact. " + scene.team + " will retain possession. ";
    } else if (k == kSackFumbleChallenge) {
      stems.insert(stems.end(), {"PassersArmComingForward", "Incomplete"});
      // Only the ball spot is left here. A win favours whoever challenged, so the offence's win
      // means the marker was reached and the defence's that it was not.
      text = "The passer's arm was coming forward. Incomplete pass. ";
    } else if (scene.offenseChallenged) {
      stems.insert(stems.end(), {"RunnerReached1stDown", "1stDown"});
      text = "The runner reached the first down marker. ";
    } else {
      stems.push_back("RunnerStoppedShortOf1stDown");
      text = "The runner was short of the first down. ";
      // The defence is the challenger in this branch, so scene.team is the side that takes over.
      text += scene.down >= 4 ? scene.team + " takes over on downs." : ChallengeNextDown(scene.down);
    }
    if (!scene.boothReview && !zoom) {
      stems.push_back("NoTimeoutCharged");
      text += " " + scene.team + " will not be charged a timeout. ";
    }
  } else {
    stems.push_back(draws.Roll(2) == 1 ? "RulingStands" : "RulingConfirmed");
    text = "The ruling on the field stands. ";
    if (k == kShortOfTouchdownChallenge) {
      stems.push_back("RunnerStoppedShortOfEndZone");
    } else if (k == kCatchNotTrappedChallenge || k == kCatchNotDroppedChallenge ||
               k == kPossibleInterceptionChallenge) {
      stems.push_back("Incomplete");
      text += "Incomplete pass. ";
    } else if (k == kInterceptionTrappedChallenge) {
      stems.push_back("Interception");
      text += "Intercepted pass. ";
    } else if (k == kCatchTrappedChallenge) {
      stems.push_back("PassIsComplete");
      text += " The pass is complete. ";
      if (scene.playYards >= scene.ballSpot) text += "Touchdown. ";
    }
    // Unlike the won case this does not look at the zoom: the charge is announced in the text even
    // when no clip plays.
    if (!scene.boothReview) {
      stems.push_back("TimeoutCharged");
      text += scene.team + " will be charged a timeout.";
    }
  }
  // Clips are named last, after every stem is in place; during a zoom the list stays empty.
  if (!zoom)
    for (const std::string& stem : stems) ruling.clips.push_back(ChallengeClip(stem, draws));
  return ruling;
}

// Asks for the ruling with the zoom off, so a coach's won challenge keeps its sentence about the
// timeout, and drops the clips.
std::string ChallengeRulingText(const ChallengeScene& scene, bool won) {
  // The clips' draws choose sounds only, never words.
  LocalDraws draws(0);
  return ChallengeRulingOf(scene, won, false, draws).text;
}

}  // namespace fb
