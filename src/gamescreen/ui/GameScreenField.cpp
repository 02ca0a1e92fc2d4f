// The game screen's field display between plays: the field, the scoreboard,
// the "Line" page and the mouse-over card, each redrawn from a model built
// while a screen update or a call is pending.

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <chrono>

#include "gamescreen/FieldPictures.h"
#include "gamescreen/FieldScene.h"
#include "gamescreen/GameStatsPage.h"
#include "gamescreen/LineupGrids.h"
#include "gamescreen/PlayerCard.h"
#include "gamescreen/Scoreboard.h"
#include "gamescreen/SecondMonitor.h"
#include "gamescreen/ui/FieldAnimator.h"
#include "gamescreen/ui/FieldInfoViews.h"
#include "gamescreen/ui/FieldWidget.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "gamescreen/ui/SecondMonitorWindow.h"
#include "platform/Cp1252.h"
#include "platform/PictureFiles.h"
#include "platform/Prompt.h"
#include "platform/ui/CheckedPicture.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// Builds the field, scoreboard and info widgets once, then refreshes them from the pending game
// through ShowFieldDisplay. That method turns the saved setup and league rules into settings,
// builds a model for each view and ends with the info panels and overlays, which rely on the scene
// set before them. Marker signals from the field view come back as clicks and hovers, and a click
// on the field starts the replay. Sizes handed to the scene model are in twips, at 15 to the
// pixel.
constexpr double kTwipsPerPixel = 15;

// The checked picture named, or a null image; `owner` remembers the file
// it shows so that an unchanged name is not decoded again.
QImage PictureFor(QObject& owner, const std::optional<std::filesystem::path>& file, bool& changed) {
  // An empty key means no file. It is stored too, so going from a picture to none counts as a
  // change once.
  const QString key = file ? QString::fromStdString(file->string()) : QString();
  // The property is missing at the first call, which therefore reports a change even without a
  // file; that is how a view gets its first fallback.
  changed = owner.property("pictureFile").toString() != key || !owner.property("pictureFile").isValid();
  owner.setProperty("pictureFile", key);
  // A null image has two meanings: with `changed` false keep what is shown, with `changed` true
  // show the fallback. Callers must test `changed` first.
  if (!changed || !file) return {};
  return LoadCheckedPicture(*file);
}

// Finds a page by its tab caption, the first match winning. With no such tab it returns null, and
// the callers then leave that page's content out.
QWidget* InfoPage(QTabWidget* tabs, const QString& caption) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == caption) return tabs->widget(i);
  return nullptr;
}

}  // namespace

// Creates the widgets that ShowFieldDisplay and HoverMarker use without null checks, so it has to
// run before either. The line-up view is the exception, as it depends on a "Line" tab.
void GameScreenWindow::BuildFieldDisplay() {
  auto* fieldLayout = new QVBoxLayout(field_);
  fieldLayout->setContentsMargins(0, 0, 0, 0);
  fieldView_ = new FieldWidget(field_);
  fieldLayout->addWidget(fieldView_);
  connect(fieldView_, &FieldWidget::MarkerClicked, this, [this](int marker) {
    // Marker clicks are ignored while a play is being shown. A positive marker belongs to the
    // offence and a negative one to the defence, so -4 is passed on as defence marker 4.
    if (playShowing_) return;
    if (marker > 0) ClickOffenseMarker(marker);
    if (marker < 0) ClickDefenseMarker(-marker);
  });
  connect(fieldView_, &FieldWidget::MarkerHovered, this, &GameScreenWindow::HoverMarker);
  animator_ = new FieldAnimator(*fieldView_, this);
  connect(fieldView_, &FieldWidget::FieldClicked, this, [this] { ReplayLastPlay(); });
  // In the play-by-play panel's bottom row, placed by the layout; shown
  // once a play has been stored, on the horizontal field.
  replay_ = new QPushButton("Replay", pbpPanel_);
  replay_->setObjectName("PreviousCommand1");
  replay_->setToolTip(" Video replay. Clicking on the field will also display the replay. ");
  replay_->hide();
  connect(replay_, &QPushButton::clicked, this, [this] { ReplayLastPlay(); });
  card_ = new PlayerCardView(fieldView_);

  auto* boardLayout = new QVBoxLayout(scoreboard_);
  boardLayout->setContentsMargins(0, 0, 0, 0);
  scoreboardView_ = new ScoreboardWidget(scoreboard_);
  boardLayout->addWidget(scoreboardView_);
  // The logos and the play clock stand over the painted strip.
  scoreboardView_->lower();
  score_->hide();

  if (QWidget* page = InfoPage(info_, "Line")) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    lineupView_ = new LineupGridsView(page);
    pageLayout->addWidget(lineupView_);
  }
  secondMonitor_ = new SecondMonitorWindow(this, [this] {
    // Closing the window switches the option off, saved at once.
    program_.setup.record.DualMonitor = 0;
    if (services_.prompt != nullptr) SaveProgramSetup(program_.setup, *services_.prompt);
  });
  if (QWidget* page = InfoPage(info_, "Box")) {
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QPlainTextEdit(page);
    box->setObjectName("InfoBoxScore");
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(QFont("Courier New", 7));
    pageLayout->addWidget(box);
  }
  connect(info_, &QTabWidget::currentChanged, this, [this](int index) {
    // The new index is kept before the redraw, because ShowFieldDisplay begins by selecting the
    // saved tab.
    KeepInfoTab(index);
    if (const Game* game = PendingGame()) ShowFieldDisplay(*game);
  });
}

