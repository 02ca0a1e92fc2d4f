#pragma once
// The League Notebook: a page of notes for the league and one for each team,
// chosen from a list; a page is saved when another is chosen and when the
// window is closed with "&Ok". Only the plain text of the box is kept.

#include <QDialog>
#include <filesystem>
#include <vector>

#include "office/LeagueNotebook.h"
#include "platform/Prompt.h"
#include "store/TeamList.h"

class QComboBox;
class QTextEdit;

namespace fb {

class FBLEAGUENOTEBOOK final : public QDialog {
  Q_OBJECT

 public:
  // Every service must outlive the window.
  FBLEAGUENOTEBOOK(std::filesystem::path leagueFolder, const TeamCityTable& cities, Prompt& prompt,
                   QWidget* parent = nullptr);
  FBLEAGUENOTEBOOK(const FBLEAGUENOTEBOOK&) = delete;
  FBLEAGUENOTEBOOK& operator=(const FBLEAGUENOTEBOOK&) = delete;

  // The team number of the page shown, 0 for the league page.
  int NotebookPage() const;
  // Saves the page shown when it was edited and shows entry `entry` of the
  // list.
  void ChoosePage(int entry);
  // "&Ok": saves the page shown, however empty, and closes the window; a
  // page that could not be saved keeps the window open.
  void Finish();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void DisplayNotes();
  bool SaveShownPage();

  std::filesystem::path folder_;
  const TeamCityTable& cities_;
  Prompt& prompt_;
  std::vector<fb::NotebookPage> pages_;
  std::size_t shown_ = 0;
  // A page that could not be read is not written over unless it is edited.
  bool shownUnreadable_ = false;

  QComboBox* teamList_ = nullptr;
  QTextEdit* text1_ = nullptr;
};

}  // namespace fb
