#pragma once
// The game-day window: the scoreboard, the play-by-play, and the panel of
// the call the game waits for (offence, defence or kick). It is the window
// thread's side of the game screen's game: each question for a human coach
// opens its panel, and the coach's click answers it.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamescreen/DefensiveCall.h"
#include "gamescreen/GameScreenLayout.h"
#include "gamescreen/OffenseOptions.h"
#include "gamescreen/OffensiveCall.h"
#include "gamescreen/PlayAnimation.h"
#include "narration/ui/PlayPresenter.h"
#include "platform/SoundPlayer.h"
#include "gamescreen/PlayLabelCalls.h"
#include "gamescreen/PlayPreviews.h"
#include "gamescreen/QuickSub.h"
#include "gamescreen/Timeouts.h"
#include "season/GameLaunch.h"
#include "engine/formulas/FormulaDraws.h"
#include "season/GameThreadHost.h"
#include "season/TenMinuteTicker.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QFrame;
class QLabel;
class QListWidget;
class QMenuBar;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace fb {

struct League;
struct ProgramState;
struct League;
struct ReportState;
class InGameDialogs;
class Prompt;
class ReportPresenter;
class UrlOpener;
class DialogRunner;
class PlayerCardOpener;
class InfoTabExtras;
class FieldWidget;
class ScoreboardWidget;
class LineupGridsView;
class PlayerCardView;
class SecondMonitorWindow;
class InfoBoxView;
struct PlayerCard;
struct PlayerCallCard;
class InfoTabPages;
class FieldAnimator;
class PlayPresenter;
class Speaker;

// What the game screen's menus open over it: the roster screen, the report
// window and the desktop's viewer. Without them those entries only beep.
struct GameScreenServices {
  League* league = nullptr;
  Prompt* prompt = nullptr;
  ReportState* reports = nullptr;
  ReportPresenter* presenter = nullptr;
  UrlOpener* urls = nullptr;
  // Runs the player window modally; without it the player window stays shut.
  DialogRunner* dialogs = nullptr;
};

class GameScreenWindow final : public QDialog, public GameWindowSide {
  Q_OBJECT

 public:
  GameScreenWindow(ComputerDecisions& computer, ProgramState& program, const GameScreenHeading& heading,
                   QWidget* parent);
  ~GameScreenWindow() override;

  // Asked when the user confirms closing a game in progress: the game is
  // abandoned. Without it the window only hides.
  void SetAbandon(std::function<void()> abandon) { abandon_ = std::move(abandon); }
  // Opens the Game Over window over the finished game and calls `left`
  // once the user has left it. Without one the game goes on at once.
  using GameOverOpener = std::function<void(Game& game, std::function<void()> left)>;
  void SetGameOverOpener(GameOverOpener opener) { gameOverOpener_ = std::move(opener); }
  // The open league: its rules bound the offence's timeout list; its
  // schedule, cities and ticker file feed the ten-minute ticker.
  void SetLeague(const League* league) { league_ = league; }
  // The game has ended or was abandoned: the window closes without asking.
  void GameOver();

  // The panel waiting for the coach, or none.
  enum class Panel { None, Offense, Defense, Kick };
  Panel Pending() const { return pending_; }
  // The game of the panel waiting, for reading; null while none waits.
  const Game* PendingGame() const { return pending_ == Panel::None ? nullptr : shown_; }
  const GameScreenLayout& Layout() const { return layout_; }

  void CallOffense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) override;
  void CallDefense(Game& game, PlayBoxCode box, GameReply<CoachCall> reply) override;
  void ReviewCall(const Game& game, const CallVerdict& verdict, GameReply<CoachCall> reply) override;
  void AskAudible(const Game& game, const AudibleOffer& offer, GameReply<AudibleAnswer> reply) override;
  void ChooseSpecialTeams(const Game& game, const SpecialTeamsPanel& panel,
                          GameReply<SpecialTeamsAnswer> reply) override;
  void UpdateScreen(const Game& game, ScreenUpdate what, GameReply<void> reply) override;
  void DecidePenalty(const Game& game, const PenaltyQuestion& question, GameReply<PenaltyAnswer> reply) override;
  void ShowPenaltyNotice(const Game& game, const PenaltyQuestion& question, GameReply<void> reply) override;
  void AskChallenge(const Game& game, const ChallengeQuestion& question, GameReply<bool> reply) override;
  void ShowChallengeRuling(const Game& game, GameReply<void> reply) override;
  void ChooseCoinToss(const Game& game, const CoinTossQuestion& question, GameReply<CoinTossChoice> reply) override;
  void ChooseSecondHalf(const Game& game, int chooser, GameReply<SecondHalfChoice> reply) override;
  // The in-game dialog up now, for whoever drives the window.
  QDialog* InGameDialog() const;
  // Asks the defence's timeout question in a window of its own (an internet
  // client's screen); without one the screen puts "Defense Call Timeout?"
  // to its coach, unless the computer coaches both defences.
  using DefenseTimeoutAsker = std::function<void(const Game& game, int side, GameReply<bool> reply)>;
  void SetDefenseTimeoutAsker(DefenseTimeoutAsker asker) { defenseTimeoutAsker_ = std::move(asker); }
  void AskDefenseTimeout(const Game& game, int side, GameReply<bool> reply) override;

