#pragma once
// The run formula: one scrimmage run turned into yards. It starts from the
// carrier's real-season rushing line placed in the eras of both teams, moves
// the expected gain by both calls, the formations, usage, fatigue, weather,
// field position and blocking, derives the chances of a gain, no gain, a loss
// and a breakaway, and, for a real play, draws the yards.
//
// The formula reads a `RunPlayInputs` filled by its caller from the game, so
// it never touches a record that is saved later, and a preview (evaluation
// mode) is a pure function of its inputs: the caller hands it a LocalDraws.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/formulas/FormulaDraws.h"

namespace fb {

// Counts of one statistics line (real season, replay season or this game).
struct RunnerLine {
  double Games = 0;
  double RushAttempts = 0;
  double RushYards = 0;
  double RushLong = 0;
  double RushTD = 0;
  double PassAttempts = 0;
  double PassTimesSacked = 0;
  double Receptions = 0;
  double ReceivingLong = 0;
  double KickReturns = 0;
  double KickReturnLong = 0;
  double PuntReturns = 0;
  double PuntReturnLong = 0;
  double InterceptionLong = 0;
};

// The rushing counts of the replay season's and this game's lines, all the
// formula reads of them: a run fills them on every carry.
struct RunnerCarries {
  double RushAttempts = 0;
  double RushYards = 0;
  double RushLong = 0;
  double RushTD = 0;
};

// The ball carrier as the run formula sees him.
struct RunCarrier {
  int Slot = 0;            // roster slot (`BallCarrier`)
  int SeasonYear = 0;      // full year of his statistics line
  RunnerLine Real;         // set 1
  RunnerCarries Replay;    // set 2
  RunnerCarries ThisGame;  // set 3
  int Breakaway = 0;
  char RushingStyle = ' ';  // 'I' inside, 'O' outside, 'Q', or other
  double ShortYardage = 0;
  double WorkhorseBonus = 0;
  double KeyedRunPenalty = 0;
  double RunBlockRating = 0;
  int RushUsageLevel = 0;  // 0..3
  double Fatigue = 100;    // 0..100, 100 fresh
  int PlaysOut = 0;
  std::string_view OffensePosition;  // trimmed
  bool Holder = false;
  double CarriesFactor = 100;  // alternate-reality factors, percent
  double YardsFactor = 100;
  int Age = 0;
};

// A player of a skill or quarterback slot 1..6 of the called formation.
struct RunSlotPlayer {
  int Slot = 0;                 // roster slot, 0 empty
  std::string_view Label;            // slot label of the effective formation
  std::string_view OffensePosition;  // trimmed
  double RunBlockRating = 0;
  double WorkhorseBonus = 0;
  int Audible = 0;
  int Age = 0;
  int SeasonYear = 0;
  // Of his real-season line only what the shotgun rule asks of the
  // quarterback: copying the whole line for six slots on every run cost
  // more than the rest of the slot.
  double PassAttempts = 0;
  double Games = 0;
};

// A down lineman of the defence.
struct RunDefLineman {
  double RunDefenseRating = 0;
  double Stuffs = 0;
};

// The texts are views of the game's own words and tables, which outlive the
// inputs: a run's inputs are filled, read and dropped within one snap.
struct RunPlayInputs {
  // Arguments of the formula.
  double RunnerYardsPerCarry = 0;
  double RunnerLongRun = 0;

  // Situation.
  bool GameInProgress = true;
  bool PreviewOffenseView = true;   // `PlayBoxState` is "OFFENSE"
  bool PreviewDefenseView = false;  // "DEFENSE" or "EXTRAPOINTDEFENSE"
  bool PrePlayAnalysis = true;
  int BallSpot = 75;
  int Down = 1;
  int YardsToGo = 10;
  int Quarter = 1;
  int OffenseSide = 1;  // 1 visitor, 2 home
  int ScoreMargin = 0;  // offence minus defence
  int DriveSeconds = 0;
  bool OffenseComputer = true;
  bool DefenseComputer = true;
  bool PlayoffGame = false;
  bool LeagueGame = false;
  bool SeasonGamesReached = false;  // the offence played its regular season
  bool HomeTeamCheck = false;       // analysis board: offence at home

