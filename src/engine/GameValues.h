#pragma once
// Per-game values of the Game beyond its grouped situation and calls: what
// the play box shares with the snap and kick routines, and what game
// preparation derives for the formulas and the computer coach.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "coach/SnapSituation.h"
#include "engine/GameState.h"
#include "engine/LeagueNorms.h"
#include "engine/LoopRunMark.h"
#include "engine/NarrationScript.h"
#include "engine/Platoons.h"
#include "store/BuiltInPhrases.h"

namespace fb {

// The offence panel's field-goal button.
struct FieldGoalButton {
  bool enabled = false;
  std::string caption;
  std::string tooltip;
};

inline constexpr int kScoredPeriodCount = 6;  // four quarters and two overtime periods
inline constexpr int kCallLogLength = 150;    // later snaps overwrite the last entry
inline constexpr int kMaxInjuryHistoryLines = 50;

// One snap's entry in a side's call log, as the scouting logs keep it.
using CallLogEntry = std::array<std::uint8_t, 10>;

inline constexpr int kMaxDriveChartLines = 50;
inline constexpr int kMaxHighlightPlays = 50;

// A highlight: its text and the film play that shows it.
struct HighlightPlay {
  std::string text;
  int film = 0;
};

// Marks of the play that its resolution, fumble and narration leave for the
// statistics; slots are roster slots of the side named, 0 none.
struct PlayStatMarks {
  int RunnerBobble = 0;  // 1: the ball bounced back to the runner
  int InjuryTimeoutCharged = 0;
  int LadderReceiver = 0;         // offence: takes the lateral on a "MEDIUM" "LADDER" pass
  int InterceptionLateralTo = 0;  // defence: the interceptor pitched to him
  int FumbleLateralTo = 0;        // recovering side: the recoverer pitched to him
  int LineDeflector = 0;          // defence: deflected the pass at the line
  std::string PenalizedPlayerName;
  // The booking already sent the internet opponent this play's statistics.
  int StatsUpdateSent = 0;
};

// The kinds of remark about a side the narration makes at most once a game
// run from 1 to this.
inline constexpr int kSideRemarkKinds = 101;

// The game's running tables and tallies, kept by the play, statistics and
// injury routines and emptied when the game is prepared. Lists grow from
// empty; their size is the count the rules keep beside them.
struct PerGameTables {
  // Scoring summary: `ScoringSummaryCount` starts at 1 (line 1 stays empty)
  // and each score takes the next line, with the film play that shows it.
  // Every score is kept for the whole game (the texts print them all); the
  // box score file stores only the first lines.
  int ScoringSummaryCount = 1;
  std::vector<std::string> ScoringSummaryLines;
  std::vector<int> ScoringPlayFilmIndex;
  // The scoring line's clock. A booked play only notes its clock and empties
  // the text; a safety's line writes it from the note when it reads it, so
  // the text of the plays without a safety is never made. The kicks' own
  // texts are never empty, and a text set since the note stands.
  std::string ClockText;
  int ClockTextQuarter = 0;
  int ClockTextSeconds = 0;
  bool ClockTextNoted = false;

  // Drive chart: lines 1..kMaxDriveChartLines with the film play of each
  // drive's first play; a drive past the last rewrites the last line.
  int DriveChartCount = 0;
  std::string DriveStartText;
  // The seconds `DriveStartText` was written for, -1 before it is: the clock
  // and the booking both write it after a play, mostly for the same seconds.
  int DriveStartTextSeconds = -1;
  std::vector<std::string> DriveChartLines;
  // Every play rewrites the open drive's line, few read it before the next
  // one does: a play notes what the line shows, and the line is written
  // when it is read (DriveChartLines(Game&)). The number of the line owed,
  // 0 when none is; whoever sets the lines anew forgets it.
  int DriveLineOwed = 0;
  int DriveLineSide = 0;
  int DriveLinePlays = 0;
  int DriveLineYards = 0;
  std::vector<int> DriveChartFilmIndex;
  int DriveStartQuarter = 0;
  std::string DriveStartSpot;

