#pragma once
// The box score view inside the report window: the page of drawn cells with
// its scroll bar, the eleven section buttons along the bottom, the
// play-by-play search frame and the film search box.

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/boxview/BoxPhotos.h"
#include "reports/boxview/BoxView.h"
#include "reports/boxview/LongSurnames.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace fb {

class Prompt;
struct ProgramState;
struct ReportState;
struct ReportTeamMarks;
class BoxPage;

// Shows the game film `film` from play `play`.
using BoxFilmOpener = std::function<void(const std::filesystem::path& film, int play)>;

class BoxViewPanel final : public QWidget {
  Q_OBJECT

 public:
  // The lines as loaded by the window; the summary and the team marks are
  // those that came with the box score.
  BoxViewPanel(ProgramState& state, Prompt& prompt, const std::vector<std::string>& lines,
               std::shared_ptr<const BoxSummary> summary, const std::vector<ReportTeamMarks>& teams,
               QWidget* parent = nullptr);
  ~BoxViewPanel() override;
  BoxViewPanel(const BoxViewPanel&) = delete;
  BoxViewPanel& operator=(const BoxViewPanel&) = delete;

  int ShownSection() const { return section_; }
  const BoxRender& Render() const { return *render_; }
  const BoxViewLayout& Layout() const { return layout_; }
  QPushButton* SectionButton(int section) const;
  QLineEdit* SearchBox(int box) const;
  QPushButton* SearchButton() const { return searchButton_; }
  QPushButton* ClearButton() const { return clearButton_; }
  QLineEdit* FilmSearchBox() const { return filmSearchText_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  QLabel* NotAvailableLabel() const { return notAvailable_; }
  // The star players' places as the last rendering filled them, for the
  // window's header to paint beside its logos (`PaintBoxPhotos`).
  const BoxPhotoPlaces& PhotoPlaces() const { return photos_; }
  // Top of the page in the viewport, in twips (0 or less).
  double PageTop() const { return pageTop_; }

  // `DisplayBoxScore2014` for the chosen section, at the page's width now.
  void Rerender();
  // What a click on a cell of a play opens; without it such a click does
  // nothing.
  void SetFilmOpener(BoxFilmOpener opener) { filmOpener_ = std::move(opener); }
  // A click on the page at `where` (pixels of the page): the cell there
  // opens its film play.
  void ClickPage(QPointF where);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The page, the scroll bar, the buttons and the film's search box.
  void LayoutChildren();
  void BuildSectionButtons();
  QGroupBox* BuildSearchFrame();
  void PaintButtons();
  void OnSectionClicked(int section);
  void OnScroll(int value);
  void RunSearch();
  const BoxFilm& Film();

  ProgramState& state_;
  Prompt& prompt_;
  std::shared_ptr<const BoxSummary> summary_;
  std::vector<ReportTeamMarks> teams_;
  BoxFilmOpener filmOpener_;
  BoxViewInput input_;
  LongSurnameTable longNames_;
  std::optional<BoxFilm> film_;
  std::array<BoxStarPlayer, 6> stars_;
  BoxPhotoPlaces photos_{};
  int section_ = kBoxPlayerStats;
  BoxSearchTexts search_{};
  std::unique_ptr<BoxRender> render_;
  BoxViewLayout layout_;
  double pageTop_ = 0;

  BoxPage* page_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  std::array<QPushButton*, kBoxSectionCount> buttons_{};
  QGroupBox* searchFrame_ = nullptr;
  std::array<QLineEdit*, kBoxSearchBoxCount> searchBoxes_{};
  QPushButton* searchButton_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QGroupBox* filmSearchFrame_ = nullptr;
  QLineEdit* filmSearchText_ = nullptr;
  QLabel* notAvailable_ = nullptr;

  friend class BoxPage;
};

// What the report window is handed to show a box score: makes the view
// from the window's report state (the team marks and the box summary of the
// box score) and the lines it loaded.
using BoxViewFactory = std::function<QWidget*(QWidget* parent, const std::vector<std::string>& lines)>;
BoxViewFactory MakeBoxViewFactory(ProgramState& state, ReportState& reports, Prompt& prompt,
                                  BoxFilmOpener filmOpener = {});

}  // namespace fb
