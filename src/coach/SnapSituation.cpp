#include "coach/SnapSituation.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "store/RandomDraw.h"

namespace fb {

std::string_view RunPassWordText(RunPassWord word) {
  switch (word) {
    case RunPassWord::MustPass:
      return "MUST-PASS";
    case RunPassWord::PassPlusPlus:
      return "PASS++";
    case RunPassWord::PassPlus:
      return "PASS+";
    case RunPassWord::RunPlus:
      return "RUN+";
    case RunPassWord::MustRun:
      return "MUST-RUN";
    case RunPassWord::Neutral:
      break;
  }
  return "";
}

// The bands count the bounds a value passes rather than branch from one
// bound to the next: the distance, the margin and the spot move from snap
// to snap at no pattern, and a chain of tests would guess wrong at some
// link of it on most snaps.
int ToGoBandOf(int yardsToGo) {
  const int y = yardsToGo;
  return 1 + (y > 1) + (y > 3) + (y > 5) + (y > 8) + (y > 11) + (y > 15);
}

int FieldZoneBandOf(int ballSpot) { return 3 - (ballSpot >= 10) - (ballSpot > 29); }

int TimeBandOf(int quarter, int clockSeconds) {
  const int c = clockSeconds;
  const int fourthQuarter = 3 + (c <= 360) + (c <= 180) + (c <= 60);
  int band = 7;
  band = quarter == 4 ? fourthQuarter : band;
  band = quarter == 3 ? 2 : band;
  band = quarter == 2 ? static_cast<int>(c <= 180) : band;
  return quarter <= 1 ? 0 : band;
}

int ScoreBandOf(int scoreMargin) {
  const int by = std::abs(scoreMargin);
  const int step = 1 + (by > 3) + (by > 7) + (by > 14) + (by > 21);
  // A lead takes the upper five bands; a level score, none.
  return scoreMargin == 0 ? 0 : step + 5 * static_cast<int>(scoreMargin > 0);
}

namespace {

using random_detail::RollOf;

// The draws the forcing rules take, whichever of them hold.
constexpr int kForcingDraws = 11;
// The seconds left from which no rule can force a word: in the game, and in
// the first half.
constexpr std::int32_t kLatestForcingSecond = 480;
constexpr std::int32_t kLatestHalfForcingSecond = 60;
// From this season on the old-era step never softens, and takes one draw.
constexpr int kModernSeason = 1941;
constexpr int kSettledSoftenDraws = 1;

// The rules that take their draw into account, in their order, and the
// word each forces where its draw lets it.
enum RolledRule : unsigned {
  kFarBehind,
  kBehind,
  kFarAhead,
  kAhead,
  kAheadShortDown,
  kTiedMidfield,
  kHalfInRange,
  kNearGoalWithTimeouts,
  kNearGoal,
};
constexpr RunPassWord kRolledWord[] = {RunPassWord::MustPass, RunPassWord::MustPass, RunPassWord::MustRun,
                                       RunPassWord::MustRun,  RunPassWord::MustRun,  RunPassWord::MustPass,
                                       RunPassWord::PassPlus, RunPassWord::Neutral,  RunPassWord::Neutral};

// Every rule that can force a word needs the game's last 480 seconds (the
// longest bound, 300 and a roll of up to 180) or the half's last minute,
// so until then the word stays neutral. Each rule forces its word over
// those before it, so the word is that of the last rule that holds: a rule
// with no draw that holds leaves only the rolled rules after it to try,
// and a rolled rule is tried only where its other terms hold and its
// highest roll (its lowest, for a bound from below) would let it. The plan
// holds for every judgement of the same inputs. Out of line for the reason
// the worked-out word is.
[[gnu::noinline]] snap_detail::ForcingPlan PlanOf(const SnapInputs& in, std::int32_t s, std::int32_t h,
                                                  std::int32_t m) {
  const int b = in.ballSpot;
  const int g = in.yardsToGo;
  const int timeouts = in.offenseTimeoutsLeft;
  unsigned rolled = 0;
  RunPassWord fallback = RunPassWord::Neutral;
  const auto fixed = [&](bool holds, RunPassWord word) {
    if (holds) {
      rolled = 0;
      fallback = word;
    }
  };
  const auto roll = [&](bool others, RolledRule rule) { rolled |= static_cast<unsigned>(others) << rule; };
  if (s < kLatestForcingSecond) {
    roll(m < -20 && s < 120 + 240, kFarBehind);
    roll(m < -13 && s < 60 + 120, kBehind);
    fixed(s < 60 && m < -8, RunPassWord::MustPass);
    roll(m > 25 && g < 22, kFarAhead);
    roll(m > 21 && g < 22 && s < 180 + 180, kAhead);
    roll(in.down < 3 && g < 12 && m > 0 && s < 60 + 90, kAheadShortDown);
    fixed(!in.playOvertime && in.quarter == 4 && b > 40 && b < 80 && m == 0 && in.clockSeconds < 180,
          RunPassWord::MustPass);
    fixed(s < 60 && b > 70 && m < 0, RunPassWord::MustPass);
    roll(m == 0 && b > 10 && b < 70 && s < 90 + 90, kTiedMidfield);
    fixed(s < 60 && m < 0 && b > 50, RunPassWord::MustPass);
    fixed(s < 60 && m < -3, RunPassWord::MustPass);
    fixed(s < 30 && m < -3 && b > 3 && timeouts == 0, RunPassWord::MustPass);
    fixed(m < -24 && s < 180, RunPassWord::Neutral);
    fixed(m < -32 && s < 180, RunPassWord::RunPlus);
  }
  if (h < kLatestHalfForcingSecond) {
    roll(b < 70 && b > 1 + 10, kHalfInRange);
    fixed(h < 30 && timeouts == 0 && b > 3 && b < 40, RunPassWord::MustPass);
    fixed(h < 40 && timeouts == 1 && b > 3 && b < 40, RunPassWord::MustPass);
    fixed(h < 20 && b > 80, RunPassWord::MustRun);
    fixed(h < 30 && b > 70 && timeouts == 0, RunPassWord::MustRun);
  }
  // The two clears only ever take a word away.
  if (rolled == 0 && fallback == RunPassWord::Neutral) return {};
  roll(timeouts > 0 && b <= 5 + 5 && s > 1 + 60, kNearGoalWithTimeouts);
  roll(b <= 5 && s > 1 + 30, kNearGoal);
  return {static_cast<std::uint16_t>(rolled), fallback};
}

bool RollHolds(RolledRule rule, const double* draw, std::int32_t s, int b) {
  switch (rule) {
    case kFarBehind:
      return s < RollOf(draw[0], 120) + 240;
    case kBehind:
      return s < RollOf(draw[1], 60) + 120;
    case kFarAhead:
      return s < RollOf(draw[2], 180) + 300;
    case kAhead:
      return s < RollOf(draw[3], 180) + 180;
    case kAheadShortDown:
      return s < RollOf(draw[4], 60) + 90;
    case kTiedMidfield:
      return s < RollOf(draw[5], 90) + 90;
    case kHalfInRange:
      return b > RollOf(draw[6], 10) + 10;
    case kNearGoalWithTimeouts:
      return b <= RollOf(draw[7], 5) + 5 && s > RollOf(draw[8], 30) + 60;
    case kNearGoal:
      return b <= RollOf(draw[9], 5) && s > RollOf(draw[10], 30) + 30;
  }
  return false;
}

// Each rule has its draw whether or not it holds, so the number of draws
// per call never depends on the situation; they are taken at once, in the
// rules' order, and only the planned rules read theirs, the last first.
RunPassWord ForcingWord(const snap_detail::ForcingPlan& plan, std::int32_t s, int b) {
  if (plan.rolled == 0) {
    SkipReals(kForcingDraws);
    return plan.fallback;
  }
  double draw[kForcingDraws];
  DrawReals(draw, kForcingDraws);
  for (unsigned left = plan.rolled; left != 0;) {
    const auto rule = static_cast<RolledRule>(std::bit_width(left) - 1);
    left &= ~(1U << rule);
    if (RollHolds(rule, draw, s, b)) return kRolledWord[rule];
  }
  return plan.fallback;
}

// Before the forward pass was a weapon, teams rarely had to throw: soften
// the word by one step half of the time.
RunPassWord SoftenForOldEra(RunPassWord word, int seasonYear) {
  if (const double r = RandomReal(); seasonYear >= kModernSeason || seasonYear > 1930 + RollOf(r, 10)) return word;
  if (RollNumber(2) != 1) return word;
  switch (word) {
    case RunPassWord::MustPass:
      return RunPassWord::PassPlusPlus;
    case RunPassWord::PassPlusPlus:
      return RunPassWord::PassPlus;
    case RunPassWord::PassPlus:
      return RunPassWord::Neutral;
    default:
      return word;
  }
}

UsageSituation UsageSituationOf(RunPassWord word) {
  switch (word) {
    case RunPassWord::MustPass:
    case RunPassWord::PassPlusPlus:
      return UsageSituation::ObviousPassing;
    case RunPassWord::PassPlus:
      return UsageSituation::LikelyPassing;
    case RunPassWord::RunPlus:
      return UsageSituation::LikelyRunning;
    case RunPassWord::MustRun:
      return UsageSituation::ObviousRunning;
    case RunPassWord::Neutral:
      break;
  }
  return UsageSituation::Neutral;
}

// A lead this large with this little time left decides the game; from ten
// minutes on only the fixed bound counts.
bool IsBlowout(const SnapInputs& in, std::int32_t margin) {
  if (in.quarter <= 3) return false;
  const int t = in.twoPointConversions;
  const int by = std::abs(margin);
  if (by > 5 * t + 42) return true;
  const int clock = in.clockSeconds;
  if (clock < 60) return by > 2 * t + 14;
  if (clock < 120) return by > 2 * t + 21;
  if (clock < 300) return by > 2 * t + 28;
  if (clock < 600) return by > 2 * t + 35;
  return false;
}

std::uint8_t CrunchTimeOf(const SnapInputs& in, std::int32_t margin, bool blowout) {
  const int t = in.twoPointConversions;
  const int by = std::abs(margin);
  if (in.quarter < 4) return 0;
  if (in.quarter == 4 && in.clockSeconds > 450) return 0;
  if (by > 3 * t + 21 || blowout) return 0;
  if (in.clockSeconds < 121 && by > 2 * t + 14) return 0;
  return 1;
}

static_assert(kForcingDraws + kSettledSoftenDraws == snap_detail::kSettledJudgementDraws);

// The word where a rule may force one or the old-era step soften it. Out of
// line: the game's last snaps and old seasons alone reach it, and the
// settled judgement of every other snap then runs through fewer lines.
[[gnu::noinline]] RunPassWord WorkedOutWord(const SnapInputs& in, const snap_detail::ForcingPlan& plan,
                                            std::int32_t s) {
  return SoftenForOldEra(ForcingWord(plan, s, in.ballSpot), in.offenseSeasonYear);
}

struct LateFlags {
  bool blowout = false;
  std::uint8_t crunch = 0;
};

// The flags only the fourth quarter and overtime can raise, out of line for
// the reason the worked-out word is. A game no longer in progress is no
// blowout, and its crunch time is judged by that.
[[gnu::noinline]] LateFlags LateGameFlags(const SnapInputs& in, std::int32_t m) {
  const bool blowout = in.gameInProgress && IsBlowout(in, m);
  return {blowout, CrunchTimeOf(in, m, blowout)};
}

}  // namespace

// Out of line: most judgements of a game repeat the last settled one, and
// that path then saves no registers for this one's work.
void snap_detail::JudgeAfresh(const SnapInputs& in, SnapSituation& situation) {
  LastJudgement& last = tLastJudgement;
  // The bands.
  const std::int32_t m = in.offenseScore - in.defenseScore;
  const std::int32_t s = in.quarter > 3 ? in.clockSeconds : kClockNotRunningDown;
  const std::int32_t h = in.quarter == 2 ? in.clockSeconds : kClockNotRunningDown;
  situation.ScoreMargin = m;
  situation.SecondsLeftInGame = s;
  situation.SecondsLeftInHalf = h;
  situation.DownBand = std::clamp(in.down, 1, kDownBandCount);
  situation.ToGoBand = ToGoBandOf(in.yardsToGo);
  situation.FieldZoneBand = FieldZoneBandOf(in.ballSpot);
  situation.TimeBand = TimeBandOf(in.quarter, in.clockSeconds);
  situation.ScoreBand = ScoreBandOf(m);

  // The forcing word: once no rule can force one and the old-era step never
  // softens, its draws are only passed over.
  const bool settled = s >= kLatestForcingSecond && h >= kLatestHalfForcingSecond && in.offenseSeasonYear >= kModernSeason;
  RunPassWord word = RunPassWord::Neutral;
  if (settled) {
    SkipReals(kSettledJudgementDraws);
  } else {
    last.plan = PlanOf(in, s, h, m);
    word = WorkedOutWord(in, last.plan, s);
  }

  // The lineup flags.
  LateFlags late;
  if (in.quarter > 3) late = LateGameFlags(in, m);
  bool recheck = false;
  if (in.quarter > 2 && std::abs(m) < 9) recheck = true;
  if (in.quarter == 4 && m <= -21 && in.clockSeconds > 180) recheck = true;
  situation.BlowoutMode = late.blowout;
  situation.LineupRecheck = recheck && in.gameInProgress;

  situation.RunPassTendency = word;
  situation.CurrentUsageSituation = UsageSituationOf(word);
  situation.CrunchTime = late.crunch;

  // No rule could force a word and the old-era step took its one draw: the
  // same inputs give this judgement again, word and all.
  last.held = true;
  last.settled = settled;
  last.in = in;
  last.out = situation;
}

// Out of line for the reason the afresh judgement is: the word's rules run
// on the game's last snaps alone. The margin and the seconds left are the
// last judgement's, worked out from the same inputs.
void snap_detail::JudgeWordAgain(const SnapInputs& in, SnapSituation& situation) {
  const SnapSituation& judged = tLastJudgement.out;
  situation = judged;
  const RunPassWord word = WorkedOutWord(in, tLastJudgement.plan, judged.SecondsLeftInGame);
  situation.RunPassTendency = word;
  situation.CurrentUsageSituation = UsageSituationOf(word);
}

}  // namespace fb