  // Each side's lineups by formation as a play last marked their men as
  // having played, in a run of the play box's loop. Within a run nothing
  // sets a man's game back to unplayed: the game's preparation does so
  // before the game's first run, and the internet host's records of the men
  // come as changes from outside, which move the run's mark. A lineup of the
  // same men as it was when marked in the run has nobody new to mark.
  struct PlayedLineups {
    LoopRunMark mark;
    OffenseLineupTable offense{};
    DefenseLineupTable defense{};
  };
  BySide<PlayedLineups> PlayedLineupsMarked{};
  // Each side's catches today by the men of its team, as the coverage call
  // counted them on the roster in a run of the play box's loop, raised by
  // each catch booked since. Within a run only the booking writes a man's
  // catches today and nothing writes a man's team: what comes from outside
  // moves the run's mark, and the count is taken afresh.
  struct CatchesToday {
    LoopRunMark mark;
    int count = 0;
  };
  BySide<CatchesToday> CatchesTodayCounted{};

  // Notable plays that did not score; an entry past the last replaces it.
  int HighlightCount = 0;
  std::vector<HighlightPlay> HighlightPlays;

  // The box score's injury lines by side, the game's lines for the box
  // score's injury history (at most kMaxInjuryHistoryLines), and the
  // injuries of the play.
  BySide<std::vector<std::string>> InjuryNotes{};
  std::vector<std::string> InjuryHistoryLines;
  // Every injury line of the game for the league's history file: they go
  // with the game's saves, in the same transaction.
  std::vector<std::string> InjuryHistoryPending;
  std::string PlayInjuryList;
  BySide<BySlot<std::uint8_t>> EjectedPlayers{};

  BySide<std::array<CallLogEntry, kCallLogLength + 1>> OffenseCallLogs{};
  BySide<std::array<CallLogEntry, kCallLogLength + 1>> DefenseCallLogs{};
  BySide<int> OffenseCallCount{};
  BySide<int> DefenseCallCount{};

  // Side tallies of the box score.
  BySide<std::array<int, kScoredPeriodCount + 1>> QuarterScores{};
  BySide<int> FirstDowns{};
  BySide<int> FourthDownAttempts{};
  BySide<int> FourthDownConversions{};
  BySide<int> PenaltiesBySide{};
  BySide<int> PenaltyYardsBySide{};
  BySide<std::int32_t> TeamRushAttempts{};
  BySide<std::int32_t> TeamRushYards{};
  BySide<std::int32_t> TeamRushTDs{};
  BySide<std::int32_t> TeamPassAttempts{};
  BySide<std::int32_t> TeamCompletions{};
  BySide<std::int32_t> TeamPassYards{};
  BySide<std::int32_t> TeamTouchdownPasses{};
  BySide<std::int32_t> TeamSacksTaken{};
  BySide<std::int32_t> YardageTally{};  // yards lost on sacks
  BySide<std::int32_t> TeamInterceptionsThrown{};
  BySide<std::int32_t> TeamInterceptions{};
  BySide<std::int32_t> TeamInterceptionYards{};
  BySide<std::int32_t> TeamFumbles{};
  BySide<std::int32_t> GameTurnovers{};  // lost fumbles and interceptions thrown
  BySide<std::int32_t> TeamSafeties{};
  // Kept by the kick routines.
  BySide<std::int32_t> TeamKickReturns{};
  BySide<std::int32_t> TeamKickReturnYards{};
  BySide<std::int32_t> TeamPuntReturns{};
  BySide<std::int32_t> TeamPuntReturnYards{};
  BySide<BySlot<int>> BlitzCounts{};
  BySide<int> OvertimePossessed{};
  // The narration's remarks made this game, each made at most once: a
  // player's last game recalled (by side and roster slot), and a kind of
  // remark about a side (by side and kind).
  BySide<BySlot<std::uint8_t>> PlayerRemarkMade{};
  BySide<std::array<std::uint8_t, kSideRemarkKinds + 1>> SideRemarkMade{};

