// A seeded signature of whole games: a few scheduled games of the ten-team
// league played one after another by two computer coaches at the instant
// speed, each ending with its saves into the season folder. Their play logs,
// scoring lines, play-by-play, the next draw after each game and the folder
// they leave are folded into checksums pinned here, so that work meant only to make games
// faster cannot change a result or the order of the draws unnoticed. A
// change that is meant to change results pins the new figures in the same
// commit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/SavingLeague.h"

namespace fb::test {
namespace {

class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) AddByte(static_cast<std::uint8_t>(c));
  }
  void Add(const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t b : bytes) AddByte(b);
  }
  void Add(std::uint64_t word) {
    for (int shift = 0; shift < 64; shift += 8) AddByte(static_cast<std::uint8_t>(word >> shift));
  }
  std::uint64_t Value() const { return hash_; }

 private:
  void AddByte(std::uint8_t b) {
    hash_ ^= b;
    hash_ *= 1099511628211ull;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

struct GameSignature {
  int visitorScore = 0;
  int homeScore = 0;
  int plays = 0;
  std::uint64_t play = 0;
  // The play-by-play, every line of every play as the replay buttons show
  // it: nothing else here reads the narration's words.
  std::uint64_t narration = 0;
};

GameSignature SignatureOf(const Game& game) {
  Fnv1a hash;
  for (int row = 1; row <= game.situation.DriveGridRowCount; ++row) {
    hash.Add(game.log.DriveGridRows[row].Text());
    hash.Add(std::string_view("\n"));
  }
  for (int line = 1; line < game.tables.ScoringSummaryCount; ++line) {
    hash.Add(game.tables.ScoringSummaryLines.at(static_cast<std::size_t>(line)));
    hash.Add(std::string_view("\n"));
  }
  // The generator's state after the game: a change in the number of draws
  // shows here even where the logs happen to come out alike.
  hash.Add(std::bit_cast<std::uint64_t>(RandomReal()));
  Fnv1a told;
  // Past any game's plays, overtime after overtime included.
  for (std::size_t play = 0; play < 1000; ++play) {
    const int count = game.log.PlayListText.Count(play);
    if (count == 0) continue;
    told.Add(static_cast<std::uint64_t>(play));
    for (int line = 1; line <= count; ++line) {
      told.Add(game.log.PlayListText.Line(play, line));
      told.Add(std::string_view("\n"));
    }
  }
  return {game.situation.Score[1], game.situation.Score[2], game.situation.DriveGridRowCount, hash.Value(),
          told.Value()};
}

struct Expected {
  int index;
  GameSignature signature;
};

// Plays the scheduled games one after another in `league`, and holds each
// game and then the folder they leave to its checksums.
void ExpectSignatures(SavingLeague& league, std::span<const Expected> expected, std::uint64_t expectedFolder) {
  for (const Expected& e : expected) {
    const std::unique_ptr<Game> game = league.Play(e.index);
    ASSERT_NE(game, nullptr) << "game " << e.index;
    const GameSignature got = SignatureOf(*game);
    EXPECT_EQ(got.visitorScore, e.signature.visitorScore) << "game " << e.index;
    EXPECT_EQ(got.homeScore, e.signature.homeScore) << "game " << e.index;
    EXPECT_EQ(got.plays, e.signature.plays) << "game " << e.index;
    EXPECT_EQ(got.play, e.signature.play) << "game " << e.index << std::hex << ": 0x" << got.play;
    EXPECT_EQ(got.narration, e.signature.narration) << "game " << e.index << std::hex << ": 0x" << got.narration;
  }
  EXPECT_TRUE(league.prompt.History().empty());

  // Each file's own checksum goes into the message, so that a failing run
  // can be compared file by file with one before the change.
  Fnv1a folder;
  std::ostringstream files;
  for (const auto& [name, bytes] : SnapshotFolder(league.Folder())) {
    folder.Add(name);
    folder.Add(static_cast<std::uint64_t>(bytes.size()));
    folder.Add(bytes);
    Fnv1a one;
    one.Add(bytes);
    files << name << ' ' << std::hex << one.Value() << std::dec << '\n';
  }
  EXPECT_EQ(folder.Value(), expectedFolder) << std::hex << "0x" << folder.Value() << std::dec << '\n' << files.str();
}

TEST(SeededGamesSignature, ScheduledGamesAndTheirSavesKeepTheirChecksums) {
  const Expected expected[] = {
      {1, {29, 9, 186, 0xfc9b994d61f158b7ull, 0xddb60a9a1df01936ull}},
      {2, {7, 25, 186, 0x233337298a19fd6dull, 0x5ffcd6e4bae84738ull}},
      {3, {20, 7, 177, 0x1ed79747a324528cull, 0x75c3e6e3c9e30b1aull}},
  };
  SavingLeague league;
  ExpectSignatures(league, expected, 0x78d4f1576b4f3f22ull);
}

// The same under the league's own rules, as a user's games play: injuries
// in play and after it, the fatigue meter, and the refills they cause.
TEST(SeededGamesSignature, GamesUnderTheLeaguesOwnRulesKeepTheirChecksums) {
  const Expected expected[] = {
      {1, {26, 24, 180, 0x566afbd279833605ull, 0xd1c9e9848e95288full}},
      {2, {17, 21, 171, 0x487deccb6c69f0e7ull, 0xe88ba44fc3197874ull}},
      {3, {13, 24, 172, 0xe61f6c04a3441a5full, 0x9bed600875932571ull}},
  };
  SavingLeague league;
  ASSERT_TRUE(league.real.league.UseLeagueRules());
  ExpectSignatures(league, expected, 0xaed1b97071b89267ull);
}

}  // namespace
}  // namespace fb::test
