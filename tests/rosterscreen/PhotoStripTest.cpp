// The photo strip's choice of players and pictures, and the roster count and
// payroll labels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "rosterscreen/PhotoStrip.h"
#include "rosterscreen/RosterReportsFixture.h"

namespace fb {
namespace {

// Checks which players and pictures ChoosePhotoStrip picks for a view, and the text
// BuildPayrollLabels gives for roster size and payroll. A test passes a list of player slots,
// which ViewGrid wraps in a grid; PhotoDesk::Strip hands that grid over with a tab number and a
// slot count, and the result is compared by player, caption, file or stock figure. The labels are
// read from the same kind of desk after its records are edited in place.
constexpr int kQbTab = 0;
constexpr int kSkillTab = 1;
constexpr int kOlTab = 4;
constexpr int kDbTab = 7;
constexpr int kSpecialTab = 10;

// The grid of a view listing `slots` in that order.
TextGrid ViewGrid(const std::vector<int>& slots) {
  // The slot number goes both in the first cell and in rowSlots, so the two agree row by row. The
  // other four cells stay empty to match the five columns.
  TextGrid grid;
  grid.columns.resize(5);
  for (const int slot : slots) {
    grid.rows.push_back({std::to_string(slot), "", "", "", ""});
    grid.rowSlots.push_back(slot);
  }
  return grid;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> slots;
  for (int s = first; s <= last; ++s) slots.push_back(s);
  return slots;
}

std::vector<int> Players(const std::vector<PhotoSlot>& strip) {
  std::vector<int> players;
  for (const PhotoSlot& slot : strip) players.push_back(slot.player);
  return players;
}

// Captions start with a surname, so the constructor fills lastNames for slots 1 to kMaxPlayerSlot
// from the part of fullName before the comma. A name without a comma is kept whole, because find
// then returns npos and substr takes everything.
struct PhotoDesk : test::RosterDesk {
  PhotoDesk() {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const std::string& name = side->players[slot].player.fullName;
      side->lastNames[slot] = name.substr(0, name.find(','));
    }
  }
  std::vector<PhotoSlot> Strip(const std::vector<int>& slots, int tab, int slotCount) {
    return ChoosePhotoStrip(Context(), ViewGrid(slots), tab, slotCount);
  }
};

TEST(PhotoStripTest, EveryPlayerOfASmallViewInGridOrder) {
  PhotoDesk desk;
  const std::vector<int> eight = {25, 28, 26, 27, 29, 30, 36, 24};
  // Eight players fit in twelve slots, so nobody is tested on figures and the grid's order, not
  // roster order, must survive.
  const auto strip = desk.Strip(eight, 5, 12);
  EXPECT_EQ(Players(strip), eight);
  EXPECT_EQ(strip[0].caption, "Abbot\nDE");
  EXPECT_EQ(strip[7].caption, "Yates\n") << "an offensive player on a defensive page";
  EXPECT_EQ(desk.Strip({45}, 8, 12)[0].caption, "Umber\nP");
  // The same player has "P" as his second line on tab 8 but an empty one here, so the position in
  // a caption depends on the page as well as on the player.
  EXPECT_EQ(desk.Strip({45}, kSpecialTab, 12)[0].caption, "Umber\n");
  EXPECT_TRUE(desk.Strip(eight, 11, 12).empty()) << "no strip beyond the special page";
}

TEST(PhotoStripTest, ALargeViewPicturesThePlayersWhoFigure) {
  PhotoDesk desk;
  // Skill page: runners of 30 and more carries, catchers of 20 and more, or
  // blockers above 4.
  auto strip = desk.Strip(Range(1, 15), kSkillTab, 12);
  // Fifteen players do not fit in twelve slots, so the page's test applies. Slots 2, 3, 11 and 12
  // fail it, and the eleven who pass leave one place unused.
  EXPECT_EQ(Players(strip), (std::vector<int>{1, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15}));
  // Line page: run block and pass block together above 7.
  strip = desk.Strip(Range(16, 45), kOlTab, 12);
  EXPECT_EQ(Players(strip), (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 24}));
  // The quarterback page takes the defensive test: no quarterback passes it.
  EXPECT_TRUE(desk.Strip({1, 2, 3}, kQbTab, 2).empty());
  // Never more than the slots.
  EXPECT_EQ(desk.Strip(Range(25, 43), kDbTab, 4).size(), 4u);
  // Slots 25 to 43 are 19 players, so the list itself, not the 40 slots asked for, sets the size
  // here.
  EXPECT_EQ(desk.Strip(Range(25, 43), kDbTab, 40).size(), 19u) << "a strip of at most 20 slots";
}