  // League and rules.
  char LeagueLevel = 'P';       // 'C' college
  char OffenseLevelCode = 'P';  // 'D' draft league, 'C' college
  int GameEra = 0;
  double GameEraYardsPerRush = 4;  // row 1 of the year 10 x GameEra + 1915
  bool AlternateReality = false;
  bool SeasonUsagePenalties = false;
  int AudiblesPerHalf = 0;
  bool HomeFieldAdvantage = false;
  double HomeFieldStrength = 0;
  double ParkHomeAdvantage = 0;
  double WeatherFactor = 0;
  double GameRunAdjust = 0;
  double GameInsideRunAdjust = 0;
  double GameOutsideRunAdjust = 0;

  // Teams.
  int OffenseSeasonYear = 2017;
  int DefenseSeasonYear = 2017;
  int OffenseWon = 0, OffenseLost = 0, OffenseTied = 0;
  double OffenseScheduleStrength = 6;
  double DefenseScheduleStrength = 6;
  int TrickPlayCount = 0;  // of the offence, this game, before the play
  bool PunterHasPunts = true;

  // Era table.
  double EraYardsPerRush = 4;         // E, the carrier's league row and season
  double DefenseEraYardsPerRush = 4;  // D
  // Row 1 of the offence's season (RunEraYear gives the row's year).
  double EraRushAttempts = 0;
  double EraPassAttempts = 0;
  double EraSackPct = 0;
  double TeamRunShare = 0;

  // The offensive call.
  std::string_view Call;
  std::string_view PlayDirection;  // "L", "R" or ""
  std::string_view StrongSide = "R";
  int CarrierSlot = 1;  // formation slot 1..6
  int Alignment = 0;
  int Tempo = 0;
  bool NoHuddle = false;
  bool Shotgun = false;
  int Pistol = 0;
  int AudibleOffered = 0;
  int HardCount = 0;
  int RunSafe = 0;
  int StayIn = 0;
  bool RunCounter = false;
  bool HeadOutOfBounds = false;
  std::array<int, 3> OptionFlags{};
  bool PuntQuick = false;  // `PuntCallAsCalled` "PUNTQUICK"
  bool SlotFits = true;    // the carrier's position fits his slot
  int RbSplitWideCarrierMarks = 0;
  std::string_view HolderPosition;  // on BADSNAP-HOLDERRUN

  // Effective formation counts; TE and RB counts less the split-wide players.
  int RBCount = 1, TECount = 1, WRCount = 2;
  int FormationRBCount = 1, FormationTECount = 1;
  int DLCount = 4, LBCount = 3, DBCount = 4;
  std::array<RunSlotPlayer, 7> Slots{};        // 1..6
  std::array<RunDefLineman, 12> DefLinemen{};  // 1..DLCount

  // The defensive call.
  std::string_view DefenseCall = "BASIC";
  std::string_view Attitude = "NORMAL";
  std::string_view CoverageKind;
  std::string_view CoverageDepth = "NORMAL";
  std::string_view LinePlay = "NORMAL";
  int QBSpy = 0;
  int ShowCoverage = 0;
  int BlitzOption = 0;
  int BlitzerCount = 0;
  bool SafetyBlitz = false;
  bool CornerBlitz = false;
  int RunSupport = 0;
  double FreeSafetyRunDefense = 0;
  int DoubledReceiver = 0;
  int DoubledEntries = 0;  // entries of `DoubledReceivers` that are set
  int DoubleCoverageCount = 0;
  int DoubleCoverBacksAvailable = 0;
  int DeepCoverShift = 0;
  double CoverShare = 0;  // `DefenseCoverShare`
  bool WatchFakes = false;
  bool FieldGoalWatchFakes = false;
  bool DefenseHoldMark = false;
  int DefenseFormation = 1;  // the effective one

  // Pre-play match-up totals and formation strengths.
  double RunDefenseTotal = 37;
  double SkillBlockTotal = 0;
  double BaseSkillBlockTotal = 0;
  double LineBlockTotal = 38;
  double DefenseRushTotal = 66;
  double BlockMiddle = 0, BlockLeft = 0, BlockRight = 0;
  double DefendMiddle = 0, DefendLeft = 0, DefendRight = 0;

