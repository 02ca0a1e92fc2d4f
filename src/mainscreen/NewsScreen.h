#pragma once
// The news page's state and its entry points: `SetNews`, which runs at each
// activation of the main window and rebuilds the tables when the league
// changed, and `PaintNews`, which lays out the page from them. The window
// draws `Page()` and calls back here when the user picks a view or scrolls
// the standings.

#include <functional>
#include <memory>

#include "mainscreen/LeaderLines.h"
#include "mainscreen/NewsPage.h"
#include "mainscreen/NewsTables.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

struct PlaySide;

enum class SetNewsOutcome {
  Refused,      // a window that edits the league is open, or a game runs
  LabelOnly,    // the folder label was refreshed, the page left as it was
  SkippedOnce,  // `NewsSkipOnce` was set: the page stays as a link left it
  Repainted,
  Rebuilt,
};

class NewsScreen {
 public:
  // All three outlive the object.
  NewsScreen(ProgramState& program, League& league, Prompt& prompt);
  NewsScreen(const NewsScreen&) = delete;
  NewsScreen& operator=(const NewsScreen&) = delete;
  ~NewsScreen();

  // `SetNews`. `refillSeasonList` runs before a rebuild (the window's
  // `SetOpeningSeasonList`); it may be empty.
  SetNewsOutcome SetNews(const NewsGeometry& geometry, const std::function<void()>& refillSeasonList = {});
  // `PaintNews`: false when a guard left the page as it was.
  bool PaintNews(const NewsGeometry& geometry);

  // The view list's click: stores the position as `LeaderPictureChoice`,
  // saves the set-up and paints.
  void ChooseView(int position, const NewsGeometry& geometry);
  // The standings scroll's change: stores value + 1 as
  // `StandingsScrollPosition`, saves the rules and paints.
  void ScrollStandings(int value, const NewsGeometry& geometry);

  // `BuildLeaders` after the game preferences change, then a paint.
  void RebuildLeaderLines(const NewsGeometry& geometry);
  const LeaderLines& Leaders() const { return leaders_; }

  const NewsPage& Page() const { return page_; }
  NewsTables& Tables() { return tables_; }
  const NewsTables& Tables() const { return tables_; }

 private:
  void Rebuild();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  NewsTables tables_;
  NewsPage page_;
  LeaderLines leaders_;
  // The team of a team page is read into a side of its own, never a game's.
  std::unique_ptr<PlaySide> pageSide_;
};

}  // namespace fb
