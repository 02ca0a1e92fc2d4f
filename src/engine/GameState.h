#pragma once
// The state of a game in progress, grouped by who writes it: the situation,
// the two calls of the coming snap, the result of the snap just run, and the
// marks that the narration, animation and statistics leave for one another
// while one play is built. `Game` (engine/Game.h) holds one of each.
//
// Types follow the values the rules give them:
// - a "Y"/"N" flag is a bool (true = "Y"); the saved game and the internet
//   messages write it back as the letter;
// - a 0/1 number stays an int, since several of them carry other values too
//   (an option kind, a roster slot);
// - a text with more values than yes and no stays a std::string holding the
//   rules' own code ("C", "NORMAL", "KICKDEEP" ...).
// Arrays by side are indexed by play side (1 visitor, 2 home; 3 and 4 are the
// play analysis board's), by player by roster slot 1..75, by line by
// narration line 1..49; element 0 is never used.
//
// The connection to the other player (`InternetHost`, `InternetClient`) is
// the program's, in ProgramState; so are the copies of the game flags the
// main window reads without a game.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CallWord.h"
#include "store/GameType.h"
#include "store/PlaySide.h"

namespace fb {

inline constexpr int kPlaySideCount = 4;
// Plays a game is expected to log; the per-play tables start with room for
// them and grow past it.
inline constexpr int kMaxLoggedPlays = 300;

template <class T>
using BySide = OneBased<T, kPlaySideCount>;

// A per-play table, written at `PlayIndex` + 1. A long game (overtime after
// overtime) keeps every play: writing past the end grows the table, and
// reading past it finds the empty value. A table kept from game to game is
// reset rather than made afresh, keeping its room: a fresh one cost a heap
// block and the zeroing of every play's entry, while a game uses about half
// of them. A reset table reads as a fresh one; the plays a game reaches are
// emptied as it first writes there, a stretch at a time.
template <class T>
class ByPlay {
 public:
  ByPlay() : items_(kMaxLoggedPlays + 2), open_(items_.size()) {}
  T& operator[](std::size_t play) {
    if (play >= open_) [[unlikely]]
      Open(play);
    return items_[play];
  }
  const T& operator[](std::size_t play) const {
    static const T kEmpty{};
    return play < open_ ? items_[play] : kEmpty;
  }
  std::size_t size() const { return items_.size(); }
  // Every play reads empty again; the room stays.
  void Reset() { open_ = 0; }

 private:
  // Plays emptied at a time once a game reaches them.
  static constexpr std::size_t kOpenedAtOnce = 64;
  // A table never reset only grows here, to the play written.
  [[gnu::noinline]] void Open(std::size_t play) {
    const std::size_t end = std::max(play + 1, std::min(open_ + kOpenedAtOnce, items_.size()));
    const std::size_t kept = std::min(end, items_.size());
    const auto from = items_.begin() + static_cast<std::ptrdiff_t>(open_);
    const auto to = items_.begin() + static_cast<std::ptrdiff_t>(kept);
    // A text is emptied in place, keeping its room, rather than assigned.
    if constexpr (requires(T& item) { item.clear(); }) {
      for (auto item = from; item != to; ++item) item->clear();
    } else {
      std::fill(from, to, T{});
    }
    if (end > items_.size()) items_.resize(end);
    open_ = end;
  }

