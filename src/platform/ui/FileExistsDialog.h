#pragma once
// Asks whether an existing file is overwritten or extended. Whatever closes
// the dialog other than the two write buttons leaves "CANCEL", so a caller
// never touches the file by accident.

#include <QDialog>
#include <string>
#include <string_view>

namespace fb {

inline constexpr std::string_view kFileExistsOverwrite = "OUTPUT";
inline constexpr std::string_view kFileExistsAppend = "APPEND";
inline constexpr std::string_view kFileExistsCancel = "CANCEL";

class DISKCHOICE final : public QDialog {
  Q_OBJECT

 public:
  explicit DISKCHOICE(QWidget* parent = nullptr);
  DISKCHOICE(const DISKCHOICE&) = delete;
  DISKCHOICE& operator=(const DISKCHOICE&) = delete;

  // "OUTPUT", "APPEND" or "CANCEL".
  const std::string& FileExistsChoice() const { return choice_; }

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Choose(std::string_view choice);

  std::string choice_{kFileExistsCancel};
};

}  // namespace fb