  void SetServices(const GameScreenServices& services) { services_ = services; }
  // The environment the game is played in, which the lists' previews read
  // while a request is pending; without one the lists show names alone.
  void SetEnvironment(GameEnvironment* env) { env_ = env; }
  QMenuBar* MenuBar() const { return menuBar_; }
  // What a click on one of the field's player markers does (offence markers
  // and defence or returner markers, 1..11): the Quick Sub window for the
  // coach's own player, or the refusal.
  void ClickOffenseMarker(int marker);
  void ClickDefenseMarker(int marker);
  // The Lineups menu: the roster screen in game lineup mode for side 1 or 2.
  void OpenLineup(int side);
  // The play list's "?": the playbook at the selected play.
  void OpenPlayDiagrams();
  // The field, the scoreboard and the "Line" page as the last update drew them.
  FieldWidget* FieldView() const { return fieldView_; }
  ScoreboardWidget* ScoreboardView() const { return scoreboardView_; }
  LineupGridsView* LineupView() const { return lineupView_; }
  PlayerCardView* PlayerCard() const { return card_; }
  SecondMonitorWindow* SecondMonitor() const { return secondMonitor_; }
  // The info box over the play calls and the information tab's table pages.
  InfoBoxView* InfoBox() const { return infoBox_; }
  InfoTabPages* InfoPages() const { return infoPages_; }
  void ShowGameOver(Game& game, GameReply<void> reply) override;
  void Pace(PaceKind kind, int milliseconds, GameReply<void> reply) override;
  // GameScreenAnimation.cpp: the play-by-play, then the chalkboard.
  void ShowPlay(const Game& game, const ShownPlay& play, GameReply<void> reply) override;
  // The narrator's voice and the sounds folder: the play-by-play is then
  // shown by the presenter in place of the plain list. The speaker must
  // outlive the window.
  void SetNarration(Speaker& speaker, std::filesystem::path soundFolder);
  // The presenter's players and timer in place of the real ones, for tests.
  void SetNarration(Speaker& speaker, SoundPlayer& effects, SoundPlayer& crowd, PresenterTimer& timer,
                    std::filesystem::path soundFolder);
  PlayPresenter* Presenter() const { return presenter_; }
  FieldAnimator* Animator() const { return animator_; }
  // A play is being shown: clicks on the field and the panels do nothing.
  bool PlayShowing() const { return playShowing_; }
  // "Replay", "Video Replay" and a click on the field: the last play's
  // frames again, on the horizontal field only.
  void ReplayLastPlay();
  void Inform(std::string_view message, std::string_view title, GameReply<void> reply) override;
  void AskYesNo(std::string_view question, std::string_view title, PromptKind kind, GameReply<bool> reply) override;
  void AskYesNoCancel(std::string_view question, std::string_view title, GameReply<PromptAnswer> reply) override;

