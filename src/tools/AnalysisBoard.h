#pragma once
// The play analysis board: any offence of the league against any defence, in
// a situation and weather of the user's choosing, with the expected results
// of every run and pass open to one ball carrier and test batches of a
// chosen play run through the game's own formulas.
//
// The board owns its game (offence in side 3, or in the home side 2 with
// "Offense @ Home"; defence in side 4), its calls, its situation and an
// environment of its own: its previews and test plays raise its own
// calibration record and draw from its own generators, so nothing it does
// reaches a game, the program's counters or the program's draw. Teams come in through the ordinary team load; the board saves none,
// and the game-plan choices it makes (the free safety) stay on its copy.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/formulas/FormulaDraws.h"
#include "platform/Prompt.h"
#include "reports/output/Report.h"
#include "season/CalibrationCounters.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

class Game;
struct GameEnvironment;

inline constexpr int kBoardOffenseSide = 3;
// With "Offense @ Home" the offence plays in the game's home side, which is
// where the formulas look for the team at home.
inline constexpr int kBoardHomeOffenseSide = 2;
inline constexpr int kBoardDefenseSide = 4;

// The situation controls, by the row each list shows.
struct BoardSituation {
  int quarterRow = 0;    // "1st" .. "5th"
  int clockRow = 0;      // "15:00" .. " 1:00"
  int downRow = 0;       // "1st" .. "4th"
  int toGoRow = 10;      // "0" .. "20", "21+"
  int yardsToGoal = 70;  // 1 .. 99
  int temperature = 70;  // -20 .. 110
  int precipRow = 0;     // "Clear" .. "Heavy Snow"
  int windRow = 0;       // "Calm", "+ 0-5" .. "+ 40+", "- 0-5" .. "- 40+"
  bool offenseAtHome = false;
  bool slow = false;
  bool hurry = false;
  int qbUsageRow = 0;  // "None", "Level *" .. "Level ***"
  int usageRow = 0;
};

// The row captions of the situation lists, for the window.
std::vector<std::string> BoardClockRows();
std::vector<std::string> BoardToGoRows();
std::vector<std::string> BoardTemperatureRows();
std::vector<std::string> BoardPrecipitationRows();
std::vector<std::string> BoardWindRows();
std::vector<std::string> BoardUsageRows();
std::vector<std::string> BoardTestCountRows();
std::vector<std::string> BoardAlignmentRows();
std::vector<std::string> BoardCoverageRows();

// The wind band code and sign of a `WindList` row.
struct BoardWind {
  int speed = 0;
  char sign = '+';
};
BoardWind BoardWindOfRow(int row);

// What a click came to: a refusal shows `message` in a box captioned
// `caption`; `beep` asks only for a beep.
struct BoardOutcome {
  std::string message;
  std::string caption;
  bool beep = false;
  bool Refused() const { return beep || !message.empty(); }
  static BoardOutcome Fine() { return {}; }
  static BoardOutcome Beep() { return {{}, {}, true}; }
  static BoardOutcome Message(std::string text, std::string caption) { return {std::move(text), std::move(caption)}; }
};

// The offence's option labels 1..16, as the option table orders them.
enum class BoardOption {
  Shotgun = 1,
  PlayAction,
  Pistol,
  RunCounter,
  QbMustPass,
  HeadOutOfBounds,
  StayIn,
  Motion,
  PassSafe,
  RunSafe,
  HardCount,
  Strong,
  Audible,
  NoHuddle,
  Rollout,
  RoutePlus,
};
inline constexpr int kBoardOptionCount = 16;
std::string BoardOptionTooltip(BoardOption option);

// The nine defensive call labels "Basic" .. "Pass - Long".
inline constexpr int kBoardCallCount = 9;
std::string BoardCallCaption(int index);

// A test batch: the report to hand to the report output, or the message
// that refused it (and then no report).
struct BoardTestResult {
  std::string message;
  Report report;
  bool Refused() const { return !message.empty(); }
};

inline constexpr int kBoardMaxTestPlays = 10000;

class AnalysisBoard {
 public:
  // `seed` starts the board's own generators (test plays, heavy weather);
  // the program's draw is never touched.
  AnalysisBoard(ProgramState& program, League& league, Prompt& prompt, std::uint64_t seed = 0x5EEDB0A5DULL);
  ~AnalysisBoard();
  AnalysisBoard(const AnalysisBoard&) = delete;
  AnalysisBoard& operator=(const AnalysisBoard&) = delete;