  std::vector<T> items_;
  // Plays below this hold what the game wrote or read empty; the others are
  // left from an earlier game.
  std::size_t open_;
};

// The decision the game waits for next.
enum class PlayBoxCode : std::uint8_t {
  Blank,  // counts as Offense while the game is not over
  Offense,
  Defense,
  OffenseAudible,
  ExtraPoint,
  ExtraPointOffense,
  ExtraPointDefense,
  Kickoff,
  KickReturn,
  KickReturn2,
  Punt,
  PuntReturn,
  PuntReturn2,
  FieldGoal,
  FieldGoalReturn,
  DefenseTimeOption,
  GameDone,
  Count
};

// The rules' word for each box ("OFFENSE", "KICKRETURN-2" ...; "" for Blank),
// as the internet messages and the saved game carry it.
std::string_view PlayBoxCodeText(PlayBoxCode code);
// Unknown words read as Blank, which the play box treats as "OFFENSE".
PlayBoxCode ParsePlayBoxCode(std::string_view text);

inline constexpr int kPlayKindNone = 0;
inline constexpr int kPlayKindRun = 1;
inline constexpr int kPlayKindPass = 2;
inline constexpr int kPlayKindPunt = 3;
inline constexpr int kPlayKindFieldGoal = 4;
inline constexpr int kPlayKindKickoff = 5;
inline constexpr int kPlayKindExtraPoint = 6;
inline constexpr int kPlayKindAudibleTimeout = 99;

// Set when a game is prepared or resumed, then only by the snap cycle.
struct GameSituation {
  PlayBoxCode PlayBoxState = PlayBoxCode::Blank;
  int OffenseSide = 1;  // on kickoffs the receiving team
  int DefenseSide = 2;
  // The sides that become `OffenseSide` (receiving) and `DefenseSide`
  // (kicking) at the second-half kickoff.
  int SecondHalfOffenseSide = 0;
  int SecondHalfDefenseSide = 0;
  int BallSpot = 0;  // yards to the goal line the offence attacks
  int Down = 1;      // 5 marks a failed fourth down
  int YardsToGo = 10;
  int Quarter = 1;  // 5 and above are overtime periods
  int ClockSeconds = 0;
  BySide<int> Score{};
  BySide<int> TimeoutsLeft{};
  BySide<int> AudiblesLeft{};
  BySide<int> ChallengesLeft{};
  BySide<int> TimeoutCalled{};
  BySide<char> CoachControl{};  // 'H' human, 'C' computer
  GameTypeCode GameType = GameTypeCode::League;
  int Tempo = 0;  // 0 normal, 1 hurry-up, 2 slow
  int TempoBeforeStop = 0;
  bool ClockStopped = false;
  bool NewSeries = false;
  bool PossessionChanged = false;
  bool FirstDownFlag = false;
  bool TouchdownFlag = false;
  int DrivePlays = 0;
  int PlayIndex = 0;
  int FilmPlayCount = 0;
  int DriveGridRowCount = 0;
};

// Filled between plays by the calling panels, the computer coach, the
// audible box and internet messages.
struct OffensiveCall {
  CallWord OffensivePlayCall;
  CallWord PassRoute;
  CallWord PlayDirection;  // "L", "R" or ""
  int BallCarrier = 0;
  int OffenseFormation = 1;
  int OffenseAlignment = 0;
  int EffectiveOffenseFormation = 1;
  CallWord StrongSide{"R"};

  // Kept through a drive.
  bool ShotgunOption = false;
  int PistolOption = 0;
  int StayInOption = 0;
  bool HeadOutOfBoundsOption = false;
  bool QBMustPassOption = false;

  bool NoHuddle = false;
  bool MotionOption = false;
  bool PlayActionOption = false;
  bool RolloutOption = false;
  bool RunCounterOption = false;
  bool NDOption = false;
  int HardCountOption = 0;
  int RoutePlusOption = 0;
  int OptionPlayFlag = 0;
  int OptionPlayFlag2 = 0;
  int OptionPlayFlag3 = 0;
  int ComboPassCall = 0;
  // By receiver slot 1..5 of a combo pass: 0 none, 1 short, 2 medium, 3 long,
  // 4 bomb.
  std::array<int, 6> ComboDepths{};
  int AudibleOffered = 0;
  int AudibleUsed = 0;
  int AudibleRequested = 0;
  int AudibleChance = 0;  // per cent

