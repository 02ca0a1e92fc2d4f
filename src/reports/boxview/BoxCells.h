#pragma once
// The box score view as numbered cells. A rendering takes cells from a pool
// of 6000 in order, places each in twips on a page W wide, and styles it;
// the window only paints what the pool holds. The numbering matters: the
// film link of a cell and the long-surname pass go by cell number.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

struct BoxSummary;

enum class BoxAlign : std::uint8_t { Left, Right, Center };

inline constexpr std::int32_t kBoxWhite = 0xFFFFFF;
inline constexpr std::int32_t kBoxBlack = 0;

struct BoxCell {
  std::string caption;  // Windows-1252
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  BoxAlign align = BoxAlign::Right;
  std::int32_t foreColor = kBoxBlack;
  std::int32_t backColor = kBoxWhite;
  double fontSize = 0;
  bool bold = false;
  bool visible = false;
  // `BoxLabelPlayNumbers`: the film play the cell opens, 0 for none.
  int filmPlay = 0;
};

// One side of the game as the cells colour it.
struct BoxSide {
  std::string teamName;      // trimmed, at most 15 characters
  std::string abbreviation;  // trimmed, at most 3 characters
  std::int32_t textColor = kBoxBlack;
  std::int32_t backColor = kBoxWhite;
};

// What a rendering reads: the box score text and what travels with it.
struct BoxViewInput {
  // `ReportLines` 1 to `ReportLineCount`: element 0 is line 1.
  std::vector<std::string> lines;
  // `BoxLinePlayNumbers`: the film play of each line, same indexing; 0 none.
  std::vector<int> linePlayNumbers;
  const BoxSummary* summary = nullptr;
  std::array<BoxSide, 2> sides;
  bool gameInProgress = false;
};

class BoxRender {
 public:
  static constexpr int kPoolSize = 6000;
  static constexpr double kColumnGap = 45;

  // `pageWidth` is W; the font size, heights and margin follow from it.
  BoxRender(const BoxViewInput& input, double pageWidth);
  // The render reads its input to the end of its life: no temporary.
  BoxRender(const BoxViewInput&& input, double pageWidth) = delete;

  const BoxViewInput& input;
  double W;
  double BoxLabelFontSize;
  double BoxLabelHeight;
  double BoxRowHeight;
  double BoxMargin;
  double BoxColumnGap = kColumnGap;
  double BoxFirstRowTop = 0;
  double BoxTop = 0;
  double BoxSectionTop = 0;
  int BoxLabelCount = 0;
  // Whether the "Not Available" label shows once the rendering is done.
  bool notAvailable = true;

  // Pool cells 1..BoxLabelCount of this rendering; cell n is cells[n - 1].
  const std::vector<BoxCell>& Cells() const { return cells_; }
  BoxCell& Cell(int number) { return cells_.at(static_cast<std::size_t>(number - 1)); }

  // Takes the next cell at `BoxTop` and `left` in the reset style. Past the
  // pool's end it hands out a scratch cell that is never shown, so a
  // section may go on without checking each take.
  BoxCell& TakeCellAt(double left);
  // The next cell of a row: after the previous cell and `BoxColumnGap`.
  BoxCell& TakeNextCell();
  // Gives the last cell back (a heading whose section placed nothing).
  void GiveBackCell();
  bool PoolFull() const { return BoxLabelCount >= kPoolSize; }

  void HeadingStyle(BoxCell& cell) const;
  // Text in the side's first club colour on its second (side 1 or 2).
  void SideColors(BoxCell& cell, int side) const;
  // The trimmed caption matched against the sides' trimmed team names, or
  // abbreviations; no match keeps the cell's style.
  void ColorByTeamName(BoxCell& cell) const;
  void ColorByAbbreviation(BoxCell& cell) const;
  // Links a cell to the film play of text line `lineNumber` (1-based).
  void LinkToLine(BoxCell& cell, int lineNumber) const;
  // Grows `BoxTop` by n rows.
  void Rows(double n) { BoxTop += n * BoxRowHeight; }

 private:
  BoxCell Reset() const;
  std::vector<BoxCell> cells_;
  BoxCell scratch_;
};

}  // namespace fb
