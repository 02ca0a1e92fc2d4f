#pragma once
// Which report lines the window draws as heading bands. Each report kind has
// its own rule; a kind line in the report changes the kind for the lines
// after it, so the caller classifies line by line with the kind in force.

#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class HeadingKind {
  None,
  Heading,
  // Two bands side by side in the teams' colours: the visitor's half and
  // the home team's half of a side-by-side box score.
  Paired,
};

// A line whose first character is "." and which holds more than the dot:
// the rest of the report is drawn by that kind's rules.
bool IsKindLine(std::string_view line);

// "BOXSCORE", ".BOXSCORE" and "BOXSCORE--xxx": the kinds the box score view
// can show.
bool IsBoxScoreKind(std::string_view kind);
// The box score kinds and "FINEPRINT": header with logos, team colour marks
// and lines of a fixed width.
bool IsBoxLayoutKind(std::string_view kind);
// Kinds whose first three letters are "BOX".
bool StartsWithBox(std::string_view kind);

// Box scores and team reports head each quarter of the play-by-play.
bool IsQuarterLine(std::string_view line);
// The window keeps a quarter line as one blank, its text and 70 blanks, so
// that its band reaches across the play lines.
std::string RewrittenQuarterLine(std::string_view line);
// True when the kind's heading rules rewrite quarter lines.
bool RewritesQuarterLines(std::string_view kind);

// `lineNumber` counts from 1; `nextLine` is empty after the last line.
// `boxScoreStyle` is the set-up's box score style ("SIDEBYSIDE" pairs the
// headings of the two teams' statistics).
HeadingKind ClassifyHeading(std::string_view kind, int lineNumber, std::string_view line, std::string_view nextLine,
                            std::string_view boxScoreStyle);

// One band, measured in characters of the line font from the left edge of
// the lines. `side` 0 is white on black; 1 and 2 take that team's colours.
struct HeadingBand {
  std::string text;
  double left = 0;
  int width = 0;
  int side = 0;
};

// The band or the two bands of a heading line (none for HeadingKind::None).
std::vector<HeadingBand> HeadingBands(HeadingKind heading, std::string_view kind, int lineNumber, std::string_view line,
                                      int playByPlayStartLine);

}  // namespace fb
