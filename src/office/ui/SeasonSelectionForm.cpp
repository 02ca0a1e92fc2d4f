/*
 * Lists the folders under the seasons folder, shows the picked one's path in a label, and passes
 * its name to a hook on Save. The label is the only record of the choice: ChooseFolder writes it
 * and Save reads it back, so its text must stay a plain path. Each show by the program refills the
 * list and resets the label to the league folder. Both hooks must be set, because they are called
 * without a test.
 */
#include "office/ui/SeasonSelectionForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "office/SeasonSelection.h"

namespace fb {

namespace fs = std::filesystem;

SETUPFORM::SETUPFORM(fs::path seasonsFolder, fs::path leagueFolder, SeasonSelectionHooks hooks, Prompt& prompt,
                     QWidget* parent)
    : QDialog(parent),
      seasonsFolder_(std::move(seasonsFolder)),
      leagueFolder_(std::move(leagueFolder)),
      hooks_(std::move(hooks)),
      prompt_(prompt),
      dir2_(new QListWidget(this)),
      seasonDirLabel_(new QLabel(this)) {
  setObjectName(QStringLiteral("SETUPFORM"));
  setWindowTitle(QStringLiteral("Season Folder Selection"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  dir2_->setObjectName(QStringLiteral("Dir2"));
  seasonDirLabel_->setObjectName(QStringLiteral("SeasonDirLabel"));
  auto* save = new QPushButton(QStringLiteral("&Save"), this);
  save->setObjectName(QStringLiteral("SAVECHANGES"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command1"));
  auto* install = new QPushButton(QStringLiteral("Install New Season"), this);
  install->setObjectName(QStringLiteral("InstallSeasonCommand"));
  auto* instructions = new QLabel(QStringLiteral("Double-click season and select 'Save'."), this);
  instructions->setObjectName(QStringLiteral("SEASONLABEL"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(install);
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(instructions);
  layout->addWidget(dir2_);
  layout->addWidget(seasonDirLabel_);
  layout->addLayout(buttons);

  // A click and a double-click do the same; a double-click merely writes the same path again, and
  // Save is still needed.
  const auto choose = [this](const QListWidgetItem* item) {
    ChooseFolder(seasonsFolder_ / item->text().toStdString());
  };
  connect(dir2_, &QListWidget::itemClicked, this, choose);
  connect(dir2_, &QListWidget::itemDoubleClicked, this, choose);
  connect(save, &QPushButton::clicked, this, &SETUPFORM::Save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(install, &QPushButton::clicked, this, [this] {
    // The hook returns before the dialog closes, and it has no result, so the window closes
    // whatever came of it.
    hooks_.installSeason();
    accept();
  });
}

void SETUPFORM::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore by the window system must not throw away the folder already picked.
  if (event->spontaneous()) return;
  ListSeasonFolders();
  seasonDirLabel_->setText(QString::fromStdString(leagueFolder_.string()));
}

void SETUPFORM::ListSeasonFolders() {
  dir2_->clear();
  std::vector<std::string> names;
  std::error_code ec;
  // Error codes replace exceptions: a missing or unreadable seasons folder gives an empty list. An
  // entry whose check fails is skipped, and the next successful increment clears the error, so the
  // walk goes on.
  for (fs::directory_iterator it(seasonsFolder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified, hence the sort. It compares bytes, so "Zeta" comes before
  // "alpha".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) dir2_->addItem(QString::fromStdString(name));
}

void SETUPFORM::ChooseFolder(const fs::path& folder) {
  seasonDirLabel_->setText(QString::fromStdString(folder.string()));
}

void SETUPFORM::Save() {
  const auto name = ChosenSeasonName(seasonDirLabel_->text().toStdString(), seasonsFolder_, prompt_);
  // Without a name, or when the hook refuses, the window stays open with the label unchanged.
  if (!name || !hooks_.chooseSeason(*name)) return;
  accept();
}

}  // namespace fb
