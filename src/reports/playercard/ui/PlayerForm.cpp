/*
 * Puts one player of a PlayerCardContext on screen. Activate copies in the context, fills the list
 * and readies the pages, then DisplayPlayer builds the header, picture, ratings grid and the page
 * on top. Choosing a list row changes the slot in context_ and runs DisplayPlayer again; a tab
 * change, the base year dialog and a deleted original team end in the same call. Until Activate
 * has run, context_ is empty and the user's clicks have no player to work on. The filling_ flag
 * mutes the list's signals while Activate rebuilds it, and dialogs, prompts and web addresses go
 * through services_.
 */
#include "reports/playercard/ui/PlayerForm.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "office/PlayerPhotos.h"
#include "office/ui/BaseYearDialog.h"
#include "office/ui/PlayerPhotosForm.h"
#include "office/ui/RatingsHelpForm.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/LinePlayGrids.h"
#include "reports/playercard/PlayerCardLayout.h"
#include "reports/playercard/RatingsGrid.h"
#include "reports/playercard/SeasonStatGrids.h"
#include "reports/playercard/UsageSettings.h"
#include "reports/playercard/ui/PlayerCardTabs.h"
#include "reports/playercard/ui/UsageTab.h"
#include "store/TeamList.h"

namespace fb {

namespace {

// Any engine whose query address takes the text in `q` on `/search`.
constexpr const char* kSearchAddress = "https://www.google.com/search";
constexpr const char* kSearchFailed = "Unable To Find Find Page!";
constexpr const char* kDeleteOriginalTeam = "Would you like to delete the reference to his original team?";
// Photos are scaled into this box with their proportions kept: 440 by 400 becomes 110 by 100.
constexpr QSize kPictureSize{110, 140};
constexpr QSize kLogoSize{64, 64};
// Minimum width of the side column's grid and list, in pixels; ShowRatingsGrid also falls back on
// it before the first layout.
constexpr int kSideColumnWidth = 180;

// Card text is in code page 1252 while fromStdString reads UTF-8; without the conversion an
// accented letter, such as byte E9, would be read as malformed UTF-8.
QString PlayerFormToQ(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(std::string(text))); }

// QColor::name gives "#rrggbb", the form the style sheets below take.
QString PlayerFormColorName(GridRgb rgb) { return ColorFromRgbValue(rgb).name(); }

// Replaces the label's whole style sheet, so both colours have to be given each time.
void Colour(QLabel* label, GridRgb fore, GridRgb back) {
  label->setStyleSheet(
      QString("color: %1; background-color: %2;").arg(PlayerFormColorName(fore), PlayerFormColorName(back)));
}

// A label shown with `text`, hidden when the text is empty.
void ShowText(QLabel* label, const std::string& text) {
  label->setText(PlayerFormToQ(text));
  label->setVisible(!text.empty());
}

QLabel* MakeLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

QUrl PlayerSearchUrl(std::string_view first, std::string_view last, int seasonYear) {
  QUrl url(kSearchAddress);
  QUrlQuery query;
  const QString text = PlayerFormToQ(first) + " " + PlayerFormToQ(last) + " Football " + QString::number(seasonYear);
  // The text is encoded before it enters the query, so an "&" in a name travels as %26 and doesn't
  // begin another parameter.
  query.addQueryItem("q", QString::fromLatin1(QUrl::toPercentEncoding(text)));
  url.setQuery(query);
  return url;
}

// Builds the widgets only; sizing to the screen waits for the first Activate, and no player shows
// until then.
PLAYERFORM::PLAYERFORM(PlayerCardServices& services, QWidget* parent) : QDialog(parent), services_(services) {
  setObjectName("PLAYERFORM");
  setWindowTitle("Player Stats");
  BuildControls();
}

// Nothing is deleted by hand: the widgets have the dialog or one of its children as parent, so Qt
// destroys them with it.
PLAYERFORM::~PLAYERFORM() = default;

// Runs once, from the constructor. Widgets come first, then the layouts that hold them, then the
// signals, so that nothing done while building reaches the handlers.
void PLAYERFORM::BuildControls() {
  playerImage_ = MakeLabel("PlayerImage", this);
  playerImage_->setFixedSize(kPictureSize);
  playerImage_->setAlignment(Qt::AlignCenter);
  nameLabel_ = MakeLabel("NAMELABEL", this);
  QFont large = nameLabel_->font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  large.setBold(true);
  nameLabel_->setFont(large);
  nameLabel_->setAutoFillBackground(true);
  nicknameLabel_ = MakeLabel("PlayerNicknameLabel", this);
  yearLabel_ = MakeLabel("YearLabel", this);
  yearLabel_->setCursor(Qt::PointingHandCursor);
  cityLabel_ = MakeLabel("CITYLabel", this);
  originalTeamLabel_ = MakeLabel("OriginalTeamLabel", this);
  contractLabel_ = MakeLabel("ContractLabel", this);
  injuryLabel_ = MakeLabel("InjuryLabel", this);
  ageLabel_ = MakeLabel("AGELabel", this);
  collegeLabel_ = MakeLabel("CollegeLabel", this);
  heightWeightLabel_ = MakeLabel("HeightWeightLabel", this);
  salaryLabel_ = MakeLabel("SALARYLabel", this);
  specialLabel_ = MakeLabel("SpecialLabel", this);
  playoffModuleLabel_ = MakeLabel("PlayoffModuleLabel", this);
  playoffModuleLabel_->setText("Playoffs");
  usageRemovalLabel_ = MakeLabel("UsageRemovalLabel", this);
  usageRemovalLabel_->setWordWrap(true);
  lastGameLabel_ = MakeLabel("LastGameMessageLabel", this);
  lastGameLabel_->setWordWrap(true);
  lastGameLabel_->hide();
  ratingsHelpLabel_ = MakeLabel("RatingsHelpLabel", this);
  ratingsHelpLabel_->setText(" ? ");
  ratingsHelpLabel_->setCursor(Qt::PointingHandCursor);
  // The header layout below takes logoImages_[0] and [1] by index, so this list needs at least two
  // names.
  for (const char* name : {"LogoImage1", "LogoImage2"}) {
    QLabel* logo = MakeLabel(name, this);
    logo->setFixedSize(kLogoSize);
    logo->hide();
    logoImages_.push_back(logo);
  }
  thirdColorLine_ = new QWidget(this);
  thirdColorLine_->setObjectName("ThirdColorLine");
  thirdColorLine_->setFixedHeight(3);
  thirdColorLine_->setAutoFillBackground(true);
  ratingsGrid_ = new GridTable(this);
  ratingsGrid_->setObjectName("RatingsGrid");
  // With the heading hidden, grid row 0 is the first data row, which is why ShowRatingsGrid shifts
  // its row heights by one.
  ratingsGrid_->horizontalHeader()->hide();
  ratingsGrid_->horizontalHeader()->setStretchLastSection(true);
  ratingsGrid_->setFocusPolicy(Qt::NoFocus);
  ratingsGrid_->setTextElideMode(Qt::ElideNone);
  playerList_ = new QListWidget(this);
  playerList_->setObjectName("PlayerList");
  playerList_->setMinimumWidth(kSideColumnWidth);
  ratingsGrid_->setMinimumWidth(kSideColumnWidth);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("STATtab");
  pages_ = MakePlayerCardTabs(tabs_);
  for (PlayerCardTab* page : pages_) {
    tabs_->addTab(page, page->Caption());
    // The cast is null for the other pages. The usage page calls back so that the note in the side
    // column follows an edit without a full DisplayPlayer.
    if (auto* usage = qobject_cast<UsageTab*>(page)) usage->SetUsageChanged([this] { UpdateUsageRemovalLabel(); });
  }
  internetCommand_ = new QPushButton(this);
  internetCommand_->setObjectName("InternetCommand");
  okCommand_ = new QPushButton("&Ok", this);
  okCommand_->setObjectName("Command1");
  okCommand_->setDefault(true);

  auto* identity = new QVBoxLayout;
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel_, 1);
  nameRow->addWidget(yearLabel_);
  identity->addLayout(nameRow);
  identity->addWidget(thirdColorLine_);
  auto* teamRow = new QHBoxLayout;
  for (QLabel* label : {cityLabel_, originalTeamLabel_, nicknameLabel_, specialLabel_, playoffModuleLabel_})
    teamRow->addWidget(label);
  teamRow->addStretch();
  identity->addLayout(teamRow);
  auto* detailRow = new QHBoxLayout;
  for (QLabel* label : {ageLabel_, collegeLabel_, heightWeightLabel_, salaryLabel_, contractLabel_, injuryLabel_})
    detailRow->addWidget(label);
  detailRow->addStretch();
  identity->addLayout(detailRow);

