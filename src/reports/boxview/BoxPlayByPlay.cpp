/*
 * Lists a game's plays in two ways: from the text lines of the box score, optionally filtered by
 * search boxes, and from the binary film records. Both draw by taking cells from the BoxRender
 * pool and moving its running BoxTop downward, so the order of cells and rows matters. The text
 * listing cuts play lines at fixed columns, which the search ranges must agree with. For the film,
 * ReadBoxFilm loads plays and team colors first and DisplayBoxGameFilm lays them out in columns by
 * quarter. BoxFilmRequestForCell goes the other way, from a cell number back to a film file and
 * play.
 */
#include "reports/boxview/BoxPlayByPlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxViewText.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

// The pool's limits: a film of many plays stops before it would crowd out
// the pool, and a game in progress keeps room for the rest of its plays.
constexpr int kFilmCellLimit = 3000;
constexpr int kPlayByPlayCellLimit = 5000;

// Both ends are inclusive and bound where a text starts, not where it ends: three letters found at
// column 21 of the first range reach column 23.
struct SearchRange {
  int first;
  int last;
};

// The start columns at which each search box's text may stand.
constexpr std::array<SearchRange, 14> kSearchRanges{{
    {18, 21},  // 0 offensive team
    {22, 44},  // 1 play result or players
    {43, 46},  // 2 offensive formation
    {47, 62},  // 3 offensive play call
    {68, 71},  // 4 defensive front
    {72, 75},  // 5 coverage
    {75, 95},  // 6 defensive play call
    {22, 44},  // 7
    {22, 44},  // 8
    {47, 62},  // 9
    {47, 62},  // 10
    {75, 95},  // 11
    {75, 95},  // 12
    {1, 2},    // 13 down
}};
// These two boxes follow the fourteen with a range, numbered 0 to 13, and hold numbers; they must
// be handled before kSearchRanges is indexed.
constexpr int kSmallestToGoBox = 14;
constexpr int kLargestToGoBox = 15;

// The wanted text must already be upper-cased, since the conversion here covers just the line. A
// four-letter call in the range 47 to 62 is tried against columns 47-50, then 48-51, up to 62-65.
bool FoundInRange(std::string_view line, std::string_view wanted, SearchRange range) {
  for (int s = range.first; s <= range.last; ++s)
    if (UpperText(Columns(line, s, static_cast<int>(wanted.size()))) == wanted) return true;
  return false;
}

// A to-go box holds a positive number or matches nothing.
std::optional<int> PositiveBox(std::string_view text) {
  const int value = BoxLeadingNumber(text);
  if (value <= 0) return std::nullopt;
  return value;
}

// Builds the captions of a play first, then places them left to right as one row. The shares add
// up to 0.88 of W, and the margin and any gaps have to fit in the rest.
void PlayLineCells(BoxRender& box, std::string_view line, int lineNumber) {
  const double W = box.W;
  const std::string_view rightTrimmed = TrimRightBlanks(line);
  // A kickoff has "KO" where other plays carry the yards to go. Its third cell is left empty but
  // still taken, so the later columns keep their place.
  const bool kickoff = Columns(line, 3, 2) == "KO";
  struct CellPlan {
    std::string caption;
    double share;
    BoxAlign align;
  };
  const std::array<CellPlan, 12> cells{{
      {Columns(line, 1, 1) + " ", 0.02, BoxAlign::Right},
      {Columns(line, 3, 2) + " ", 0.03, BoxAlign::Right},
      {kickoff ? std::string() : Columns(line, 6, 5) + " ", 0.06, BoxAlign::Right},
      {Columns(line, 12, 5) + " ", 0.05, BoxAlign::Right},
      {" " + std::string(TrimBlanks(Columns(rightTrimmed, 18, 3))) + "  ", 0.045, BoxAlign::Right},
      {Columns(line, 21, 22), 0.20, BoxAlign::Left},
      {" " + Columns(line, 43, 3), 0.045, BoxAlign::Left},
      {" " + Columns(line, 47, 15), 0.13, BoxAlign::Left},
      {Columns(line, 68, 3) + " ", 0.04, BoxAlign::Right},
      {Columns(line, 72, 2) + " ", 0.03, BoxAlign::Right},
      {" " + Columns(line, 75, 20), 0.18, BoxAlign::Left},
      {std::string(TrimBlanks(Columns(line, 95, 6))), 0.05, BoxAlign::Center},
  }};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    BoxCell& cell = i == 0 ? box.TakeCellAt(box.BoxMargin) : box.TakeNextCell();
    cell.caption = cells[i].caption;
    cell.width = cells[i].share * W;
    cell.align = cells[i].align;
    // Cell 4 holds the team abbreviation from columns 18-20; this index has to follow it if the
    // plan is reordered.
    if (i == 4) box.ColorByAbbreviation(cell);
    box.LinkToLine(cell, lineNumber);
  }
  // The row is advanced once all twelve cells are taken, as they share the same top.
  box.Rows(1);
}

