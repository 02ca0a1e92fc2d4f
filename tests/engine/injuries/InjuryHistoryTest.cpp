// The injury history file: its lines against a golden copy, the safe form of
// names and cities, and the lines an imported game brings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameValues.h"
#include "engine/injuries/InjuryHistory.h"
#include "platform/FolderSession.h"
#include "support/FixtureGame.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ExpectMatchesGolden(const std::string& name, const std::string& text) {
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(fs::path(__FILE__).parent_path() / "golden", "tests/engine/injuries/golden"), name, text);
}

// The file's lines without their quotation marks and line breaks; a line
// that is not one quoted field fails the test.
std::vector<std::string> FieldsOf(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "unended line";
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    EXPECT_TRUE(line.size() >= 2 && line.front() == '"' && line.back() == '"' && line.find('"', 1) == line.size() - 1)
        << line;
    fields.push_back(line.substr(1, line.size() - 2));
    at = end + 2;
  }
  return fields;
}

// Side 1 (Fixture City, 5-3: its next game is its 9th) and side 2 (Second City, 60-30-9: its next
// game is its 100th) in a league folder of their own.
struct HistoryGame {
  HistoryGame() {
    game->Side(1).team.won = 5;
    game->Side(1).team.lost = 3;
    PlaySide& second = game->Side(2);
    second.team.city = "Second City";
    second.team.won = 60;
    second.team.lost = 30;
    second.team.tied = 9;
  }

  // An in-game injury at the quarter and clock given.
  void InGame(int side, int player, int quarter, int clock, std::string severity, int length, std::string status = "") {
    game->situation.Quarter = quarter;
    game->situation.ClockSeconds = clock;
    game->injury.InjurySeverity = std::move(severity);
    game->injury.InjuryLength = length;
    game->Side(side).players[player].depth.injuryStatus = std::move(status);
    AppendInjuryHistory(*game, side, player);
  }

  // The game's lines as its saves write them.
  void Save() {
    FolderSession season(folder.Path());
    StageInjuryHistory(season, game->tables.InjuryHistoryPending);
    season.Commit();
  }
  int Import(const std::vector<std::string>& lines) {
    FolderSession season(folder.Path());
    const int refused = StageImportedInjuryHistory(season, lines, kMaxInjuryHistoryLines);
    season.Commit();
    return refused;
  }

  fs::path File() const { return folder / std::string(kInjuryHistoryFileName); }

  test::TempFolder folder;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
};

TEST(InjuryHistory, LinesOfEveryKindMatchTheGoldenFileColumnByColumn) {
  HistoryGame h;
  const int archer = test::FixtureSlot("Archer");
  const int moss = test::FixtureSlot("Moss");
  h.InGame(1, archer, 2, 725, "TEMP", 0);
  h.InGame(1, test::FixtureSlot("Dunmore"), 4, 125, "", 2, "q");
  h.InGame(2, moss, 3, 9, "", 4);
  h.InGame(2, test::FixtureSlot("Hale"), 1, 600, "DOUBTFUL", 0);
  h.InGame(1, test::FixtureSlot("Pike"), 2, 300, "", 1);
  h.InGame(1, test::FixtureSlot("Stroud"), 2, 300, "BELL-RUNG", 0);
  h.game->injury.InjuryLength = 1;
  AppendInjuryHistory(*h.game, 2, test::FixtureSlot("Abbot"), InjuryHistoryKind::PreGame);
  for (int length : {2, 4}) {
    h.game->injury.InjuryLength = length;
    AppendInjuryHistory(*h.game, 1, test::FixtureSlot("Ingle"), InjuryHistoryKind::PostGame);
  }

  EXPECT_FALSE(fs::exists(h.File())) << "the lines wait for the game's saves";
  h.Save();

  // The golden copy keeps plain line feeds, so that no checkout can change
  // it; FieldsOf holds every line of the file to its carriage return.
  const std::string text = ReadText(h.File());
  const std::vector<std::string> lines = FieldsOf(text);
  std::string golden;
  for (const std::string& line : lines) golden += "\"" + line + "\"\n";
  ExpectMatchesGolden("FBInjuryHistory.txt", golden);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(h.game->tables.InjuryHistoryLines, lines);

  // Columns from 1: "Game " 1-5, the number 6-7, the kind 9-17, the city
  // 18-32, the name 34-53, the status from 55.
  const auto columns = [](const std::string& line, std::size_t from, std::size_t to) {
    return line.substr(from - 1, to - from + 1);
  };
  const std::string& first = lines[0];
  EXPECT_EQ(columns(first, 1, 5), "Game ");
  EXPECT_EQ(columns(first, 6, 8), "9  ");
  EXPECT_EQ(columns(first, 9, 17), "Q2 12:05 ");
  EXPECT_EQ(columns(first, 18, 32), "Fixture City   ");
  EXPECT_EQ(columns(first, 34, 53), "Archer,Quinn        ");
  EXPECT_EQ(first.substr(54), "Temporary");
  EXPECT_EQ(columns(lines[1], 9, 17), "Q4  2:05 ");
  EXPECT_EQ(lines[1].substr(54), "1 Week(Questionable)");
  // The 100th game of side 2 is cut to two characters.
  EXPECT_EQ(columns(lines[2], 6, 7), "10");
  EXPECT_EQ(columns(lines[2], 18, 32), "Second City    ");
  EXPECT_EQ(lines[2].substr(54), "3 Weeks");
  EXPECT_EQ(lines[5].size(), 54u) << "a severity with no words of its own";
  EXPECT_EQ(columns(lines[6], 9, 17), "Pre      ");
  EXPECT_EQ(columns(lines[7], 9, 17), "F   Post ");
  EXPECT_EQ(lines[7].substr(54), "1 Week");
  EXPECT_EQ(lines[8].substr(54), "3 Weeks");
  for (const std::string& line : lines) EXPECT_TRUE(IsInjuryHistoryLine(line)) << line;
}

