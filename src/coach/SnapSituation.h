#pragma once
// The situation of a scrimmage snap as the computer coach sees it: a few
// bands that index the game plan's tables, a forcing word for run or pass,
// and the flags that tell the lineup builders whom to prefer. Always from
// the offence's point of view.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "store/RandomDraw.h"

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
  // The spot to the clock in the order the game keeps them, so that they
  // are read as one run.
  int ballSpot = 75;  // yards from the goal line the offence attacks
  int down = 1;
  int yardsToGo = 10;
  int quarter = 1;  // 5 and more is overtime
  int clockSeconds = 900;
  int offenseScore = 0;
  int defenseScore = 0;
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

namespace snap_detail {

// The last judgement: a snap is judged several times before its call, each
// time with the same inputs, and all that the inputs alone decide (the
// bands, the flags) is then the same. Until the game's last eight minutes
// (and the half's last one) so is the word, which no draw can force: a
// repeat then only moves the sequence on by the draws it would have taken.
// Later a repeat works out the word alone, from its own draws. Per thread,
// as the generator is: the answer depends on the inputs and the draws
// alone.
// What the forcing rules make of a judgement's inputs before its draws: the
// rules, one bit each in their order, whose roll alone may still decide
// the word, and the word where none of them holds.
struct ForcingPlan {
  std::uint16_t rolled = 0;
  RunPassWord fallback = RunPassWord::Neutral;
};

struct LastJudgement {
  bool held = false;
  // No draw could change the word either.
  bool settled = false;
  SnapInputs in;
  SnapSituation out;
  // The forcing rules' plan where the word is worked out again.
  ForcingPlan plan;
};
inline thread_local LastJudgement tLastJudgement;

// The draws a judgement takes once no rule can force a word: the forcing
// rules' eleven and the old-era step's one.
inline constexpr std::size_t kSettledJudgementDraws = 12;

// The ten numbers, which hold no padding, compare as one run of bytes.
inline constexpr std::size_t kInputNumbersBytes = offsetof(SnapInputs, gameInProgress);
static_assert(kInputNumbersBytes == 10 * sizeof(int));

// Nonzero where the inputs differ. The words' differences are gathered
// and tested once: a snap's first judgement differs from the last one
// somewhere and its repeats nowhere, so a test of each part in turn guessed
// wrong at whichever part first differed.
inline std::uint64_t InputDifferences(const SnapInputs& a, const SnapInputs& b) {
  static_assert(kInputNumbersBytes % sizeof(std::uint64_t) == 0);
  const auto* was = reinterpret_cast<const unsigned char*>(&a);
  const auto* now = reinterpret_cast<const unsigned char*>(&b);
  std::uint64_t differences = static_cast<std::uint64_t>(a.gameInProgress != b.gameInProgress) |
                              static_cast<std::uint64_t>(a.playOvertime != b.playOvertime);
  for (std::size_t at = 0; at < kInputNumbersBytes; at += sizeof(std::uint64_t)) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, was + at, sizeof x);
    std::memcpy(&y, now + at, sizeof y);
    differences |= x ^ y;
  }
  return differences;
}

// The judgement worked out afresh, kept as the last one.
void JudgeAfresh(const SnapInputs& in, SnapSituation& situation);
// A repeat of the last judgement whose word draws may change: the word
// worked out again, the rest as judged.
void JudgeWordAgain(const SnapInputs& in, SnapSituation& situation);

}  // namespace snap_detail

// Recomputes every value of `situation`, drawing fresh random numbers: two
// calls for one snap may disagree on the word, and the last one stands.
// Inline where it is called: a game judges each snap several times, and a
// repeat of the settled judgement is a compare, a skip and a copy.
inline void SetRunPassSituation(const SnapInputs& in, SnapSituation& situation) {
  const snap_detail::LastJudgement& last = snap_detail::tLastJudgement;
  if ((snap_detail::InputDifferences(last.in, in) | static_cast<std::uint64_t>(!last.held)) == 0) {
    if (!last.settled) [[unlikely]] {
      snap_detail::JudgeWordAgain(in, situation);
      return;
    }
    SkipReals(snap_detail::kSettledJudgementDraws);
    situation = last.out;
    return;
  }
  snap_detail::JudgeAfresh(in, situation);
}

}  // namespace fb
