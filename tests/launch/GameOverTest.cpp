// The Game Over window's core on a league game played to its end with all
// its saves: the reports in each box score style, the playoff news on
// leaving, which mail commands are offered, and the two mails handed to a
// stand-in mail tool.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launch/GameMail.h"
#include "launch/GameOver.h"
#include "launch/GraphicalBox.h"
#include "platform/MailHandOff.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ZipArchive.h"
#include "postgame/BoxScoreFile.h"
#include "store/AddressBook.h"
#include "store/PasserRating.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The match is on the whole line with no trimming, so "Recoveries" is found as a heading of its
// own but not inside a longer line.
bool HasLine(const std::vector<std::string>& lines, std::string_view wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// PATH reaches only the given folder while it lives.
class SearchPathOf {
 public:
  explicit SearchPathOf(const fs::path& folder) {
    // The value is copied before setenv runs, because the pointer from getenv need not stay valid
    // once the environment changes.
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", folder.c_str(), 1);
  }
  ~SearchPathOf() { setenv("PATH", old_.c_str(), 1); }
  // A copy would put the old PATH back a second time when it died, perhaps over a value set in
  // between.
  SearchPathOf(const SearchPathOf&) = delete;
  SearchPathOf& operator=(const SearchPathOf&) = delete;

 private:
  std::string old_;
};

// Fills one slot of the record's parallel arrays. The member number is used directly as the index,
// with no range check here, and the tests count from 1.
void AddMember(AddressBookRecord& book, int member, std::string name, std::string email, bool wantsReports = true) {
  book.MemberInUse[member] = 1;
  book.MemberAutoReport[member] = wantsReports ? 1 : 0;
  book.MemberNames[member] = std::move(name);
  book.MemberEmails[member] = std::move(email);
}

// One game is played for the whole suite, and the tests share it together with its league and
// program state. A test that changes the game must therefore put it back or work on a copy, or its
// result would depend on the order in which the tests run.
class GameOver : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    league_ = std::make_unique<test::SavingLeague>();
    game_ = league_->Play(1);
  }
  static void TearDownTestSuite() {
    // The game is released before the league it was played in, the reverse of the order in which
    // they were made.
    game_.reset();
    league_.reset();
  }

  void SetUp() override {
    // TheGame() dereferences this pointer, so without a game a test must stop here.
    ASSERT_NE(game_, nullptr);
    ProgramState& program = Program();
    program.folders = DataFoldersAt(league_->real.league.league.Root());
    program.InternetClient = false;
    std::error_code ec;
    // With an error code remove_all does not throw, and a missing outbox counts as nothing
    // removed. Clearing it keeps one test's mails away from the next.
    fs::remove_all(OutboxFolder(program.folders.root), ec);
    // The prompt is shared too; the tests that count messages or expect none rely on an empty
    // history at their start.
    league_->prompt.ClearHistory();
  }

  static ProgramState& Program() { return *league_->real.league.environment.program; }
  // The fixed day keeps the reports the same whenever the test is run.
  static GameOverReportInputs Inputs() {
    return GameOverReportInputs{
        Program(), league_->real.league.environment.rules,
        std::chrono::year_month_day{std::chrono::year{2017}, std::chrono::month{9}, std::chrono::day{10}}};
  }
  static Game& TheGame() { return *game_; }
  static ScriptedPrompt& Prompt() { return league_->prompt; }
  static const fs::path& Folder() { return league_->Folder(); }

  // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on.
  void SaveBook(const AddressBook& book) { ASSERT_TRUE(SaveAddressBook(Folder(), book, Prompt())); }

  // A stand-in mail tool that keeps its arguments, NUL-separated, and ends
  // with `status`.
  fs::path StandInMailTool(int status) {
    const fs::path script = tools_.Path() / "xdg-email";
    // After C++ escaping the shell sees '%s\0', and printf repeats that format for each argument.
    // A NUL cannot occur inside an argument, so a mail body with line breaks still comes back as
    // one piece. The script names its shell by full path and otherwise uses printf and exit, so it
    // needs nothing else from the narrowed PATH.
    ReplaceFileAtomically(script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + (tools_.Path() / "arguments").string() +
                                      "'\nexit " + std::to_string(status) + "\n");
    // Without the execute permission the script could not be started as a command.
    fs::permissions(script, fs::perms::owner_all);
    // The returned file comes into being when the script runs, so its absence shows that no mail
    // was handed over.
    return tools_.Path() / "arguments";
  }

  // Splits the file at its NULs: the bytes "a", NUL, "b", NUL give the two arguments "a" and "b".
  // An empty argument is kept as an empty string, while text after the last NUL is dropped. A file
  // that cannot be read gives an empty list, which the callers catch by checking the size before
  // they index.
  std::vector<std::string> Arguments(const fs::path& file) {
    const auto bytes = ReadWholeFile(file, 1 << 20);
    std::vector<std::string> arguments;
    if (!bytes) return arguments;
    std::string current;
    for (const std::uint8_t b : *bytes) {
      if (b == 0) {
        arguments.push_back(current);
        current.clear();
      } else {
        current.push_back(static_cast<char>(b));
      }
    }
    return arguments;
  }

  static std::unique_ptr<test::SavingLeague> league_;
  static std::unique_ptr<Game> game_;
  // Not static: the framework builds a new fixture for each test, so a script or argument file
  // from one test is not seen by another.
  test::TempFolder tools_;
};