// While a game is in progress the text may end in lines that are neither a
// quarter nor a play of either side; the listing stops there.
bool EndsListingInGame(const BoxRender& box, std::string_view line) {
  // A finished game does not end here; its listing runs to "Starting Lineups" or the end of the
  // lines.
  if (!box.input.gameInProgress) return false;
  const std::string head = TrimBlanks(Columns(line, 1, 60));
  const std::string team = UpperText(TrimBlanks(Columns(line, 18, 3)));
  bool sideTeam = false;
  // The empty check keeps a blank team column from matching a side whose abbreviation is blank.
  for (const BoxSide& side : box.input.sides)
    if (!team.empty() && team == UpperText(TrimBlanks(side.abbreviation))) sideTeam = true;
  if (!head.ends_with("Quarter") && !sideTeam) return true;
  // The cell limit is tested here, at a short line such as a quarter heading, so a quarter's plays
  // are not cut off midway by it.
  return box.BoxLabelCount > kPlayByPlayCellLimit;
}

}  // namespace

// All filled boxes must match, and blank ones are ignored, so an empty search accepts any line. A
// to-go box without a positive number rejects the line.
bool BoxPlayLineMatches(std::string_view line, const BoxSearchTexts& boxes) {
  const int toGo = BoxLeadingNumber(Columns(line, 3, 2));
  for (int n = 0; n < kBoxSearchBoxCount; ++n) {
    const std::string wanted = UpperText(TrimBlanks(boxes[static_cast<std::size_t>(n)]));
    if (wanted.empty()) continue;
    if (n == kSmallestToGoBox || n == kLargestToGoBox) {
      const auto bound = PositiveBox(wanted);
      if (!bound) return false;
      // Both bounds are inclusive: with 5 and 10 in the boxes, 5, 7 and 10 yards pass, while 3
      // fails the first test and 12 the second.
      if (n == kSmallestToGoBox ? *bound > toGo : *bound < toGo) return false;
      continue;
    }
    if (!FoundInRange(line, wanted, kSearchRanges[static_cast<std::size_t>(n)])) return false;
  }
  return true;
}

// Starts at the "1st Quarter" line and lists nothing without one. The trimmed length sorts the
// lines: up to 4 characters are skipped, 5 to 19 make a heading, and longer ones are plays. The
// search filters plays alone, so quarter headings remain even when none of their plays match.
void BoxScorePlayByPlay(BoxRender& box, const BoxSearchTexts* search) {
  const std::vector<std::string>& lines = box.input.lines;
  const auto start = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return TrimBlanks(line) == "1st Quarter"; });
  for (auto it = start; it != lines.end(); ++it) {
    const std::string_view line = *it;
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed == "Starting Lineups") return;
    if (trimmed.size() <= 4) continue;
    // Counted from 1, over all box lines and not just the listed ones, so the link points at the
    // same line whatever the search hides.
    const int lineNumber = static_cast<int>(it - lines.begin()) + 1;
    if (trimmed.size() < 20) {
      if (EndsListingInGame(box, line)) return;
      BoxCell& cell = box.TakeCellAt(box.BoxMargin);
      cell.caption = " " + std::string(trimmed.substr(0, 20));
      cell.width = 0.15 * box.W;
      cell.align = BoxAlign::Left;
      cell.foreColor = kBoxWhite;
      cell.backColor = kBoxBlack;
      // The heading stands 100 below the running top, and BoxTop moves by the same 100 plus a row.
      // From 1000 with rows of 200, the heading is at 1100 and the next play at 1300.
      cell.top = box.BoxTop + 100;
      box.BoxTop += 100 + box.BoxRowHeight;
      continue;
    }
    if (search != nullptr && !BoxPlayLineMatches(line, *search)) continue;
    PlayLineCells(box, line, lineNumber);
  }
}

