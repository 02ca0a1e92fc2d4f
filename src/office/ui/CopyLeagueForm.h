#pragma once
// "Copy Data Base": copies every file of the current league into a new
// season folder beside it; the current league stays as it is.

#include <QDialog>
#include <filesystem>

#include "platform/Prompt.h"

class QLabel;
class QLineEdit;

namespace fb {

class FBCOPYDATABASE final : public QDialog {
  Q_OBJECT

 public:
  // `prompt` outlives the window.
  FBCOPYDATABASE(std::filesystem::path leagueFolder, std::filesystem::path seasonsFolder, Prompt& prompt,
                 QWidget* parent = nullptr);
  FBCOPYDATABASE(const FBCOPYDATABASE&) = delete;
  FBCOPYDATABASE& operator=(const FBCOPYDATABASE&) = delete;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CopyDataBase();

  std::filesystem::path leagueFolder_;
  std::filesystem::path seasonsFolder_;
  Prompt& prompt_;
  QLabel* label1_ = nullptr;
  QLineEdit* text1_ = nullptr;
};

}  // namespace fb