std::unique_ptr<test::SavingLeague> GameOver::league_;
std::unique_ptr<Game> GameOver::game_;

// Uses the "Recoveries" heading as the mark of the newspaper summary. It must appear in the
// traditional report and be missing from the side by side one. The combined report is asked for
// without a style and must lack the heading as well.
TEST_F(GameOver, EachStyleGivesItsPlayerPartAndViewBothIsAlwaysSideBySide) {
  const auto traditional = GameOverBoxScoreReport(TheGame(), Inputs(), GameOverBoxStyle::Traditional, Prompt());
  // The text after << is evaluated only when the assertion fails, so an empty history does no harm
  // on success.
  ASSERT_TRUE(traditional) << Prompt().History().front().text;
  EXPECT_EQ(traditional->kind, "BOXSCORE");
  EXPECT_TRUE(fs::exists(Folder() / std::string(kTempBoxFileName)));
  // The newspaper summary has a heading per category.
  EXPECT_TRUE(HasLine(traditional->lines, "Recoveries"));
  ASSERT_NE(traditional->box, nullptr);

  const auto sideBySide = GameOverBoxScoreReport(TheGame(), Inputs(), GameOverBoxStyle::SideBySide, Prompt());
  ASSERT_TRUE(sideBySide);
  EXPECT_FALSE(HasLine(sideBySide->lines, "Recoveries"));
  EXPECT_NE(sideBySide->lines, traditional->lines);
  // The stored text ends before the closing line of the play log.
  EXPECT_FALSE(std::any_of(sideBySide->lines.begin(), sideBySide->lines.end(), IsBoxTextEnd));

  const Report playByPlay = GameOverPlayByPlayReport(TheGame());
  EXPECT_EQ(playByPlay.kind, "FINEPRINT");
  ASSERT_FALSE(playByPlay.lines.empty());
  // The play-by-play keeps the closing line that the box score report above leaves out.
  EXPECT_TRUE(IsBoxTextEnd(playByPlay.lines.back()));

  const Report both = GameOverBothReport(TheGame(), Inputs());
  EXPECT_EQ(both.kind, "BOXSCORE-BOTH");
  EXPECT_FALSE(HasLine(both.lines, "Recoveries"));
  // std::equal is given no end for its second range, so the combined report must be known to be
  // the longer one before the comparison below.
  ASSERT_GT(both.lines.size(), playByPlay.lines.size());
  // Comparing from the back shows that the combined report ends with the whole play-by-play: for
  // lines a, b, p, q and a play-by-play of p, q it compares q with q, then p with p.
  EXPECT_TRUE(std::equal(playByPlay.lines.rbegin(), playByPlay.lines.rend(), both.lines.rbegin()));
  EXPECT_TRUE(Prompt().History().empty());
}

