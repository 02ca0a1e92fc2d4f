#pragma once
// The playbook ("Tolvane Play Diagrams"): one play at a time with its name,
// its paragraph and its diagram, paged with "Next" and "Previous". It opens
// at the play the selected play label names, or at the play shown last.

#include <QDialog>
#include <filesystem>
#include <string>

class QLabel;

namespace fb {

class PlayDiagramsDialog final : public QDialog {
  Q_OBJECT

 public:
  PlayDiagramsDialog(std::filesystem::path diagramFolder, const std::string& selectedCaption, QWidget* parent);

  int Shown() const;
  void ShowNext();
  void ShowPrevious();

 private:
  void ShowPlayInfo();

  std::filesystem::path folder_;
  QLabel* name_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* number_ = nullptr;
  QLabel* picture_ = nullptr;
};

}  // namespace fb