  // By choice 1..2: a back or tight end split wide, his roster slot, and for
  // the backs also his formation slot.
  std::array<int, 3> RbWideFlags{};
  std::array<int, 3> RbWidePlayers{};
  std::array<int, 3> RbWideSlots{};
  std::array<int, 3> TeWideFlags{};
  std::array<int, 3> TeWidePlayers{};
  // By choice 1..4: players kept in to block.
  std::array<int, 5> ExtraBlockerFlags{};
  std::array<int, 5> ExtraBlockerPlayers{};
  int ComputerCallRequested = 0;
  // The inside and outside run words the computer's call drew for the snap;
  // they stand until its next call, and the ball-carrier choice of the
  // screen's basic play calling reads them too.
  CallWord InsideRunCall;
  CallWord OutsideRunCall;
};

struct DefensiveCall {
  CallWord DefensivePlayCall;
  int DefenseFormation = 1;
  int EffectiveDefenseFormation = 1;
  CallWord CoverageKind;  // "MAN" or "ZONE"
  BySide<int> QBSpy{};
  CallWord CoverageDepth{"NORMAL"};
  CallWord CoverageSpread{"NORMAL"};
  CallWord LinePlay{"NORMAL"};
  CallWord DefenseAttitude{"NORMAL"};  // kept through a drive
  int BlitzerCount = 0;
  BySlot<int> BlitzFlags{};
  BySlot<int> BlitzSelection{};
  int BlitzOption = 0;
  int RunSupport = 0;
  int ShowCoverageOption = 0;
  int DoubledReceiver = 0;
  BySlot<int> DoubledReceivers{};
  int DeepCountAdjust = 0;
  int QuickDefenseChoice = 0;
  int DefensePlatoonChanged = 0;
  // The defence holds the carrier short of the goal line on purpose (the
  // clock game at the end of a half): a gain that reaches it scores nothing.
  bool DefenseHoldMark = false;
  bool SafetyBlitzing = false;
  bool CornerbackBlitzing = false;
  BySide<bool> ClockStopWanted{};
  // Set by the play's reset, which leaves the blitz and double tables
  // clear, and dropped by the next call's reset and by every writer of them
  // that may come between (Game::ChangedFromOutside, the saved call put
  // back): that reset clears them again only without it.
  bool SlotTablesClear = false;
};

// The groups below, from PlayResult to PlayMarks, are cleared whole between
// plays: their member initialisers are the values ClearPlayResultState leaves.
// Each keeps its figures in a base of plain values and its texts after them,
// so that the reset clears the figures as one block and the texts in a row,
// instead of a store for every member in the order they were written.

// Written by the formulas, the narration and the crediting of the snap.
struct PlayResultFigures {
  int PlayKind = kPlayKindNone;
  int PlayYards = 0;
  bool FumbledPitch = false;
  bool FumbleChangedHands = false;
  int FumbleReturnYards = 0;
  int FumbleReturner = 0;
  int FumbleSide = 0;  // the side that ended up with a loose ball
  // The recoverer's formation slot 1..11, or a stand-in 1..5 when he is not
  // in the lineup; the play animation reads it.
  int FumbleRecovererSlot = 0;
  int InterceptionDepth = 0;
  int InterceptionReturnYards = 0;
  // A run scored from far out is also marked as a long play (1); the
  // internet copy is sent it with the play.
  int LongPlayMark = 0;
  // The interceptor's team-mate who takes a lateral on the return, 0 none.
  int ReturnLateralMan = 0;
  // The passer's adjusted interception rate for the play, in per cent.
  double InterceptionRatePct = 0;
  bool OutOfBounds = false;
  int Tackler = 0;
  int AssistTackler1 = 0;
  int AssistTackler2 = 0;
  int AssistTackler3 = 0;
  int AssistTackler4 = 0;
  int Interceptor = 0;
  int PassDeflector = 0;
  int Sacker = 0;
  int Hurrier = 0;
  int SackAllowedBy = 0;
  int BadRunBy = 0;
  int BigHoleBy = 0;
  bool PasserHurried = false;
  bool HurryCredited = false;
  bool BadThrow = false;
  bool PassDropped = false;
  bool BattedAtLine = false;
  bool PasserScrambling = false;
  int PassBrokenUp = 0;
  // The passer threw the ball away.
  int PassThrownAway = 0;
  int TippedToDefender = 0;
  int ThrownOutOfEndZone = 0;
  int SnapReplaced = 0;
  int PreSnapFoulFlag = 0;
  // The passer had extra time, or rolled out to buy it.
  bool ExtraPocketTime = false;
  // Good coverage kept the passer looking for a receiver.
  bool PasserHoldsBall = false;
  // A kick routine's own stop of the clock after its play.
  bool DefenseStopsClock = false;
  // The play's own out-of-bounds mark, beside the formulas' `OutOfBounds`.
  bool OutOfBoundsOnPlay = false;
};

// Writes a one-letter mark ("N", "Y") over a mark field, which nearly always
// holds one letter already: then one byte is stored. The optimised build keeps
// the string's assignment from a C string out of line, where it would measure
// the letter again on every write, several times a snap.
inline void SetLetterMark(std::string& mark, char letter) {
  if (mark.size() == 1)
    mark[0] = letter;
  else
    mark.assign(1, letter);
}

struct PlayResult : PlayResultFigures {
  std::string PassResult;         // "C", "I", "X", "K", "R", "S" or ""
  std::string FumbleState = "N";  // "N", "Y" pending, "O" offence kept it, "D" defence took it
  std::string ChallengeKind;
};

// The likely culprits of both teams, drawn afresh for every flag: roster
// slots of the side named (0 for none) with their right-trimmed last names.
// Read only after a draw, they stay between plays, the cover man's name
// aside.
struct FoulCandidateSlots {
  // The offence's: among its eleven (on kickoffs a roster draw), and among
  // its five skill slots.
  int OffenseFoulCandidate = 0;
  int SkillFoulCandidate = 0;
  // The defence's: among its down linemen, linebackers and backs.
  int LineFoulCandidate = 0;
  int LinebackerFoulCandidate = 0;
  int SecondaryFoulCandidate = 0;
  // The defender covering the ball carrier.
  int CoverFoulCandidate = 0;
  // The defence's culprit on an extra-point kick.
  int ExtraPointFoulCandidate = 0;
  // The player who takes the snap, for the passer's fouls.
  int Runner = 0;
  // The tackler of the play, or the candidate standing in for him.
  int PenaltyTackler = 0;
};

struct FoulCandidates : FoulCandidateSlots {
  std::string OffenseFoulCandidateName;
  std::string SkillFoulCandidateName;
  std::string LineFoulCandidateName;
  std::string LinebackerFoulCandidateName;
  std::string SecondaryFoulCandidateName;
  std::string CoverManName;
  std::string ExtraPointFoulCandidateName;
  std::string RunnerName;
  std::string PenaltyTacklerName;
};

struct PenaltyFigures {
  bool FlagOnPlay = false;
  int FlagAllowed = 1;
  int PenaltyYards = 0;     // positive against the defence
  int PenalizedPlayer = 0;  // roster slot in the penalised side, 0 for "Team"
  int PenalizedSide = 0;
  int PenaltyDecisionSide = 0;  // the side whose coach accepts or declines
  bool PenaltyAccepted = false;
  bool LossOfDown = false;
  bool AutomaticFirstDown = false;
  bool PenaltyAddedToPlay = false;
  bool PenaltyAutoAccepted = false;
  bool PenaltyAutoDeclined = false;
  // The rules' "AssessPenaltyOnKickoff" in `PenaltyAutoAccepted` and
  // `PenaltyAddedToPlay`: the yards wait for the next kickoff. Both flags
  // read "N" meanwhile, as that value is not "Y".
  bool PenaltyAssessedOnKickoff = false;
  // A punting team's foul: 0 none offered, 1 "Punt Again", 2 "Assess On
  // Next Play" (the punt driver offers 2 when the league allows the choice).
  int PuntFoulOption = 0;
  // A defensive roughness foul on a good field goal: 0 none, 1 "Assess Now",
  // 2 "Assess On Kickoff".
  int FieldGoalFoulOption = 0;
  bool DownNotCounted = false;
  bool PlayCounts = true;
  int SafetyByPenalty = 0;
  int InterferenceSeen = 0;
  int FlagHintSeen = 0;  // the narration's "we may see a flag" hint
  int LateHitSeen = 0;
  int FacemaskSeen = 0;
  int FacemaskMissed = 0;
  int InterferenceDefenderNamed = 0;
  int FlagPlacementDraw = 0;
  // Marks of the narration: the play may draw a celebration, the cover man
  // was the culprit, somebody was already told to have jumped.
  int CelebrationMoment = 0;
  int CoverManFoul = 0;
  int PreSnapJumpNarrated = 0;
  // A return-team foul, and the yards of the return up to it.
  bool ReturnFoulFlag = false;
  int ReturnFoulSpot = 0;
  // Yards of a punting team's foul carried to the next play.
  int PuntTackOnYards = 0;
};

struct PenaltyState : PenaltyFigures {
  // "OFF", "DEF", "OFFPRE", "DEFPRE", "KICK", "KICKOB", "CLIP" or "N"; any
  // other value is settled as "DEF".
  std::string FoulCategory = "N";
  std::string PenaltyName;
  // The foul's text without the culprit ("Holding-Offense"); the referee
  // window picks its picture and sound from it.
  std::string PenaltyCallText;
  std::string PenalizedPlayerName;
  // "A" (also "a", "1"), "D" (also "d", "2"), "Assess On Kickoff" or
  // "Tack-On Next Play"; empty before a decision.
  std::string PenaltyDecision;
  std::string ForcedFoul;
  std::string ForcedFoulSide;  // "OFF" or "DEF"
  FoulCandidates candidates;
};

struct KickFigures {
  int KickDistance = 0;
  int KickReturnYards = 0;
  int KickoffRollYards = 0;
  bool KickBlocked = false;
  bool WatchOnside = false;
  bool WatchFakes = false;
  int PuntMuffed = 0;
  int ReturnSafe = 0;
  int KickFumbleNoFlag = 0;
  int FieldGoalNoFlag = 0;
  int QuickPuntDraw = 0;  // 0, or -1..-3
  int KickReturnLateral = 0;
  bool KickoffNotPlayed = false;
  // What the field goal's narration decides: a missed kick caught and run
  // back (1), the yards of the run back and where the kick was caught (yards
  // from the goal line the returners attack; 101..109 inside their own end
  // zone), and the defender who blocked a kick, with his last name
  // (`BlockedKickByName`).
  int MissedKickReturned = 0;
  int MissedKickReturnYards = 0;
  int MissedKickCatchSpot = 0;
  int BlockedKickBy = 0;
  // The receiving side's returner of the current punt (roster slot).
  int PuntReturner = 0;
  // The receiving player the punt touched before anyone fielded it, as the
  // return narration tells it; 0 none.
  int MuffedBy = 0;
  // The coverage announced before a human returner's choice: -3 (excellent)
  // to 0 (none announced).
  int PuntCoverageQuality = 0;
  // 1 when the punter was hurt on the punt.
  int PunterInjured = 0;
  // The punt's adjusted average before its draw, which the punt displays show.
  double ExpectedPuntDistance = 0;
  // A let-roll punt took a bad bounce.
  bool LetRollBadBounce = false;
  // 1 marks a scoring return as a long play.
  int LongPlayMark = 0;
};

struct KickState : KickFigures {
  std::string KickResult = " ";  // "G", "M", "BK", "F"; one blank when none
  std::string KickOutcome;       // "RET", "FC", "OB", "TB", "RD", "BK", "F"
  std::string PuntReturnChoice;
  std::string BlockedKickByName;
};

// The kickoff's own values. They live from one kickoff to the next: the
// animation and the return narration read them after the play, and a kick
// stopped for a human returner's choice ("KICKRETURN-2") is finished from
// them when the kickoff runs again.
struct KickoffValues {
  std::string KickCall;  // the normalised call: "KICKDEEP", "KICKANGLE", "KICKSQUIB", "KICKONSIDE"
  int KickSpot = 0;      // the kicking team's yard line
  int KickoffDistance = 0;
  bool KickoffOutOfBounds = false;
  int KickBounces = 0;
  int KickToSideline = 0;
  int LineDriveKick = 0;
  int RunningCatch = 0;
  bool KickTouchback = false;
  bool KickingTeamRecovered = false;
  // The receiving side came up with an onside kick and did not run with it:
  // there is no return to tell.
  bool OnsideRecovered = false;
  int KickerInjured = 0;
  // 1..3 for the kick returners, 1..7 for an up-man or onside recoverer.
  int ReturnerNumber = 0;
  int Kicker = 0;  // roster slot of the kicking side's kicker
  // The return was pitched to the returner by the player who fielded it.
  bool Pitched = false;
  bool NoPlayAnimation = false;
  // A return touchdown also marked as a long score.
  int LongPlayMark = 0;
  // The return base the per-play trace keeps.
  double ReturnBase = 0;
  // The first pass stopped for a human returner; the second finishes it.
  bool AwaitingReturnChoice = false;
  // Where the narration had the ball bounce: counted from the kicking
  // team's goal line, and as the receiving team's yard line.
  int BounceSpot = 0;
  std::string BounceYardText;
};

struct InjuryFigures {
  int InjuredSide = 0;
  int InjuredPlayer = 0;
  int InjuryLength = 0;
  bool InjuryOnPlay = false;
  // 1 when an injury changed a lineup on this play.
  int InjurySubstitution = 0;
  // The highest empty slot of the current formation a removal left in the
  // player's lineup, 0 for none.
  int VacatedSlot = 0;
  int ScratchPlayerSlot = 0;
  // The body part of the injury (`InjuryBodyPart` code).
  int InjuryKind = 0;
};

struct InjuryState : InjuryFigures {
  std::string InjurySeverity;
  std::string InjuryNarration;
};

// What the pass narration has decided and told of one pass play, shared by
// the driver and the pass builders. The facts the engine reads afterwards
// live with their readers: the scramble (`PasserScrambling`), the hit on
// the passer (`LateHitSeen`, `QuarterbackKnockedDown`), the plea
// (`InterferenceSeen`, `CoverManFoul`), the throw-aways, the diving and leaping
// catch, the pitch of a "LADDER" (`LadderReceiver`) and the air yards.
struct PassNarrationFigures {
  int DifficultCatchFlag = 0;
  int ReceiverHitFlag = 0;
  int ReceiverHitTold = 0;
  int ReceiverNamedFlag = 0;
  int OutcomeToldFlag = 0;
  int YardLineToldFlag = 0;
  // The catch spot as a yard line (0 the goal line, negative in the end
  // zone); `CatchSpotPhrase` has the words for it.
  int CatchSpotYardLine = 0;
  int PlayEndYardLine = 0;
  int CoverageRemark = 0;  // 0 none, 1 open, 2 covered, 3 double covered
  int QBHitToldOnThrow = 0;
  int QBHitToldLater = 0;
  int QBHitLaterSaid = 0;
  int NoOpenReceiverTold = 0;
  int ChaseTold = 0;
  int CatchAnnouncedFlag = 0;
  int FloaterTold = 0;
  int CoverageToldFlag = 0;
  int BobbleFlag = 0;
  bool ScrambleFlag = false;
};

struct PassNarrationMarks : PassNarrationFigures {
  std::string CatchStyle;  // "GREAT", "LEAP" or "DIVE"
  std::string CatchSpotPhrase;
  std::string RouteWord;
  // The cover man's last name as the lines say it.
  std::string CoverManName;
};

// Marks of one play, set while its narration and animation are built and
// read later in the same play.
struct PlayMarkFigures {
  // A called medium "HITCH" or "OUT" run as a "LADDER": 1, with the route as
  // called (`SwitchedFromRoute`), which the play log keeps.
  int RouteSwitched = 0;
  int KickFieldedLine = 0;
  int RunHandoffLine = 0;
  int DropBackLine = 0;
  int PassThrownLine = 0;
  int PassBreakupLine = 0;
  int MissedTackleLine = 0;
  int TackleLine = 0;
  int KickLine = 0;
  int MissedTackleNumber = 0;
  // Defenders' roster slots, in the order the run narration told their misses.
  std::array<int, kFormationSlotCount + 1> MissedTacklers{};
  int MissedTackleCount = 0;
  int DeflectorSlot = 0;
  // The defender who first reached the runner or receiver, for the run
  // narration (`FirstContactName` has his last name).
  int FirstContactDefender = 0;
  // A second defender the display shows rushing the passer, 0 none.
  int SecondRusher = 0;
  int ScoreLineAppended = 0;
  int DefenseConfusionTimeout = 0;
  int FlagPickedUp = 0;
  int BreakawayRun = 0;
  int BallDroppedTold = 0;
  int TackleAlreadyTold = 0;
  int CarrierRemarkTold = 0;
  int ReturnMoveTold = 0;
  int DefenderFellTold = 0;
  int StillOnFeetTold = 0;
  // Told once a play, by the catch and the run narrations alike: the first
  // down, a cut to the sideline (the end of the play may then run him out of
  // bounds), the breakaway and the gone call (after it no missed tackle is
  // told, in the run or in the return and fumble lines that follow).
  int FirstDownTold = 0;
  int CutOutsideFlag = 0;
  int BreakawayTold = 0;
  int ScoreCallTold = 0;
  // The pass narration already told the fumble.
  int FumbleNarrated = 0;
  // The narration line that ends the telling of the play's result.
  int PlayResultLine = 0;
  int BreakawayMoveTold = 0;
  int RunOutOfBoundsTold = 0;
  int CatchAndHitTold = 0;
  int HitJarredBall = 0;
  int PassNarrationMarkA = 0;
  int PassNarrationMarkB = 0;
  int DivingCatch = 0;
  int LeapingCatch = 0;
  // The run narration called a big hole; a short touchdown through one is
  // no close call.
  bool BigHoleCalled = false;
  int TackleClipWanted = 0;
  int TacklerFoundFlag = 0;
  bool TackleResultTold = false;
  bool LongGainTold = false;
  int DownDistanceDone = 0;
  int TimeoutTakenThisStop = 0;
  bool PlayClockHalted = false;
  int FormationAlertShown = 0;
  int InjuryLengthLine = 0;
  // The pass narration's marks of a hit on the passer: 1 when he was
  // pressured, 1 when he was knocked down.
  int QuarterbackPressured = 0;
  int QuarterbackKnockedDown = 0;
  // The fumble narration does not repeat a strip the sack already told.
  int StripSackTold = 0;
  int TimeoutRunoffChoice = 0;
  // Signals to the autoplay window, also called `TryDoneSignal`,
  // `QuarterEndSignal` and `StatsUpdateSignal`.
  int ConversionTried = 0;
  int QuarterEnded = 0;
  int NowPlayingNeedsRefresh = 0;
  // The pass formula's five expected-result figures against a plain "BASIC"
  // defence, kept aside for the comparison with the real call.
  std::array<double, 5> BasicPassFigures{};
};

struct PlayMarks : PlayMarkFigures {
  std::string SwitchedFromRoute;
  // The last names of the first defender to reach the runner and of the
  // pass defenders credited.
  std::string FirstContactName;
  std::string PassDefenderName;
  std::string LineDeflectorName;
  std::string SpokenResult;
  std::string PeriodEndText;
  std::string HurrierName;
  // The defender the play's story names: the interceptor, or the one a
  // review finds holding a ball ruled incomplete.
  std::string DefenderName;
  // The fielder's last name, which the kick drivers set.
  std::string ReturnerName;
  // The sacker as the narration writes him and as the announcer calls him
  // (a home defender's nickname).
  std::string SackerName;
  std::string SackerCallName;
  std::string ReverseReceiverName;
  std::string LeadBlockerName;
  // Where a return ends, in words ("tackled at the 34"); every return's
  // narration may reuse it.
  std::string ReturnEndPhrase;
  // What the pass narration decided and told of the play.
  PassNarrationMarks pass;
};

// Taken from the finished play before the clearing. The touchdown copies are
// also called `LastTouchdownPlayKind`, `LastTouchdownYards`,
// `LastTouchdownPassResult` and `LastTouchdownFumbleState`.
struct FinishedPlayCopies {
  std::string PreviousPassResult;
  int TouchdownPlayKind = 0;
  int TouchdownPlayYards = 0;
  std::string TouchdownPassResult;
  std::string TouchdownFumbleState;
};

// By offensive slot 1..5, the receiver and his cover man of a play, with the
// sides and formations that name and label them; or, on an internet client,
// the lines as the host wrote them.
struct CoverageMatchups {
  bool fromEngine = false;
  int offenseSide = 0;
  int defenseSide = 0;
  int offenseLabels = 0;  // the effective formations, whose slot labels the lines show
  int defenseLabels = 0;
  std::array<std::uint8_t, 6> receivers{};  // 0 where the slot makes no line
  std::array<std::uint8_t, 6> coverMen{};
  FormationLineup defenseLineup{};
  std::array<std::string, 6> hostLines{};
};

// Values of the snap that the play log reads and the clearing leaves alone:
// the snap driver resets them itself at the snap.
struct SnapValues {
  int Passer = 0;
  std::string PasserName;
  std::string TacklerName;
  int FumbleRecoverer = 0;  // roster slot on the recovering side
  bool SafetyFlag = false;
  std::string MeasureResult;  // "GOOD", "SHORT", "AUTOMATIC" or ""
  int CanceledPlay = 0;       // 1 when the play was whistled dead
  bool DefenseTimeoutWanted = false;
  // By offence roster slot: the defence roster slot covering him, 0 none.
  BySlot<int> CoverageAssignment{};
  // The punt routine's copy of the call: "FUMBLEPUNT" or "FUMBLEPUNT-RUN"
  // while a fumbled punt snap is played as a scrimmage play.
  std::string PuntCallCopy;
  // The receivers and cover men of the last play, whose lines ("WR Smith vs
  // CB Jones") only the screens and the internet record read: the engine
  // keeps the pairs, and CoverageMatchupLines puts the lines together.
  CoverageMatchups Matchups;
};

// Switches of the game as a whole.
struct GameModes {
  // 1 while a formula only previews or compares a call; the formulas then
  // leave the per-play records alone. A preview must not take draws from the
  // program's generator, or looking at a call would change the game that
  // follows: the formulas read this flag to draw from a preview generator of
  // their own. Elsewhere this is called `EvaluationMode`.
  int FormulaPreview = 0;
  bool ComputerBothOffenses = false;
  bool ComputerBothDefenses = false;
  bool ResumingGame = false;
  bool ModelLoadInProgress = false;
  bool SavingResumePoint = false;
  // An exhibition between teams of two different season folders (also
  // called `CrossFolderExhibition`): such a game cannot be saved.
  bool TwoFolderExhibition = false;
  int LineupBuildSuspended = 0;
  int PlayAnalysisActive = 0;  // its teams then occupy sides 3 and 4
  // Flags of the game flow. The program's own `GameStarted`, `GameOver`,
  // `GameInProgress` and `InstantMode` follow these whenever the play box
  // hands control back (PublishGameFlags).
  bool GameStarted = false;
  bool GameOver = false;
  // Both coaches are the computer and the set-up shows no plays.
  bool InstantMode = false;
  int AutoplayExitRequested = 0;
  int PossessionOvertime = 0;
  // The opening toss has been made; the quick autoplay start draws its own.
  bool CoinTossDone = false;
  // True once the end-of-game sequence has run; also called `GameSaved`.
  bool GameOverHandled = false;
  bool SpectatorStepDone = false;
  // A stored play shown again by the game screen; it records nothing.
  bool ReplayingStoredPlay = false;
  int SubstitutionMade = 0;
  int DefensePlatoonPicking = 0;
  int KickoffSpotAdjustment = 0;
  int ReplayFrameCount = 0;
  // The horizontal offset the last field animation left behind, 0 when no
  // play was animated; it keeps its value through plays not animated. Only
  // the narration's words read it.
  int AnimationOffset = 0;
};

}  // namespace fb