  RunCarrier Carrier;
};

// The expected-results figures, written in both modes.
struct RunPreviewFigures {
  double ExpectedGain = 0;
  int GainChance = 0;
  int NoGainChance = 0;
  int LossChance = 0;
  int BreakawayChance = 0;
  double LossBase = 0;
  double LongGain = 0;
  double LongestGain = 0;
  int FirstDownChance = 0;
  double TouchdownChance = 0;
  double EraRunShare = 0;
  std::string PreviewLine;
  bool OveruseFlag = false;
  bool SlotFitResult = true;
  bool CountsAsTrick = false;  // the offence's trick count goes up by one
};

// What a real play adds to the figures.
struct RunResult {
  int Yards = 0;
  bool TouchdownFlag = false;
  bool SafetyFlag = false;
  int LongPlayMark = 0;
  // "BUSTED" or "BUSTEDL" when the play broke down: one of two fixed words,
  // so a view of it, where a string was built and freed with every run.
  std::string_view BustedCall;
  int BustedCarrier = 0;  // formation slot of the new carrier
  double RunnerTouchdownRate = 0;
};

// Counts and sums of real runs for the league statistics check. They only
// grow: the caller keeps one for the program and hands it to every real run.
struct RunCalibrationTallies {
  struct CountAndYards {
    long long Count = 0;
    long long Yards = 0;
  };
  enum Situation { kFirstDown, kSecondDown, kThirdShort, kThirdMedium, kThirdLong, kFourthDown, kSituationCount };
  static constexpr int kTalliedFormations = 12;  // the defensive formations below 13

  long long LossRuns = 0;  // -1 yard or worse
  long long GainRuns = 0;  // 1 yard or more
  long long TenYardRuns = 0;
  long long ThirtyYardRuns = 0;
  long long FiftyYardRuns = 0;
  double RunDefenseSum = 0;
  double LineBlockSum = 0;
  long long Runs = 0;
  std::array<CountAndYards, kSituationCount> BySituation{};
  CountAndYards InsideTen;
  CountAndYards InsideTwenty;
  long long LongTouchdowns = 0;      // 20 yards or more
  long long ShortTouchdowns = 0;     // under 20
  long long GoalLineTouchdowns = 0;  // under 10
  // Runs in the open field against a plain base defence, by formation 1..12.
  std::array<CountAndYards, kTalliedFormations + 1> BaseDefenseByFormation{};
  CountAndYards BaseDefense;
};

// The era-table year of a team season: seasons outside 1920..2050 are data
// errors and read as 2006.
int RunEraYear(int teamSeasonYear);

enum class RunMode { Real, Preview };

// Runs the whole formula. In preview mode nothing is drawn for the result and
// `result` stays at its defaults; give it a LocalDraws then.
// A real play adds itself to `tallies` when given.
RunPreviewFigures ResolveRunPlay(const RunPlayInputs& in, RunMode mode, FormulaDraws& draws, RunResult* result,
                                 RunCalibrationTallies* tallies = nullptr);
// A real run whose chances no one is shown, as on the instant path: the
// first-down and touchdown chances stay 0 and the preview line empty, while
// the draws, the result and every other figure are the real run's.
RunPreviewFigures ResolveUnshownRunPlay(const RunPlayInputs& in, FormulaDraws& draws, RunResult* result,
                                        RunCalibrationTallies* tallies = nullptr);

void TallyRun(const RunPlayInputs& in, const RunResult& result, RunCalibrationTallies& tallies);

// The 21-character preview text (8 in the defence's view, dashes for a call
// that makes no sense for the carrier).
std::string FormatRunPreviewLine(int gainChance, int firstDownChance, double expectedGain, double touchdownChance,
                                 bool defenseView);
inline constexpr const char* kNonsenseRunPreview = "----------------------------";

// Whether the call makes sense for the carrier in his slot.
bool RunCallSuitsCarrier(const RunPlayInputs& in);

}  // namespace fb
