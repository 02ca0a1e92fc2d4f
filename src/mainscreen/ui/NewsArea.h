#pragma once
// The news page's controls below the main window's command row: the two
// pictures, the view list, the standings scroll, the games grids and the
// page's labels. They show a `NewsPage` and hand every click to the owner;
// what a click opens is the owner's business.

#include <QObject>
#include <QRect>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mainscreen/NewsPage.h"

class QComboBox;
class QLabel;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace fb {

class NewsPageWidget;

struct NewsAreaActions {
  std::function<void(NewsLink kind, int target)> openLink;
  std::function<void(int game)> openRecentGame;
  std::function<void(int position)> chooseView;
  std::function<void(int value)> scrollStandings;
  // A click on `CurrentLabel`.
  std::function<void()> chooseSeasonFolder;
  // A double-click on an upcoming game.
  std::function<void(int game)> openUpcomingGame;
  // A click on `SeasonModeLabel`.
  std::function<void()> toggleSeasonMode;
};

class NewsArea final : public QObject {
 public:
  // The controls are made on `surface`, which lays out from the window's
  // outer size; `stockFolder` holds the stock figure pictures.
  NewsArea(QWidget& surface, const std::filesystem::path& stockFolder, NewsAreaActions actions);
  NewsArea(const NewsArea&) = delete;
  NewsArea& operator=(const NewsArea&) = delete;

  // Places the controls by `geometry` and shows `page` in them. `viewList`
  // fills the view list; `pageTeam` is the team whose page the view shows
  // (0 for none), which its banner opens.
  void Show(const NewsPage& page, const std::vector<std::string>& viewList, int pageTeam, const NewsGeometry& geometry);

  // A rectangle in the window's twips, on the surface: the window's outer
  // size spans the surface, as the layout rules are written.
  QRect ToSurface(const NewsRect& rect) const;

  NewsPageWidget* StandingsPicture() const { return picture1_; }
  NewsPageWidget* PanelPicture() const { return picture2_; }
  QComboBox* ViewList() const { return viewList_; }
  QScrollBar* StandingsScroll() const { return scroll_; }
  QTableWidget* RecentGames() const { return recent_; }
  QTableWidget* UpcomingGames() const { return upcoming_; }
  QLabel* CurrentLabel() const { return currentLabel_; }
  QLabel* LeagueFolderLabel() const { return leagueFolderLabel_; }
  QLabel* SeasonModeLabel() const { return seasonModeLabel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowLabels(const NewsPage& page, const NewsGeometry& geometry);
  void ShowPictures(const NewsPage& page, int pageTeam, const NewsGeometry& geometry);
  void ShowViewList(const NewsPage& page, const std::vector<std::string>& viewList, const NewsGeometry& geometry);
  void ShowScroll(const NewsPage& page, const NewsGeometry& geometry);
  void ShowGrid(QTableWidget& grid, const NewsGamesGrid& games, const NewsGeometry& geometry);

  QWidget& surface_;
  NewsAreaActions actions_;
  NewsGeometry geometry_;
  NewsPageWidget* picture1_ = nullptr;
  NewsPageWidget* picture2_ = nullptr;
  QComboBox* viewList_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QTableWidget* recent_ = nullptr;
  QTableWidget* upcoming_ = nullptr;
  QLabel* currentLabel_ = nullptr;
  QLabel* leagueFolderLabel_ = nullptr;
  QLabel* seasonModeLabel_ = nullptr;
  // `RecentGameRows`: the schedule game of each row after the heading.
  std::vector<int> recentGames_;
  std::vector<int> upcomingGames_;
  std::vector<std::string> shownViewList_;
};

}  // namespace fb
