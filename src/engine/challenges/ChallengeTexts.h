#pragma once
// The replay challenge's words: the caption, the question a coach is asked
// (or the statement of a computer's challenge), and the ruling after the
// review with the referee's clips, by the kind of close call. The review
// itself is the engine's; these only tell it.

#include <string>
#include <vector>

#include "engine/formulas/FormulaDraws.h"

namespace fb {

class Game;

struct ChallengeScene {
  std::string kind;  // `ChallengeKind`
  int side = 0;      // the challenging side
  bool offenseChallenged = false;
  std::string team;           // the challenging team's name
  std::string defendingTeam;  // the name of the side on defence
  std::string carrier;
  std::string defender;
  std::string passer;
  int passDepth = 0;
  int challengesLeft = 0;
  bool computerChallenger = false;
  bool boothReview = false;
  // The play as the review left it.
  int playYards = 0;
  int ballSpot = 0;
  int yardsToGo = 0;
  int down = 1;
};

// `names` are the teams' names by side (1 visitor, 2 home).
ChallengeScene ChallengeSceneOf(const Game& game, const std::string& visitorName, const std::string& homeName);

// "<team> has 1 challenge remaining." / "... has 2 challenges remaining."
std::string ChallengeCaption(const ChallengeScene& scene);
// The text before the review: the booth's notice, the computer's statement
// followed by " Please wait..", or the coach's question.
std::string ChallengeQuestionText(const ChallengeScene& scene);

struct ChallengeRuling {
  std::string text;
  // The referee's clips in order, each waited for.
  std::vector<std::string> clips;
};

// The ruling once the review has decided. During a zoom no clip plays and
// a won review adds no word about the timeout. Clip variants come from
// `draws`, never the game's generator.
ChallengeRuling ChallengeRulingOf(const ChallengeScene& scene, bool won, bool zoom, FormulaDraws& draws);
// The ruling's words alone, as the challenge window shows them once the
// review has decided; the internet host sends them to its client.
std::string ChallengeRulingText(const ChallengeScene& scene, bool won);

}  // namespace fb