// Redraws everything around the field for the given game. Scene and pictures wait for
// FieldRedrawAllowed, while the scoreboard, the info pages and the second monitor are refreshed
// regardless. The "Line" and "Box" pages are built only when their tab is in front, which is why a
// tab change calls this again.
void GameScreenWindow::ShowFieldDisplay(const Game& game) {
  const ProgramSetupRecord& setup = program_.setup.record;
  SelectSavedInfoTab();
  FieldSceneSettings set;
  set.formWidth = width() * kTwipsPerPixel;
  set.formHeight = (height() - menuBar_->height()) * kTwipsPerPixel;
  if (const LaidOutControl* field = layout_.Find("FieldPicture")) set.field = field->rect;
  if (const QScreen* s = screen()) {
    set.screenWidth = s->size().width() * kTwipsPerPixel;
    set.screenHeight = s->size().height() * kTwipsPerPixel;
  }
  set.vertical = setup.FieldOrientation == 1;
  set.fontChoice = setup.PlayerMarkerFontChoice;
  set.offenseStats = setup.OffensiveStatsOnField != 0;
  set.defenseStats = setup.DefensiveStatsOnField != 0;
  set.statColor = setup.StatColorChoice;
  set.uniformNumbers = setup.DisplayUniformNumbers != 0;
  set.genericEndZones = setup.GenericEndZones != 0;
  if (league_ != nullptr) {
    set.kickoffYardLine = league_->rules.KickoffSpot;
    set.goalPostPosition = league_->rules.GoalPostPosition;
  }
  if (FieldRedrawAllowed(game)) {
    fieldView_->SetScene(BuildFieldScene(game, set));
    ShowPictures(game);
  }

  ScoreboardSettings board;
  // Stored values outside the known range, above 3 here and above 2 for the statistics, fall back
  // to 0 before the cast.
  board.style = static_cast<ScoreboardStyle>(setup.ScoreboardDisplay <= 3 ? setup.ScoreboardDisplay : 0);
  board.stats = static_cast<ScoreboardStatsKind>(setup.ScoreboardStats <= 2 ? setup.ScoreboardStats : 0);
  board.teamColors = setup.ScoreboardTeamColors != 0;
  board.challengesAllowed = league_ != nullptr && league_->rules.ChallengesPerGame != 0;
  ScoreboardModel model = BuildScoreboard(game, board);
  // The caption is read before the model is moved into the view on the next step.
  setWindowTitle(QString::fromUtf8(model.caption.c_str()));
  scoreboardView_->SetModel(std::move(model));
  PlaceScoreboardExtras();

  if (lineupView_ != nullptr && info_->tabText(info_->currentIndex()) == "Line")
    lineupView_->Show(BuildLineupGrids(game, league_ != nullptr && league_->rules.GameFatigueMeter != 0));
  // The card described a marker of the earlier state; the next hover builds it anew.
  card_->hide();

  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  if (info_->tabText(info_->currentIndex()) == "Box" && league_ != nullptr) {
    const BoxTextSettings box{setup, league_->rules, program_.parks, std::chrono::year_month_day(today)};
    QStringList lines;
    for (const std::string& line : GameTeamStatsLines(game, box)) lines << QString::fromStdString(Cp1252ToUtf8(line));
    if (auto* text = info_->findChild<QPlainTextEdit*>("InfoBoxScore")) text->setPlainText(lines.join('\n'));
  }

  // Instant mode and a finished game close the second monitor even with the option on; so does a
  // missing league, whose rules the text needs.
  const bool dual = setup.DualMonitor != 0 && !game.modes.InstantMode && !game.modes.GameOver;
  if (dual && league_ != nullptr) {
    const BoxTextSettings box{setup, league_->rules, program_.parks, std::chrono::year_month_day(today)};
    secondMonitor_->Show(BuildSecondMonitor(game, box));
  } else if (secondMonitor_->isVisible()) {
    secondMonitor_->HideQuietly();
  }
  ShowInfoPanels(game);
  ShowInfoExtras(game);
}