TEST_F(GameOver, LeavingAPlayoffGameAnnouncesTheWinner) {
  Game& game = TheGame();
  // The cases below overwrite names, scores and playoff fields of the shared game, so a full copy
  // is kept to restore it.
  const Game saved = game;
  // The blanks around these names must not reach the message: "Harbor" and "Ann Miller" are
  // expected without them.
  game.Side(1).team.city = "Harbor         ";
  game.Side(2).team.city = "Lakeside";
  game.Side(1).team.coachName = " Ann Miller ";
  game.Side(2).team.coachName = "Bo Stone";
  struct Case {
    bool playoff;
    int number;
    int visitor;
    int home;
    std::optional<std::string> message;
  };
  // Game 15 congratulates the winning coach, 13 and 14 send the winning city to the championship,
  // and 4 sends it to the next round. With 10-7 the visitor's coach is named, with 3-7 the home
  // coach. A level score goes to the visitor, so 7-7 in game 13 names Harbor. Outside the playoffs
  // there is no message.
  for (const Case& c : {
           Case{false, 0, 10, 7, std::nullopt},
           Case{true, 15, 10, 7, "Congratulations to Ann Miller on your Tolvane Championship!"},
           Case{true, 15, 3, 7, "Congratulations to Bo Stone on your Tolvane Championship!"},
           Case{true, 14, 3, 7, "Lakeside advances to the Tolvane Championship!"},
           Case{true, 13, 7, 7, "Harbor advances to the Tolvane Championship!"},
           Case{true, 4, 7, 7, "Harbor advances to the next round of the playoffs!"},
       }) {
    game.tables.PlayoffGameFlag = c.playoff;
    game.tables.PlayoffGameNumber = c.number;
    game.situation.Score[1] = c.visitor;
    game.situation.Score[2] = c.home;
    EXPECT_EQ(PlayoffLeavingMessage(game), c.message) << c.number << " " << c.visitor << "-" << c.home;
  }
  // The loop uses EXPECT, not ASSERT, so a failing case still gets as far as this restore.
  game = saved;
}

TEST_F(GameOver, MailIsOfferedForLeagueGamesUntilItsButtonWasUsed) {
  Game& game = TheGame();
  ProgramState& program = Program();
  struct Case {
    GameTypeCode type;
    bool client;
    GameOverMailMarks marks;
    GameOverMailEnabling expected;
  };
  // Either mark alone switches off one of the three flags and leaves the other two on, and a
  // scenario game is treated like a league game here. An exhibition game or an internet client
  // switches off all three, even with no mark set.
  for (const Case& c : {
           Case{GameTypeCode::League, false, {}, {true, true, true}},
           Case{GameTypeCode::Scenario, false, {true, false}, {true, false, true}},
           Case{GameTypeCode::League, false, {false, true}, {true, true, false}},
           Case{GameTypeCode::Exhibition, false, {}, {false, false, false}},
           Case{GameTypeCode::League, true, {}, {false, false, false}},
       }) {
    game.situation.GameType = c.type;
    program.InternetClient = c.client;
    const GameOverMailEnabling on = MailEnabling(game, program, c.marks);
    EXPECT_EQ(on.frame, c.expected.frame);
    EXPECT_EQ(on.boxScore, c.expected.boxScore);
    EXPECT_EQ(on.statistician, c.expected.statistician);
  }
  // The loop ends on a client's league game; both values are set back for the tests that share
  // this state.
  game.situation.GameType = GameTypeCode::League;
  program.InternetClient = false;
}

TEST_F(GameOver, ShowingAndLeavingHandTheGameBackToPeople) {
  // The game is a copy, so the shared one keeps its flags. The program state is the shared object
  // itself.
  Game game = TheGame();
  ProgramState& program = Program();
  // These three start at the opposite of what is expected, so a call that did nothing would fail
  // the checks.
  game.tables.ScheduleGameFlag = "Y";
  game.prepared.AutoCoinToss = true;
  program.InstantMode = true;
  ShowingGameOver(game, program);
  EXPECT_TRUE(program.GameOver);
  EXPECT_EQ(game.tables.ScheduleGameFlag, "N");
  EXPECT_FALSE(program.InstantMode);
  EXPECT_FALSE(game.prepared.AutoCoinToss);
  EXPECT_EQ(game.situation.CoachControl[1], 'H');
  EXPECT_EQ(game.situation.CoachControl[2], 'H');

  // Again set to the opposite of the expected values, so that leaving has to change them.
  program.GameInProgress = true;
  program.NewsRebuildPending = false;
  program.HostSide = 1;
  LeavingGameOver(game, program);
  EXPECT_FALSE(program.GameInProgress);
  EXPECT_TRUE(program.NewsRebuildPending);
  EXPECT_TRUE(game.modes.GameOverHandled);
  EXPECT_EQ(program.HostSide, 0);
}