  // Each showing: the team lists are rebuilt and the last teams (or, the
  // first time from the roster screen, `rosterTeam`) are chosen again.
  void Activate(int rosterTeam = 0);

  // Team lists: cities in character order, the same rows for both lists.
  const std::vector<int>& SortedTeamNumbers() const { return sortedTeams_; }
  std::vector<std::string> TeamListRows() const;
  bool ChooseOffenseTeam(int row);
  bool ChooseDefenseTeam(int row);
  int OffenseTeam() const;
  // The play side the offence is in: 2 at home, else 3.
  int OffenseSideNumber() const { return offenceSide_; }
  int DefenseTeam() const;
  int OffenseRow() const;
  int DefenseRow() const;
  // "OFFENSE" or "DEFENSE": the list the focus returns to.
  const std::string& LastTeamList() const { return lastList_; }

  // Situation. Each refreshes the board.
  BoardSituation& Situation() { return situation_; }
  const BoardSituation& Situation() const { return situation_; }
  void SetSituation(const BoardSituation& situation);
  // "To Goal": a distance to go beyond the goal becomes goal to go.
  void ChooseYardsToGoal(int yards);

  // Offence.
  std::vector<std::string> OffensePlatoonRows() const;
  std::vector<std::string> DefensePlatoonRows() const;
  void ChooseOffenseFormation(int row);
  int OffenseFormationRow() const;
  // The six player labels' captions; the carrier's slot 1..6.
  std::array<std::string, 7> PlayerLabels() const;
  int CarrierSlot() const { return carrierSlot_; }
  // True when the carrier's rows are runs (the window turns to the runs).
  bool ChooseCarrier(int slot);
  BoardOutcome ChooseAlignment(int row);
  int Alignment() const;
  BoardOutcome ToggleOption(BoardOption option);
  // The formation's backs (k = 1, 2) and tight ends (k = 1, 2): "RB Name" or
  // "TE Name", empty when the formation has none; "W" lines one up wide, "BK"
  // (1, 2 the backs, 3, 4 the tight ends) keeps one in to block.
  std::string BackCaption(bool tightEnd, int k) const;
  bool Wide(bool tightEnd, int k) const;
  void ToggleWide(bool tightEnd, int k);
  // Whether "BK" label k is offered, and set.
  bool ExtraBlockerOffered(int k) const;
  bool ExtraBlockerOn(int k) const;
  void ToggleExtraBlocker(int k);
  bool OptionOn(BoardOption option) const;
  std::string OptionCaption(BoardOption option) const;
  std::string OptionTooltip(BoardOption option) const;

