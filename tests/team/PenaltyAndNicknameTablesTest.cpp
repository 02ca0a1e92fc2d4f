/*
 * Checks two built-in tables that are looked up by player name, one for penalty marks and one for
 * nicknames, first on a single slot with invented rows and then through a whole team load. Both
 * build the key from first name, a blank and last name, compare it exactly and take the first row
 * that fits. They differ when no row fits: the penalty mark keeps what was stored, while the
 * nickname is emptied.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "store/PlaySide.h"
#include "support/ByteImage.h"
#include "team/PenaltyAndNicknameTables.h"
#include "team/TeamLoadFixture.h"

namespace fb::test {
namespace {

constexpr int kPenaltyAndNicknameTablesSlot = 1;

// Invented players; the second listing of a name is never reached.
constexpr std::array<PenaltyTendencyRow, 4> kPenaltyRows{{
    {"Abe Tern", PenaltyTableMark::Fewer},
    {"Cal Wren", PenaltyTableMark::More},
    {"Dov Finch", PenaltyTableMark::FewerAsSafety},
    {"Abe Tern", PenaltyTableMark::More},
}};

constexpr std::array<NicknameRow, 4> kNicknameRows{{
    {{"Abe Tern", ""}, "Ace"},
    {{"Cal Wren", "Dov Finch"}, "The Twins"},
    {{"Eli Heron", ""}, "Longest Nickname Of All"},
    {{"Abe Tern", ""}, "Second Ace"},
}};

std::unique_ptr<PlaySide> SideWith(std::string first, std::string last) {
  auto side = std::make_unique<PlaySide>();
  side->firstNames[kPenaltyAndNicknameTablesSlot] = std::move(first);
  side->lastNames[kPenaltyAndNicknameTablesSlot] = std::move(last);
  return side;
}

TEST(PenaltyTendencyTable, MarksByNameAndTheOneByPosition) {
  // Fewer gives + and More gives -. FewerAsSafety gives + only when the defense position, once
  // trimmed, is exactly S, so LB-S ends at - just as CB does.
  const struct {
    const char* first;
    const char* last;
    const char* defense;
    const char* stored;
    const char* want;
  } cases[] = {
      {"Abe", "Tern", "", "", "+"},  // the first listing wins
      {"Cal", "Wren", "", "+", "-"},
      {"Dov", "Finch", "S", "", "+"},
      {"Dov", "Finch", " S ", "", "+"},
      {"Dov", "Finch", "DB", "+", "-"},
      {"Dov", "Finch", "CB", "", "-"},
      {"Dov", "Finch", "LB-S", "", "-"},
      {"Dov", "Finch", "", "", "-"},
      // A player the table lacks keeps what the user or the files gave him.
      {"Guy", "Plover", "", "+", "+"},
      {"Guy", "Plover", "", "-", "-"},
      {"abe", "Tern", "", "-", "-"},
      {"", "Tern", "", "-", "-"},  // no first name: the key starts with a blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.last + " at '" + c.defense + "'");
    auto side = SideWith(c.first, c.last);
    side->players[kPenaltyAndNicknameTablesSlot].player.defensePosition = c.defense;
    side->players[kPenaltyAndNicknameTablesSlot].player.penaltyTendency = c.stored;
    AssignPenaltyTendencies(*side, kPenaltyAndNicknameTablesSlot, kPenaltyRows);
    EXPECT_EQ(side->players[kPenaltyAndNicknameTablesSlot].player.penaltyTendency, c.want);
  }
}

TEST(NicknameTable, FirstMatchingRowCutToTheField) {
  // The result keeps 20 characters, so the longest nickname ends after "Of" and its blank. The
  // names are not trimmed for the key: Tern with a trailing blank meets no row. Cal Wren and Dov
  // Finch share one row that lists two names.
  const struct {
    const char* first;
    const char* last;
    const char* want;
  } cases[] = {
      {"Abe", "Tern", "Ace"},        {"Cal", "Wren", "The Twins"},
      {"Dov", "Finch", "The Twins"}, {"Eli", "Heron", "Longest Nickname Of "},
      {"abe", "Tern", ""},           {"Abe", "Tern ", ""},
      {"Guy", "Plover", ""},         {"", "", ""},  // a key of one blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.last);
    auto side = SideWith(c.first, c.last);
    // Must be gone in every case, also where no row fits.
    side->load.nicknames[kPenaltyAndNicknameTablesSlot].nickname = "Stored";
    AssignPlayerNicknames(*side, kPenaltyAndNicknameTablesSlot, kNicknameRows);
    EXPECT_EQ(side->load.nicknames[kPenaltyAndNicknameTablesSlot].nickname, c.want);
  }
}

using PenaltyAndNicknameTablesInTheLoad = TeamLoadFixture;

TEST_F(PenaltyAndNicknameTablesInTheLoad, StoredMarksAndWrittenNicknamesSurviveTheLoad) {
  PlaySide stored = MakeFixtureSide(kTeam);
  const int of2013 = FixtureSlot("Hale");
  const int written = FixtureSlot("Ives");
  const int unwritten = FixtureSlot("Jarvis");
  // The byte holds the year as a distance from the base, not the year itself.
  stored.players[of2013].realSeason.seasonYearByte = static_cast<std::uint8_t>(2013 - kSeasonYearByteBase);
  stored.players[of2013].player.penaltyTendency = "-";
  WriteTeamRecord(TeamImage());
  WriteRoster(RosterImage(stored));
  // Each team has 192 records, so a slot's record is (kTeam - 1) * 192 + slot. Byte 0 holds the
  // marker and the text starts at byte 1.
  const auto nickname = [&](int slot, std::uint8_t marker, const char* text) {
    ByteImage record(NicknameRecord::kLength);
    record.Byte(0, marker).Text(1, 24, text);
    WriteRecord(File("FBNicknames"), NicknameRecord::kLength, (kTeam - 1) * 192 + slot, record.Bytes());
  };
  nickname(written, NicknameRecord::kBuiltInNicknamesMarker, "Rocket");
  // The marker decides, not the text: with 0 the record counts as never written, and "Left Over"
  // must not reach the player.
  nickname(unwritten, 0, "Left Over");

  auto side = Load();
  EXPECT_EQ(side->players[of2013].player.penaltyTendency, "-");
  EXPECT_EQ(side->load.nicknames[written].nickname, "Rocket");
  // Never written: the built-in table decides, and it names nobody.
  EXPECT_EQ(side->load.nicknames[unwritten].nickname, "");
}

}  // namespace
}  // namespace fb::test
