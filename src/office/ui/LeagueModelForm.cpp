/*
 * Gathers the folders of an old league, a data source and a new league, and has ModelLeague build
 * the new one from them. Each folder can be typed or taken from a tree; only the text fields count
 * when the model begins. On success the hooks first switch the program to the new season and then
 * show the report, and the window closes. While it is visible, the window keeps the program's
 * modelWindow flag set.
 */
#include "office/ui/LeagueModelForm.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "office/ui/SeasonFolderTree.h"

namespace fb {

namespace {

QString LeagueModelFormPathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A frame with a folder tree and the text that shows the folder chosen.
QLineEdit* AddFolderFrame(QWidget* owner, QVBoxLayout* layout, const char* frameName, const char* caption,
                          const char* dirName, const char* textName, const std::filesystem::path& root) {
  auto* frame = new QGroupBox(caption, owner);
  frame->setObjectName(frameName);
  const SeasonFolderTree tree = MakeSeasonFolderTree(root, frame);
  tree.view->setObjectName(dirName);
  auto* text = new QLineEdit(frame);
  text->setObjectName(textName);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(tree.view, 1);
  inner->addWidget(text);
  layout->addWidget(frame, 1);
  // The link runs one way: a click in the tree fills the text, but typing a path does not move the
  // tree. With text as the context object, the connection ends when the field is destroyed.
  QFileSystemModel* folders = tree.folders;
  QObject::connect(tree.view, &QTreeView::clicked, text,
                   [folders, text](const QModelIndex& index) { text->setText(folders->filePath(index)); });
  return text;
}

}  // namespace

FBMODEL::FBMODEL(ProgramState& program, Prompt& prompt, ModelWindowHooks hooks, QWidget* parent)
    : QDialog(parent), program_(program), prompt_(prompt), hooks_(std::move(hooks)) {
  setObjectName("FBMODEL");
  setWindowTitle("Tolvane League Modeling");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());

  const auto& seasons = program.folders.seasons;
  auto* frames = new QVBoxLayout;
  oldText_ = AddFolderFrame(this, frames, "Frame1", "Original League Folder", "OldDir", "OldText", seasons);
  sourceText_ = AddFolderFrame(this, frames, "Frame2", "Use New Data From", "FromDir", "SourceText", seasons);
  newText_ = AddFolderFrame(this, frames, "Frame3", "New League Folder", "NewDir", "NewText", seasons);

  auto* begin = new QPushButton("&Begin Model", this);
  begin->setObjectName("Command1");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("CancelCommand");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(begin);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames, 1);
  layout->addLayout(buttons);
  resize(560, 720);

  connect(begin, &QPushButton::clicked, this, &FBMODEL::BeginModel);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

FBMODEL::~FBMODEL() = default;

// Sets the old and new folder afresh at each show, while the source folder keeps its last text.
// Hiding takes back modelWindow but not GameInProgress, which stays false after the window closes.
void FBMODEL::showEvent(QShowEvent* event) {
  program_.GameInProgress = false;
  program_.windows.modelWindow = true;
  oldText_->setText(LeagueModelFormPathText(program_.setup.LeagueFolder));
  // Only a proposal the user can overwrite: with a seasons folder of /s the field shows
  // /s/NewFolder.
  newText_->setText(LeagueModelFormPathText(program_.folders.seasons / "NewFolder"));
  QDialog::showEvent(event);
}

// Accepting and rejecting both hide the dialog, so the flag is cleared here for either way out.
void FBMODEL::hideEvent(QHideEvent* event) {
  program_.windows.modelWindow = false;
  QDialog::hideEvent(event);
}

bool FBMODEL::BeginModel() {
  // The texts are passed on as typed, empty ones included; judging them is left to ModelLeague.
  const LeagueModelRequest request{oldText_->text().toStdString(), sourceText_->text().toStdString(),
                                   newText_->text().toStdString()};
  const LeagueModelServices services{program_.folders.seasons, program_.parks, program_.eraTables, prompt_};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto result = ModelLeague(request, services);
  QApplication::restoreOverrideCursor();
  // A failed build returns before either hook is called, so the current league stays as it is and
  // the window stays open with its fields.
  if (!result) return false;
  // The season must be chosen before the report is shown, because the report goes to the current
  // league's file. Either hook may be unset, and calling an empty std::function would throw.
  if (hooks_.chooseSeason) hooks_.chooseSeason(result->folderName);
  if (hooks_.showReport) hooks_.showReport(ModelReportLines(*result));
  accept();
  return true;
}

}  // namespace fb
