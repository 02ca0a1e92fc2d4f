#pragma once
// Where the game stops for a person. The engine asks the host each time a
// human coach must decide or the game is paced for someone watching; in the
// program the game thread's host hands each such question to the window
// thread, whose panels and dialogs answer it while the game waits, and
// InstantHost answers at once as the computer would. Every question carries what the screen shows; every answer is what
// the engine needs to go on.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameState.h"
#include "engine/ShownPlay.h"

namespace fb {

class Game;

// A special-teams panel: the captions of the buttons shown, in button order
// (entry 1 first), and whether the "Return Safe" box is offered.
struct SpecialTeamsPanel {
  PlayBoxCode box = PlayBoxCode::Kickoff;
  int side = 0;  // the deciding side
  std::vector<std::string> buttons;
  bool returnSafeShown = false;
  // A wave file of the sound folder to play as the panel opens; empty for
  // none. Errors of playing it are ignored.
  std::string notificationSound;
};

struct SpecialTeamsAnswer {
  int PlayListChoice = 1;  // 1-based entry of the panel
  int ReturnSafe = 0;      // the "Return Safe" box, when shown
};

// The audible box: what the defence shows and, for each of the offence's
// skill slots 1..6, the player label and the plays he may be given.
struct AudibleOffer {
  std::string caption;
  std::array<std::string, 2> showing;
  std::string quarterbackLabel;
  std::string timeoutCaption;
  bool timeoutAllowed = false;
  int secondsAllowed = 15;
  std::array<std::string, 7> playerLabels;
  std::array<std::vector<std::string>, 7> plays;
};

enum class AudibleChoice { KeepCall, ChangeCall, Timeout };

struct AudibleAnswer {
  AudibleChoice choice = AudibleChoice::KeepCall;
  int slot = 0;       // 1..6 for ChangeCall
  std::string entry;  // the play chosen from that slot's list
};

// The referee's question to the side that may accept or decline a foul.
// The window reads the rest (the call's text for its picture and sound, the
// culprit for his photo) from the game.
struct PenaltyQuestion {
  int side = 0;  // `PenaltyDecisionSide`: only this side's copy answers
  // "Down: 3  To Go: 7  Ball On: 35  Play Gain: 4"
  std::string situation;
  std::string penaltyName;
  int penaltyYards = 0;  // as shown: never below 0
  bool lossOfDown = false;
  bool addedToPlay = false;
  bool automaticFirstDown = false;
  bool autoAccepted = false;  // then only "Ok" is offered
  bool autoDeclined = false;
  bool offsetting = false;  // "The down will be repeated."
  bool onKickoff = false;   // "This Penalty Will Be Assessed On The Kickoff."
  bool safety = false;      // "Safety!"
  // Ways to accept under "Accept Penalty And:", numbered from 1: "Punt
  // Again" and "Assess On Next Play" on a punt, "Assess Now" and "Assess On
  // Kickoff" on a good field goal. Empty when none is offered.
  std::vector<std::string> acceptOptions;
  int preselectedOption = 0;
};

struct PenaltyAnswer {
  bool accept = true;
  // The accept option chosen, 1.. as offered; 0 keeps the preselected one.
  int option = 0;
};

struct ChallengeQuestion {
  int side = 0;  // the side entitled to challenge
  std::string ChallengeKind;
  int overturnPercent = 0;
  bool boothReview = false;  // the review runs by itself; nothing is asked
  std::string text;
};

struct CoinTossQuestion {
  int winner = 0;
  int loser = 0;
  int choosingSide = 0;  // whose coach chooses now
  bool deferAllowed = false;
  bool deferred = false;  // the winner already deferred to the loser
};

// The question when a period ends with the scores level after the fourth
// quarter: "Play Overtime?" (caption "Play Overtime?") for an exhibition,
// "Overtime?" (caption "OVERTIME") for any other game.
struct OvertimeQuestion {
  bool exhibition = false;
  // What a game nobody watches does: the league's rule for overtime.
  bool computerAnswer = false;
};

enum class CoinTossChoice { KickFirstHalf, ReceiveFirstHalf, DeferToSecondHalf, Continue };
enum class SecondHalfChoice { Receive, Kickoff };

// What the autoplay window lets the user do once it has paused after a play.
enum class AutoplayResume { Continue, NextPlay, FinishGame, JoinGame, Exit };

// What a paced wait is for; the screen may scale each kind by its own speed.
enum class PaceKind { NarrationLine, AnimationFrame, PlayResult };

// What the game screen brings up to date between decisions. The engine never
// asks for these in instant mode.
enum class ScreenUpdate {
  RedrawField,
  RefreshGameScreen,
  ShowFormationPlayerLabels,
  // The panel of the box, shown without a question: a computer decision
  // that a person watches.
  ShowPlayCallingBox,
  // The play clock goes away as the ball is snapped.
  HidePlayClock,
  // The game is over; a failure to hide the screen is ignored.
  HideGameScreen,
  // A platoon check changed a lineup: the grids of both lineups, and the
  // special-teams lineup shown beside the field.
  FillLineupGrids,
  FillSpecialTeamsLineup,
  // The defence panel's audible label follows `AudibleChance`
  // (AudibleChanceLabelOf).
  ShowAudibleChance,
  // The scoreboard shows the clock, the score and the situation anew.
  DisplayScoreboard,
};

// A notable figure of a play's main player, as the star-player window shows
// it: the player's slot and side (0 none) and the note, its lines split by a
// carriage return.
struct StarNote {
  int slot = 0;
  int side = 0;
  std::string text;
};

class GameHost {
 public:
  virtual ~GameHost() = default;