  auto* header = new QHBoxLayout;
  header->addWidget(playerImage_);
  header->addLayout(identity, 1);
  header->addWidget(logoImages_[0]);
  header->addWidget(logoImages_[1]);

  auto* side = new QVBoxLayout;
  auto* ratingsHeading = new QHBoxLayout;
  ratingsHeading->addStretch();
  ratingsHeading->addWidget(ratingsHelpLabel_);
  side->addLayout(ratingsHeading);
  side->addWidget(ratingsGrid_, 3);
  side->addWidget(playerList_, 2);
  side->addWidget(usageRemovalLabel_);
  side->addWidget(lastGameLabel_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(internetCommand_);
  buttons->addStretch();
  buttons->addWidget(okCommand_);

  auto* layout = new QGridLayout(this);
  layout->addLayout(header, 0, 0, 1, 2);
  layout->addLayout(side, 1, 0);
  layout->addWidget(tabs_, 1, 1);
  layout->addLayout(buttons, 2, 0, 1, 2);
  // Spare width is shared 2 to 9 between side column and tabs, so 1100 pixels split into about 200
  // and 900 unless a minimum width intervenes.
  layout->setColumnStretch(0, 2);
  layout->setColumnStretch(1, 9);

  // QLabel has no clicked signal, so these four report their mouse releases through eventFilter.
  for (QLabel* clickable : {yearLabel_, originalTeamLabel_, playerImage_, ratingsHelpLabel_})
    clickable->installEventFilter(this);
  connect(okCommand_, &QPushButton::clicked, this, &QDialog::accept);
  connect(internetCommand_, &QPushButton::clicked, this, &PLAYERFORM::SearchWeb);
  // Only the page on top is filled by DisplayPlayer, so a page coming to the front has to be given
  // the current player. Connecting after the addTab calls keeps the first tab's own change signal
  // from arriving here.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (!filling_) DisplayPlayer();
  });
  // Rebuilding the list in Activate also moves the current row; the flag keeps that from counting
  // as the user's choice.
  connect(playerList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) ChooseListRow(row);
  });
}