TEST_F(GameOver, TheStatisticianGetsTheZippedExportedGame) {
  AddressBook book;
  // The statistician has turned automatic reports off and must get the file all the same: he is
  // found by his member number, not by that choice.
  AddMember(book.Current(), 2, "Stan Tally", "stats@league.example", false);
  book.Current().LeagueStatistician = 2;
  book.Current().AddressBookLeagueName = "Harbor League";
  SaveBook(book);
  league_->real.league.environment.rules.LeagueName = "Harbor League";
  const fs::path arguments = StandInMailTool(0);
  SearchPathOf path(tools_.Path());

  ASSERT_EQ(SendGameToStatistician(TheGame(), Inputs(), Prompt()), GameMailOutcome::Sent)
      << Prompt().History().front().text;
  const std::string exported = *ExportBoxFileName(TheGame());
  // Drops the four characters of the extension: a name such as GAME1.xbx has nine, and the first
  // five are kept. The subject, the body and the zip file all use this short name.
  const std::string gameName = exported.substr(0, exported.size() - 4);
  const std::vector<std::string> args = Arguments(arguments);
  // Guards the fixed positions read below. The attachment is searched for instead, so its place
  // among the options does not matter.
  ASSERT_GE(args.size(), 6u);
  EXPECT_EQ(args[0], "--subject");
  EXPECT_EQ(args[1], gameName + " .xbx game file");
  EXPECT_EQ(args[2], "--body");
  EXPECT_EQ(args[3],
            "    Attached please find the following .xbx file in zipped format:\r\n Harbor League " + gameName);
  const auto attach = std::find(args.begin(), args.end(), "--attach");
  ASSERT_NE(attach, args.end());
  // The option must be followed by a value before that value may be read.
  ASSERT_NE(attach + 1, args.end());
  EXPECT_EQ(fs::path(*(attach + 1)), Folder() / (gameName + ".zip"));
  EXPECT_EQ(args.back(), "stats@league.example");

  // Unpacks the attachment into a folder of its own to show that it holds one file, under the
  // exported name and of full box score length.
  test::TempFolder unpacked;
  const ZipExtractResult zip = ExtractZipFlat(Folder() / (gameName + ".zip"), unpacked.Path());
  ASSERT_TRUE(zip.Complete());
  EXPECT_EQ(zip.extracted, 1);
  EXPECT_EQ(fs::file_size(unpacked.Path() / exported), kBoxScoreFileLength);
}

TEST_F(GameOver, MissingRecipientsAndFailuresLeaveTheButtonForAnotherTry) {
  // The statistician's own entry has no address: another member's does not
  // stand in for it.
  AddressBook book;
  AddMember(book.Current(), 1, "Ann Miller", "ann@harbor.example");
  AddMember(book.Current(), 2, "Stan Tally", "");
  book.Current().LeagueStatistician = 2;
  SaveBook(book);
  const fs::path arguments = StandInMailTool(0);
  SearchPathOf path(tools_.Path());
  const GameMailOutcome statistician = SendGameToStatistician(TheGame(), Inputs(), Prompt());
  EXPECT_EQ(statistician, GameMailOutcome::NoRecipients);
  // Neither having no recipient nor a failed hand-over uses up the button, so the user can correct
  // the address book or the mail tool and try again.
  EXPECT_FALSE(UsesUpMailButton(statistician));
  ASSERT_EQ(Prompt().History().size(), 1u);
  EXPECT_EQ(Prompt().History()[0].text, kNoStatisticianText);
  // The mail tool was not started at all.
  EXPECT_FALSE(fs::exists(arguments));

  AddressBook quiet;
  // This member has an address but wants no reports, which is enough to leave the box score
  // without a recipient.
  AddMember(quiet.Current(), 1, "Ann Miller", "ann@harbor.example", false);
  SaveBook(quiet);
  EXPECT_EQ(MailBoxScoreToMembers(TheGame(), Inputs(), GameOverBoxStyle::SideBySide, Prompt()),
            GameMailOutcome::NoRecipients);
  EXPECT_EQ(Prompt().History().back().text, kNoGameBoxMembersText);

  // The first book is used again because Ann Miller has an address and wants reports there. The
  // mail gets as far as the tool, and the tool's exit status of 3 makes it fail.
  SaveBook(book);
  StandInMailTool(3);
  const GameMailOutcome failed = MailBoxScoreToMembers(TheGame(), Inputs(), GameOverBoxStyle::SideBySide, Prompt());
  EXPECT_EQ(failed, GameMailOutcome::Failed);
  EXPECT_FALSE(UsesUpMailButton(failed));
  EXPECT_EQ(Prompt().History().back().text, kUnableToSendBoxText);
}

