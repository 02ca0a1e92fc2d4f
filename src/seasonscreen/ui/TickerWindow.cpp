/*
 * Lists the other games of the week at the moment the current game has reached. Showing the
 * window, activating it and pressing Refresh all lead to DisplayTicker, which asks the moment
 * source, reads the ticker file of the league folder and builds the text. Nothing is carried over
 * from an earlier file read, so the list follows what the file holds at that time.
 */
#include "seasonscreen/ui/TickerWindow.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

QString TickerWindowText(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

// The program, league and prompt are kept as references and must outlive the window.
TickerWindow::TickerWindow(const ProgramState& program, const League& league, Prompt& prompt, MomentSource moment,
                           QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt), moment_(std::move(moment)) {
  setObjectName("DIDedira2011");
  setWindowTitle("Ten Minute Ticker");
  if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

  list_ = new QLabel(this);
  list_->setObjectName("TickerLabel");
  list_->setTextFormat(Qt::PlainText);
  list_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  list_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(list_);
  scroll->setWidgetResizable(true);

  auto* refresh = new QPushButton("Refresh", this);
  refresh->setObjectName("RefreshCommand");
  auto* hide = new QPushButton("Hide", this);
  hide->setObjectName("HideCommand");
  connect(refresh, &QPushButton::clicked, this, [this] { DisplayTicker(); });
  // The window is hidden, not destroyed, so the same object can be shown again and fills itself
  // anew.
  connect(hide, &QPushButton::clicked, this, &QWidget::hide);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(refresh);
  buttons->addWidget(hide);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);
  resize(520, 420);
}

void TickerWindow::DisplayTicker() {
  // The old texts go first, so a missing moment or a failed read leaves an empty list and not
  // outdated scores.
  list_->clear();
  entryText_.clear();
  // An unset source counts the same as a source with no game in hand: the file is not read at all.
  const std::optional<TickerMoment> now = moment_ ? moment_() : std::nullopt;
  if (!now) return;
  std::vector<ScoreTickerRecord> games;
  try {
    games = ReadTickerGames(program_.setup.LeagueFolder);
  } catch (const FileError& e) {
    prompt_.Inform(std::string("The score ticker could not be read.\n") + e.what(), "Ten Minute Ticker");
    return;
  }
  const TickerList list = DisplayTicker2011(games, *now, league_.teams.TeamCities, shown_);
  list_->setText(TickerWindowText(list.text));
  entryText_ = TickerWindowText(list.latestEntry);
}

void TickerWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event also comes when the window loses activation; the second test limits the reading to
  // gaining it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) DisplayTicker();
}

void TickerWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  DisplayTicker();
}

// The ticker opens only when the rule is exactly "Y", the game is from the schedule and neither
// internet flag is set. A window already up is raised and activated.
bool OpenTenMinuteTicker(TickerWindow& window, const League& league, const ProgramState& program, bool scheduleGame) {
  if (league.rules.TenMinuteTicker != "Y" || !scheduleGame || program.InternetHost || program.InternetClient) {
    QApplication::beep();
    return false;
  }
  window.show();
  window.raise();
  window.activateWindow();
  return true;
}

}  // namespace fb