TEST(PhotoStripTest, APictureFileLongerThanFiftyBytesOrTheStockFigure) {
  PhotoDesk desk;
  const auto folder = desk.program->PhotoFolder;
  // The content is plain filler, so a picture is chosen by its name and length without being
  // decoded.
  const auto write = [&](const std::string& name, std::size_t bytes) {
    ReplaceFileAtomically(folder / name, std::string(bytes, 'x'));
  };
  write("fifty.jpg", 50);
  write("longer.JPEG", 51);
  write("picture.png", 500);
  write("picture.wmf", 500);
  write("Shot.Gif", 500);
  // Long enough and of an accepted type, so neither size nor extension can explain the stock
  // figure for "../outside.jpg".
  ReplaceFileAtomically(desk.root.Path() / "outside.jpg", std::string(500, 'x'));

  struct Case {
    std::string name;
    std::string expected;  // the photo's file name, or empty for the stock figure
  };
  // The names are matched without regard to case and the result carries the spelling on disk:
  // "shot.gif" finds "Shot.Gif". Of a full Windows path only the last part counts.
  for (const Case& c : std::vector<Case>{{"fifty.jpg", ""},
                                         {"longer.JPEG", "longer.JPEG"},
                                         {"picture.png", ""},
                                         {"picture.wmf", ""},
                                         {"shot.gif", "Shot.Gif"},
                                         {"", ""},
                                         {"missing.jpg", ""},
                                         {"../outside.jpg", ""},
                                         {"C:\\Pics\\longer.JPEG", "longer.JPEG"}}) {
    desk.side->players[1].ratings.photoFileName = c.name;
    // One player in twelve slots is pictured whatever his figures, so at(0) finds an entry in each
    // case.
    const PhotoSlot slot = desk.Strip({1}, kQbTab, 12).at(0);
    EXPECT_EQ(slot.photo.filename().string(), c.expected) << c.name;
    if (!c.expected.empty()) {
      EXPECT_EQ(slot.photo.parent_path(), folder) << c.name;
    }
    // The photo and the stock figure exclude each other: stockKind is empty as soon as a picture
    // is found.
    EXPECT_EQ(slot.stockKind, c.expected.empty() ? "QB" : "") << c.name;
  }
}

TEST(PhotoStripTest, PayrollLabels) {
  test::RosterDesk desk;
  RosterContext context = desk.Context();
  desk.KeepPlayers(45);
  // Salaries are held in thousands: 45 players at 1000 make 45,000, shown as $45,000,000.
  for (int slot = 1; slot <= 45; ++slot) desk.side->players[slot].player.salary = 1000;
  EXPECT_EQ(BuildPayrollLabels(context).players, "45 players (45 available)");
  EXPECT_EQ(BuildPayrollLabels(context).salary, "") << "no salary cap";

  desk.league->rules.SalaryCapOn = 1;
  EXPECT_EQ(BuildPayrollLabels(context).salary, "$45,000,000");

  desk.side->players[1].player.salary = 40000;
  desk.side->players[2].player.injuryGames = 1;
  desk.side->players[3].player.status = kInactiveListMark;
  // Scheduled off for the team's next game, the fourth after a 2-1-0 start.
  desk.side->team.won = 2;
  desk.side->team.lost = 1;
  // gamesOff is indexed by games already played: 2 + 1 + 0 = 3 is the next game. Player 5 is
  // marked at index 4, one game later, so he still counts as available. Players 2, 3 and 4 do not,
  // which gives 45 - 3 = 42.
  desk.side->players[4].depth.gamesOff[3] = kGameOffMark;
  desk.side->players[5].depth.gamesOff[4] = kGameOffMark;
  const PayrollLabels labels = BuildPayrollLabels(context);
  EXPECT_EQ(labels.players, "45 players (42 available)");
  EXPECT_EQ(labels.salary, "$44,000,000");
  // Building the labels changes the roster: the salary of 40000 is set to 0 in the record, and the
  // total becomes 44 x 1000.
  EXPECT_EQ(desk.side->players[1].player.salary, 0);

  desk.KeepPlayers(0);
  EXPECT_EQ(BuildPayrollLabels(context).players, "0 players (0 available)");
}

}  // namespace
}  // namespace fb
