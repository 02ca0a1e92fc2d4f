#pragma once
// What the news page shows, as plain values: placed labels and images in
// twips, the games grids and the standings scroll. The painting and the
// panels fill it from the tables; the window draws it and hit-tests clicks
// against it, so everything a click can open is decided here, without a
// window.
//
// Two surfaces: the standings picture (`Picture1`) and the panel picture
// (`Picture2`). Positions are in twips inside their own picture.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fb {

// Colour values as the team records keep them: red in the lowest byte.
inline constexpr std::int32_t kNewsWhite = 0xFFFFFF;
inline constexpr std::int32_t kNewsBlack = 0x000000;
inline constexpr std::int32_t kNewsRed = 0x0000FF;
// The main command labels' back colour, which the regular-season label takes.
inline constexpr std::int32_t kNewsCommandColor = 0x2C4E1F;
// A team colour at or above this is no colour at all.
inline constexpr std::int32_t kNoTeamColor = 333333333;

inline constexpr int kStandingsLabelLimit = 500;
inline constexpr int kLineLabelLimit = 1000;
inline constexpr int kLeaderImageCount = 16;
inline constexpr int kDivisionImageCount = 18;
// `LabelOverlap`: each label of a row starts this far inside the one before.
inline constexpr int kLabelOverlap = 7;

struct NewsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

enum class NewsAlign : std::uint8_t { Left, Right, Center };

// What a click on a label opens.
enum class NewsLink : std::uint8_t {
  None = 0,
  Team = 1,        // target: team number; the roster screen
  Player = 2,      // target: player database index; the player card
  PlayoffBox = 3,  // target: the matchup's box score number
  PlayoffPicture = 4,
};

struct NewsLabel {
  std::string caption;  // Windows-1252
  NewsRect rect;
  std::int32_t back = kNewsWhite;
  std::int32_t fore = kNewsBlack;
  bool bold = false;
  NewsAlign align = NewsAlign::Left;
  NewsLink link = NewsLink::None;
  int target = 0;
  std::string toolTip;
  bool visible = true;

  bool HasHeadingColors() const { return back == kNewsBlack && fore == kNewsWhite; }
};

enum class NewsImageKind : std::uint8_t { Hidden, File, Stock };

struct NewsImage {
  NewsImageKind kind = NewsImageKind::Hidden;
  NewsRect rect;
  // A file inside its media folder whose name and size passed their checks.
  std::filesystem::path file;
  // `FigureKind` of a stock figure: "QB", "QB-RUN", "RB", "WR", "OL", "DL",
  // "LB", "DB", "K", "P" or "GENERIC".
  std::string stockKind;
  std::string toolTip;

  bool Visible() const { return kind != NewsImageKind::Hidden; }
};

// One row of a games grid: its schedule game number and two cells.
struct NewsGameRow {
  int game = 0;
  std::string week;
  std::string text;
};

struct NewsGamesGrid {
  bool visible = false;
  NewsRect rect;        // in the standings picture
  std::string heading;  // row 0, column 1
  bool textLeftAligned = false;
  std::vector<NewsGameRow> rows;
};

struct NewsStandingsScroll {
  bool visible = false;
  NewsRect rect;  // in the standings picture
  int maximum = 0;
  int value = 0;
};

// The controls of a team's own page.
struct NewsTeamPage {
  bool shown = false;
  NewsLabel teamLabel;  // `TeamLabel`, the banner
  NewsImage teamImage;  // the logo
  NewsImage qbImage;    // the quarterback's photo
  // `TeamAccentLine`: from (x1, y) to (x2, y).
  bool accentShown = false;
  int accentX1 = 0;
  int accentX2 = 0;
  int accentY = 0;
  std::int32_t accentColor = kNewsBlack;
  NewsLabel playoffModuleLabel;  // the standing text; `visible` says whether shown
};

