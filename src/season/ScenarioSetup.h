#pragma once
// A scenario game starts from a situation the user types instead of the
// opening kickoff: quarter, clock, down, distance, field position, score and
// who has the ball. The window keeps the typed texts; the checks, the random
// situation and what the situation sets in the game live here.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/formulas/FormulaDraws.h"

namespace fb {

class Game;

inline constexpr std::string_view kInvalidQuarterMessage = "Invalid Quarter!";
inline constexpr std::string_view kInvalidTimeMessage = "Invalid Time!";
inline constexpr std::string_view kInvalidDownMessage = "Invalid Down!";
inline constexpr std::string_view kInvalidToGoMessage = "Invalid To Go Distance!";
inline constexpr std::string_view kInvalidToGoalMessage = "Invalid To Goal Distance!";
inline constexpr std::string_view kFullGameQuestion =
    "You have selected a full game...would you like to change to a 'League' game?";
inline constexpr std::string_view kFullGameCaption = "Change to league game?";

// The rows of the possession list.
enum class ScenarioPossession { VisitorBall, HomeBall, VisitorKicksOff, HomeKicksOff, Random };
inline constexpr int kScenarioPossessionRows = 5;

// The possession list's items for the two teams' trimmed names.
std::array<std::string, kScenarioPossessionRows> ScenarioPossessionItems(std::string_view visitor,
                                                                         std::string_view home);

// What the window's boxes hold.
struct ScenarioEntry {
  std::string quarter;
  std::string minutes;
  std::string seconds;
  std::string down = "1";
  std::string toGo = "10";
  std::string yardsToGoal = "80";
  std::string visitorScore;
  std::string homeScore;
  ScenarioPossession possession = ScenarioPossession::VisitorBall;
};

// The situation the entry stands for once it passed the checks.
struct ScenarioSituation {
  int quarter = 1;
  int clockSeconds = 0;
  int down = 1;
  int yardsToGo = 10;
  int ballSpot = 80;
  // Never Random: a random row is drawn when the entry is checked.
  ScenarioPossession possession = ScenarioPossession::VisitorBall;
  std::array<int, 3> score{};  // by side; [0] unused
  // The whole first quarter is left: the user may rather play a full game.
  bool fullGame = false;
};

struct ScenarioCheck {
  std::optional<ScenarioSituation> situation;
  // The message of the first failed check, empty when none failed.
  std::string refusal;
};

// Reads the boxes (each a decimal number, an empty box 0, taken to the
// nearest whole number) and checks them in order: quarter 1..5, clock above 0
// and at most a full quarter, down 1..4, to go 0..99, to goal 0..99. A to-go
// distance past the goal line becomes goal to go. A "Random" possession
// draws one of the four real rows.
ScenarioCheck CheckScenario(const ScenarioEntry& entry, int quarterMinutes, FormulaDraws& draws);

// The Random button: a plausible situation with the score a game would have
// reached by then. The seconds box stays empty at a full quarter.
ScenarioEntry RandomScenario(int quarterMinutes, FormulaDraws& draws);

// Puts the situation into a game whose kickoff state is built: the clock,
// the ball, the score and who has it. On a kickoff the offence is the
// receiving team, as everywhere in the engine. No coin toss follows.
void ApplyScenario(Game& game, const ScenarioSituation& situation);

}  // namespace fb