TEST(InjuryHistory, QuotesAndLineBreaksInANameOrCityBecomeBlanks) {
  HistoryGame h;
  const int archer = test::FixtureSlot("Archer");
  h.game->Side(1).players[archer].player.fullName = "O\"Ha\rr\ne,\tJo";
  h.game->Side(1).team.city = "New\r\n\"York\"";
  h.InGame(1, archer, 1, 840, "PROBABLE", 0);
  h.Save();

  const std::vector<std::string> lines = FieldsOf(ReadText(h.File()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(17, 15), "New   York     ");
  EXPECT_EQ(lines[0].substr(33, 20), "O Ha r e, Jo        ");
  EXPECT_EQ(lines[0].substr(54), "Probable");
  EXPECT_TRUE(IsInjuryHistoryLine(lines[0]));
}

TEST(InjuryHistory, TheFileIsFoundWhateverTheCaseOfItsName) {
  HistoryGame h;
  const fs::path other = h.folder / "fbinjuryhistory.TXT";
  std::ofstream(other, std::ios::binary) << "\"earlier line\"\r\n";
  h.InGame(1, test::FixtureSlot("Archer"), 1, 840, "OUT", 1);
  h.Save();
  EXPECT_FALSE(fs::exists(h.File()));
  const std::vector<std::string> lines = FieldsOf(ReadText(other));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(54), "Out");
}

TEST(InjuryHistory, TheGameKeepsItsFirstFiftyLines) {
  HistoryGame h;
  for (int n = 0; n < 52; ++n) h.InGame(1, test::FixtureSlot("Archer"), 1, 600 - n, "TEMP", 0);
  EXPECT_EQ(h.game->tables.InjuryHistoryLines.size(), 50u);
  h.Save();
  EXPECT_EQ(FieldsOf(ReadText(h.File())).size(), 52u);
}

// Lines of an imported game: a refused line leaves the file as it was.
TEST(InjuryHistory, ImportedLinesThatBreakTheLayoutAreRefused) {
  HistoryGame h;
  h.InGame(1, test::FixtureSlot("Archer"), 2, 725, "TEMP", 0);
  h.Save();
  const std::string good = h.game->tables.InjuryHistoryLines[0];
  const std::string before = ReadText(h.File());

  const auto with = [&](std::size_t column, std::string text) {
    std::string line = good;
    return line.replace(column - 1, text.size(), text);
  };
  const std::vector<std::string> broken = {
      "",
      good.substr(0, 53),
      good + std::string(21, 'x'),
      with(1, "game "),
      with(6, "x"),
      with(8, "1"),
      with(18, std::string(15, ' ')),
      with(33, "x"),
      with(34, std::string(20, ' ')),
      with(54, "x"),
      with(40, "\""),
      with(40, "\r"),
      with(20, std::string(1, '\x7f')),
  };
  for (const std::string& line : broken) {
    EXPECT_FALSE(IsInjuryHistoryLine(line)) << line;
    EXPECT_EQ(h.Import({line}), 1);
    EXPECT_EQ(ReadText(h.File()), before) << line;
  }

  // The good lines among bad ones go in, the blanks a box score pads them
  // with trimmed; past fifty the rest are refused.
  EXPECT_EQ(h.Import({good + "   ", broken[3], good}), 1);
  EXPECT_EQ(FieldsOf(ReadText(h.File())), (std::vector<std::string>{good, good, good}));
  EXPECT_EQ(h.Import(std::vector<std::string>(53, good)), 3);
  EXPECT_EQ(FieldsOf(ReadText(h.File())).size(), 53u);
}

}  // namespace
}  // namespace fb