  // The play-calling panels: return once the human's call is in the game (`game.offense` or `game.defense`, their
  // options, a timeout word, or the computer's call for the CPU button). The program's host runs each answer on the
  // game thread and asks again after a refusal; the offence may turn the box into a kick instead (`PlayBoxState`).
  virtual void CallOffense(Game& game, PlayBoxCode box) = 0;
  virtual void CallDefense(Game& game, PlayBoxCode box) = 0;
  virtual SpecialTeamsAnswer ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel) = 0;
  // The audible box; the host runs its countdown and keeps the call when it
  // runs out.
  virtual AudibleAnswer AskAudible(const Game& game, const AudibleOffer& offer) = 0;
  // "DEFENSE-TIME-OPTION": true when the defence calls its timeout.
  virtual bool AskDefenseTimeout(const Game& game, int side) = 0;
  virtual PenaltyAnswer DecidePenalty(const Game& game, const PenaltyQuestion& question) = 0;
  // True when the coach throws the challenge flag.
  virtual bool AskChallenge(const Game& game, const ChallengeQuestion& question) = 0;
  virtual CoinTossChoice ChooseCoinToss(const Game& game, const CoinTossQuestion& question) = 0;
  virtual SecondHalfChoice ChooseSecondHalf(const Game& game, int chooser) = 0;
  // True when overtime is played.
  virtual bool AskOvertime(const Game& game, const OvertimeQuestion& question) = 0;
  // The notice "Overtime Coin Toss Winner": the winner's city and what he
  // will do ("... will receive the overtime kick.").
  virtual void ShowOvertimeCoinToss(const Game&, const std::string&) {}
  // A fast-forward has reached its target and the coaches take the game
  // back: "Zoom complete!", then the set-up window and the game screen.
  virtual void EndZoom(const Game&) {}
  // Autoplay has paused after a play; returns the user's command.
  virtual AutoplayResume PauseAutoplay(const Game& game) = 0;
  // A pause for someone watching: the game thread waits, the windows never do.
  virtual void Pace(PaceKind kind, int milliseconds) = 0;

  // The displays between decisions. A host without a screen has nothing to
  // bring up to date.
  virtual void UpdateScreen(const Game&, ScreenUpdate) {}
  // A finished play with every text, cue and wait worked out; the host
  // returns once the screen has shown it. Never asked in instant mode; a host
  // without a game screen has nothing to show.
  virtual void ShowPlay(const Game&, const ShownPlay&) {}

  // After the statistics of a play are booked: the star-player note on a
  // notable figure, the internet opponent's copy of the play's statistics,
  // and the autoplay window's now-playing panel (which decides by its own
  // windows whether to refresh, and sets `NowPlayingNeedsRefresh` when it
  // must apply down and distance before a pause).
  virtual void ShowStarPlayerNote(const Game&, const StarNote&) {}
  virtual void SendStatsUpdate(const Game&) {}
  // The internet host's "UPDATESPECIAL" after a kick: the players of the
  // kick and their game lines, as the opponent's copy reads them.
  virtual void SendSpecialTeamsUpdate(const Game&, const std::vector<std::uint8_t>&) {}
  virtual void UpdateNowPlaying(Game&) {}
  // The end of a game after its saves: the Game Over window, shown modally
  // unless both coaches are the computer at the instant speed; the host
  // returns once the user leaves it. The instant host shows nothing.
  virtual void ShowGameOver(Game&) {}
  // The internet host tells the client that the game is over.
  virtual void SendGameDone(const Game&) {}

  // Internet play. Only a host connected to another copy is ever asked
  // these (the program's `InternetHost` or `InternetClient` is set).
  // The internet host hands the box the game now waits for to the client.
  virtual void SendPlaybox(const Game&) {}
  // Whose turn it is on this copy (`MyTurn`), shown to the coach.
  virtual void SetInternetTurnIndicator(const Game&) {}
  // The client's calls, sent to the host, which runs the play. A
  // special-teams call is the box answered and its `PlayListChoice`.
  virtual void SendOffenseCall(const Game&) {}
  virtual void SendDefenseCall(const Game&) {}
  virtual void SendSpecialTeamsCall(const Game&, PlayBoxCode, int) {}
  // The toss for the client's coin-toss window ("COINTOSSFORM", 72
  // characters), sent before the host's own coach chooses.
  virtual void SendCoinTossForm(const Game&, const std::string&) {}
  // The side's lineups after an injury or an ejection changed them.
  virtual void SendLineup(const Game&, int) {}
  // The cover over the panels while the other coach decides, with its text.
  virtual void ShowOpponentCover(const Game&, const std::string&) {}
};

}  // namespace fb
