#pragma once
// The Verify Team Data window: compares the two teams of the current game
// with the team files of a chosen folder and says whether they match. It
// only reads.

#include <QDialog>
#include <filesystem>

#include "platform/Prompt.h"
#include "store/PlaySide.h"

class QLabel;

namespace fb {

class FolderChoice;

class FbVerifyTeamDataForm final : public QDialog {
  Q_OBJECT

 public:
  // The game's sides 1 and 2; the folder list starts at `leagueFolder`.
  // Every service must outlive the window.
  FbVerifyTeamDataForm(const PlaySide& side1, const PlaySide& side2, std::filesystem::path leagueFolder, Prompt& prompt,
                       QWidget* parent = nullptr);
  FbVerifyTeamDataForm(const FbVerifyTeamDataForm&) = delete;
  FbVerifyTeamDataForm& operator=(const FbVerifyTeamDataForm&) = delete;

  FolderChoice& Folder() const { return *dir1_; }
  void Verify();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const PlaySide& side1_;
  const PlaySide& side2_;
  std::filesystem::path leagueFolder_;
  Prompt& prompt_;
  FolderChoice* dir1_ = nullptr;
  QLabel* verifyLabel_ = nullptr;
};

}  // namespace fb
