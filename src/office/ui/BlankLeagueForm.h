#pragma once
// "Create Blank League": names a new, empty league folder in the seasons
// folder; the opener's hook makes it and switches to it.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace fb {

class BLANKLEAGUE final : public QDialog {
  Q_OBJECT

 public:
  // Makes the league of the typed name and makes it current; false leaves
  // the window open for another name.
  using CreateLeague = std::function<bool(const std::string& typedName)>;

  BLANKLEAGUE(std::filesystem::path seasonsFolder, CreateLeague create, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateFolder();

  std::filesystem::path seasonsFolder_;
  CreateLeague create_;
  QLabel* label1_ = nullptr;
  QLineEdit* text1_ = nullptr;
};

}  // namespace fb