struct NewsPage {
  // The frame, on the window itself.
  std::string currentLabelCaption;  // `CurrentLabel`
  std::string currentLabelToolTip;
  std::string leagueFolderCaption;  // `LeagueFolderLabel`
  std::string leagueFolderToolTip;
  std::string seasonModeCaption;  // "Regular Season" or "Playoffs"
  std::int32_t seasonModeBack = kNewsCommandColor;
  bool alternateRealityShown = false;
  std::string playoffToggleCaption;  // "Switch To Playoffs" / "Switch To Regular Season"

  // The standings picture: `Slab` 1..n as elements 0..n-1.
  int labelHeight = 0;       // of every standings and line label
  double labelFontSize = 0;  // in points
  std::vector<NewsLabel> standings;
  std::array<NewsImage, kDivisionImageCount> divisionLogos{};
  NewsStandingsScroll scroll;
  NewsGamesGrid recentGames;
  NewsGamesGrid upcomingGames;

  // The panel picture: `Llab` 1..`LineLabelIndex` as elements 0..n-1.
  int viewIndex = 0;
  std::vector<NewsLabel> lines;
  std::array<NewsImage, kLeaderImageCount> leaderImages{};
  NewsTeamPage teamPage;

  // Set when a paint drew the page; false while a game, instant mode or an
  // internet client left it as it was.
  bool painted = false;
};

// Where the page's pieces sit, in twips, worked out from the window's outer
// size as the main window lays itself out.
struct NewsGeometry {
  double windowWidth = 0;
  double windowHeight = 0;
  double scaleX = 1;
  double scaleY = 1;
  NewsRect currentLabel;     // in the window
  NewsRect picture1;         // in the window
  NewsRect picture2;         // in the window
  NewsRect standingsScroll;  // in `picture1`
  NewsRect viewList;         // `LeaderPictureList`, in `picture2`
  NewsRect seasonModeLabel;  // in the window
  NewsRect yearLabel;        // in the window
  int gridFontSize = 8;
};

// The layout rules for the window's outer size W x H (twips); the command
// row ends at `commandRowBottom`.
NewsGeometry LayOutNewsArea(double windowWidth, double windowHeight, double commandRowBottom);

// `PanelCursor`: the placement state that the painting and every panel
// share while a panel is drawn, with the placing rules of the line labels.
class PanelCursor {
 public:
  // Continues after the labels `page.lines` holds.
  explicit PanelCursor(NewsPage& page);

  int LineLabelIndex() const { return static_cast<int>(page_.lines.size()); }
  // `Llab`(n), n from 1.
  NewsLabel& Label(int n) { return page_.lines[static_cast<std::size_t>(n - 1)]; }
  // The label handed out last (the spare once the pool is full); the page
  // must hold one.
  NewsLabel& Last() { return *const_cast<NewsLabel*>(Previous()); }

  // Each returns the new label, reset (white, black, not bold, left) and
  // placed; a label past the limit of 1000 goes to a spare that is never
  // shown, so a panel never needs to count.
  // A title or header at (`PlacementLeft`, `PlacementTop`).
  NewsLabel& AtPlacement(std::string caption, int width);
  // On the row of the label before: left = its left + width - overlap.
  NewsLabel& NextInRow(std::string caption, int width, int overlap = kLabelOverlap);
  // A line's first label at `PlacementLeft`, its top `overlap` above the
  // bottom of the label before; `firstLine` adds a tenth of label 1's
  // height, rounded.
  NewsLabel& StartLine(std::string caption, int width, bool firstLine, int overlap = kLabelOverlap);
  // Anywhere.
  NewsLabel& Place(std::string caption, NewsRect rect);

  // Header colours: white bold text on black.
  static void MakeHeading(NewsLabel& label);

  int PlacementLeft = 0;
  int PlacementTop = 0;
  int LineRank = 0;
  int ListImageIndex = 0;
  int LineLabelCount = 4;

  NewsPage& Page() { return page_; }

 private:
  NewsLabel& Add(std::string caption, NewsRect rect);
  const NewsLabel* Previous() const;

  NewsPage& page_;
  NewsLabel spare_;
  bool lastIsSpare_ = false;
};

}  // namespace fb