 Q_SIGNALS:
  // A panel has opened and waits for the coach.
  void DecisionPending();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Build();
  void ApplyLayout();
  void ShowPanel(Panel panel);
  void Refresh(const Game& game);
  // GameScreenField.cpp: the field display between plays.
  void BuildFieldDisplay();
  void ShowFieldDisplay(const Game& game);
  void ShowPictures(const Game& game);
  void HoverMarker(int marker);
  // GameScreenInfo.cpp: the info box and the information tab's pages.
  void BuildInfoPanels();
  void SelectSavedInfoTab();
  void KeepInfoTab(int index);
  void ShowInfoPanels(const Game& game);
  void ShowInfoBox(bool shown);
  void ShowCardWarning(const Game& game, int marker);
  QPixmap CardPhoto(const fb::PlayerCard& card) const;
  void ShowPlayByPlay(const Game& game);
  void UpdateTicker(const Game& game);
  void FillOffense(const Game& game);
  void FillDefense(const Game& game);
  void OpenPlayList(int label);
  void OpenBasicList(int basic);
  // The player call card of offence slot 1..6, in the play list's box.
  void SetUpPlayerCallCard();
  void ShowPlayerCallCard(int slot);
  void RowChosen(int row);
  // Writes the program set-up with the choices the screen keeps.
  void SaveSetup();
  // Hands the row's call to the game thread; a question it asks comes back
  // to AskAboutPick, whose answer hands it over again.
  void AnswerPick(const PlayListPick& pick, const PlayListAnswers& answers);
  bool AskAboutPick(const CallVerdict& verdict);
  void OpenPuntStrategy(const Game& game);
  // Hands the panel's call to the game thread; the panel waits on until
  // the game has taken it.
  void Answer(CoachCall call);
  void ShowVerdict(const CallVerdict& verdict);
  void AnswerKick(int choice);
  void ShowRefusal(const std::string& message);
  void BuildMenus();
  // The game a request lets the window read and change now; none between
  // requests.
  Game* ChangeableGame() const;
  void AfterLineupChange();
  void OpenQuickSub(const MarkerClick& click);
  void OpenMatchupAnalysis();
  void OpenScout(int side);
  void ShowGameReport(std::string kind, std::vector<std::string> lines);
  void ShowBoxScore();
  void ShowPlayByPlayReport();
  void ShowInjuryReport();
  void OpenManual(const char* fileName);
  void ShowPlayClock(const Game& game);
  void TickPlayClock();
  void OffenseTimeoutClicked();
  void DefenseTimeoutClicked();
  void OpenTimeoutOptions();
  void PaceChanged(bool hurry, bool checked);
  void FillOffenseOptions(const Game& game);
  void OpenComboPass();
  void FillDefenseLists(const Game& game);
  // The defence's shaping controls (coverage shown, zone backs, line, style,
  // blitz option, spy, run support, swaps) and the match-up panel.
  void BuildDefenseControls(QWidget* coverageFrame, QWidget* blitzFrame, QWidget* keyFrame);
  void FillDefenseControls(const Game& game);
  // A control has changed the defence's call: the panel shows it again.
  void DefenseControlChanged();
  void OpenMatchups();
  void FillMatchups(const Game& game);
  // The defence's panel as its lists show it, for a call.
  DefensePanel ShownDefense(const Game& game) const;
  void FillComboPass(const Game& game);
  // An option, W or BK click: the panel's own state changes, nothing is
  // called yet.
  void OptionChanged(const PanelOutcome& outcome);

  // The presenter and the animator go before the members and children they
  // use: the timer, the players and the field.
  void ReleaseAnimation();
  void AnimateShownPlay();
  void FinishShowingPlay();
  // The replay button and the room the play-by-play leaves for its row.
  void PlaceReplayButton();
  void PlayAnimationEvent(const AnimationEvent& event);

  ProgramState& program_;
  GameScreenHeading heading_;
  DefenseTimeoutAsker defenseTimeoutAsker_;
  // The play being shown: the game waits for `showReply_` and may be read.
  const Game* showing_ = nullptr;
  GameReply<void> showReply_;
  bool playShowing_ = false;
  std::unique_ptr<SoundPlayer> ownEffects_;
  std::unique_ptr<SoundPlayer> ownCrowd_;
  std::unique_ptr<PresenterTimer> ownTimer_;
  Speaker* speaker_ = nullptr;
  PlayPresenter* presenter_ = nullptr;
  FieldAnimator* animator_ = nullptr;
  QPushButton* replay_ = nullptr;
  InGameDialogs* dialogs_ = nullptr;
  GameScreenServices services_;
  QMenuBar* menuBar_ = nullptr;
  GameScreenLayout layout_;
  std::function<void()> abandon_;
  GameOverOpener gameOverOpener_;
  bool over_ = false;
  // As the last refresh found the coaches.
  bool bothComputer_ = false;
  const League* league_ = nullptr;
  ScoreTickerLabels ticker_;
  LocalDraws tickerDraws_;
  std::array<QLabel*, 3> tickerLabels_{};

