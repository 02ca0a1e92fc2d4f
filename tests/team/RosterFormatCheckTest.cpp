/*
 * Checks that a team's roster file is loaded only when its length and records agree with the
 * format word kept for that team in TEAMS. Each test generates a League, reshapes the roster or
 * the format word on disk, and then loads the team. A mismatch must fail with one message, leaving
 * the side and the league's files untouched; a roster that fits must give the same players in
 * either layout. Bytes past the last record are reported but do not stop the load. The reshaping
 * helpers expect the seven-record roster as generated, so their order matters where they are
 * combined.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

constexpr int kTeam = 2;
// TEAMS holds 420 bytes per team with the format word at byte 416 of each record: for team 2 that
// is 420 + 416 = 836.
constexpr std::size_t kFormatWordOffset = (kTeam - 1) * 420 + 416;

using FileSet = std::map<std::string, std::vector<std::uint8_t>>;

// A generated league, ready for its teams to be loaded.
struct League {
  // Generating and loading the league may leave messages in the prompt. The history is cleared
  // last, so that the tests count only what the team load says.
  League() {
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(made.Folder(), list, prompt, options);
    LeagueRulesContext rulesContext;
    rulesContext.leagueFolder = made.Folder();
    rulesContext.photosRoot = made.Root() / "PlayerPhotos";
    if (auto loaded = LoadLeagueRules(rulesContext, prompt)) rules = loaded->rules;
    LoadLeagueEraTable(made.ProgramFolder(), era);
    LoadParks(made.ProgramFolder(), parks);
    prompt.ClearHistory();
  }

  fs::path File(std::string_view name) const { return ResolveInFolder(made.Folder(), name); }

  // Maps each file name to its bytes, so comparing two snapshots also catches a file that was
  // added or removed.
  FileSet Files() const {
    FileSet files;
    for (const auto& entry : fs::directory_iterator(made.Folder()))
      files[entry.path().filename().string()] = ReadWholeFile(entry.path(), test::kAnyTestFileLength).value();
    return files;
  }

  bool Load(PlaySide& side) {
    TeamLoadContext context{made.Folder(), rules, list.TeamCities, parks, era, prompt};
    return LoadTeam(side, kTeam, context);
  }

  test::TestLeague made{4, 5};
  ScriptedPrompt prompt;
  LeagueTeamList list;
  LeagueRulesRecord rules;
  EraTables era;
  ParkTable parks;
};

// Stores the word low byte first, 2004 as D4 07 in hexadecimal, and writes the rest of TEAMS back
// as it was.
void SetFormatWord(League& l, std::int16_t format) {
  auto teams = ReadWholeFile(l.File("TEAMS"), test::kAnyTestFileLength).value();
  teams[kFormatWordOffset] = static_cast<std::uint8_t>(format & 0xFF);
  teams[kFormatWordOffset + 1] = static_cast<std::uint8_t>((format >> 8) & 0xFF);
  ReplaceFileAtomically(l.File("TEAMS"), teams);
}

// The team's roster laid out as a league saved before the seven-record block
// keeps it, with its profiles or without.
void MakeOldFormat(League& l, bool withProfiles) {
  const auto seven = ReadWholeFile(l.File(RosterFileName(kTeam)), test::kAnyTestFileLength).value();
  std::vector<std::uint8_t> old(withProfiles ? seven.size() : 3 * kMaxPlayerSlot * 100, 0);
  // Keeps the first three of each player's seven records and packs them together: player 2 moves
  // from byte 700 to byte 300. The other four records are dropped.
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    std::copy_n(seven.begin() + 7 * (p - 1) * 100, 3 * 100, old.begin() + 3 * (p - 1) * 100);
  // The profiles stay at the same offset in both layouts, so the file keeps its 60000 bytes and
  // the gap between blocks and profiles is zero.
  if (withProfiles)
    std::copy(seven.begin() + kRosterProfileBase * 100, seven.begin() + kRosterRecordCount * 100,
              old.begin() + kRosterProfileBase * 100);
  ReplaceFileAtomically(l.File(RosterFileName(kTeam)), old);
  SetFormatWord(l, 0);
}

// Can lengthen the file as well as cut it; the tail test below relies on that.
void CutRoster(League& l, std::uintmax_t length) { ResizeFile(l.File(RosterFileName(kTeam)), length); }

// Slots 33..75 emptied: the roster now fits both layouts by its length.
void KeepFirst32Players(League& l) {
  auto roster = ReadWholeFile(l.File(RosterFileName(kTeam)), test::kAnyTestFileLength).value();
  // The 32 players left end at byte 22400, inside the 22500 bytes that the three-record blocks
  // take, so neither length nor position gives the layout away.
  std::fill(roster.begin() + 7 * 32 * 100, roster.begin() + kRosterProfileBase * 100, std::uint8_t{0});
  ReplaceFileAtomically(l.File(RosterFileName(kTeam)), roster);
}

int PlayersOf(const PlaySide& side) {
  int count = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) count += side.players[slot].player.teamNumber == kTeam;
  return count;
}

TEST(RosterFormatCheck, ARosterThatDoesNotFitItsFormatFailsTheLoadAndNoFileChanges) {
  struct Case {
    const char* what;
    std::function<void(League&)> damage;
    const char* reason;
  };
  constexpr const char* kShortSeven = "shorter than the 60000 bytes of a roster of seven records per player";
  const std::vector<Case> cases = {
      {"format word 2005 for 2004", [](League& l) { SetFormatWord(l, 2005); },
       "holds players where only a roster of seven records per player keeps them"},
      {"seven-record roster cut in half", [](League& l) { CutRoster(l, 600 * 100 / 2); }, kShortSeven},
      {"seven-record roster one record short", [](League& l) { CutRoster(l, 599 * 100); }, kShortSeven},
      {"old roster short of its blocks",
       [](League& l) {
         // MakeOldFormat without profiles leaves exactly 22500 bytes; one byte less must already
         // fail.
         MakeOldFormat(l, false);
         CutRoster(l, 225 * 100 - 1);
       },
       "shorter than the 22500 bytes of a roster of three records per player"},
      {"roster file missing", [](League& l) { fs::remove(l.File(RosterFileName(kTeam))); },
       "is 0 bytes long, shorter than the 60000 bytes"},
      {"roster file empty", [](League& l) { CutRoster(l, 0); }, "is 0 bytes long, shorter than the 60000 bytes"},
      {"32 players of seven records marked as three",
       [](League& l) {
         KeepFirst32Players(l);
         SetFormatWord(l, 0);
       },
       "holds the records of a roster of seven records per player, but TEAMS gives its team the roster format 0"},
      {"old roster with profiles marked as seven records",
       [](League& l) {
         // The format word has to be set after MakeOldFormat, which writes 0 itself.
         MakeOldFormat(l, true);
         SetFormatWord(l, kSevenRecordRosterFormat);
       },
       "holds the records of a roster of three records per player, but TEAMS gives its team the roster format 2004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League league;
    c.damage(league);
    // Taken after the damage, so that any difference found later comes from the load.
    const FileSet before = league.Files();
    PlaySide side;
    // A number other than the team being loaded, so that a half-done load would show.
    side.teamNumber = 4;
    EXPECT_FALSE(league.Load(side));
    EXPECT_EQ(side.teamNumber, 4) << "the side is left as it was";
    EXPECT_EQ(league.prompt.History().size(), 1u);
    EXPECT_EQ(league.Files(), before) << "not one byte of the league written";
    // The count above is checked with EXPECT, which carries on after a failure; this keeps the
    // next line from reading an empty history.
    if (league.prompt.History().empty()) continue;
    const std::string& text = league.prompt.History()[0].text;
    EXPECT_NE(text.find("Team 2 could not be loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("The roster file FB3.2 "), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  }
}

TEST(RosterFormatCheck, RostersThatFitTheirFormatLoadAsBefore) {
  League reference;
  PlaySide original;
  ASSERT_TRUE(reference.Load(original));
  const int players = PlayersOf(original);
  // With 32 players or fewer the reshaped files would no longer test what the length and position
  // checks see.
  ASSERT_GT(players, 32) << "slots past 32 are what give a mislabelled roster away";

  struct Case {
    const char* what;
    std::function<void(League&)> change;
  };
  const std::vector<Case> cases = {
      {"seven-record roster as generated", [](League&) {}},
      {"old roster with profiles", [](League& l) { MakeOldFormat(l, true); }},
      {"old roster without profiles", [](League& l) { MakeOldFormat(l, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League league;
    c.change(league);
    auto side = std::make_unique<PlaySide>();
    EXPECT_TRUE(league.Load(*side));
    EXPECT_TRUE(league.prompt.History().empty());
    EXPECT_EQ(PlayersOf(*side), players);
    // Names are compared slot by slot because the count alone would miss players who landed in the
    // wrong slots.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      EXPECT_EQ(side->players[slot].player.fullName, original.players[slot].player.fullName) << slot;
  }
}

// Up to 32 players the file's length fits both layouts: its records decide.
TEST(RosterFormatCheck, ARosterOfUpTo32PlayersLoadsByTheFormatItsRecordsShow) {
  League league;
  KeepFirst32Players(league);
  PlaySide seven;
  ASSERT_TRUE(league.Load(seven));
  EXPECT_TRUE(league.prompt.History().empty());
  const int players = PlayersOf(seven);
  EXPECT_GT(players, 20);

  League old;
  // This has to come before MakeOldFormat, since it blanks bytes by the seven-record layout.
  // Comparing names with the first league relies on both being generated alike.
  KeepFirst32Players(old);
  MakeOldFormat(old, true);
  PlaySide three;
  ASSERT_TRUE(old.Load(three));
  EXPECT_TRUE(old.prompt.History().empty());
  EXPECT_EQ(PlayersOf(three), players);
  for (int slot = 1; slot <= 32; ++slot)
    EXPECT_EQ(three.players[slot].player.fullName, seven.players[slot].player.fullName) << slot;
}

// Whatever a roster file holds past its records is no part of it: the load
// says so, and the save writes the records alone.
TEST(RosterFormatCheck, ATailPastTheRecordsIsReportedAtLoadAndLeftOutOfTheSave) {
  League league;
  PlaySide original;
  ASSERT_TRUE(league.Load(original));
  // Lengthens the file to 60250 bytes, two and a half records too many. The load must still
  // succeed, with one message.
  CutRoster(league, 600 * 100 + 250);

  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(league.Load(*side));
  ASSERT_EQ(league.prompt.History().size(), 1u);
  const std::string& text = league.prompt.History()[0].text;
  EXPECT_NE(text.find("is 60250 bytes long, longer than the 60000 bytes of a roster"), std::string::npos) << text;
  EXPECT_EQ(PlayersOf(*side), PlayersOf(original));

  TeamLoadContext context{league.made.Folder(), league.rules, league.list.TeamCities,
                          league.parks,         league.era,   league.prompt};
  ASSERT_TRUE(SaveTeam(*side, context));
  // The save goes back to 600 records of 100 bytes, so the extra 250 are gone from the file.
  EXPECT_EQ(FileLength(league.File(RosterFileName(kTeam))), 600u * 100);
}

}  // namespace
}  // namespace fb