// Chooses the stadium picture and both logos, decoding a file only when its name differs from the
// one last used for that widget.
void GameScreenWindow::ShowPictures(const Game& game) {
  if (game.modes.InstantMode) return;
  const bool vertical = program_.setup.record.FieldOrientation == 1;
  int stadiumKind = 0;
  const int park = game.weather.StadiumIndex;
  // Park numbers start at 1, so with 31 entries 1 to 30 are accepted; anything else leaves the
  // stadium kind at 0.
  if (park >= 1 && park < static_cast<int>(program_.parks.Parks.size())) stadiumKind = program_.parks.Park(park).StadiumKind;
  std::optional<std::filesystem::path> field;
  for (const std::string& name : FieldPictureNames(game, vertical, stadiumKind)) {
    // The names are tried in order and the first whose file passes the check wins.
    if (field) break;
    if (FieldPictureNameUsable(name))
      field = CheckedPictureFile(program_.folders.stadiums, name, kLeastFieldPictureBytes);
  }
  bool changed = false;
  QImage picture = PictureFor(*fieldView_, field, changed);
  // A picture that does not decode leaves the drawn field.
  if (changed) fieldView_->SetPicture(std::move(picture));

  for (int side : {1, 2}) {
    QLabel* logo = logos_[static_cast<std::size_t>(side - 1)];
    const std::string& name = game.Side(side).misc.logoFileName;
    std::optional<std::filesystem::path> file;
    if (LogoNameUsable(name)) {
      // Blanks are cut at both ends: " LOGO  " first becomes " LOGO", then "LOGO".
      const std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
      file = CheckedPictureFile(program_.folders.logos, trimmed.substr(trimmed.find_first_not_of(' ')), kLeastLogoBytes);
    }
    if (!file) {
      // The second name is tried when the first is unusable or its file fails the check, but not
      // when the file merely fails to decode.
      const std::string retried = RetriedLogoName(game, side, program_.parks);
      if (LogoNameUsable(retried)) file = CheckedPictureFile(program_.folders.logos, retried, kLeastLogoBytes);
    }
    QImage image = PictureFor(*logo, file, changed);
    // An unchanged file leaves the logo or the team name in the label as it is.
    if (!changed) continue;
    if (image.isNull()) {
      logo->setPixmap({});
      // Trailing blanks are dropped. For a name of blanks alone the search gives npos, which plus
      // one wraps to 0 and yields an empty text.
      const std::string& team = heading_.names[side];
      logo->setText(QString::fromStdString(Cp1252ToUtf8(team.substr(0, team.find_last_not_of(' ') + 1))));
    } else {
      logo->setPixmap(QPixmap::fromImage(image.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
  }
}

void GameScreenWindow::HoverMarker(int marker) {
  // The card reads the game only while a call waits for the coach.
  const Game* game = PendingGame();
  // Leaving the markers arrives as marker 0 and hides the card; so does any hover while a kick
  // call is pending.
  if (game == nullptr || marker == 0 || pending_ == Panel::Kick) {
    card_->hide();
    return;
  }
  const fb::PlayerCard model = BuildPlayerCard(*game, marker, 1);
  // The photo is set before the card appears, and looked up only for a card that will be shown.
  // Show is called either way and gets the model's own flag.
  if (model.shown) card_->SetPhoto(CardPhoto(model));
  card_->Show(model, fieldView_->MarkerRect(marker));
  ShowCardWarning(*game, marker);
}

}  // namespace fb