  // Defence.
  void ChooseDefenseFormation(int row);
  int DefenseFormationRow() const;
  BoardOutcome ChooseCall(int index);
  int ChosenCall() const { return chosenCall_; }
  std::string CallTooltip(int index) const;
  void ChooseCoverage(int row);
  int CoverageRow() const;
  std::vector<std::string> BlitzRows() const;
  std::vector<bool> BlitzChosen() const;
  void ToggleBlitz(int row);
  std::vector<std::string> KeyRows() const;
  int KeyRow() const;
  void ChooseKey(int row);
  // The defence panel's small toggles, as the game screen's defence panel
  // has them: line play 1..4 ("In", "Out", "Left", "Right"), style 1..2
  // ("Aggressive", "Conservative"), spread 1..2 ("In", "Out"), show coverage
  // 1..3 ("Tight", "Normal", "Loose"), blitz option 1..2 ("Delay", "Show");
  // each returns the label now set, 0 for none.
  void ToggleLinePlay(int label);
  int LinePlayLabel() const;
  void ToggleStyle(int label);
  int StyleLabel() const;
  void ToggleSpread(int label);
  int SpreadLabel() const;
  void ToggleShowCoverage(int label);
  int ShowCoverageLabel() const;
  void ToggleBlitzOption(int label);
  int BlitzOptionLabel() const;
  // Run support by the free safety: offered with four backs and a free
  // safety who does not blitz; the label shows his name.
  bool RunSupportOffered() const;
  std::string RunSupportCaption() const;
  bool RunSupportOn() const;
  void ToggleRunSupport();
  // "Swap" the top two cornerbacks' assignments.
  void ToggleSwap();
  bool Swapped() const;
  // "Zone DB": false (a beep) when the number is the one chosen already.
  bool ChooseZoneBacks(int number);
  bool ZoneBacksShown() const;
  int ZoneBacksLimit() const;
  int ZoneBacksChosen() const;
  // The free safety, one row per slot behind the linebackers (-1: "None");
  // a choice is written into the board's copy of the defence's game plan.
  // Offered with more than three backs, shown in man coverage.
  std::vector<std::string> FreeSafetyRows() const;
  int FreeSafetyRow() const;
  bool FreeSafetyOffered() const;
  bool FreeSafetyShown() const;
  void ChooseFreeSafety(int row);
  // "Rotate Coverage When Blitzing": the coverage is assigned again, the
  // lists are not rebuilt.
  bool RotateCoverageOn() const;
  void SetRotateCoverage(bool rotate);
  // Whether the keyed and doubled lists take a choice: by the backs and the
  // call, and each off while the other holds one.
  bool KeyListEnabled() const;
  bool DoubledListEnabled() const;
  // The quarterback spy and the doubled receivers.
  std::vector<std::string> SpyRows() const;
  int SpyRow() const;
  void ChooseSpy(int row);
  std::vector<std::string> DoubledRows() const;
  std::array<bool, 6> DoubledChosen() const;
  // False when no defender is left to double him; the row is undone then.
  bool ChooseDoubled(int row, bool doubled);
  // The man-coverage match-ups, one line per receiver slot 1..5, each
  // receiver's preferred kind of defender (0 "vs CB", 1 "vs S", 2 "vs LB"),
  // and "Reset", which gives every receiver his default again.
  std::array<std::string, 6> MatchUpLines() const;
  int CoverPreference(int slot) const;
  void ChooseCoverPreference(int slot, int entry);
  void ResetCover();
  std::string ZoneBacksText() const;

  // The receivers' coverage list: "Name (rec/avg) vs Name 7 CB   ".
  std::vector<std::string> CoverRows() const;

  // The refresh every control ends with, and its lists.
  void Refresh();
  static const char* RunHeader();
  static const char* PassHeader();
  const std::vector<std::string>& RunRows() const { return runRows_; }
  const std::vector<std::string>& PassRows() const { return passRows_; }

  // A double click on a row: N plays of it, N from the start of
  // `countText` ("1000 Plays" or a typed number). A count above the limit is
  // cut and `countText` shows the limit.
  BoardTestResult TestRunRow(int row, std::string& countText);
  BoardTestResult TestPassRow(int row, std::string& countText);

  // What the board's previews and test plays counted.
  const CalibrationCounters& Counters() const { return counters_; }
  const Game& BoardGame() const { return *game_; }
  Game& BoardGame() { return *game_; }
  GameEnvironment& Environment() { return *env_; }

  // One row of the expected-results lists: its label and the call it makes.
  struct PlayRow;

 private:
  struct Parts;

  bool LoadSide(int side, int team);
  void PlaceOffence();
  void FillPlatoonMaps();
  void SetOffenseFormation(int formation);
  void SetDefenseFormation(int formation);
  void ComputeTeamFigures();
  bool SetupGridStuff();
  void BuildPlayerPlayList();
  std::vector<PlayRow> RowsForCarrier(bool pass) const;
  std::string CarrierKind() const;
  void ApplyRow(const PlayRow& row);
  BoardTestResult TestRow(const std::vector<std::string>& rows, int row, bool pass, std::string& countText);
  int OffensePlayer(int slot) const;
  int DefenseDbs() const;
  void AssignCoverage();
  template <typename Change>
  void DefenceChange(Change change);

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameEnvironment> env_;
  CalibrationCounters counters_;
  std::uint64_t seed_;
  // The test plays' and the heavy weather's own draws.
  LocalDraws testDraws_;
  LocalDraws weatherDraws_;

  BoardSituation situation_;
  int offenceSide_ = kBoardOffenseSide;
  std::vector<int> sortedTeams_;
  std::string lastList_ = "OFFENSE";
  int carrierSlot_ = 1;
  // The strong-side label reads "Strong-R" until its first click.
  bool strongSwitched_ = false;
  int chosenCall_ = 0;
  int coverageRow_ = 0;
  int keyRow_ = 0;
  std::vector<std::string> runRows_;
  std::vector<std::string> passRows_;
};

}  // namespace fb
