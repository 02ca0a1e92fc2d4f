#pragma once
// Whether the man with the ball fumbles: a runner, a receiver after the catch,
// a sacked passer or a kick returner. His real-season fumbles set against how
// often he handles the ball give his own rate, which weather, era, the
// defence and the situation then move; one roll out of 3000 decides.
//
// The check reads a `FumbleInputs` filled by its caller, so the chance shown
// on the boards (`ComputeFumbleChance`) is a pure function that draws
// nothing; only `CheckFumble` draws.

#include <array>
#include <string>
#include <string_view>

#include "engine/CallWord.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

inline constexpr int kFumbleRunPlay = 1;
inline constexpr int kFumblePassPlay = 2;
inline constexpr int kFumblePuntPlay = 3;
inline constexpr int kFumbleKickoffPlay = 5;

// A call word as the check reads it: by its number, taken from the game's
// word as it stands or looked up once from a text. A text the table lacks
// keeps number 0 and so equals none of the words the check names, exactly as
// its text would.
class FumbleWord {
 public:
  FumbleWord() = default;
  FumbleWord(const CallWord& word) : code_(word.Code()) {}  // NOLINT(google-explicit-constructor)
  FumbleWord(CallWordLiteral word) : code_(word.Code()) {}  // NOLINT(google-explicit-constructor)
  FumbleWord(std::string_view text) : code_(call_word_detail::Lookup(text)) {}  // NOLINT(google-explicit-constructor)
  FumbleWord(const std::string& text) : FumbleWord(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  FumbleWord(const char* text) : FumbleWord(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  bool Is(CallWordLiteral word) const { return code_ == word.Code(); }
  std::uint8_t Code() const { return code_; }

 private:
  std::uint8_t code_ = 0;
};

// The texts are views of the game's own texts and tables, which outlive the
// inputs: a check's inputs are filled, read and dropped within one play. The
// box state is a view of the program's table of box words; the city is kept
// as a copy, since it is made for the check.
struct FumbleInputs {
  // The man with the ball: his real-season fumbles and handles (only the sum
  // of the five counts matters).
  double Fumbles = 0;
  double RushAttempts = 0;
  double Receptions = 0;
  double PuntReturns = 0;
  double KickReturns = 0;
  double PassTimesSacked = 0;
  double FumbleFigure = 0;  // alternate-reality replacement for `Fumbles`
  int BallCarrier = 0;      // roster slot
  int CarrierSlot = 0;      // formation slot; 6 is the quarterback's
  bool CarrierIsQuarterback = false;
  int RushUsageLevel = 0;     // 0..3
  int ReceiveUsageLevel = 0;  // 0..3
  int PlaysOut = 0;
  double KeyedRunPenalty = 0;
  int GameFumbles = 0;  // his fumbles in this game
  // Returns of the kind being made: this game, replay season, real season.
  double GameReturns = 0;
  double ReplayReturns = 0;
  double RealReturns = 0;
  double UsageProration = 1;
  bool StandInReturner = false;
  bool DroppedBall = false;

  // The play.
  int PlayKind = kFumbleRunPlay;
  std::string_view PassResult;  // "X", "I", "K" or other
  FumbleWord Call;              // `OffensivePlayCall`
  FumbleWord PassRoute;
  FumbleWord PlayDirection;  // "L" or "R"
  std::string_view PlayBoxState;
  std::string_view KickOutcome;
  int PlayYards = 0;
  int BallSpot = 75;
  int Quarter = 1;
  bool TouchdownFlag = false;
  bool SafetyFlag = false;
  int Tempo = 0;
  bool NoHuddle = false;
  int RunSafe = 0;
  bool ReturnSafe = false;
  int PuntCoverageQuality = 0;

  // The defensive call.
  FumbleWord Attitude = "NORMAL"_word;
  FumbleWord CoverageKind;
  FumbleWord LinePlay = "NORMAL"_word;
  int BlitzerCount = 0;
  int DoubledReceiver = 0;
  std::array<int, 5> DoubledReceivers{};  // the five double-coverage entries
  // The real-season takeaways of the eleven defenders of the called
  // formation, summed as the check weighs them (ForcedFumblesCounted,
  // FumblesRecoveredCounted).
  int DefenderForcedFumbles = 0;
  int DefenderFumblesRecovered = 0;

  // Game, teams and rules.
  bool GameInProgress = true;
  bool OffenseComputer = true;
  bool DefenseComputer = true;
  int OffenseSide = 1;  // 1 visitor, 2 home
  bool PlayoffGame = false;
  bool LeagueGame = false;
  bool SeasonGamesReached = false;  // the offence has played its regular season
  int TeamGameFumbles = 0;          // the offence's, this game
  double WeatherFactor = 0;
  bool AlternateReality = false;
  int ChallengesPerGame = 0;
  char LeagueLevel = 'P';  // 'C' college
  bool HomeFieldAdvantage = false;
  bool SeasonUsagePenalties = false;
  bool SpecialTeamsUsagePenalties = false;
  std::array<int, 3> UsageTriggers{};  // t1, t2, t3
  int PlayoffOvertimeRule = 0;
  int OffenseSeasonYear = 2017;
  int DefenseSeasonYear = 2017;
  std::string DefenseCity;  // read only in a season MayNameBallHawkDefence
  int OffenseScheduleStrength = 6;
  int DefenseScheduleStrength = 6;
};

// How much of a defender's real-season forced fumbles and recoveries the
// check's sums take: a figure past its cap adds nothing. The figures are
// whole, so their sums are exact, as the doubles the check weighs them as.
inline int ForcedFumblesCounted(int forced) { return forced <= 25 ? forced : 0; }
inline int FumblesRecoveredCounted(int recovered) { return recovered <= 20 ? recovered : 0; }

// Steps without a draw: the weight f, the denominator A and the chance shown.
struct FumbleFigures {
  double Weight = 0;       // f
  double Denominator = 0;  // A
  double Displayed = 0;    // p, a fraction
  bool Traced = false;     // whether 100 p goes into the play trace
  bool Skipped = false;    // an incomplete or intercepted pass
};

struct FumbleResult {
  bool Fumble = false;
  double Weight = 0;         // the final f, written back into the caller's F
  double ChancePercent = 0;  // `FumbleChancePercent`, set when the roll is made
  double Displayed = 0;
  bool Traced = false;
  bool NewSeries = false;
  bool FumbledPitch = false;
};

FumbleFigures ComputeFumbleChance(const FumbleInputs& in);

// Whether a defence of the season may be one the check knows for taking the
// ball away: only then does it read the defence's city, so a caller may leave
// the city out for any other season. Asked at every check, so kept in line:
// out of line, its few tests were a call and a fetch of their own each time.
inline bool MayNameBallHawkDefence(int seasonYear) {
  switch (seasonYear) {
    case 1:
    case 19:
    case 196:
    case 198:
    case 1962:
    case 1963:
    case 1985:
      return true;
    default:
      return false;
  }
}

// Draws from `draws` only here; give it the game's generator.
FumbleResult CheckFumble(const FumbleInputs& in, FormulaDraws& draws);

// The draws `CheckFumble` takes for a pass play before any yards are known
// (`PlayYards` 0, no touchdown), taken in its order with nothing worked out:
// the pass formula checks there only to keep the sequence of draws.
void TakePassFumbleCheckDraws(std::string_view passResult, std::string_view call, std::string_view route, int ballSpot,
                              FormulaDraws& draws);

}  // namespace fb
