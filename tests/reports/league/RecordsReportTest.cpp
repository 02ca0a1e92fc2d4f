// The records report: the league's book after its first weeks with one and five
// places against golden copies, and the columns of values at their limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/league/LeagueReportGolden.h"
#include "reports/league/PlayedLeague.h"
#include "reports/league/RecordsReport.h"

namespace fb {
namespace {

// This kind is stored as 9999 minus the points, so a low score still ranks as a high value. The
// season entry of a kind lies 100 above its game entry, as 103 does above 3 for rushing TDs.
constexpr int kFewestOppPoints = 291;

// Gives the first line with this start, or lines.size() when there is none. Only the start counts,
// so "Opp Points" does not find "Fewest Opp Points".
std::size_t LineOf(const std::vector<std::string>& lines, std::string_view start) {
  const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
  return static_cast<std::size_t>(it - lines.begin());
}

// Columns count from 1.
std::string Columns(const std::string& line, int first, int last) {
  // A line that ends before the first column gives an empty text, and one that ends inside the
  // range gives a shorter text. Comparing with padded text therefore also checks that the line
  // reaches that far.
  return line.size() < static_cast<std::size_t>(first)
             ? std::string()
             : line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

// A game record carries the day it was played, which is the day the test
// runs: a fixed day stands in for it.
std::unique_ptr<RecordBook> WithFixedGameDays(const RecordBook& book) {
  // Works on a copy because the book belongs to the shared league, which other tests read too.
  auto fixed = std::make_unique<RecordBook>(book);
  // Only dates with a hyphen are replaced, so a place without a date stays as it is and still
  // shows that way in the golden copy.
  for (RecordBookEntry& entry : fixed->Records())
    if (std::string_view(entry.RecordDate).find('-') != std::string_view::npos) entry.RecordDate = "09-10-2017";
  return fixed;
}

TEST(RecordsReportTest, TheLeagueBookWithOneAndFivePlacesMatchesItsGoldenCopies) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  // Place 1 of kind 2 must be filled, or the golden copies would be compared with a book the games
  // never reached.
  ASSERT_NE(played.season.records.At(1, 2).RecordValue, 0) << "the games set a rushing yards record";
  const auto book = WithFixedGameDays(played.season.records);
  const Report top1 = BuildRecords(*book, 1);
  EXPECT_FALSE(top1.setsKind);
  test::ExpectReportMatchesGolden("RecordsTop1.txt", top1.lines);
  test::ExpectReportMatchesGolden("RecordsTop5.txt", BuildRecords(*book, 5).lines);
}

TEST(RecordsReportTest, AnEmptyBookShowsZerosForPlayersAndBlanksForTeams) {
  const auto book = std::make_unique<RecordBook>();
  const Report report = BuildRecords(*book, 1);
  const std::vector<std::string>& lines = report.lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Individual Records");
  EXPECT_EQ(lines[1], "");
  // GAME starts in column 25 and SEASON in column 59, where the entries below them begin.
  EXPECT_EQ(lines[2], std::string(24, ' ') + "GAME" + std::string(30, ' ') + "SEASON" + std::string(25, ' '));

  const std::string& rushing = lines[LineOf(lines, "Rushing Att")];
  // Columns 25 to 38 are for holder and team and stay blank; the value field runs from 39 to 46
  // with its last digit in column 43.
  EXPECT_EQ(Columns(rushing, 25, 46), std::string(14, ' ') + "    0   ");
  EXPECT_EQ(Columns(rushing, 79, 84), "    0 ");

  const std::size_t team = LineOf(lines, "Team Records");
  ASSERT_LT(team + 2, lines.size());
  EXPECT_EQ(lines[team - 1], "");
  // Team records have no separate label columns before GAME, so it starts in column 1, while
  // SEASON keeps column 59.
  EXPECT_EQ(lines[team + 2], "GAME" + std::string(54, ' ') + "SEASON" + std::string(15, ' '));
  const std::string& wins = lines[LineOf(lines, "Wins")];
  // The search starts after the four letters of the label, so the rest of the line has to be
  // blank.
  EXPECT_EQ(wins.find_first_not_of(' ', 4), std::string::npos) << "no value, holder or team: [" << wins << "]";
}

TEST(RecordsReportTest, ValuesAtTheirLimitsAndALongDate) {
  const auto book = std::make_unique<RecordBook>();
  // 9999 - 9990 = 9 is the figure to show for the game. The season entry set next holds 0, which
  // would give 9999.
  book->At(1, kFewestOppPoints).RecordValue = 9990;
  book->At(1, kFewestOppPoints + 100).RecordValue = 0;
  const auto entry = [](std::int16_t value, const char* holder, const char* team, const char* date) {
    RecordBookEntry e;
    e.RecordValue = value;
    e.RecordHolder = holder;
    e.RecordTeam = team;
    e.RecordDate = date;
    return e;
  };
  // Five digits are one more than the value field has room for before column 44, so this entry
  // shows how the layout gives way.
  book->At(1, 2) = entry(12000, "Smith", "ABC", "1/2/2017");
  book->At(1, 3) = entry(7, "Jones", "XY", "December 31,");
  book->At(1, 103).RecordValue = 25;
  const std::vector<std::string> lines = BuildRecords(*book, 1).lines;

  const std::string& fewest = lines[LineOf(lines, "Fewest Opp Points")];
  EXPECT_EQ(Columns(fewest, 39, 44), "    9 ") << "9999 minus the stored value";
  EXPECT_EQ(Columns(fewest, 79, 84), std::string(6, ' ')) << "a stored 0 shows 9999, left blank";

  const std::string& yards = lines[LineOf(lines, "Rushing Yards")];
  // The holder is padded to 11 columns, 25 to 35, and the team takes 36 to 38.
  EXPECT_EQ(Columns(yards, 25, 38), "Smith      ABC");
  EXPECT_EQ(Columns(yards, 39, 46), " 12000  ") << "no leading spaces, one column further right";
  EXPECT_EQ(Columns(yards, 47, 55), "1/2/2017 ");

  // The twelve-character date ends in column 58 and its space reaches 59:
  // the season entry goes on at column 59 of the next line.
  const std::size_t tds = LineOf(lines, "Rushing TDs");
  EXPECT_EQ(Columns(lines[tds], 39, 59), "    7   December 31, ");
  ASSERT_LT(tds + 1, lines.size());
  EXPECT_EQ(Columns(lines[tds + 1], 1, 58), std::string(58, ' '));
  // The season value keeps its usual columns even though its entry has moved down a line.
  EXPECT_EQ(Columns(lines[tds + 1], 79, 84), "   25 ");
}

TEST(RecordsReportTest, GroupsAreSetApartByBlankLines) {
  const auto book = std::make_unique<RecordBook>();
  const std::vector<std::string> one = BuildRecords(*book, 1).lines;
  // With one place, the six kinds from attempts to FDs stand on consecutive lines, and a single
  // blank line ends the group.
  const std::size_t fdsOne = LineOf(one, "Rushing FDs");
  EXPECT_EQ(fdsOne, LineOf(one, "Rushing Att") + 5) << "one line a kind within a group";
  EXPECT_EQ(one[fdsOne + 1], "");
  EXPECT_TRUE(one[fdsOne + 2].starts_with("Fumbles"));
  EXPECT_TRUE(one[LineOf(one, "Penalty Yards") + 1].empty());
  EXPECT_TRUE(one[LineOf(one, "Opp Points") - 1].empty());

  const std::vector<std::string> five = BuildRecords(*book, 5).lines;
  const std::size_t att = LineOf(five, "Rushing Att");
  EXPECT_EQ(LineOf(five, "Rushing Yards"), att + 6) << "five places and a blank line";
  // With five places each kind takes five lines and a blank one. After the last kind of a group
  // the blank line of the kind and that of the group follow each other, so the next group starts 7
  // lines further on.
  const std::size_t fdsFive = LineOf(five, "Rushing FDs");
  EXPECT_EQ(five[fdsFive + 5], "");
  EXPECT_EQ(five[fdsFive + 6], "") << "the group's blank line as well";
  EXPECT_TRUE(five[fdsFive + 7].starts_with("Fumbles"));
}

}  // namespace
}  // namespace fb
