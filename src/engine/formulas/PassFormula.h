#pragma once
// The pass outcome formula: from the passer's and the target's real seasons,
// both calls, the coverage, the rush and the situation it builds five chances
// (completion, interception, sack, scramble, dump-off) and draws one result
// against per-mille bands of them.
//
// The formula reads the Game (calls, situation, the sides' players) and the
// figures below that other steps leave before the snap. A preview
// (`FormulaPreview` 1) computes the same chances and texts but writes nothing
// into the Game or the tallies and takes no draw at all.

#include <array>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"
#include "store/EraTable.h"

namespace fb {

// Left by the pre-play match-up and coverage steps for the current calls.
// Both kinds of figures view their words in the game, its rules and the
// program's own constants, which outlive the figures: a pass fills, reads and
// drops them within one snap.
struct PassMatchupFigures {
  double CoverageTotal = 32.5;
  double PassRushTotal = 12;
  double PassBlockTotal = 33.5;
  double LinePassRushTotal = 0;
  double SkillPassBlockRaw = 0;
  double SkillPassBlockEffective = 0;
  double BlitzPressure = 0;
  int LinebackerBlitzers = 0;
  int InsideLinebackerBlitzers = 0;
  int OutsideLinebackerBlitzers = 0;
  int DefensiveBackBlitzers = 0;
  double DefenseEraFactor = 4.2;
  double DefenseEraCompletionPct = 0;  // 0: the passer's own era figure stands in
  double DefenseEraInterceptionPct = 0;
  double DefenseEraSackPct = 0;
  double DefenseCoverShare = 1;    // share of the back seven still in coverage
  double SecondaryCoverShare = 1;  // share of the defensive backs still in coverage
  int DoubleCoverageCount = 0;
  double FreeBackHelp = 0;  // 0..12
  int DoubleCoverBacksAvailable = 0;
  double PassLengthWeight = 5;
  int FreeSafetySlot = 0;
  // Values of the offensive call the snap driver keeps with the match-ups.
  int CarrierSlot = 0;  // the target's formation slot
  std::string_view RouteAtSnap;
  std::array<int, 6> ComboDepths{};  // by skill slot 1..5 of a combination pass
  int PassSafeOption = 0;
  int RunSafeOption = 0;
};

// A player's alternate-reality season as the pass formulas read it: factors
// in percent of his real season, and the catch rating of that season.
struct PassAlternateFactors {
  double CompletionFactor = 100;
  double InterceptionFactor = 100;
  double PassingFactor = 100;
  double ReceivingYardsFactor = 100;
  double AlternateCatchRating = 5;
};

// League, rules, park and per-game figures the formula reads besides the Game.
struct PassLeagueFigures {
  const EraTables* era = nullptr;  // required
  int GameEra = 0;                 // rules list index
  std::string_view LeagueLevel = "P";
  bool SeasonUsagePenalties = false;
  // With the rule on, the offence's players by roster slot (required then).
  bool AlternateRealityRule = false;
  const BySlot<PassAlternateFactors>* OffenseAlternate = nullptr;
  bool HomeFieldAdvantage = false;
  int AudiblesPerHalf = 0;
  bool PrePlayAnalysis = true;
  bool GameInProgress = true;
  bool InstantMode = false;
  // Both coaches are the computer: nobody can be offered an audible, whether
  // the game is watched or not.
  bool ComputerOnlyGame = false;
  bool PlayoffGameFlag = false;
  double LeagueCompletionAdjust = 0;
  double LeagueInterceptionAdjust = 0;
  double LeagueSackAdjust = 0;
  double LeaguePassYardsAdjust = 0;
  double LeagueInterceptionReturnAdjust = 0;
  double HomeAdvantage = 0;        // the park's figure, or the rules' strength when set
  std::string_view WindDirection;  // "+", "-" or ""
  double WindSpeed = 0;
  double WeatherFactor = 0;
  // The analysis board's settings, read outside a game.
  int HomeTeamCheck = 0;
  std::string_view BoardWindDirection;
  // Per side; a team figure of 0 is worked out from the roster.
  BySide<double> TeamYardsPerCompletion{};
  BySide<double> TeamRunShare{};
  BySide<double> TeamCatchRating{};
  BySide<int> SeasonLengthBySide{};
  BySide<int> GamesPlayedBySide{};
  // The target's (the offence's `BallCarrier` as the figures are filled): the
  // formulas ask of no other receiver.
  int TargetReceivingUsageLevel = 0;
  // "SCREEN" plus "SHORT" targets of the replay season and this game.
  int TargetShortClassTargets = 0;
  int PasserHits = 0;  // the passer's hits in this game
  bool DefenseHoldMark = false;
  double PreThrowScrambleYards = 0;
  std::string_view FieldGoalDefenseChoice;  // "WATCHFAKES" against a fake field goal
};

// Running sums for the league statistics check; they only grow.
struct PassCalibrationTallies {
  // Down classes: 1st, 2nd, 3rd and 0..5 to go, 3rd and more, 4th; then the
  // red zone inside the 10 and inside the 20.
  static constexpr int kClassCount = 7;
  std::array<long, kClassCount> attempts{};
  std::array<long, kClassCount> completions{};
  long secondaryThrows = 0;
  long calls = 0;
  double coverageTotal = 0;
  double passRushTotal = 0;
  double passBlockTotal = 0;
  double linePassRushTotal = 0;
  double catchRating = 0;
  long manCoverageCalls = 0;
  double manCoverRating = 0;
  long longCompletions = 0;
  std::array<long, 4> touchdownPasses{};  // 1: under 10 yards, 2: under 20, 3: over 19
};

// The five work variables the callers pass and read back.
struct PassWorkFigures {
  double attempts = 0;
  double completions = 0;
  double interceptions = 0;
  double scramble = 0;
  double sacked = 0;
};

// What the pass-yardage formula leaves behind.
struct PassYardageFigures {
  double ExpectedPassYards = 0;
  double PassYardsCap = 0;
  double TouchdownChance = 0;
  double CatchDepth = 0;
  int PassDepth = 0;
  int ResolvedYards = 0;
  double EraRunShare = 0;
  // On the rare ladder pitch the call and route change.
  std::string NewCall;
  std::string NewRoute;
  int LadderPitchReceiver = 0;
};

// Everything one call of the pass formula leaves besides the result.
struct PassOutcomeFigures {
  int PassDepth = 0;
  int InterceptionDepth = 0;
  int Passer = 0;
  int EffectiveOffenseFormation = 1;
  int EffectiveDefenseFormation = 1;
  double EraRunShare = 0;
  double CompletionCap = 0;
  double BaseCompletionRate = 0;
  double BaseInterceptionRate = 0;
  double DumpOffChance = 0;
  double CoverageNorm = 0;
  int TargetValue = 5;
  int CoverRating = 0;
  int CoverManOutOfPosition = 0;
  int BacksKeptIn = 0;
  bool SafetyFlagCleared = false;
  // Previews.
  double CompletionChance = 0;
  double CompletionPercent = 0;
  double InterceptionPercent = 0;
  double PassTouchdownOdds = 0;
  int RoundedPassYardsCap = 0;
  std::string PreviewLine;
  std::string PassOddsText;
  // Worked out for a preview only; a real throw leaves it true.
  bool Available = true;
  PassYardageFigures yardage;
  // Trace entries of the play: completion, interception, sack, scramble,
  // dump-off, pass attempt, expected yards, catch depth, touchdown odds.
  struct Trace {
    double completion = 0, interception = 0, sack = 0, scramble1 = 0, scramble2 = 0, dumpOff1 = 0, dumpOff2 = 0,
           passAttempt = 0, expectedYards = 0, catchDepth = 0, touchdownOdds = 0;
  } trace;
};

struct PassFormulaInputs {
  const PassMatchupFigures& matchups;
  const PassLeagueFigures& league;
};

// The team's passing profile from its players' real seasons: yards per
// completion (11 when under 8), the run share in per cent (25..75) and the
// receptions-weighted catch rating (3.5..7.5). Game preparation keeps it for
// each side; outside a game the formula works it out itself.
struct TeamPassFigures {
  double yardsPerCompletion = 11;
  double runShare = 50;
  double catchRating = 5;
};
TeamPassFigures ComputeTeamPassFigures(const PlaySide& side);

// The pass kinds the formula knows by name.
bool IsFakePassKind(std::string_view kind);

// The result of draw t against the per-mille bands: the thrown pass takes
// 1..1000 (complete, intercepted, incomplete), then the sack, scramble and
// dump-off bands of the given widths follow in that order.
std::string_view PassBandResult(double c, double i, double sackBand, double scrambleBand, int t);

// Decides the pass: "C", "I", "X", "K", "R" or "S"; the empty string in a
// preview, except "X" for a "SPIKE". A live call writes `PassResult`'s
// companions into the Game (`PlayYards`, `TouchdownFlag`, `SafetyFlag`,
// `InterceptionDepth`, `Passer`) and counts into the tallies and the
// offence's `TrickPlayCount` of `game.prepared`; a preview writes none of
// them.
std::string ResolvePassOutcome(Game& game, const PassFormulaInputs& inputs, PassWorkFigures& five,
                               std::string_view kind, PassOutcomeFigures& out, PassCalibrationTallies& tallies,
                               FormulaDraws& draws);
// The same for the kind as a call word, whose known words are read by their
// numbers without a copy of the text.
std::string ResolvePassOutcome(Game& game, const PassFormulaInputs& inputs, PassWorkFigures& five,
                               const CallWord& kind, PassOutcomeFigures& out, PassCalibrationTallies& tallies,
                               FormulaDraws& draws);

// The pass-yardage formula: the first phase always, the draw only in a live
// call. Returns the completion's yards (0 in a preview).
struct PassYardageInputs {
  double CoverageNorm = 32.5;
  int TargetValue = 5;
  double CompletionChance = 0;
  bool resultIsCompletion = true;  // `PassResult` is "C"
};
int ComputePassYardage(Game& game, const PassFormulaInputs& inputs, const PassYardageInputs& pass, double baseYards,
                       double longestCatch, PassYardageFigures& out, PassCalibrationTallies& tallies,
                       FormulaDraws& draws);

}  // namespace fb
