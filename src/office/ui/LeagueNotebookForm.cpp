/*
 * Shows and edits one page of notes at a time, read from and written to the league folder. pages_
 * and the combo box run in parallel: entry i stands for pages_[i], and entry 0 is the league page.
 * shown_ names the page whose text is in the box, and it moves only after that page's edits are
 * saved. The document's modified flag tells user edits from text that was merely loaded, so it is
 * cleared after each load and save.
 */
#include "office/ui/LeagueNotebookForm.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/Cp1252.h"

namespace fb {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FBLEAGUENOTEBOOK::FBLEAGUENOTEBOOK(std::filesystem::path leagueFolder, const TeamCityTable& cities, Prompt& prompt,
                                   QWidget* parent)
    : QDialog(parent), folder_(std::move(leagueFolder)), cities_(cities), prompt_(prompt) {
  setObjectName("FBLEAGUENOTEBOOK");
  setWindowTitle("League Notebook");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());

  auto* frame = new QFrame(this);
  frame->setObjectName("Shape1");
  frame->setFrameShape(QFrame::Box);
  teamList_ = new QComboBox(frame);
  teamList_->setObjectName("TeamList");
  text1_ = new QTextEdit(frame);
  text1_->setObjectName("Text1");
  auto* ok = new QPushButton("&Ok", frame);
  ok->setObjectName("Command1");

  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(teamList_);
  inner->addWidget(text1_, 1);
  inner->addWidget(ok, 0, Qt::AlignRight);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  resize(640, 480);

  // activated fires only on a user's choice, not when code sets the index. It also fires when the
  // same entry is picked again, which saves any edits and reads the page anew.
  connect(teamList_, &QComboBox::activated, this, &FBLEAGUENOTEBOOK::ChoosePage);
  connect(ok, &QPushButton::clicked, this, &FBLEAGUENOTEBOOK::Finish);
}

// Before the first show pages_ is empty and the answer is 0, the same as for the league page.
int FBLEAGUENOTEBOOK::NotebookPage() const { return shown_ < pages_.size() ? pages_[shown_].teamNumber : 0; }

void FBLEAGUENOTEBOOK::showEvent(QShowEvent* event) {
  // Every opening starts on the league page; what the box held at the last
  // opening is not saved anywhere.
  pages_ = NotebookPages(cities_);
  {
    const QSignalBlocker quiet(teamList_);
    teamList_->clear();
    teamList_->addItem("League Notes");
    // Starts at 1 because entry 0 has its fixed caption above. Adding the rest in page order keeps
    // entry and page index equal.
    for (std::size_t i = 1; i < pages_.size(); ++i) teamList_->addItem(FromUtf8(Cp1252ToUtf8(pages_[i].city)));
    teamList_->setCurrentIndex(0);
  }
  // Must come before DisplayNotes, which reads pages_[shown_] without a range check.
  shown_ = 0;
  DisplayNotes();
  QDialog::showEvent(event);
}

void FBLEAGUENOTEBOOK::DisplayNotes() {
  text1_->clear();
  const auto text = ReadNotebookPage(folder_, pages_[shown_].fileName, prompt_);
  // No value means the page could not be read. The box is then empty, and the flag keeps that
  // emptiness from being saved over the file.
  shownUnreadable_ = !text;
  if (text) text1_->setPlainText(FromUtf8(*text));
  text1_->document()->setModified(false);
}

// True means the window may move on, also when there was nothing to write; false means only that
// the write failed.
bool FBLEAGUENOTEBOOK::SaveShownPage() {
  if (shown_ >= pages_.size()) return true;
  if (shownUnreadable_ && !text1_->document()->isModified()) return true;
  if (!WriteNotebookPage(folder_, pages_[shown_].fileName, text1_->toPlainText().toStdString(), prompt_)) return false;
  // The file now holds the text of the box, so the page no longer needs protection.
  shownUnreadable_ = false;
  text1_->document()->setModified(false);
  return true;
}

void FBLEAGUENOTEBOOK::ChoosePage(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= pages_.size()) return;
  // An emptied page is saved too: leaving it would keep the old notes. A
  // page that could not be saved stays shown, its text with it.
  const bool saved = !text1_->document()->isModified() || SaveShownPage();
  if (saved) shown_ = static_cast<std::size_t>(entry);
  // The combo box already shows the user's pick, so a failed save has to put it back. With page 2
  // shown, 5 picked and the write failing, shown_ stays 2, the list returns to 2 and the edited
  // text is not reloaded.
  if (teamList_->currentIndex() != static_cast<int>(shown_)) {
    const QSignalBlocker quiet(teamList_);
    teamList_->setCurrentIndex(static_cast<int>(shown_));
  }
  if (saved) DisplayNotes();
}

// Does not ask whether the page was edited, unlike ChoosePage, so an unchanged page that was
// readable is written again.
void FBLEAGUENOTEBOOK::Finish() {
  if (SaveShownPage()) accept();
}

}  // namespace fb
