#pragma once
// The lists of the six league leader panels, written down as data: each
// list is one row of a table saying where it stands, which grid column ranks
// it, when it ends, which rows it passes over and what each line shows. The
// frame that draws any list from its row lives in LeaderPanels.cpp; only the
// two files of the leader panels include this.

#include <span>

#include "mainscreen/NewsPanels.h"

namespace fb {

// A row of a grid as a list's tests and figures read it.
struct LeaderRow {
  const NewsPanelContext& context;
  const NewsGrid& grid;
  int row = 0;
  // Column 0: the database entry of a player grid, the team of `TeamGrid`.
  int id = 0;

  const NewsEntry& Entry() const { return context.tables.entries[static_cast<std::size_t>(id)]; }
  const PlayerStatLine& Stats() const { return Entry().stats; }
  // Column 3 of a player grid.
  double TeamGames() const { return grid.Cell(row, 3); }
  bool IsEmpty(int column) const { return grid.IsEmpty(row, column); }
  double Cell(int column) const { return grid.Cell(row, column); }
};

using LeaderRowTest = bool (*)(const LeaderRow&);
using LeaderRowValue = double (*)(const LeaderRow&);

// A length on the panel: a share of one of the pictures' sides (rounded
// down to whole twips), less a number of label overlaps; or the panel's
// origin.
enum class LeaderBase { Origin, W1, W2, H1, H2 };
struct LeaderLength {
  double share = 0;
  LeaderBase base = LeaderBase::Origin;
  int lessOverlaps = 0;
};

// Named apart from the season screen's `LeaderGrid` (a grid of texts): two
// types of one name in one program break the one-definition rule.
enum class LeaderNewsGrid { Offense, Defense, Special, Team };

// How a figure turns into its caption: a count in plain decimal with its
// leading blank, one of the one-decimal formats, or a fixed text.
enum class LeaderFormat { Count, OneDecimal, OneDecimalShort, Text };

struct LeaderFigure {
  LeaderRowValue value = nullptr;  // none for a fixed text
  LeaderFormat format = LeaderFormat::Count;
  // Put after the figure; the whole caption of a fixed text.
  const char* suffix = "";
  LeaderLength width;
  // The column header of the three main lists; none elsewhere.
  const char* header = nullptr;
  LeaderLength headerWidth;
};

struct LeaderList {
  const char* title = "";
  LeaderLength left;
  LeaderLength top;
  LeaderLength titleWidth;
  LeaderNewsGrid grid = LeaderNewsGrid::Offense;
  int keyColumn = 0;
  bool descending = true;
  LeaderRowTest end = nullptr;   // the first row that meets it ends the list
  LeaderRowTest skip = nullptr;  // a row that meets it gets no line
  int length = 0;
  std::span<const LeaderFigure> figures;
};

// The lists of a panel, in the order they are drawn (and take their
// pictures).
std::span<const LeaderList> LeaderListsOf(LeaderPanel panel);

}  // namespace fb