  // The request pending, while one is: the game may be read and changed.
  Game* game_ = nullptr;
  // The game of the last call asked, whose refusals come back to its panel.
  Game* asked_ = nullptr;
  const Game* shown_ = nullptr;
  PlayBoxCode box_ = PlayBoxCode::Blank;
  Panel pending_ = Panel::None;
  // The panel whose call the game thread is running.
  Panel answered_ = Panel::None;
  // The offence's or the defence's panel's answer, while it waits.
  GameReply<CoachCall> callReply_;
  // Two-step defensive calling: the entry the first click chose.
  int chosenDefense_ = -1;
  // The offence's last play, which a hurry-up keeps.
  PreviousPlay previous_;
  GameReply<SpecialTeamsAnswer> kickReply_;
  // The play label whose list is open, -1 for none.
  int listLabel_ = -1;
  // The basic label whose list is open, -1 for none.
  int listBasic_ = -1;
  // The slot whose player call card is open, 0 for none.
  int listSlot_ = 0;
  // The Quick Sub window while it is up; the play clock closes it.
  QPointer<QDialog> quickSub_;
  // "Match-Ups": closed by the play clock at 10 seconds or less.
  QPointer<QDialog> matchup_;
  // The scouting report of a side: closed by the play clock below 6 seconds.
  QPointer<QDialog> scout_;
  QLabel* expandedLabel_ = nullptr;
  QLabel* playListBottom_ = nullptr;
  // The row called last and the answers its questions have had.
  std::optional<PlayListPick> askedPick_;
  PlayListAnswers askedAnswers_;
  GameEnvironment* env_ = nullptr;
  // The play-by-play rows before the current play's.
  int playStartRow_ = 0;
  int playLines_ = 0;
  std::string firstLine_;

  QFrame* scoreboard_ = nullptr;
  QLabel* playClock_ = nullptr;
  QTimer* playClockTimer_ = nullptr;
  // "Pause Clock" in this box.
  bool clockPaused_ = false;
  QLabel* score_ = nullptr;
  std::array<QLabel*, 2> logos_{};
  QFrame* field_ = nullptr;
  QFrame* pbpPanel_ = nullptr;
  QListWidget* pbp_ = nullptr;
  QTabWidget* info_ = nullptr;
  FieldWidget* fieldView_ = nullptr;
  ScoreboardWidget* scoreboardView_ = nullptr;
  LineupGridsView* lineupView_ = nullptr;
  PlayerCardView* card_ = nullptr;
  SecondMonitorWindow* secondMonitor_ = nullptr;
  InfoBoxView* infoBox_ = nullptr;
  InfoTabPages* infoPages_ = nullptr;
  QPushButton* offenseInfoBar_ = nullptr;
  QPushButton* defenseInfoBar_ = nullptr;

  QFrame* offense_ = nullptr;
  QLabel* offenseTeam_ = nullptr;
  std::array<QLabel*, 6> playerLabels_{};
  QTabWidget* offenseTab_ = nullptr;
  std::array<QPushButton*, kPlayLabelCount> playLabels_{};
  std::array<QPushButton*, kBasicLabelCount> basicLabels_{};
  QCheckBox* computerSelect_ = nullptr;
  QPushButton* fieldGoal_ = nullptr;
  QPushButton* punt_ = nullptr;
  QPushButton* offenseTimeout_ = nullptr;
  QPushButton* offenseComputer_ = nullptr;
  QFrame* optionsFrame_ = nullptr;
  std::array<QPushButton*, kOffenseOptionCount + 1> options_{};
  QComboBox* alignments_ = nullptr;
  QListWidget* platoons_ = nullptr;
  // W and BK of each player label's slot: the back or tight end it stands
  // for (1, 2), 0 for none.
  std::array<QPushButton*, 6> wide_{};
  std::array<QPushButton*, 6> blocker_{};
  std::array<int, 6> wideIndex_{};
  std::array<bool, 6> wideTightEnd_{};
  std::array<int, 6> blockerIndex_{};
  bool filling_ = false;
  QPushButton* comboLabel_ = nullptr;
  QFrame* comboFrame_ = nullptr;
  std::array<QLabel*, 5> comboNames_{};
  // S, M, L and B of each receiver row.
  std::array<std::array<QPushButton*, 4>, 5> comboDepths_{};
  QFrame* clockFrame_ = nullptr;
  QCheckBox* hurry_ = nullptr;
  QCheckBox* slow_ = nullptr;
  QPushButton* noPlay_ = nullptr;
  QFrame* playListBox_ = nullptr;
  QLabel* playListLabel_ = nullptr;
  QLabel* playListHeader_ = nullptr;
  QListWidget* playList_ = nullptr;

