#pragma once
// The situation of a scrimmage snap as the computer coach sees it: a few
// bands that index the game plan's tables, a forcing word for run or pass,
// and the flags that tell the lineup builders whom to prefer. Always from
// the offence's point of view.

#include <cstdint>
#include <string_view>

namespace fb {

// Band ranges; the game plan's tables are sized by them.
inline constexpr int kDownBandCount = 4;       // 1..4
inline constexpr int kToGoBandCount = 7;       // 1..7
inline constexpr int kFieldZoneBandCount = 3;  // 1..3
inline constexpr int kTimeBandCount = 8;       // 0..7
inline constexpr int kScoreBandCount = 11;     // 0..10

// Seconds-left value that stands for "not in the part of the game that
// counts": more than any quarter can hold.
inline constexpr std::int32_t kClockNotRunningDown = 901;

// The run/pass forcing word. Neutral is the empty word.
enum class RunPassWord : std::uint8_t { Neutral, MustPass, PassPlusPlus, PassPlus, RunPlus, MustRun };

// The word as the game writes it: "MUST-PASS", "PASS++", "PASS+", "RUN+",
// "MUST-RUN", or empty.
std::string_view RunPassWordText(RunPassWord word);

// Game situations of the players' usage settings, 1..5.
enum class UsageSituation : std::uint8_t {
  ObviousPassing = 1,
  LikelyPassing = 2,
  Neutral = 3,
  LikelyRunning = 4,
  ObviousRunning = 5,
};

// The game state a snap is judged from. Nothing here is changed.
struct SnapInputs {
  int offenseScore = 0;
  int defenseScore = 0;
  int quarter = 1;  // 5 and more is overtime
  int clockSeconds = 900;
  int down = 1;
  int yardsToGo = 10;
  int ballSpot = 75;  // yards from the goal line the offence attacks
  int offenseTimeoutsLeft = 3;
  int offenseSeasonYear = 2000;  // of the offence's team record
  int twoPointConversions = 0;   // the league's "Two Point Conversions" option, 0 or 1
  // The flags last: the numbers before them lie without a gap, and a repeat
  // of a judged snap is found by comparing them as bytes.
  bool gameInProgress = true;
  bool playOvertime = true;  // the league's "Play Overtime" option
};

struct SnapSituation {
  std::int32_t ScoreMargin = 0;
  std::int32_t SecondsLeftInGame = kClockNotRunningDown;
  std::int32_t SecondsLeftInHalf = kClockNotRunningDown;
  std::int32_t DownBand = 1;
  std::int32_t ToGoBand = 1;
  std::int32_t FieldZoneBand = 1;
  std::int32_t TimeBand = 0;
  std::int32_t ScoreBand = 0;
  RunPassWord RunPassTendency = RunPassWord::Neutral;
  bool BlowoutMode = false;    // "Y" in the game's terms
  bool LineupRecheck = false;  // the lineup builders clear it once they have acted on it
  UsageSituation CurrentUsageSituation = UsageSituation::Neutral;
  std::uint8_t CrunchTime = 0;  // the main screen clears it when painted
};

// The bands alone, for callers that index the plan without a snap. Values
// outside the rows the game knows (a negative to-go, a margin beyond 99)
// take the nearest band.
int ToGoBandOf(int yardsToGo);
int FieldZoneBandOf(int ballSpot);
int TimeBandOf(int quarter, int clockSeconds);
int ScoreBandOf(int scoreMargin);

// Recomputes every value of `situation`, drawing fresh random numbers: two
// calls for one snap may disagree on the word, and the last one stands.
void SetRunPassSituation(const SnapInputs& in, SnapSituation& situation);

}  // namespace fb
