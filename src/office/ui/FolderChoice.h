#pragma once
// The folder list of the exchange windows: the chosen folder shown by its
// path, and a button that opens the desktop's folder dialog. Tests and
// callers choose through SetFolder, and a window can replace the dialog
// with a chooser of its own.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace fb {

class FolderChoice final : public QWidget {
  Q_OBJECT

 public:
  // Asks for a folder, starting at the one given; nullopt when cancelled.
  using Chooser = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)>;

  // The path box takes `objectName`.
  FolderChoice(const char* objectName, QWidget* parent);

  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(const std::filesystem::path& folder);
  void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  // Runs after every change of folder.
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

  QPushButton* BrowseButton() const { return browse_; }

 private:
  void Browse();

  std::filesystem::path folder_;
  Chooser chooser_;
  std::function<void()> changed_;
  QLineEdit* path_ = nullptr;
  QPushButton* browse_ = nullptr;
};

}  // namespace fb