  BySide<int> OffenseStartersLogged{};
  BySide<int> DefenseStartersLogged{};
  // 1 until the side's coach asks not to be warned of a poor fourth-down call.
  BySide<int> PoorPlayWarningOn{};
  // The last defensive call as the game screen shows it: call, coverage and
  // two of its settings.
  std::array<std::string, 4> PreviousDefenseCallShown{};
  // By quarter; only quarters 2 and 4 have a warning.
  std::array<bool, 5> TwoMinuteWarningGiven{};
  std::string MvpText;
  // Seconds each side held the ball this game; every play driver adds the
  // seconds it runs off to the offence's.
  BySide<double> TimeOfPossession{};
  // Hits each passer has taken this game, by side and player: the pass
  // narration counts them, and a passer hit and sacked often is rattled.
  BySide<BySlot<int>> PasserHits{};
  // 1 once the narration said the hits are wearing the passer down.
  BySide<BySlot<int>> PasserHitsRemarkMade{};
  // 1 once the receiver was said to run predictable routes this game.
  BySide<BySlot<std::uint8_t>> PredictableRoutesTold{};
  // 1 once the player's star-player note told a season high this game, so
  // that he gets at most one such note a game.
  BySide<BySlot<std::uint8_t>> SeasonHighNoted{};

  // Values the box score file keeps and restores beyond the ones above:
  // where the game came from, its look, the side tallies of the kicking game,
  // the highlights, stars and starters, and the film cross-references. Texts
  // keep the file's own codes ("Y"/"N", "Calm", "Light Rain" ...); lists
  // indexed by line or entry leave element 0 unused.
  std::string ScheduleGameFlag = "N";
  // The schedule game's `WeekdayCode` (2 Monday), 0 when not known.
  int ScheduleWeekday = 0;
  int ScheduleCursor = 0;
  int CurrentGameIndex = 0;
  int CurrentWeek = 0;
  bool PlayoffGameFlag = false;
  int PlayoffGameNumber = 0;  // 0 none, 1..15 the bracket's game
  std::string InternetGameMark = "N";
  std::string WindText;           // as shown: "Calm", "0-5" ... "Dome"
  std::string PrecipitationText;  // "None", "Light Rain" ...
  int InternetWeatherByte = 0;
  int SecondHalfChooser = 0;
  std::string InjuryNoteText;  // 80 characters at most
  BySide<std::int32_t> TeamNetOffense{};
  BySide<std::int32_t> TeamPunts{};
  BySide<std::int32_t> TeamPuntYards{};
  BySide<std::int32_t> TeamExtraPointAttempts{};
  BySide<std::int32_t> TeamExtraPointsMade{};
  BySide<std::int32_t> TeamFieldGoalAttempts{};
  BySide<std::int32_t> TeamFieldGoalsMade{};
  // By side and rank 1..3: the player slot of the star, 0 none.
  BySide<std::array<int, 4>> StarSlots{};
  std::string PlayerOfGameName;
  // [0] the offensive, [1] the defensive starters, by side and row 1..11.
  std::array<BySide<std::array<std::string, kFormationSlotCount + 1>>, 2> StartingLineupNames{};
  // The name of this game's film, once the film writer or the box score
  // file has named it; empty before.
  std::string FilmFileName;
  std::vector<int> BoxTextFilmIndex;  // by box text line 1..450
  std::string GameDateText;
};

// Values of the game flow that the snap and kick routines share with the
// play box.
struct PlayBoxFlow {
  // The special-teams answers the kick routines read.
  std::string ConversionKind;          // "TRYONE", "TRYTWO" or ""
  std::string FieldGoalDefenseChoice;  // "BLOCK", "WATCHFAKES", "TIME-DEFENSE"
  std::string EndZoneReturnChoice;     // "R" return, "D" down it, "" none
  int PlayListChoice = 0;              // the 1-based entry of the last panel answered