TEST_F(GameOver, TheBoxScoreGoesToTheMembersInTheChosenStyleWithThePlayByPlay) {
  AddressBook book;
  AddMember(book.Current(), 1, "Ann Miller", "ann@harbor.example");
  // The six-character address is passed over, though the member wants reports: three members are
  // entered and two addresses are expected.
  AddMember(book.Current(), 2, "Short Address", "a@b.cd");
  AddMember(book.Current(), 3, "Bo Stone", "bo@lake.example");
  SaveBook(book);
  const fs::path arguments = StandInMailTool(0);
  SearchPathOf path(tools_.Path());
  ASSERT_EQ(MailBoxScoreToMembers(TheGame(), Inputs(), GameOverBoxStyle::Traditional, Prompt()), GameMailOutcome::Sent);
  const std::vector<std::string> args = Arguments(arguments);
  // Four arguments carry the subject and body with their options, and the other two are addresses,
  // which leaves no room for an attachment: the report travels in the body.
  ASSERT_EQ(args.size(), 6u);
  const Game& game = TheGame();
  EXPECT_EQ(args[1],
            std::string(TrimRightBlanks(game.Side(1).team.city)) + " " + std::to_string(game.situation.Score[1]) + " " +
                std::string(TrimRightBlanks(game.Side(2).team.city)) + " " + std::to_string(game.situation.Score[2]));
  // Lines in the body end in CR and LF. This heading shows that the traditional style was the one
  // mailed.
  EXPECT_NE(args[3].find("\r\nRecoveries\r\n"), std::string::npos);
  EXPECT_NE(args[3].find("\r\nGame"), std::string::npos) << "the play-by-play follows";
  EXPECT_EQ(args[4], "ann@harbor.example");
  EXPECT_EQ(args[5], "bo@lake.example");
}

TEST_F(GameOver, TheGraphicalBoxShowsTheGamesPassersAndRushers) {
  const Game& game = TheGame();
  const GraphicalBox box = BuildGraphicalBox(game, Program().folders.logos);
  const std::string visitor =
      std::string(TrimBlanks(game.Side(1).team.city)) + " " + std::to_string(game.situation.Score[1]);
  const std::string home =
      std::string(TrimBlanks(game.Side(2).team.city)) + " " + std::to_string(game.situation.Score[2]);
  // The caption starts with a blank and has one blank between the teams. The team line has no
  // leading blank and two between them.
  EXPECT_EQ(box.caption, " " + visitor + " " + home);
  EXPECT_EQ(box.teamLine, visitor + "  " + home);
  for (int side = 1; side <= 2; ++side) {
    // Sides count from 1 in the game and from 0 in the box.
    const GraphicalBoxSide& shown = box.sides[static_cast<std::size_t>(side - 1)];
    ASSERT_FALSE(shown.passers.empty());
    ASSERT_FALSE(shown.rushers.empty());
    // The rating is the game's, not the season's.
    const PlaySide& ps = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerStatLine& s = ps.gameStats[slot];
      // Slots whose player belongs to another team and players without a pass attempt are skipped,
      // as no passer row is demanded for them.
      if (ps.players[slot].player.teamNumber != game.SideTeamNumber[side] || s.passAttempts == 0) continue;
      // Rows carry no slot number, so the passer is looked up by last name and the first match is
      // taken.
      const auto row = std::find_if(shown.passers.begin(), shown.passers.end(),
                                    [&](const GraphicalBoxRow& r) { return r.name == ps.lastNames[slot]; });
      ASSERT_NE(row, shown.passers.end());
      EXPECT_EQ(row->cells.back(), FormatFixed(ComputePasserRating(s.passAttempts, s.completions, s.passingYards,
                                                                   s.passingTouchdowns, s.interceptionsThrown),
                                               1));
    }
    // Rushers stand in falling order of their second cell, and ties are allowed. std::stoi throws
    // if that cell does not start with a number.
    for (std::size_t r = 1; r < shown.rushers.size(); ++r)
      EXPECT_GE(std::stoi(shown.rushers[r - 1].cells[1]), std::stoi(shown.rushers[r].cells[1]));
    // The test league names no logo files.
    EXPECT_TRUE(shown.logo.empty());
  }
}

}  // namespace
}  // namespace fb
