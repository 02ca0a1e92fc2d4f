/*
 * Shows a dialog with one column per conference, a table of division winners above a table of the
 * wild-card ranking. The constructor builds empty tables and reads nothing; the data arrives when
 * the dialog is shown, through Fill, which builds the picture from the league folder and hands
 * each list of rows to FillGrid. Column widths are shares of the table width, so SizeColumns runs
 * after each fill and each resize. Conferences count from 1 in names and accessors, but from 0 in
 * the grid arrays.
 */
#include "seasonscreen/ui/PlayoffPictureWindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"
#include "store/PlayoffsFile.h"

namespace fb {

namespace {

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;

QString FromRecord(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

// The conference number is appended to the name, so "DivisionGrid" with 2 becomes "DivisionGrid2".
// The parent owns the grid.
GridTable* MakeGrid(QWidget* parent, const char* name, int conference) {
  auto* grid = new GridTable(parent);
  grid->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(conference));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->verticalHeader()->hide();
  return grid;
}

// Resizes the grid to the number of rows given, so a shorter list leaves no rows from an earlier
// fill. The heading goes over the middle column, which holds the city.
void FillGrid(GridTable& grid, const std::vector<PlayoffPictureRow>& rows, const char* heading) {
  grid.Reset(static_cast<int>(rows.size()), 3);
  grid.SetHeadingColors(kWhite, kBlack);
  grid.SetHeading(1, QString::fromLatin1(heading));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const PlayoffPictureRow& row = rows[static_cast<std::size_t>(r)];
    grid.SetText(r, 0, FromRecord(row.place));
    grid.SetText(r, 1, FromRecord(row.city));
    grid.SetText(r, 2, FromRecord(row.record));
  }
}

}  // namespace

PlayoffPictureWindow::PlayoffPictureWindow(ProgramState& program, League& league, Prompt& prompt, QWidget* parent)
    : QDialog(parent), program_(program), league_(league), prompt_(prompt) {
  setObjectName(QStringLiteral("FbPlayoffPicture"));
  setWindowTitle(QStringLiteral("Playoff Picture"));
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  auto* layout = new QGridLayout(this);
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    auto* label = new QLabel(QStringLiteral("Conference %1").arg(c), this);
    label->setObjectName(QStringLiteral("ConferenceNameLabel%1").arg(c));
    label->setAlignment(Qt::AlignCenter);
    const auto i = static_cast<std::size_t>(c - 1);
    divisionGrids_[i] = MakeGrid(this, "DivisionGrid", c);
    wildCardGrids_[i] = MakeGrid(this, "WildCardGrid", c);
    layout->addWidget(label, 0, c - 1);
    layout->addWidget(divisionGrids_[i], 1, c - 1);
    layout->addWidget(wildCardGrids_[i], 2, c - 1);
  }
  layout->setRowStretch(1, 1);
  // Spare height is split 1 to 3 between the tables, leaving the longer wild-card ranking the
  // larger part.
  layout->setRowStretch(2, 3);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OkCommand"));
  ok->setDefault(true);
  layout->addWidget(ok, 3, 0, 1, kPlayoffConferenceCount, Qt::AlignCenter);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(720, 560);
}

// For a playoff folder the stored playoffs must be loaded first, because BuildPlayoffPicture takes
// league_.playoffs as input.
void PlayoffPictureWindow::Fill() {
  // A playoff folder shows the picture stored at its creation.
  if (league_.rules.IsPlayoffFolder == 1) LoadPlayoffs(program_.setup.LeagueFolder, league_.playoffs, prompt_);
  // Declared outside the try block so that a failed read still leaves a default picture to draw.
  // The user is told, and the grids are then refilled from it instead of keeping old rows.
  PlayoffPicture picture;
  try {
    picture =
        BuildPlayoffPicture(program_.setup.LeagueFolder, league_.rules, league_.teams.TeamCities, league_.playoffs);
  } catch (const std::exception& e) {
    prompt_.Inform(std::string("The playoff picture could not be read.\n") + e.what(), "Playoff Picture");
  }
  for (int c = 1; c <= kPlayoffConferenceCount; ++c) {
    const auto i = static_cast<std::size_t>(c - 1);
    FillGrid(DivisionGrid(c), picture.divisionWinners[i], "Division Winners");
    FillGrid(WildCardGrid(c), picture.wildCards[i], "Wild Card Ranking");
  }
  SizeColumns();
}

void PlayoffPictureWindow::SizeColumns() {
  // The four grids are listed by hand, so this line has to grow with kPlayoffConferenceCount.
  for (GridTable* grid : {divisionGrids_[0], divisionGrids_[1], wildCardGrids_[0], wildCardGrids_[1]}) {
    const int width = grid->viewport()->width();
    // The shares add up to 98 percent, and the integer division rounds down, so the columns never
    // exceed the viewport. A viewport of 300 pixels gives 30, 165 and 99.
    grid->SetColumnPixels(0, width * 10 / 100);
    grid->SetColumnPixels(1, width * 55 / 100);
    grid->SetColumnPixels(2, width * 33 / 100);
  }
}

void PlayoffPictureWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window, and
  // does not reread the files.
  if (!event->spontaneous()) Fill();
}

void PlayoffPictureWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SizeColumns();
}

}  // namespace fb