// Sizes the window at the first Activate only, so a size the user has given it since is kept at
// later openings.
void PLAYERFORM::LayOutForScreen() {
  if (laidOut_) return;
  laidOut_ = true;
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // A configured aspect above 0 wins over the measured one; otherwise 1920 by 1080 gives about
  // 1.78. The max keeps a zero height from dividing.
  const double aspect = services_.program.layout.ScreenAspect > 0
                            ? services_.program.layout.ScreenAspect
                            : static_cast<double>(area.width()) / std::max(1, area.height());
  const PlayerCardSize size = ChoosePlayerCardSize(area.width(), area.height(), aspect);
  // A smaller result leaves the window at the size its layout gives it, with the tabs' font
  // unscaled.
  if (size.height > 100 && size.width > 0) {
    resize(static_cast<int>(size.width), static_cast<int>(size.height));
    // The pages' grids follow the window's height, in whole point sizes.
    QFont grids = tabs_->font();
    // The pages inherit the font from tabs_, and StatisticsTab::ShowPlayer reads its point size to
    // scale its grids.
    grids.setPointSize(ScaledGridFontSize(kStandardStatFontPoints, size.scaleY));
    tabs_->setFont(grids);
  }
}

// The order matters: the context gets its colours and preparation before the list and pages read
// it, and DisplayPlayer comes last because it fills a page that must already be activated.
void PLAYERFORM::Activate(const PlayerCardContext& context, std::vector<int> listSlots) {
  LayOutForScreen();
  context_.reset();
  // Constructs a new context from the opener's rather than assigning over the last one. The form
  // then works on context_, so `context` need not outlive the call.
  context_.emplace(context);
  listSlots_ = std::move(listSlots);
  PlayerCardContext& c = *context_;
  // The fixed cells take the team's colours, white on black for a player
  // of no team.
  const int team = c.Player().player.teamNumber;
  // Team numbers count from 1, so 0 and anything past kTeamSlotCount mean no team and leave the
  // colours white on black.
  const bool teamColours = !c.outsidePlayer && team >= 1 && team <= kTeamSlotCount;
  c.fixedForeColor = teamColours ? c.side.misc.primaryColor : 0xFFFFFF;
  c.fixedBackColor = teamColours ? c.side.misc.secondaryColor : 0;
  playoffModuleLabel_->setVisible(services_.league.rules.IsPlayoffFolder != 0);
  yearLabel_->clear();
  PreparePlayerCard(c);

  // Without this flag setCurrentRow would run ChooseListRow, and so DisplayPlayer, before the
  // pages have been activated for the new context.
  filling_ = true;
  playerList_->clear();
  for (const std::string& entry : PlayerListEntries(c.side, listSlots_)) playerList_->addItem(PlayerFormToQ(entry));
  const auto shown = std::find(listSlots_.begin(), listSlots_.end(), c.slot);
  // Rows follow listSlots_: with slots 4, 9, 12 and slot 9 shown, row 1 is selected. A player not
  // in the list gives -1, which selects nothing.
  playerList_->setCurrentRow(shown == listSlots_.end() ? -1 : static_cast<int>(shown - listSlots_.begin()));
  filling_ = false;
  ShowLogos();
  // Every page is told of the new opening, even though only the one on top is filled now; the rest
  // are filled when their tab is chosen.
  for (PlayerCardTab* page : pages_) page->Activate(c);
  setWindowIcon(QApplication::windowIcon());
  DisplayPlayer();
}