// The name needs something before its extension, so ".flm" alone is refused; case does not matter.
// The folder check comes before the name is resolved to a path.
std::optional<std::filesystem::path> BoxFilmPath(const std::filesystem::path& leagueFolder, std::string_view filmName) {
  const std::string_view name = TrimBlanks(filmName);
  if (name.size() <= 4 || UpperText(name.substr(name.size() - 4)) != ".FLM") return std::nullopt;
  if (!JoinInside(leagueFolder, name)) return std::nullopt;
  return ResolveInFolder(leagueFolder, name);
}

BoxFilm ReadBoxFilm(const std::filesystem::path& leagueFolder, std::string_view filmName,
                    std::array<int, 2> teamNumbers) {
  BoxFilm film;
  const auto path = BoxFilmPath(leagueFolder, filmName);
  if (!path) return film;
  try {
    // Adding 0.9 before rounding down ignores a very small tail: a length of 2.5 records gives 3
    // plays, one of 2.05 records gives 2.
    const std::uintmax_t length = FileLength(*path);
    // A last record cut short still counts as a play.
    const auto count = std::min<std::uintmax_t>(
        static_cast<std::uintmax_t>(std::floor(static_cast<double>(length) / FilmPlay::kLength + 0.9)),
        kMaxBoxFilmPlays);
    if (count == 0) return film;
    // The decoding below takes slices of full record length, so it needs count times that many
    // bytes back, a last record cut short included.
    const auto bytes = ReadRecords(*path, FilmPlay::kLength, 1, static_cast<int>(count));
    film.plays.reserve(static_cast<std::size_t>(count));
    for (std::size_t p = 0; p < count; ++p)
      film.plays.push_back(DecodeRecord<FilmPlay>(
          std::span<const std::uint8_t>(bytes).subspan(p * FilmPlay::kLength, FilmPlay::kLength)));
    for (std::size_t side = 0; side < 2; ++side) {
      // A side without a team number keeps its default colors. The color read shares the try with
      // the plays, so a failure here also ends in an empty film.
      if (teamNumbers[side] < 1) continue;
      const TeamMiscRecord misc = ReadTeamMiscRecord(leagueFolder, teamNumbers[side]);
      // The order matters to DisplayBoxGameFilm, which takes elements 2 and 3 for the visitor and
      // 0 and 1 for the home team.
      film.colors[side] = {misc.primaryColor, misc.secondaryColor, misc.primaryColorCopy, misc.secondaryColorCopy};
    }
  } catch (const std::exception&) {
    // An unreadable film lists as no film at all.
    film = {};
  }
  return film;
}

namespace {

void FilmMessage(BoxRender& box, std::string_view text) {
  BoxCell& cell = box.TakeCellAt(0);
  cell.caption = std::string(text);
  cell.width = 0.5 * box.W;
  // Needs the width set just before: half of W less half the cell starts the message at a quarter
  // of W.
  cell.left = box.W / 2 - cell.width / 2;
  cell.align = BoxAlign::Center;
  cell.foreColor = kBoxWhite;
  cell.backColor = kBoxBlack;
}

// Third down with 7 to go gives "3rd-7", with 0 to go "3rd-inches". The text is empty when neither
// side has the ball, the down is outside 1 to 4 or the distance is 100 or more.
std::string DownText(const FilmPlay& play) {
  static constexpr std::array<std::string_view, 4> kDowns{"1st", "2nd", "3rd", "4th"};
  const bool shown = (play.possessionSide == 1 || play.possessionSide == 2) && play.down >= 1 && play.down <= 4 &&
                     play.yardsToGo < 100;
  if (!shown) return {};
  const std::string distance = play.yardsToGo == 0 ? "inches" : std::to_string(play.yardsToGo);
  return std::string(kDowns[static_cast<std::size_t>(play.down - 1)]) + "-" + distance;
}

// A record with down 0 is dropped even without a search. The wanted text must come upper-cased and
// may stand anywhere within a line.
bool FilmPlayListed(const FilmPlay& play, std::string_view wanted) {
  if (play.down == 0) return false;
  if (wanted.empty()) return true;
  // The stored count is capped at the lines a record really has, so a larger value cannot index
  // past them.
  const int lines = std::min<int>(play.lineCount, FilmPlay::kLineCount);
  for (int n = 0; n < lines; ++n)
    if (UpperText(TrimBlanks(play.lines.Line(static_cast<std::size_t>(n)))).find(wanted) != std::string::npos)
      return true;
  return false;
}

}  // namespace