  QFrame* defense_ = nullptr;
  QLabel* defenseTeam_ = nullptr;
  std::array<QPushButton*, 9> defenseLabels_{};
  QPushButton* defenseTimeout_ = nullptr;
  QPushButton* defenseComputer_ = nullptr;
  QListWidget* defensePlatoons_ = nullptr;
  QComboBox* quickDefenses_ = nullptr;
  QListWidget* coverage_ = nullptr;
  QListWidget* keyList_ = nullptr;
  QListWidget* doubledList_ = nullptr;
  QLabel* doubledLabel_ = nullptr;
  // The run and the pass the key and doubled lists' figures assume.
  QComboBox* keyedRuns_ = nullptr;
  QComboBox* doubledPasses_ = nullptr;
  QListWidget* blitzList_ = nullptr;
  std::vector<int> blitzSlots_;
  QCheckBox* autoBlitz_ = nullptr;
  std::array<QPushButton*, 4> showCoverage_{};  // 1..3
  QLabel* zoneBackLabel_ = nullptr;
  std::array<QPushButton*, 3> spreadLabels_{};  // 1 "In", 2 "Out"
  QPushButton* misMatch_ = nullptr;
  std::array<QPushButton*, 4> zoneBacks_{};
  std::array<QPushButton*, 5> linePlays_{};  // 1..4
  std::array<QPushButton*, 3> styles_{};     // 1..2
  std::array<QPushButton*, 3> blitzOptions_{};  // 1..2
  QPushButton* runSupport_ = nullptr;
  QLabel* runSupportNotAvailable_ = nullptr;
  QComboBox* spyList_ = nullptr;
  QFrame* matchups_ = nullptr;
  std::array<QComboBox*, 6> coverPrefs_{};  // 1..5
  std::array<QLabel*, 6> matchUpLabels_{};
  QComboBox* freeSafety_ = nullptr;
  QLabel* freeSafetyLabel_ = nullptr;
  QLabel* zoneDbLabel_ = nullptr;
  QCheckBox* rotateCoverage_ = nullptr;

  QFrame* kick_ = nullptr;
  QLabel* kickLabel_ = nullptr;
  std::array<QPushButton*, 7> kickButtons_{};
  QCheckBox* returnSafe_ = nullptr;

  // GameScreenExtras.cpp: the player window, the "%" and "Man" pages.
 public:
  // The player window over a player of side 1 or 2 (roster slot); its Ok
  // refreshes the screen. Nothing opens while no request holds the game.
  void OpenPlayerWindow(int side, int slot);
  InfoTabExtras* InfoExtras() const { return infoExtras_; }

 private:
  void BuildInfoExtras();
  // What the "%" and "Man" pages keep of a play as it is shown.
  void KeepShownPlay(const Game& game, const ShownPlay& play);
  void ShowInfoExtras(const Game& game);
  // The logos and play clock the strip's arrangement reads and places.
  void PlaceScoreboardExtras();
  void ShowMouseOverBoxScore();
  void HideMouseOverBoxScore();
  QPlainTextEdit* mouseOverBox_ = nullptr;
  // The lineup insets over the field (1 defence, 2 offence) and the tired
  // players' insets (3 visitor, 4 home).
  void ShowFieldInsets(const Game& game);
  std::array<QTableWidget*, 4> insets_{};
  std::array<int, 2> insetSides_{};
  // The six pictures beside the offence's skill markers (1..5, 6 the
  // quarterback) and the uniform they may show, read once per name.
  void ShowFormationPictures(const Game& game);
  std::array<QLabel*, 7> skillImages_{};
  QImage uniform_;
  QString uniformFile_;
  // The call card's fumble line and, with the pre-play analysis off, its
  // small statistics card; both go when the card's season line goes.
  void ShowCallCardExtras(const fb::PlayerCallCard& card);
  QLabel* fumbleLine_ = nullptr;
  QFrame* smallCard_ = nullptr;
  std::unique_ptr<PlayerCardOpener> playerWindow_;
  InfoTabExtras* infoExtras_ = nullptr;
};

}  // namespace fb
