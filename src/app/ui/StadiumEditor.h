#pragma once
// The stadium editor ("Park Form"): edits the program-wide park table in
// memory and adds parks to it. Save writes the whole table to "FBPARKS" and
// reads it back; Cancel (or Esc, or closing the window) reads it back and so
// drops every change. Open it modally with exec().

#include <QDialog>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/ParksFile.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace fb {

class StadiumEditor final : public QDialog {
  Q_OBJECT

 public:
  // `parks` is the table the program plays with (loaded at start-up);
  // `programFolder` holds "FBPARKS"; `prompt` shows refusals and write
  // failures. All three must outlive the window.
  StadiumEditor(ParkTable& parks, const std::filesystem::path& programFolder, Prompt& prompt,
                QWidget* parent = nullptr);
  StadiumEditor(const StadiumEditor&) = delete;
  StadiumEditor& operator=(const StadiumEditor&) = delete;

  void reject() override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum Bar { kWind, kPrecipitation, kAdvantage, kAug, kSep, kOct, kNov, kDec, kJan, kBarCount };

  void Restart();
  void DisplayParks();
  void DisplayKeyPark();
  void ShowBarLabel(int bar);
  void StoreControl(QObject* control);
  void StoreSurface();
  void PickRow(int row);
  void AddNewStadium();
  void Save();
  void Forward(const std::optional<std::string>& refusal);

  ParkTable& parks_;
  std::filesystem::path programFolder_;
  Prompt& prompt_;
  int SelectedPark = kNeutralPark;
  // Set once the table has been saved or read back, until the window shows
  // again: controls losing the focus as it closes store nothing.
  bool closing_ = false;
  std::vector<int> ParkOrder;

  QListWidget* parkList_;
  QLineEdit* stadiumText_;
  QLineEdit* cityText_;
  QListWidget* surfaceList_;
  std::array<QScrollBar*, kBarCount> bars_{};
  std::array<QLabel*, kBarCount> barLabels_{};
};

}  // namespace fb