void PLAYERFORM::ShowLogos() {
  // Both are hidden first, so that any early return below leaves no logo of the previous team.
  for (QLabel* logo : logoImages_) logo->hide();
  // A card opened for one player alone has an empty list and shows no logo, nor does one for an
  // outside player.
  if (listSlots_.empty() || context_->outsidePlayer) return;
  // The stored name may carry trailing blanks. It is reduced to a bare file name and joined to the
  // logo folder; if either step yields nothing, the logos stay hidden.
  const std::optional<std::string> bare =
      ReduceToBareName(TrimRightBlanks(std::string_view(context_->side.misc.logoFileName)));
  const std::optional<fs::path> path = bare ? JoinInside(services_.program.folders.logos, *bare) : std::nullopt;
  if (!path) return;
  QImageReader reader(QString::fromStdString(path->string()));
  const QImage logo = reader.read();
  if (logo.isNull()) return;
  for (QLabel* image : logoImages_) {
    image->setPixmap(QPixmap::fromImage(logo).scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->show();
  }
}

// Row -1, sent when the list has no current row, is ignored like any row outside listSlots_.
void PLAYERFORM::ChooseListRow(int row) {
  if (!context_ || listSlots_.empty() || row < 0 || static_cast<std::size_t>(row) >= listSlots_.size()) return;
  // Only the slot changes. Team colours, logos and list belong to the opening and stay as Activate
  // set them.
  context_->slot = listSlots_[static_cast<std::size_t>(row)];
  DisplayPlayer();
}

// Tries the photo first and falls back to the stock figure when there is none or it can't be read.
// Needs header_ to be current, since the figure is drawn in the name line's colours.
void PLAYERFORM::ShowPicture() {
  const PlayerPicture picture = ChoosePlayerPicture(*context_, services_.program.PhotoFolder);
  if (picture.photo) {
    QImageReader reader(QString::fromStdString(picture.photo->string()));
    const QImage photo = reader.read();
    if (!photo.isNull()) {
      playerImage_->setPixmap(
          QPixmap::fromImage(photo).scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      return;
    }
  }
  // The drawing function is optional; without one the label shows the figure's kind as text.
  if (services_.stockFigure) {
    playerImage_->setPixmap(services_.stockFigure(picture.stockKind, kPictureSize, ColorFromRgbValue(header_.nameBack),
                                                  ColorFromRgbValue(header_.nameFore)));
  } else {
    playerImage_->setText(PlayerFormToQ(picture.stockKind));
  }
}

// Redraws the whole card from context_, and does nothing before the first Activate. header_ is
// rebuilt first because the picture and the labels after it read from it.
void PLAYERFORM::DisplayPlayer() {
  if (!context_) return;
  PlayerCardContext& c = *context_;
  // When this is false the card stops at the web caption, picture and tool tip: the labels are
  // hidden, and the grid and page are not refilled.
  const bool complete = RepairPlayerSeasonYear(c);
  header_ = BuildPlayerCardHeader(c);
  internetCommand_->setText(PlayerFormToQ(header_.webCaption));
  playerImage_->clear();
  ShowPicture();
  playerImage_->setToolTip(PlayerFormToQ(header_.photoToolTip));
  // Shows all of them or none; for a complete player the ShowText calls below hide again those
  // whose text is empty.
  for (QLabel* label : {nameLabel_, nicknameLabel_, yearLabel_, cityLabel_, originalTeamLabel_, contractLabel_,
                        injuryLabel_, ageLabel_, collegeLabel_, heightWeightLabel_, salaryLabel_, specialLabel_})
    label->setVisible(complete);
  usageRemovalLabel_->hide();
  if (!complete) return;
  UpdateUsageRemovalLabel();
  ShowText(contractLabel_, header_.contractText);
  nameLabel_->setText(PlayerFormToQ(header_.nameLine));
  Colour(nameLabel_, header_.nameFore, header_.nameBack);
  yearLabel_->setText(PlayerFormToQ(header_.yearText));
  Colour(yearLabel_, header_.nameFore, header_.nameBack);
  nicknameLabel_->setText(PlayerFormToQ(header_.nickname));
  nicknameLabel_->setStyleSheet(QString("color: %1;").arg(PlayerFormColorName(header_.nicknameFore)));
  thirdColorLine_->setStyleSheet(QString("background-color: %1;").arg(PlayerFormColorName(header_.thirdColor)));
  cityLabel_->setText(PlayerFormToQ(header_.teamText));
  Colour(cityLabel_, header_.teamFore, header_.teamBack);
  // An empty caption keeps the title the window already has.
  if (!header_.windowCaption.empty()) setWindowTitle(PlayerFormToQ(header_.windowCaption));
  ShowText(originalTeamLabel_, header_.originalTeamText);
  ShowText(injuryLabel_, header_.injuryText);
  ShowText(ageLabel_, header_.ageText);
  ShowText(collegeLabel_, header_.collegeText);
  ShowText(heightWeightLabel_, header_.heightWeightText);
  ShowText(salaryLabel_, header_.valueText);
  ShowText(specialLabel_, header_.specialText);
  ShowRatingsGrid();
  ShowLastGame();
  // Hidden pages are skipped; the currentChanged handler brings them here when they come to the
  // front.
  if (PlayerCardTab* page = qobject_cast<PlayerCardTab*>(tabs_->currentWidget())) page->ShowPlayer(c);
}

// Works in two units: the builder takes and returns widths in twips, at 15 to the pixel, while the
// widget is set in pixels.
void PLAYERFORM::ShowRatingsGrid() {
  constexpr double kTwipsPerPixel = 15;
  // Before the window first appears its grid has no width of its own yet.
  const int pixels = std::max(ratingsGrid_->viewport()->width(), kSideColumnWidth - 2 * ratingsGrid_->frameWidth());
  // With a 1-pixel frame the fallback width is 180 - 2 = 178 pixels, or 2670 twips.
  const int widthTwips = static_cast<int>(pixels * kTwipsPerPixel);
  const RatingsGridView view = BuildRatingsGrid(*context_, widthTwips);
  const TextGrid& grid = view.grid;
  const int rows = static_cast<int>(grid.rows.size());
  const int columns = static_cast<int>(grid.columns.size());
  // Holds back repainting until the grid is complete, so the half-filled states aren't drawn; it
  // has to be switched on again at the end.
  ratingsGrid_->setUpdatesEnabled(false);
  ratingsGrid_->Reset(rows, columns);
  // Widths are cut to whole pixels, 1000 twips giving 66, and the stretched last section takes up
  // what is left.
  for (int c = 0; c < columns; ++c)
    ratingsGrid_->SetColumnPixels(c,
                                  static_cast<int>(grid.columns[static_cast<std::size_t>(c)].width / kTwipsPerPixel));
  const int fullRow = ratingsGrid_->verticalHeader()->defaultSectionSize();
  for (int r = 0; r < rows; ++r) {
    // The heading row is not shown; the data rows follow it in the heights.
    const auto height = static_cast<std::size_t>(r + 1);
    // Heights are shares of a full row: 0.5 of 30 pixels gives 15. The max keeps a tiny share from
    // closing the row, and a row without an entry keeps the default height.
    if (height < view.rowHeights.size())
      ratingsGrid_->setRowHeight(r, std::max(1, static_cast<int>(fullRow * view.rowHeights[height])));
    for (int c = 0; c < columns; ++c) {
      ratingsGrid_->SetText(r, c, PlayerFormToQ(grid.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      if (c == 0) ratingsGrid_->SetCellColors(r, c, grid.fixedForeColor, grid.fixedBackColor);
    }
  }
  // The base colour fills the part of the grid that no cell covers.
  QPalette palette = ratingsGrid_->palette();
  palette.setColor(QPalette::Base, ColorFromRgbValue(view.backColor));
  ratingsGrid_->setPalette(palette);
  // Tall enough for every row, so the last value never sits on the edge.
  ratingsGrid_->setMinimumHeight(static_cast<int>(fullRow * RatingsGridHeightInRows(view)));
  ratingsGrid_->setUpdatesEnabled(true);
}

void PLAYERFORM::ShowLastGame() {
  // A player from outside the rosters leaves the label as it was.
  const std::optional<LastGameLine> line = BuildLastGameLine(*context_);
  if (!line) return;
  lastGameLabel_->setText(PlayerFormToQ(line->caption));
  lastGameLabel_->setVisible(line->visible);
}

// Called by DisplayPlayer and by the usage page after a change; an empty note hides the label.
void PLAYERFORM::UpdateUsageRemovalLabel() {
  if (!context_) return;
  ShowText(usageRemovalLabel_, UsageRemovalNote(*context_));
}

// hide() sends neither accepted nor finished, which Ok's accept() does.
void PLAYERFORM::CloseWithoutOk() { hide(); }

// Stands in for click signals on the four labels. The context_ test here is what lets the handlers
// it calls use *context_ without testing again, so a new caller of theirs must test first.
bool PLAYERFORM::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && context_) {
    if (watched == yearLabel_) ChooseBaseYear();
    if (watched == originalTeamLabel_) DeleteOriginalTeam();
    if (watched == playerImage_) AssignPhoto();
    if (watched == ratingsHelpLabel_) ShowRatingsHelp();
  }
  // The event is passed on, not consumed, so the label still handles its own release.
  return QDialog::eventFilter(watched, event);
}

void PLAYERFORM::SearchWeb() {
  if (!context_) return;
  // Override cursors stack, so this needs its matching restore, which comes before the failure
  // message so that the message isn't shown under a wait cursor.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const CardPlayerName name = PlayerCardName(*context_);
  // The season is stored as an offset in a byte; adding the base gives the full year for the
  // query.
  const int year = context_->Player().realSeason.seasonYearByte + kSeasonYearByteBase;
  const bool opened = services_.urls.Open(PlayerSearchUrl(name.first, name.last, year));
  QGuiApplication::restoreOverrideCursor();
  if (!opened) services_.prompt.Inform(kSearchFailed, kSearchFailed);
}

// Asks before clearing and leaves the player untouched on a no. Afterwards the card is redrawn so
// that its header is built from the changed ratings.
void PLAYERFORM::DeleteOriginalTeam() {
  if (!OriginalTeamDeletable(*context_)) return;
  if (!services_.prompt.AskYesNo(kDeleteOriginalTeam, kDeleteOriginalTeam, PromptKind::Critical)) return;
  context_->Player().ratings.originalTeam.clear();
  DisplayPlayer();
}

void PLAYERFORM::AssignPhoto() {
  const OpenWindows& windows = services_.program.windows;
  // Photos are assigned only for players on the rosters, and only while the roster or game window
  // is open; otherwise the click does nothing.
  if (context_->outsidePlayer || !(windows.rosterWindow || windows.gameWindow)) return;
  PhotoAssignmentForm form(services_.prompt, context_->side, context_->slot, context_->slot,
                           services_.program.PhotoFolder, services_.urls, PhotoSearchSettings{}, this);
  services_.dialogs.Run(form);
}

void PLAYERFORM::ChooseBaseYear() {
  FBPLAYERBASEYEAR form(context_->side, context_->slot, this);
  services_.dialogs.Run(form);
  // Redraws however the dialog was closed, since its result isn't looked at here.
  DisplayPlayer();
}

void PLAYERFORM::ShowRatingsHelp() {
  FbRatingsHelpForm form(this);
  services_.dialogs.Run(form);
}

}  // namespace fb