void DisplayBoxGameFilm(BoxRender& box, const BoxFilm& film, std::string_view searchText) {
  const double W = box.W;
  double left = std::floor(0.008 * W);
  box.BoxTop = 100;
  // Tested before the empty film, so a running game gets its own message and leaves notAvailable
  // unchanged.
  if (box.input.gameInProgress) {
    FilmMessage(box, kBoxFilmDuringGameText);
    return;
  }
  if (film.plays.empty()) {
    box.notAvailable = true;
    FilmMessage(box, kBoxFilmMissingText);
    return;
  }
  box.notAvailable = false;
  // Four columns of 0.24 W, each with 0.008 W before it, end at 0.992 W and so fit the width.
  const double C = 0.24 * W;
  const double step = box.BoxLabelHeight - 7;
  const std::string wanted = UpperText(TrimBlanks(searchText));
  const std::string visitor(TrimBlanks(box.input.sides[0].abbreviation));
  const std::string home(TrimBlanks(box.input.sides[1].abbreviation));
  int lastQuarter = 1;
  for (std::size_t p = 0; p < film.plays.size(); ++p) {
    const FilmPlay& play = film.plays[p];
    if (!FilmPlayListed(play, wanted)) continue;
    // Quarters from 5 on stay in the current column. Quarters are compared between listed plays,
    // so a search that leaves plays of quarters 1 and 3 fills two adjacent columns.
    if (p >= 1 && play.quarter < 5 && play.quarter != lastQuarter) {
      box.BoxTop = 100;
      left += C + 0.008 * W;
    }
    lastQuarter = play.quarter;
    // Separates a play from the one above it; at the top of a column BoxTop is 100 and no gap is
    // added.
    if (box.BoxTop > 300) box.BoxTop += 150;
    // Checked between plays, so a play that has been started is drawn with all its lines.
    if (box.BoxLabelCount > kFilmCellLimit) return;

    // A negative clock counts as 0, and seconds are padded to two digits: 65 becomes "1:05".
    const int seconds = std::max<int>(play.clockSeconds, 0);
    const std::string clock =
        std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    // The shares 0.26, 0.46 and 0.26 plus two gaps of 0.01 make up exactly the column width C, so
    // the title bar is as wide as the lines under it.
    const std::array<std::pair<std::string, double>, 3> title{{
        {" " + std::to_string(play.quarter) + "  " + clock, 0.26},
        {visitor + " " + std::to_string(play.visitorScore) + " " + home + " " + std::to_string(play.homeScore), 0.46},
        {DownText(play), 0.26},
    }};
    double x = left;
    for (const auto& [caption, share] : title) {
      BoxCell& cell = box.TakeCellAt(x);
      cell.caption = caption;
      cell.width = share * C;
      cell.align = BoxAlign::Center;
      cell.foreColor = kBoxWhite;
      cell.backColor = kBoxBlack;
      x = cell.left + cell.width + 0.01 * C;
    }
    box.BoxTop += step;

    const int lines = std::min<int>(play.lineCount, FilmPlay::kLineCount);
    for (int n = 0; n < lines; ++n) {
      BoxCell& cell = box.TakeCellAt(left);
      cell.caption = " " + std::string(TrimBlanks(play.lines.Line(static_cast<std::size_t>(n))));
      cell.width = C;
      cell.align = BoxAlign::Left;
      // With neither side in possession the cell keeps the colors it was taken with.
      if (play.possessionSide == 1) {
        cell.foreColor = film.colors[0][2];
        cell.backColor = film.colors[0][3];
      } else if (play.possessionSide == 2) {
        cell.foreColor = film.colors[1][0];
        cell.backColor = film.colors[1][1];
      }
      box.BoxTop += step;
    }
  }
}

// Cell numbers count from 1 and are checked against the cells in use before the pool is indexed.
// The result is empty while a game runs, when gameOverShown is set, for a cell without a film
// play, or when the summary is absent or its film name is refused.
std::optional<BoxFilmRequest> BoxFilmRequestForCell(const BoxRender& box, int cell,
                                                    const std::filesystem::path& leagueFolder, bool gameOverShown) {
  if (box.input.gameInProgress || gameOverShown) return std::nullopt;
  if (cell < 1 || cell > box.BoxLabelCount) return std::nullopt;
  const int play = box.Cells()[static_cast<std::size_t>(cell - 1)].filmPlay;
  if (play <= 0 || box.input.summary == nullptr) return std::nullopt;
  const auto path = BoxFilmPath(leagueFolder, box.input.summary->filmFileName);
  if (!path) return std::nullopt;
  return BoxFilmRequest{*path, play};
}

}  // namespace fb