  // The computer coach's view of the coming decision.
  int DownBand = 1;
  int ToGoBand = 1;
  int FieldZoneBand = 1;
  int ScoreMargin = 0;
  int SecondsLeftInGame = 0;
  bool BlowoutMode = false;
  int CrunchTimeNow = 0;
  // The `UsageSituation` of the coming snap, 1 obvious passing .. 5 obvious
  // running; the platoon checks read the players' situation flags by it.
  int CurrentUsageSituation = 3;
  // The whole situation as the coach last judged it, from the offence's
  // view: the lineup checks and the computer's calls each judge it afresh
  // (with fresh draws), and the later steps of a call read the last one.
  // Its `SecondsLeftInGame` is the coach's (901 before the fourth quarter),
  // not the one above, which counts the whole game down.
  SnapSituation CoachSituation;

  BySide<int> OvertimeSeriesCount{};
  BySide<int> ThirdDownAttempts{};
  BySide<int> ThirdDownConversions{};
  int DriveYards = 0;
  int DriveSeconds = 0;
  int PassSafeOption = 0;
  int RunSafeOption = 0;

  // "N", or the seconds left in the game at which a fast-forward hands the
  // game back to two human coaches.
  std::string ZoomTarget = "N";
  // The coaches of both sides as the fast-forward began; they take the game
  // back when it ends.
  BySide<char> SavedCoachControl{};

  int FieldGoalDistance = 0;
  double FieldGoalChance = 0;
  FieldGoalButton fieldGoalButton;

  // A kick stopped half-way for a human returner's second choice
  // ("KICKRETURN-2", "PUNTRETURN-2"): what it had done, so the routine run
  // again finishes the same kick.
  struct SuspendedKick {
    bool active = false;
    PlayBoxCode box = PlayBoxCode::Blank;
    std::string kind;  // the kick's call ("KICKDEEP", "PUNTDEEP" ...)
    int kickDistance = 0;
    int landingSpot = 0;  // yards from the receiving team's goal line
    int returner = 0;     // roster slot
  } suspendedKick;

  // The play clock of the coming decision: 999 means none runs.
  bool PlayClockOn = false;
  int PlayClock = 999;
  bool PlayClockShown = false;
  std::string PlayClockText;

  // True while the audible box is open or redrawing the field; no other
  // decision is taken then.
  bool AudibleBoxVisible = false;
  int AudibleBoxBusy = 0;
  // The message of the last call refused by CalledPlay's checks.
  std::string RefusedCallMessage;
  // True while SetPlaybox runs for this game. A screen that keeps its event
  // loop going while it asks a coach could otherwise start a second loop
  // over the same game from a timer.
  bool LoopRunning = false;
};

// The weather the game launch drew (or the set-up chose) and the park it is
// played in. The wind's direction is the offence's view of the quarter and is
// set before every decision.
struct GameWeather {
  int Temperature = 60;      // degrees
  double WindSpeed = 0;      // miles an hour
  char WindDirection = '+';  // '+' with the offence (or the kicking team), '-' against it
  // 0 fair; "Light Rain" -0.3 ... "Heavy Snow" -1.5.
  double WeatherFactor = 0;
  int PrecipitationLevel = 0;  // 0..5, 0 none
  int SnowLevel = 0;           // 0..5, 0 none
  int StadiumIndex = 0;        // the park's entry, 0 none
  double ParkHomeAdvantage = 0;

  // The wind as the formulas read it: "+", "-", or "" when calm.
  std::string WindText() const {
    if (WindSpeed <= 0) return "";
    return std::string(1, WindDirection);
  }
};

// What preparation derives for the formulas and the computer coach; lives
// from one preparation to the next.
struct PreparedGameValues {
  NormAdjustments norms;
  BySide<double> RunShareFactor{};
  BySide<int> CollegeHurryLevel{};
  BySide<double> TeamYardsPerCompletion{};
  BySide<int> TeamRunPercent{};
  BySide<double> TeamReceivingRating{};
  BySide<int> TrickPlayCount{};
  GameLine line;
  bool AutoCoinToss = false;
  int CoinTossWinner = 0;
  int CoinTossLoser = 0;
  // The side whose coach makes the first-half choice: the winner, or the
  // loser once the winner deferred.
  int CoinTossChoiceSide = 0;
  // A computer winner deferred its choice to the second half.
  bool CoinTossDeferred = false;
  // The league's kickoff spot for this game.
  int KickoffSpot = 0;
};

}  // namespace fb
