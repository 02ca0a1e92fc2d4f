// The box score view's renderer: the remembered section, the input from a
// loaded box score, the Complete sequence and one section, the page around
// the cells, and the "Boxscore Information" lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/boxview/BoxView.h"
#include "reports/boxview/LongSurnames.h"
#include "reports/boxview/PlayedBoxScore.h"
#include "reports/output/Report.h"
#include "store/ProgramSetup.h"

namespace fb::test {
namespace {

TEST(BoxView, AFreshSetUpOpensOnPlayerStatsAndAClickSavesAnotherChoice) {
  // Restoring the section on a new record also writes the marker into it, as the next check shows.
  ProgramSetupRecord setup;
  EXPECT_EQ(RestoreBoxSection(setup), kBoxPlayerStats);
  EXPECT_EQ(setup.Marker683, kMarker683);
  EXPECT_FALSE(ChooseBoxSection(setup, kBoxPlayerStats)) << "the chosen button does nothing";
  // The result tells whether the choice changed, and a changed choice is stored in the record for
  // the next restore.
  EXPECT_TRUE(ChooseBoxSection(setup, kBoxSearch));
  EXPECT_EQ(setup.BoxScoreSectionChoice, kBoxSearch);
  EXPECT_EQ(RestoreBoxSection(setup), kBoxSearch);
  setup.BoxScoreSectionChoice = 40;
  EXPECT_EQ(RestoreBoxSection(setup), kBoxPlayerStats) << "a stored number outside the buttons";
  EXPECT_EQ(BoxSectionCaption(kBoxPlayByPlay), "Play-By-Play");
  // A number without a button gives an empty caption.
  EXPECT_EQ(BoxSectionCaption(12), "");
}

TEST(BoxView, TheInputPadsTheLinesAndTakesFilmPlaysAndSidesFromTheBoxScore) {
  BoxSummary summary;
  // The film index counts the text lines from 1, so entry 2 belongs to lines[1] and its 17 must
  // come out at position 1.
  summary.boxTextFilmIndex[1] = 0;
  summary.boxTextFilmIndex[2] = 17;
  std::vector<ReportTeamMarks> teams(2);
  teams[0].name = "Brackenholt    ";
  teams[0].abbreviation = "BR ";
  teams[0].primaryColor = 255;
  teams[0].secondaryColor = 65535;
  teams[1].name = "Quillhaven Lamplighters";
  teams[1].abbreviation = "QUI";
  const BoxViewInput input = MakeBoxViewInput({"Title", "1 10 own20"}, &summary, teams, false);
  ASSERT_EQ(input.lines.size(), 2u);
  // Short lines are padded to 100 characters, so columns further right can be read from them.
  EXPECT_EQ(input.lines[1].size(), 100u);
  EXPECT_EQ(input.linePlayNumbers, (std::vector<int>{0, 17}));
  // Trailing blanks are dropped from the name and the abbreviation.
  EXPECT_EQ(input.sides[0].teamName, "Brackenholt");
  EXPECT_EQ(input.sides[0].abbreviation, "BR");
  EXPECT_EQ(input.sides[0].textColor, 255);
  EXPECT_EQ(input.sides[0].backColor, 65535);
  EXPECT_EQ(input.sides[1].teamName, "Quillhaven Lamp") << "the first 15 characters";
}

BoxViewRequest Request(int section) {
  // The tests below work out their expected places from these sizes: a viewport 9000 high, a
  // footer of 900 by 600 and a search frame of 6000 by 1200.
  BoxViewRequest request;
  request.section = section;
  request.viewportHeight = 9000;
  request.footerWidth = 900;
  request.footerHeight = 600;
  request.searchFrameWidth = 6000;
  request.searchFrameHeight = 1200;
  return request;
}

TEST(BoxView, AShortPagePutsTheFooterNearTheViewportsBottom) {
  BoxViewInput input;
  input.lines = {"Title", "", "1st Quarter", "Starting Lineups"};
  input.linePlayNumbers.assign(input.lines.size(), 0);
  BoxRender box(input, 15000);
  const BoxViewLayout layout = DisplayBoxScore2014(box, Request(kBoxPlayByPlay));
  EXPECT_TRUE(layout.laidOut);
  EXPECT_EQ(layout.headline, "Play-By-Play");
  EXPECT_DOUBLE_EQ(layout.headlinePlace.width, 0.25 * 15000);
  // The footer's top is at 9000 - 720 = 8280 and the page ends at 9480, so even a short page is a
  // little higher than the viewport.
  EXPECT_DOUBLE_EQ(layout.footerPlace.top, 9000 - 1.2 * 600);
  EXPECT_DOUBLE_EQ(layout.pageHeight, 9000 + 0.8 * 600);
  // Half the footer's width is taken from the middle of the page, which gives 7050.
  EXPECT_DOUBLE_EQ(layout.footerPlace.left, 7500 - 450);
  // 480 twips below the viewport are nearer two steps than one.
  EXPECT_EQ(layout.scrollMaximum, 2);
  EXPECT_FALSE(box.notAvailable) << "the play-by-play never shows Not Available";
}

TEST(BoxView, WithoutLinesOnlyTheHeadlineShows) {
  BoxViewInput input;
  BoxRender box(input, 15000);
  const BoxViewLayout layout = DisplayBoxScore2014(box, Request(kBoxComplete));
  // With no lines the layout stops early: the headline is shown, but no cell is made.
  EXPECT_FALSE(layout.laidOut);
  EXPECT_TRUE(layout.headlineShown);
  EXPECT_EQ(box.BoxLabelCount, 0);
}

TEST(BoxView, LineupsWithoutTheirMarkShowOnlyNotAvailable) {
  BoxViewInput input;
  input.lines = {"Title"};
  input.linePlayNumbers = {0};
  BoxSummary summary;
  input.summary = &summary;
  BoxRender box(input, 15000);
  // The same section routine called directly lays out its grid even when it is blank. Here the
  // renderer holds it back and shows only the label.
  DisplayBoxScore2014(box, Request(kBoxLineups));
  EXPECT_EQ(box.BoxLabelCount, 0);
  EXPECT_TRUE(box.notAvailable);
}

TEST(BoxView, SearchPlacesItsFrameUnderTheHeadlineAndTheRowsBelowIt) {
  BoxViewInput input;
  input.lines = {"Title", "1st Quarter"};
  input.linePlayNumbers = {0, 0};
  BoxRender box(input, 15000);
  const BoxViewLayout layout = DisplayBoxScore2014(box, Request(kBoxSearch));
  ASSERT_TRUE(layout.searchFrameShown);
  const BoxPlace& headline = layout.headlinePlace;
  EXPECT_DOUBLE_EQ(layout.searchFramePlace.left, 7500 - 3000);
  // The frame starts half a headline height below the headline, as 1.5 heights are counted from
  // the headline's top.
  EXPECT_DOUBLE_EQ(layout.searchFramePlace.top, headline.top + 1.5 * headline.height);
  ASSERT_EQ(box.BoxLabelCount, 1);
  // The first row stands below the whole frame, 1200 high, with one more headline height and 100
  // between them.
  EXPECT_DOUBLE_EQ(box.Cells()[0].top, layout.searchFramePlace.top + 1200 + headline.height + 100);
}

TEST(BoxView, CutNamesComeBackWholeAndOthersLoseTheirPadding) {
  // A surname is keyed by its first eleven characters, so only longer ones are of use. The comment
  // line and "Short" are dropped, and both kinds of line ending are accepted, which leaves two
  // entries.
  const LongSurnameTable table = LongSurnameTable::Parse("# names\r\nBrackwellington\r\nShort\nDe Fennstead\n");
  EXPECT_EQ(table.Size(), 2u);
  struct Case {
    const char* caption;
    const char* after;
  };
  // The leading blank of the caption is kept and the trailing ones are dropped before the lookup.
  // The last case shows that the lookup minds capitals: "brackwellin" stays as it is.
  for (const Case& c : {Case{" Brackwellin ", " Brackwellington"}, Case{" De Fennstea", " De Fennstead"},
                        Case{" Xorrowfield  ", " Xorrowfield"}, Case{" brackwellin", " brackwellin"}}) {
    BoxCell cell;
    cell.caption = c.caption;
    AddPossibleLongerName(cell, table);
    EXPECT_EQ(cell.caption, c.after) << c.caption;
  }
}

TEST(BoxView, TheShippedLongSurnamesAreLongAndKeyedByTheirFirstElevenCharacters) {
  const LongSurnameTable table = LoadLongSurnameTable(InstalledDataFolder());
  ASSERT_GT(table.Size(), 20u);
  const std::string* full = table.Find("Brackwellin");
  // The pointer must be checked with ASSERT, since the next line reads through it.
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(*full, "Brackwellington");
  // A missing folder gives an empty table, so the names simply stay cut.
  EXPECT_EQ(LoadLongSurnameTable(InstalledDataFolder() / "missing").Size(), 0u);
}

TEST(BoxView, BoxscoreInformationTellsNotAvailableWithoutItsMark) {
  BoxSummary summary;
  summary.dateText = "09-10-2017";
  summary.hostTeamName = "Brackenholt";
  summary.versionText = "Version: 1-0-2026";
  // The marks are still unset, so the host and the edition read N/A although both texts are filled
  // in. The date needs no mark.
  const auto without = BoxscoreInformationLines(&summary);
  EXPECT_EQ(without[0], "Game Completed: 09-10-2017  ");
  EXPECT_EQ(without[1], "Game Host: N/A            ");
  EXPECT_EQ(without[2], "Game Edition: " + std::string("N/A") + std::string(37, ' '));
  summary.marks.fill('c');
  const auto with = BoxscoreInformationLines(&summary);
  EXPECT_EQ(with[1], "Game Host: Brackenholt    ");
  // The edition is padded to 40 characters: 17 of text and 23 blanks here, or "N/A" and 37 blanks
  // above. The host is padded to 15 in the same way.
  EXPECT_EQ(with[2], "Game Edition: Version: 1-0-2026" + std::string(23, ' '));
  ScriptedPrompt prompt;
  ShowBoxscoreInformation(&summary, prompt);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_EQ(prompt.History()[0].title, "Boxscore Information");
  EXPECT_EQ(prompt.History()[0].text, with[0] + "\n" + with[1] + "\n" + with[2] + "\n");
  // The marks stay set from above, so the N/A lines now come from the values themselves: a host
  // name of two letters and this edition text.
  summary.versionText = "Version: 1-0-1999";
  summary.hostTeamName = "BR";
  const auto old = BoxscoreInformationLines(&summary);
  EXPECT_EQ(old[1], "Game Host: N/A            ");
  EXPECT_EQ(old[2].substr(0, 17), "Game Edition: N/A");
}

TEST(BoxView, APlayedGameOpensOnItsPlayerStatsAndCompleteStringsTheSectionsTogether) {
  PlayedBoxScore played;
  const BoxViewInput input = MakeBoxViewInput(played.lines, played.summary.get(), played.teams, false);
  // The text qualifies for the view: "Passing" at the start and at column 45.
  EXPECT_TRUE(std::any_of(input.lines.begin(), input.lines.end(), [](const std::string& line) {
    return line.starts_with("Passing") && line.substr(44, 7) == "Passing";
  }));
  // Each section gets its own render, so that the cell counts can be compared.
  BoxRender stats(input, 15000);
  const BoxViewLayout statsLayout = DisplayBoxScore2014(stats, Request(kBoxPlayerStats));
  ASSERT_GT(stats.BoxLabelCount, 20);
  EXPECT_FALSE(stats.notAvailable);
  EXPECT_GT(statsLayout.pageHeight, statsLayout.contentBottom);
  const auto& cells = stats.Cells();
  // Only the first BoxLabelCount cells are checked, because that count tells how many are in use.
  EXPECT_TRUE(std::all_of(cells.begin(), cells.begin() + stats.BoxLabelCount,
                          [](const BoxCell& cell) { return cell.visible; }));

  BoxRender complete(input, 15000);
  const BoxViewLayout completeLayout = DisplayBoxScore2014(complete, Request(kBoxComplete));
  ASSERT_GT(complete.BoxLabelCount, stats.BoxLabelCount);
  // Complete starts with the text's first line, in the padded form that the input holds.
  EXPECT_EQ(complete.Cells()[0].caption, input.lines.front());
  // A section heading in the Complete view is known by its black background and centred text
  // together, so both are tested to pick the headings out of the other cells.
  std::vector<std::string> headings;
  for (int n = 0; n < complete.BoxLabelCount; ++n)
    if (complete.Cells()[static_cast<std::size_t>(n)].backColor == kBoxBlack &&
        complete.Cells()[static_cast<std::size_t>(n)].align == BoxAlign::Center)
      headings.push_back(complete.Cells()[static_cast<std::size_t>(n)].caption);
  for (const char* heading : {" Injuries ", " Player Stats ", " Starting Lineups "})
    EXPECT_NE(std::find(headings.begin(), headings.end(), heading), headings.end()) << heading;
  EXPECT_GT(completeLayout.scrollMaximum, statsLayout.scrollMaximum);
  // The scroll range is the part of the page below the 9000 high viewport, in steps, rounded to
  // the nearest whole step.
  EXPECT_EQ(completeLayout.scrollMaximum,
            static_cast<int>(std::lround((completeLayout.pageHeight - 9000) / kBoxScrollStep)));
}

}  // namespace
}  // namespace fb::test
